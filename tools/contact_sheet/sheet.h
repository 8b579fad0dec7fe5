// The contact sheet proper: every picture drawn into a cell of a grid over a checkerboard
// (so transparency shows), with its name under it, saved as one PNG.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace contact_sheet {

struct SheetOptions {
  int cellSize = 150;  // picture area of one cell, in pixels
  int columns = 8;
  std::string fontFile;
};

// Names are shown relative to `root` without extension, as the game asks for them.
// Returns the number of pictures that could not be drawn (each is shown as a red cell);
// -1 when the sheet itself could not be made or saved.
int MakeSheet(const std::vector<std::filesystem::path>& files, const std::filesystem::path& root,
              const std::filesystem::path& out, const SheetOptions& options);

}  // namespace contact_sheet
