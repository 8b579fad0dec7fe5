// Rasterised pictures kept on disk between runs, so a start does not rasterise its SVGs
// again: one file per picture and size, named by a hash of the SVG text and the size, in the
// XDG cache folder. Each file says what it holds (the hash, the size) and carries a checksum
// of its pixels; a file that is short, foreign, from another version or damaged is removed
// and the picture rasterised again. Files are written whole to a temporary name and renamed.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/environment.h"

namespace eng::sdl {

// $XDG_CACHE_HOME/tovelin/pictures; else $TOVELIN_HOME/cache/pictures (tests set it);
// else ~/.cache/tovelin/pictures. Empty when none of them is an absolute path.
std::filesystem::path PictureCacheFolder(const EnvLookup& env = ProcessEnvironment());

// A hash of a picture's source text: what its cache files are keyed by.
std::uint64_t HashPictureSource(std::string_view bytes);

class PictureDiskCache {
 public:
  // The files stay under `budgetBytes`: past it the least recently written are removed.
  static constexpr std::uintmax_t kBudgetBytes = 96u << 20;

  // An empty folder keeps nothing (every Load misses, every Store is skipped).
  explicit PictureDiskCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The ARGB8888 raster of the picture with this source hash at width x height, or null.
  SDL_Surface* Load(std::uint64_t source, int width, int height);
  // As Load, from any thread: a damaged file is removed and its name put in `damaged`
  // (for the caller to log) instead of logged.
  SDL_Surface* Read(std::uint64_t source, int width, int height, std::string& damaged) const;
  // Keeps an ARGB8888 raster; failures only cost a later rasterising (and are logged once).
  void Store(std::uint64_t source, const SDL_Surface& raster);

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path FileFor(std::uint64_t source, int width, int height) const;
  void KeepWithinBudget(std::uintmax_t adding);

  std::filesystem::path folder_;
  bool folderReady_ = false;
  bool reportedFailure_ = false;
  bool sized_ = false;
  std::uintmax_t bytes_ = 0;  // of the folder's files, once sized
};

}  // namespace eng::sdl
