// The picture cache's file format: a fixed header (magic, version, width, height, source
// hash, pixel checksum) and the rows of 32-bit pixels, nothing else.
#include "platform/sdl/picture_disk_cache.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/log.h"

namespace eng::sdl {
namespace fs = std::filesystem;
namespace {

// Keeps rasterised pictures on disk between runs, one file for each source hash and size. Load
// hands back a surface only when Read finds header, length and checksum all in order; a file that
// fails is deleted, so the caller rasterises again and can Store the result. Store makes room
// through KeepWithinBudget, writes a temporary file and renames it into place. An empty folder_
// turns both directions off, and Store empties it itself when the folder cannot be used.
constexpr char kMagic[4] = {'T', 'V', 'P', 'X'};
// Raise this when the layout or the meaning of the pixels changes: Read then rejects and removes
// files of the older version.
constexpr std::uint32_t kVersion = 1;
// Bounds the pixel data at 8192 x 8192 x 4 bytes, 256 MiB, before anything is allocated.
constexpr int kMaxSide = 8192;

// Written and read as raw memory in the machine's own byte order, so the order and widths of the
// fields are the file format.
struct Header {
  char magic[4];
  std::uint32_t version;
  std::uint32_t width, height;
  std::uint64_t source;
  std::uint64_t checksum;
};
// The fields add up to 4 + 4 + 4 + 4 + 8 + 8 = 32 bytes; padding slipped in between them would
// stop the build.
static_assert(sizeof(Header) == 32);

// A fast 64-bit checksum of the pixels (a file damaged on disk shows in it).
std::uint64_t Checksum(const std::uint32_t* pixels, size_t count) {
  // Seeding with the count makes the length part of the sum.
  std::uint64_t h = 0x9e3779b97f4a7c15ull ^ count;
  size_t i = 0;
  for (; i + 2 <= count; i += 2) {
    std::uint64_t v;
    // Two pixels are taken at a time, copied because a pixel pointer need not be aligned for
    // 64-bit reads.
    std::memcpy(&v, pixels + i, sizeof v);
    h = (h ^ v) * 0xff51afd7ed558ccdull;
    h ^= h >> 29;
  }
  // With an odd count one pixel is left over: 5 pixels make two pairs and this last one.
  if (i < count) h = (h ^ pixels[i]) * 0xc4ceb9fe1a85ec53ull;
  return h ^ (h >> 32);
}

std::string Hex(std::uint64_t v) {
  // Sixteen digits and the terminating zero; 255 becomes 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

std::optional<fs::path> Absolute(const EnvLookup& env, const char* name) {
  const auto value = env(name);
  if (!value || value->empty()) return std::nullopt;
  fs::path path(*value);
  // A relative path counts as unset, so the cache does not move with the working directory.
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

}  // namespace

fs::path PictureCacheFolder(const EnvLookup& env) {
  if (auto xdg = Absolute(env, "XDG_CACHE_HOME")) return *xdg / "tovelin" / "pictures";
  if (auto home = Absolute(env, "TOVELIN_HOME")) return *home / "cache" / "pictures";
  if (auto home = Absolute(env, "HOME")) return *home / ".cache" / "tovelin" / "pictures";
  return {};
}

// The result names the files and is checked in their headers, so changing the hash leaves pictures
// already stored unfound.
std::uint64_t HashPictureSource(std::string_view bytes) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a, then mixed
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  return h ^ (h >> 33);
}

// Source 255 at 64 x 32 gives 00000000000000ff_64x32.px. KeepWithinBudget recognises cache files
// by the .px ending.
fs::path PictureDiskCache::FileFor(std::uint64_t source, int width, int height) const {
  return folder_ / (Hex(source) + "_" + std::to_string(width) + "x" + std::to_string(height) +
                    ".px");
}

SDL_Surface* PictureDiskCache::Load(std::uint64_t source, int width, int height) {
  std::string damaged;
  SDL_Surface* surface = Read(source, width, height, damaged);
  // A plain miss leaves `damaged` empty and is silent; only a rejected file is reported.
  if (!damaged.empty()) {
    LogWarning("picture cache: " + damaged + " is damaged; drawing it again");
  }
  return surface;
}

SDL_Surface* PictureDiskCache::Read(std::uint64_t source, int width, int height,
                                    std::string& damaged) const {
  if (folder_.empty() || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    return nullptr;
  }
  const fs::path file = FileFor(source, width, height);
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  Header header{};
  in.read(reinterpret_cast<char*>(&header), sizeof header);
  bool good = in && std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 &&
              header.version == kVersion && header.width == static_cast<std::uint32_t>(width) &&
              header.height == static_cast<std::uint32_t>(height) && header.source == source;
  SDL_Surface* surface = nullptr;
  if (good) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // The pixels are read as one block, which needs rows without padding.
    good = surface != nullptr && surface->pitch == width * 4;
  }
  if (good) {
    in.read(static_cast<char*>(surface->pixels), static_cast<std::streamsize>(count * 4));
    // The file must end exactly after the pixels, and the checksum runs only once all of them have
    // been read.
    good = in.gcount() == static_cast<std::streamsize>(count * 4) &&
           in.peek() == std::char_traits<char>::eof() &&
           Checksum(static_cast<const std::uint32_t*>(surface->pixels), count) == header.checksum;
  }
  if (good) return surface;
  if (surface) SDL_FreeSurface(surface);
  // Short, foreign or damaged: it goes, and the picture is rasterised (and kept) anew.
  damaged = file.filename().string();
  std::error_code ignored;
  fs::remove(file, ignored);
  return nullptr;
}

void PictureDiskCache::Store(std::uint64_t source, const SDL_Surface& raster) {
  // Accepts just the format and tight rows that Read restores; other rasters are skipped silently.
  if (folder_.empty() || raster.format->format != SDL_PIXELFORMAT_ARGB8888 ||
      raster.pitch != raster.w * 4 || raster.w > kMaxSide || raster.h > kMaxSide) {
    return;
  }
  std::error_code ec;
  if (!folderReady_) {
    fs::create_directories(folder_, ec);
    folderReady_ = !ec && fs::is_directory(folder_, ec);
    if (!folderReady_) {
      if (!reportedFailure_) LogWarning("picture cache: cannot use " + folder_.string());
      reportedFailure_ = true;
      // From here on this object neither loads nor stores.
      folder_.clear();
      return;
    }
  }
  const size_t count = static_cast<size_t>(raster.w) * static_cast<size_t>(raster.h);
  // A 100 x 50 raster takes 32 + 20000 = 20032 bytes.
  const std::uintmax_t size = sizeof(Header) + count * 4;
  KeepWithinBudget(size);
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.version = kVersion;
  header.width = static_cast<std::uint32_t>(raster.w);
  header.height = static_cast<std::uint32_t>(raster.h);
  header.source = source;
  header.checksum = Checksum(static_cast<const std::uint32_t*>(raster.pixels), count);
  const fs::path file = FileFor(source, raster.w, raster.h);
  fs::path temporary = file;
  // The process id keeps two running games from writing into the same temporary file.
  temporary += ".tmp" + std::to_string(getpid());
  bool ok = false;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(static_cast<const char*>(raster.pixels), static_cast<std::streamsize>(count * 4));
    ok = static_cast<bool>(out);
  }
  if (ok) {
    // The rename replaces a file of that name in one step, so a reader meets the old picture or
    // the new one, not half of one. The stream has been closed by the end of its block.
    fs::rename(temporary, file, ec);
    ok = !ec;
  }
  if (!ok) {
    fs::remove(temporary, ec);
    if (!reportedFailure_) LogWarning("picture cache: cannot write in " + folder_.string());
    reportedFailure_ = true;
    return;
  }
  bytes_ += size;
}

