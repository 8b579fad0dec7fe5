// Whether a file stays inside a folder, compared part by part after resolving links.
#include "platform/path_inside.h"

#include <algorithm>
#include <system_error>

namespace eng {
namespace fs = std::filesystem;

bool LiesInside(const fs::path& file, const fs::path& folder) {
  std::error_code ec;
  const fs::path realFolder = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  const fs::path realFile = fs::weakly_canonical(file, ec);
  if (ec) return false;
  auto [folderEnd, fileIt] =
      std::mismatch(realFolder.begin(), realFolder.end(), realFile.begin(), realFile.end());
  return folderEnd == realFolder.end() && fileIt != realFile.end();
}

}  // namespace eng
