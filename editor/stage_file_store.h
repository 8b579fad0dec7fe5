// Where the stage editor writes a stage: the save path the editor has always used
// ("Assets/Resources/96_PipeInGame/01_MapData/PM_012.json") mapped into the asset folder the
// game reads ("<asset root>/96_PipeInGame/01_MapData/PM_012.json"), confined to that folder,
// and written through a temporary file so a failed write never leaves half a stage behind.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/stage_map.h"

// The project's resource folder as the save path names it; the asset root stands for it.
inline constexpr std::string_view kResourcePrefix = "Assets/Resources/";

struct StageFileTarget {
  std::filesystem::path file;  // empty when refused
  std::string error;           // why it was refused
  bool ok() const { return error.empty(); }
};

// The file under `assetRoot` a save path stands for. Refused: a path outside the resource
// folder, one with empty, "." or ".." parts, backslashes or control characters, and one that
// leads out of the asset root through a link.
StageFileTarget ResolveSavePath(std::string_view savePath, const std::filesystem::path& assetRoot);

// Writes the stage text to the file (whose folder must exist) through core's stage writer:
// a fresh temporary file that is never a link, flushed, renamed over the stage, the folder
// flushed; a killed save's left-over is swept first. Empty on success, else what went wrong;
// on failure the file on disk is as it was.
std::string WriteStageFile(const std::filesystem::path& file, const StageMap& map);
