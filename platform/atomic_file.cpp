// Durable small-file writes (temporary file, fsync, rename, folder fsync) and bounded reads.
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace eng {
namespace {

void SetError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

std::string Errno(const char* what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text,
                         std::string* error) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  // A dot name is never taken for a cloud variable or a profile, so a left-over temporary
  // file from a crash is never read back. (A '.' char, not a string: g++ 12 at -O3 takes
  // `"." + std::string` for an overlapping copy.)
  const std::filesystem::path temporary =
      folder / ('.' + file.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                std::to_string(counter++));
  const int fd =
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    SetError(error, Errno("cannot create", temporary));
    return false;
  }
  bool ok = WriteAll(fd, text);
  if (!ok) SetError(error, Errno("cannot write", temporary));
  if (ok && ::fsync(fd) != 0) {
    SetError(error, Errno("cannot flush", temporary));
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    SetError(error, Errno("cannot close", temporary));
    ok = false;
  }
  if (ok && std::rename(temporary.c_str(), file.c_str()) != 0) {
    SetError(error, Errno("cannot rename over", file));
    ok = false;
  }
  if (!ok) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  // The rename itself is only durable once the folder is flushed.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || ::fsync(dir) != 0) {
    SetError(error, Errno("cannot flush the folder", folder));
    if (dir >= 0) ::close(dir);
    return false;
  }
  ::close(dir);
  return true;
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes,
                                         std::string* error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    SetError(error, "cannot read " + file.string() + ": " + ec.message());
    return std::nullopt;
  }
  if (size > maxBytes) {
    SetError(error, file.string() + " is too large (" + std::to_string(size) + " bytes)");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (!in || !(text << in.rdbuf())) {
    if (size == 0 && in) return std::string();
    SetError(error, "cannot read " + file.string());
    return std::nullopt;
  }
  return text.str();
}

}  // namespace eng