void PictureDiskCache::KeepWithinBudget(std::uintmax_t adding) {
  std::error_code ec;
  struct File {
    fs::path path;
    fs::file_time_type written;
    std::uintmax_t size;
  };
  std::vector<File> files;
  // The folder is scanned on the first store and again when the running total would pass the
  // budget; in between, bytes_ alone is trusted to save the scan.
  if (!sized_ || bytes_ + adding > kBudgetBytes) {
    bytes_ = 0;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
      if (!entry.is_regular_file(ec) || entry.path().extension() != ".px") continue;
      const std::uintmax_t size = entry.file_size(ec);
      // The size was read beforehand because `ec` now tells of the time query; if that failed, the
      // file counts as 0 bytes.
      files.push_back({entry.path(), entry.last_write_time(ec), ec ? 0 : size});
      bytes_ += files.back().size;
    }
    sized_ = true;
  }
  if (bytes_ + adding <= kBudgetBytes) return;
  // Oldest written goes first. Loading does not renew a file's time, so this is the order of
  // storing, not of use.
  std::sort(files.begin(), files.end(),
            [](const File& p, const File& q) { return p.written < q.written; });
  for (const File& f : files) {
    if (bytes_ + adding <= kBudgetBytes) break;
    // The total drops only for files really removed, and the minimum keeps the unsigned total from
    // wrapping below zero.
    if (fs::remove(f.path, ec)) bytes_ -= std::min(bytes_, f.size);
  }
}

}  // namespace eng::sdl
