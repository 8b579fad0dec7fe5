// UTF-8 stepping for the interface's text handling (wrapping, caret moves, length limits):
// byte offsets always land on the start of a character. Invalid bytes count as one each.
#pragma once

#include <cstddef>
#include <string_view>

namespace eng::utf8 {

inline bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The offset of the character after the one at `at` (the size at the end).
inline std::size_t Next(std::string_view s, std::size_t at) {
  if (at >= s.size()) return s.size();
  ++at;
  while (at < s.size() && IsContinuation(static_cast<unsigned char>(s[at]))) ++at;
  return at;
}

// The offset of the character before `at` (0 at the start).
inline std::size_t Previous(std::string_view s, std::size_t at) {
  if (at == 0) return 0;
  if (at > s.size()) at = s.size();
  --at;
  while (at > 0 && IsContinuation(static_cast<unsigned char>(s[at]))) --at;
  return at;
}

// The nearest character start at or before `at`.
inline std::size_t Floor(std::string_view s, std::size_t at) {
  if (at >= s.size()) return s.size();
  while (at > 0 && IsContinuation(static_cast<unsigned char>(s[at]))) --at;
  return at;
}

inline std::size_t Count(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); i = Next(s, i)) ++n;
  return n;
}

}  // namespace eng::utf8
