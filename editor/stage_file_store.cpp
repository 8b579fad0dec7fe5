// Mapping the editor's save path into the asset folder and writing the stage there.
#include "editor/stage_file_store.h"

#include <system_error>

#include "platform/assets.h"
#include "platform/path_inside.h"

namespace fs = std::filesystem;

// Turns a save path into a file under the asset root, then writes a stage there; both functions
// report failure as text, and empty text means success.
StageFileTarget ResolveSavePath(std::string_view savePath, const fs::path& assetRoot) {
  StageFileTarget target;
  if (!savePath.starts_with(kResourcePrefix)) {
    target.error = "the path \"" + std::string(savePath) + "\" is not in the resource folder";
    return target;
  }
  const std::string_view gamePath = savePath.substr(kResourcePrefix.size());
  // Checked before the join, because joining a path that starts with "/" would discard assetRoot.
  if (!eng::Assets::IsSafePath(gamePath)) {
    target.error = "the path \"" + std::string(savePath) + "\" is refused";
    return target;
  }
  const fs::path file = assetRoot / fs::path(std::string(gamePath));
  if (!eng::LiesInside(file, assetRoot)) {
    target.error = "the path \"" + std::string(savePath) + "\" leads out of the asset folder";
    return target;
  }
  target.file = file;
  return target;
}

std::string WriteStageFile(const fs::path& file, const StageMap& map) {
  std::error_code ec;
  if (!fs::is_directory(file.parent_path(), ec)) {
    return file.string() + ": the folder " + file.parent_path().string() + " does not exist";
  }
  if (fs::is_directory(file, ec)) return file.string() + ": a folder stands in the way";
  // The string argument selects core's writer; passing the path itself would call this same
  // function again.
  return WriteStageFile(file.string(), map);
}
