// Font lookup in the browser: no fontconfig there. The page carries its own cut-down copies
// of the game's fonts, under the same file names and face order as Debian's, in one folder
// of the page's virtual file system.
#include <filesystem>

#include "platform/sdl/font_match.h"

#ifndef TOVELIN_WEB_FONT_DIR
#define TOVELIN_WEB_FONT_DIR "/fonts"
#endif

namespace eng::sdl {

std::optional<std::string> MatchFontFile(const char* /*pattern*/, const char* fileName) {
  const std::filesystem::path path = std::filesystem::path(TOVELIN_WEB_FONT_DIR) / fileName;
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) return path.string();
  return std::nullopt;
}

// The page carries every face the game needs; there is nothing else to fall back on.
std::optional<MatchedFont> MatchFontForLanguage(const char* /*language*/) { return std::nullopt; }

}  // namespace eng::sdl
