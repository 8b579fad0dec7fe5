// The one test of whether a file stays inside a folder once links and ".." are resolved,
// used wherever a path from outside (an asset name, the editor's save path) meets the disk.
#pragma once

#include <filesystem>

namespace eng {

// True when `file` (resolved as far as it exists) lies strictly inside `folder`; false when
// it is the folder itself, lies elsewhere, or cannot be resolved.
bool LiesInside(const std::filesystem::path& file, const std::filesystem::path& folder);

}  // namespace eng
