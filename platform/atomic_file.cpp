// Durable small-file writes (temporary file, fsync, rename, folder fsync) and bounded reads.
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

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
  // Non-blocking, so that a pipe with no writer is refused rather than waited on for ever.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, Errno("cannot read", file));
    return std::nullopt;
  }
  struct stat info {};
  std::optional<std::string> text;
  if (::fstat(fd, &info) != 0) {
    SetError(error, Errno("cannot read", file));
  } else if (!S_ISREG(info.st_mode)) {
    SetError(error, file.string() + " is not a regular file");
  } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    SetError(error, file.string() + " is too large (" + std::to_string(info.st_size) + " bytes)");
  } else {
    // Read at most one byte past the cap, so a file growing meanwhile is still bounded.
    std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t got = 0;
    bool failed = false;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) failed = true;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (failed) {
      SetError(error, Errno("cannot read", file));
    } else if (got > maxBytes) {
      SetError(error, file.string() + " is too large (it grew while being read)");
    } else {
      bytes.resize(got);
      text = std::move(bytes);
    }
  }
  ::close(fd);
  return text;
}

}  // namespace eng
