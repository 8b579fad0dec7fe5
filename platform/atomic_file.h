// Writing a small file so that a crash or power cut leaves either the old text or the new
// one, never a mix: a temporary file beside it, written and flushed to the disk, then
// renamed over the old file, and the folder flushed too.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// True once the new text is durable under `file`. On false the old file is untouched, the
// temporary file is removed and `error` (when given) says why.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text,
                         std::string* error = nullptr);

// The whole file, or nothing (with `error`) when it cannot be read, is over `maxBytes`, or
// is no regular file (a folder, a device, a pipe: refused at once, never waited on).
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes,
                                         std::string* error = nullptr);

}  // namespace eng
