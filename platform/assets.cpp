// Asset lookup confined to the asset root: game paths are checked part by part before they
// touch the disk, and the file found must still lie under the root once links are resolved.
#include "platform/assets.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/log.h"
#include "platform/path_inside.h"

#ifndef TOVELIN_ASSET_DIR
// Maps game paths to files below one root. The loaders share Find, which checks the path text,
// tries the extensions in order and accepts a regular file only if LiesInside agrees. Find itself
// is silent; the loaders log a miss and return an empty value. This fallback folder applies when
// the build defines none.
#define TOVELIN_ASSET_DIR "assets"
#endif

namespace eng {
namespace fs = std::filesystem;

namespace {

// Reads the Linux process link; where that fails, the empty path makes DefaultRoot skip the
// installed layout.
fs::path RunningBinaryFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

}  // namespace

fs::path Assets::DefaultRoot(const EnvLookup& env) {
  // An empty variable counts as unset; any other value wins without a check that the folder
  // exists.
  if (auto dir = env("TOVELIN_ASSET_DIR"); dir && !dir->empty()) return fs::path(*dir);
  std::error_code ec;
  const fs::path binary = RunningBinaryFolder();
  if (!binary.empty()) {
    // For a binary in /opt/bin this gives /opt/share/tovelin/assets once normalized.
    fs::path installed = binary / ".." / "share" / "tovelin" / "assets";
    if (fs::is_directory(installed, ec)) return installed.lexically_normal();
  }
  const fs::path tree(TOVELIN_ASSET_DIR);
#ifdef TOVELIN_INSTALLED_ASSET_DIR
  // A binary copied away from an installed game still finds the installed assets.
  const fs::path prefix(TOVELIN_INSTALLED_ASSET_DIR);
  if (!fs::is_directory(tree, ec) && fs::is_directory(prefix, ec)) return prefix;
#endif
  return tree;
}

Assets::Assets(fs::path root) : root_(std::move(root)) {
  std::error_code ec;
  // Only logged: the object stays usable and each later lookup simply misses.
  if (!fs::is_directory(root_, ec)) LogError("assets: no asset folder at " + root_.string());
}

bool Assets::IsSafePath(std::string_view gamePath) {
  if (gamePath.empty() || gamePath.front() == '/' || gamePath.back() == '/') return false;
  size_t start = 0;
  while (start <= gamePath.size()) {
    size_t end = gamePath.find('/', start);
    if (end == std::string_view::npos) end = gamePath.size();
    const std::string_view part = gamePath.substr(start, end - start);
    // Whole parts are compared, so "a/../b" and "a//b" are refused while "a..b" passes.
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  for (const char c : gamePath) {
    // Without the cast, UTF-8 bytes would be negative where char is signed and be refused as
    // control characters.
    if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  }
  return true;
}

std::optional<fs::path> Assets::Find(std::string_view gamePath,
                                     std::initializer_list<std::string_view> extensions) const {
  if (!IsSafePath(gamePath)) return std::nullopt;
  for (std::string_view extension : extensions) {
    fs::path file = root_ / fs::path(std::string(gamePath) + std::string(extension));
    std::error_code ec;
    // A file that fails either test does not end the search; the next extension is still tried.
    if (fs::is_regular_file(file, ec) && LiesInside(file, root_)) return file;
  }
  return std::nullopt;
}

bool Assets::HasText(std::string_view gamePath) const {
  return Find(gamePath, {".json"}).has_value();
}

std::string Assets::LoadText(std::string_view gamePath) const {
  // Find would refuse this path too, but checking first lets the log tell a refused path from a
  // missing file.
  if (!IsSafePath(gamePath)) {
    LogError("assets: refused text asset path \"" + std::string(gamePath) + "\"");
    return {};
  }
  std::optional<fs::path> file = Find(gamePath, {".json"});
  if (!file) {
    LogError("assets: no text asset \"" + std::string(gamePath) + "\"");
    return {};
  }
  std::ifstream in(*file, std::ios::binary);
  std::ostringstream text;
  if (in.is_open()) text << in.rdbuf();
  // Streaming an empty file sets failbit on `text`, not badbit on `in`, so it yields an empty
  // string without an error.
  if (!in.is_open() || in.bad()) {
    LogError("assets: cannot read " + file->string());
    return {};
  }
  std::string result = std::move(text).str();
  // Text assets saved by some editors begin with a byte-order mark; the readers want none.
  if (result.starts_with("\xEF\xBB\xBF")) result.erase(0, 3);
  return result;
}

std::optional<fs::path> Assets::SpriteFile(std::string_view gamePath) const {
  auto file = Find(gamePath, {".svg", ".png"});
  if (!file) LogError("assets: no sprite \"" + std::string(gamePath) + "\"");
  return file;
}

std::optional<fs::path> Assets::SoundFile(std::string_view gamePath) const {
  auto file = Find(gamePath, {".ogg", ".wav"});
  if (!file) LogError("assets: no sound \"" + std::string(gamePath) + "\"");
  return file;
}

}  // namespace eng
