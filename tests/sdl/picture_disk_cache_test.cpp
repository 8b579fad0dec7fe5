// The picture cache between runs: a raster comes back as it was kept, and a file that is
// short, foreign or damaged is never used (it is removed and the picture drawn again).
#include "platform/sdl/picture_disk_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace eng::sdl {
namespace {

namespace fs = std::filesystem;

// The process id in the folder name keeps test processes running at the same time apart, and
// clearing it before and after stops one test's files from reaching the next.
class PictureDiskCacheTest : public ::testing::Test {
 protected:
  PictureDiskCacheTest()
      : folder(fs::temp_directory_path() / ("tovelin_picture_cache_" + std::to_string(getpid()))) {
    fs::remove_all(folder);
  }
  ~PictureDiskCacheTest() override { fs::remove_all(folder); }

  // The caller owns the surface and must free it. Pixels are written as one run, which holds
  // because a 32-bit row takes exactly w * 4 bytes.
  static SDL_Surface* Raster(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<Uint32*>(s->pixels);
    // The multiplier scatters the colours, so moved or swapped pixels show up in a comparison:
    // pixel 0 is 0x80000000, pixel 1 is 0x809e3779. Alpha stays at 0x80 throughout.
    for (int i = 0; i < w * h; ++i) pixels[i] = 0x80000000u | static_cast<Uint32>(i * 2654435761u >> 8);
    return s;
  }
  // Finds the stored file without knowing how the cache names it; an empty path means there was
  // none or more than one.
  fs::path OnlyFile() const {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
    return files.size() == 1 ? files[0] : fs::path();
  }

  fs::path folder;
};

TEST_F(PictureDiskCacheTest, ARasterComesBackAsItWasKept) {
  PictureDiskCache cache(folder);
  SDL_Surface* raster = Raster(37, 21);
  cache.Store(42, *raster);
  SDL_Surface* back = cache.Load(42, 37, 21);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(std::memcmp(back->pixels, raster->pixels, 37 * 21 * 4), 0);
  // 21 x 37 has the same 777 pixels as 37 x 21, so comparing the amount of data would not tell
  // them apart.
  EXPECT_EQ(cache.Load(42, 21, 37), nullptr) << "another size is another picture";
  EXPECT_EQ(cache.Load(43, 37, 21), nullptr) << "another source is another picture";
  EXPECT_EQ(PictureDiskCache(fs::path()).Load(42, 37, 21), nullptr);
  SDL_FreeSurface(back);
  SDL_FreeSurface(raster);
}

TEST_F(PictureDiskCacheTest, ShortForeignOrDamagedFilesAreRemovedNotUsed) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
  };
  const Case cases[] = {
      {"cut short", [](std::string& b) { b.resize(b.size() - 5); }},
      {"only a header", [](std::string& b) { b.resize(32); }},
      {"empty", [](std::string& b) { b.clear(); }},
      {"longer than it says", [](std::string& b) { b += "xx"; }},
      {"another kind of file", [](std::string& b) { b[0] = 'P'; }},
      {"another version", [](std::string& b) { b[4] = 9; }},
      {"another size inside", [](std::string& b) { b[8] = 36; }},
      {"another picture inside", [](std::string& b) { b[16] ^= 1; }},
      {"a pixel changed", [](std::string& b) { b[100] ^= 0x10; }},
  };
  for (const Case& c : cases) {
    // Starting each case from an empty folder keeps OnlyFile down to the file just stored.
    fs::remove_all(folder);
    PictureDiskCache cache(folder);
    SDL_Surface* raster = Raster(37, 21);
    cache.Store(42, *raster);
    SDL_FreeSurface(raster);
    const fs::path file = OnlyFile();
    // Has to stop the test here: with no bytes read, the damage functions would index into an
    // empty string.
    ASSERT_FALSE(file.empty());
    std::string bytes;
    {
      std::ifstream in(file, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    c.damage(bytes);
    // The temporary stream closes at the end of this statement, so the damaged bytes are on disk
    // before Load reads them. In the last case the length and header are still right, so only a
    // check of the pixel data can reject it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(cache.Load(42, 37, 21), nullptr) << c.what;
    EXPECT_FALSE(fs::exists(file)) << c.what;
  }
}

TEST(PictureCacheFolderTest, TheXdgCacheFolderFirstThenTheGamesFolderThenHome) {
  struct Case {
    std::map<std::string, std::string> env;
    fs::path folder;
  };
  // A relative path is passed over, not resolved: with XDG_CACHE_HOME relative the next variable
  // is used, and a relative HOME leaves no folder at all.
  const Case cases[] = {
      {{{"XDG_CACHE_HOME", "/c"}, {"TOVELIN_HOME", "/t"}, {"HOME", "/h"}},
       "/c/tovelin/pictures"},
      {{{"XDG_CACHE_HOME", "relative"}, {"TOVELIN_HOME", "/t"}}, "/t/cache/pictures"},
      {{{"HOME", "/h"}}, "/h/.cache/tovelin/pictures"},
      {{{"HOME", "h"}}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PictureCacheFolder(FixedEnvironment(c.env)), c.folder) << c.folder;
  }
}

}  // namespace
}  // namespace eng::sdl
