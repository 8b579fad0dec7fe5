// Base64 text coding, as the cloud save keeps the save text in the cloud variable.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The UTF-8 bytes of the text in standard Base64 (A-Z a-z 0-9 + /, padded with =).
std::string EncodeBase64(std::string_view text);
// The bytes of a standard Base64 text read as UTF-8 (spaces and line breaks are skipped;
// invalid UTF-8 becomes U+FFFD). Null, with the reason in `reason` when given, when the
// text is not Base64.
std::optional<std::string> DecodeBase64(std::string_view text, std::string* reason = nullptr);
