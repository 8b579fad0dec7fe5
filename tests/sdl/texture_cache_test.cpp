// The texture cache's rasters on the software renderer: drawn at exactly the size asked
// for whatever the picture's proportions, copied without blending only when a picture
// covers its raster and is drawn upright at full alpha, and blended in every other case; a
// frame's new pictures read back from the picture cache side by side, a damaged file among
// them drawn again.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/texture_cache.h"

namespace eng::sdl {
namespace {

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("tovelin_texture_cache_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "t");
    std::ofstream(root / "t" / "full.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50">)"
        << R"(<rect width="100" height="50" fill="#FF0000"/></svg>)";
    std::ofstream(root / "t" / "round.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
        << R"(<circle cx="50" cy="50" r="50" fill="#FF0000"/></svg>)";
    assets = std::make_unique<Assets>(root);
    WindowOptions options;
    options.software = true;
    options.hidden = true;
    renderer = SdlRenderer::Create(assets.get(), options);
    ASSERT_NE(renderer, nullptr);
  }
  void TearDown() override {
    renderer.reset();
    std::filesystem::remove_all(root);
  }
  static SDL_BlendMode BlendOf(SDL_Texture* texture) {
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    SDL_GetTextureBlendMode(texture, &mode);
    return mode;
  }

  std::filesystem::path root;
  std::unique_ptr<Assets> assets;
  std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(TextureCacheTest, RasterHasTheDrawnSizeWhateverThePicturesProportions) {
  struct Case {
    int w, h;
  };
  // Wider and taller than the picture, and a pixel off its proportions.
  for (const Case& c : {Case{77, 61}, Case{40, 90}, Case{201, 100}}) {
    CachedTexture tex = renderer->textures().Sprite("t/full", c.w, c.h);
    ASSERT_NE(tex.texture, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(tex.texture, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(tex.width, c.w);
    EXPECT_EQ(tex.height, c.h);
  }
}

TEST_F(TextureCacheTest, OnlyACoveringPictureDrawnAsAPlainCopySkipsBlending) {
  struct Case {
    const char* sprite;
    int w, h;
    bool plainCopy;
    SDL_BlendMode expected;
  };
  const Case cases[] = {
      {"t/full", 100, 50, true, SDL_BLENDMODE_NONE},
      {"t/full", 100, 50, false, SDL_BLENDMODE_BLEND},  // turned, sheared or faded
      // A fractional scale leaves the last row partly covered: still a covering picture.
      {"t/full", 77, 39, true, SDL_BLENDMODE_NONE},
      {"t/round", 64, 64, true, SDL_BLENDMODE_BLEND},
  };
  for (const Case& c : cases) {
    CachedTexture tex = renderer->textures().Sprite(c.sprite, c.w, c.h);
    ASSERT_NE(tex.texture, nullptr);
    EXPECT_EQ(TextureCache::BlendFor(tex.texture, c.plainCopy), c.expected)
        << c.sprite << " " << c.w << "x" << c.h;
  }
}

TEST_F(TextureCacheTest, TurnedOrFadedOpaquePictureStillShowsWhatLiesBelow) {
  DrawList list;
  list.background = {1, 1, 1, 1};
  DrawCommand c;
  c.kind = DrawCommand::Kind::Sprite;
  c.sprite = "t/full";
  c.clip = {0, 0, 720, 1280};
  // Turned by 45 degrees around (360, 640): the corners of its box stay white.
  const float s = std::sqrt(0.5f);
  const float w = 200, h = 100;
  c.transform = {w * s, w * s, -h * s, h * s, 360 - (w * s - h * s) / 2, 640 - (w * s + h * s) / 2};
  list.commands.push_back(c);
  // Faded to half over white at the top: pink, not red.
  c.transform = {200, 0, 0, 100, 100, 1100};
  c.color = {1, 1, 1, 0.5f};
  list.commands.push_back(c);
  renderer->Present(list);
  const std::string png = (root / "shot.png").string();
  ASSERT_TRUE(renderer->SaveScreenshot(png));
  SDL_Surface* loaded = IMG_Load(png.c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  auto pixel = [shot](int x, int y) {
    return static_cast<Uint32*>(shot->pixels)[y * (shot->pitch / 4) + x] & 0xFFFFFF;
  };
  EXPECT_EQ(pixel(360, 640), 0xFF0000u);  // the middle of the turned picture
  EXPECT_EQ(pixel(360 - 100, 640 - 100), 0xFFFFFFu);  // a corner of its box (y down)
  const Uint32 faded = pixel(200, 1280 - 1150);
  EXPECT_EQ(faded >> 16, 0xFFu);
  EXPECT_NEAR(static_cast<int>(faded & 0xFF), 128, 3);
  SDL_FreeSurface(shot);
}

TEST_F(TextureCacheTest, AFramesPicturesComeBackFromThePictureCacheAndADamagedOneIsDrawnAgain) {
  const std::filesystem::path kept = root / "kept";
  const std::string full = "t/full", round = "t/round";
  const std::vector<TextureCache::Want> wants{{&full, 60, 30}, {&round, 40, 40}, {&full, 20, 10}};
  auto cacheFiles = [&] {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(kept)) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
  };
  auto run = [&](std::vector<Uint32>& firstPixels) {
    renderer.reset();
    WindowOptions options;
    options.software = true;
    options.hidden = true;
    options.pictureCache = kept;
    renderer = SdlRenderer::Create(assets.get(), options);
    ASSERT_NE(renderer, nullptr);
    renderer->textures().BeginFrame();
    renderer->textures().Prefetch(wants);
    firstPixels.clear();
    for (const TextureCache::Want& want : wants) {
      CachedTexture tex = renderer->textures().Sprite(*want.path, want.width, want.height);
      ASSERT_NE(tex.texture, nullptr);
      EXPECT_EQ(tex.width, want.width);
      Uint32 pixel = 0;
      SDL_Texture* before = SDL_GetRenderTarget(renderer->sdlRenderer());
      SDL_Texture* target = SDL_CreateTexture(renderer->sdlRenderer(), SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_TARGET, 1, 1);
      SDL_SetRenderTarget(renderer->sdlRenderer(), target);
      SDL_Rect one{want.width / 2, want.height / 2, 1, 1};
      SDL_RenderCopy(renderer->sdlRenderer(), tex.texture, &one, nullptr);
      SDL_RenderReadPixels(renderer->sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
      SDL_SetRenderTarget(renderer->sdlRenderer(), before);
      SDL_DestroyTexture(target);
      firstPixels.push_back(pixel);
    }
  };
  std::vector<Uint32> drawn, readBack, redrawn;
  run(drawn);
  const auto files = cacheFiles();
  ASSERT_EQ(files.size(), 3u) << "each picture and size is kept once";
  run(readBack);
  EXPECT_EQ(readBack, drawn);
  // One file cut short: it is told once, and that picture is drawn and kept again.
  std::filesystem::resize_file(files[1], 40);
  ScopedLogCapture log;
  run(redrawn);
  EXPECT_EQ(redrawn, drawn);
  EXPECT_EQ(log.Count("is damaged; drawing it again"), 1u);
  EXPECT_EQ(cacheFiles(), files);
  EXPECT_GT(std::filesystem::file_size(files[1]), 40u);
}

}  // namespace
}  // namespace eng::sdl
