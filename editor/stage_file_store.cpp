// Mapping the editor's save path into the asset folder and writing the stage there.
#include "editor/stage_file_store.h"

#include <algorithm>
#include <system_error>

#include "platform/assets.h"

namespace fs = std::filesystem;

namespace {

// True when `file`, with links resolved as far as it exists, lies inside `root`.
bool Lies_Under(const fs::path& file, const fs::path& root) {
  std::error_code ec;
  const fs::path realRoot = fs::weakly_canonical(root, ec);
  if (ec) return false;
  const fs::path realFile = fs::weakly_canonical(file, ec);
  if (ec) return false;
  auto [rootEnd, fileIt] =
      std::mismatch(realRoot.begin(), realRoot.end(), realFile.begin(), realFile.end());
  return rootEnd == realRoot.end() && fileIt != realFile.end();
}

}  // namespace

StageFileTarget Map_Stage_Save_Path(std::string_view savePath, const fs::path& assetRoot) {
  StageFileTarget target;
  if (!savePath.starts_with(kResourcePrefix)) {
    target.error = "the path \"" + std::string(savePath) + "\" is not in the resource folder";
    return target;
  }
  const std::string_view gamePath = savePath.substr(kResourcePrefix.size());
  if (!eng::Assets::IsSafePath(gamePath)) {
    target.error = "the path \"" + std::string(savePath) + "\" is refused";
    return target;
  }
  const fs::path file = assetRoot / fs::path(std::string(gamePath));
  if (!Lies_Under(file, assetRoot)) {
    target.error = "the path \"" + std::string(savePath) + "\" leads out of the asset folder";
    return target;
  }
  target.file = file;
  return target;
}

std::string Write_Stage_File(const fs::path& file, const JSON_MapData_Root& map) {
  std::error_code ec;
  if (!fs::is_directory(file.parent_path(), ec)) {
    return file.string() + ": the folder " + file.parent_path().string() + " does not exist";
  }
  if (fs::is_directory(file, ec)) return file.string() + ": a folder stands in the way";
  return Write_Map_File(file.string(), map);
}
