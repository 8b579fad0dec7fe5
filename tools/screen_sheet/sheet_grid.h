// A sheet of screenshots: one row per screen, one column per language, each shot scaled down
// with the screen's name at the row's left and the language over each column, saved as PNG.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace screen_sheet {

struct SheetRow {
  std::string name;
  std::vector<std::filesystem::path> shots;  // one per column; an empty path leaves a gap
};

struct GridOptions {
  int shotWidth = 180;  // the 720 x 1280 canvas at a quarter
  int shotHeight = 320;
  int labelWidth = 250;
  int headerHeight = 40;
  int gap = 8;
};

// False with a message on stderr when the sheet cannot be made or saved; a shot that cannot
// be read is drawn as a red cell.
bool SaveSheet(const std::vector<SheetRow>& rows, const std::vector<std::string>& columns,
               const std::filesystem::path& out, const GridOptions& options = {});

}  // namespace screen_sheet
