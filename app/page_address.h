// What the address of the browser edition's page may ask of the game, read from its query
// ("?script=stage1&seed=7"). The address is outside input: every value is checked, the
// script text is capped in size, and a script still goes through the script reader.
//   script=NAME          play a script the page carries (letters, digits, '-' and '_')
//   script-text=TEXT     play the percent-encoded text itself
//   seed=N               fix the random numbers (as TOVELIN_SEED does)
//   renderer=software    draw with SDL's software renderer; renderer=webgl: with WebGL even
//                        where the CPU draws it; renderer=auto (the default): as the browser suits
//   signin=ask|accept|refuse|fail   how the cloud stand-in answers a sign-in (TOVELIN_SIGNIN)
// Other parameters are left alone: addresses often carry more than the game's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The longest script text an address may carry, decoded, and the longest query read at all.
inline constexpr std::size_t kMaxPageScriptBytes = 16 * 1024;
inline constexpr std::size_t kMaxPageQueryBytes = 64 * 1024;
inline constexpr std::size_t kMaxPageScriptName = 64;

struct PageRequest {
  std::string scriptName;
  std::string scriptText;
  std::optional<std::uint64_t> seed;
  enum class Renderer { Auto, Software, WebGl } renderer = Renderer::Auto;
  std::string signIn;
  // One plain sentence for each part of the address that was refused; the rest is kept.
  std::vector<std::string> problems;
};

// `query` with or without its leading '?'.
PageRequest ReadPageQuery(std::string_view query);

// "%41+b%20c" -> "A b c" (a '+' is a space, as forms send it); nothing for a '%' without
// two hexadecimal digits after it.
std::optional<std::string> PercentDecode(std::string_view text);

}  // namespace app
