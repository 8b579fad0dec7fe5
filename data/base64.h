// Base64: Base64 text coding for the cloud save and the recursive layer change used
// when a tutorial or the hint panel lifts part of the board above the rest.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/scene.h"

class Base64 {
 public:
  // The UTF-8 bytes of the text in standard Base64 (A-Z a-z 0-9 + /, padded with =).
  static std::string EncodeBase64(std::string_view text);
  // The bytes of a standard Base64 text read as UTF-8 (spaces and line breaks are skipped;
  // invalid UTF-8 becomes U+FFFD). Null, logged as "DecodeBase64 에러:" and the reason, when
  // the text is not Base64.
  static std::optional<std::string> DecodeBase64(std::string_view text);
  // Puts the object of `root` and every descendant (depth first, in child order) on the
  // layer called `name`. An unknown name is logged and changes nothing.
  static void SetLayerRecursively(eng::Transform& root, std::string_view name);
};
