// The SDL backend on the offscreen driver with the software renderer: letterbox, event
// translation, fonts with real glyphs in every language, and pixels of drawn pictures.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/text.h"

namespace eng::sdl {
namespace {

TEST(LetterboxTest, CanvasFitsAndMapsBack) {
  struct Case {
    float w, h;
    float scale, offsetX, offsetY;
  };
  const Case cases[] = {
      {720, 1280, 1, 0, 0},
      {360, 640, 0.5f, 0, 0},
      {1920, 1080, 1080.0f / 1280, (1920 - 720 * 1080.0f / 1280) / 2, 0},  // bars left and right
      {720, 2000, 1, 0, 360},                                              // bars top and bottom
  };
  for (const Case& c : cases) {
    Letterbox box = Letterbox::Fit(c.w, c.h);
    EXPECT_NEAR(box.scale, c.scale, 1e-4) << c.w << "x" << c.h;
    EXPECT_NEAR(box.offsetX, c.offsetX, 1e-3);
    EXPECT_NEAR(box.offsetY, c.offsetY, 1e-3);
    // The canvas's top-left corner is screen point (0, 1280); the window maps back to it.
    Vec2 topLeft = box.ScreenToWindow().TransformPoint({0, 1280});
    EXPECT_NEAR(topLeft.x, c.offsetX, 1e-3);
    EXPECT_NEAR(topLeft.y, c.offsetY, 1e-3);
    Vec2 back = box.WindowToScreen(box.ScreenToWindow().TransformPoint({100, 200}));
    EXPECT_NEAR(back.x, 100, 1e-2);
    EXPECT_NEAR(back.y, 200, 1e-2);
  }
}

TEST(SdlInputTest, EventsBecomeScreenPointsAndKeyNames) {
  Input input;
  InputFeeder feeder;
  Letterbox box = Letterbox::Fit(360, 640);  // half size
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 180;
  e.button.y = 160;
  EXPECT_TRUE(feeder.Feed(e, input, box, {360, 640}));
  e.button.which = SDL_TOUCH_MOUSEID;  // SDL's mouse copy of a touch: dropped
  feeder.Feed(e, input, box, {360, 640});
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_F11;
  feeder.Feed(e, input, box, {360, 640});
  e.key.repeat = 1;
  feeder.Feed(e, input, box, {360, 640});
  e = {};
  e.type = SDL_WINDOWEVENT;
  EXPECT_FALSE(feeder.Feed(e, input, box, {360, 640}));

  Engine engine;
  input.Dispatch(engine);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.mousePosition(), (Vec2{360, 960}));
  EXPECT_TRUE(input.GetKeyDown("F11"));
  EXPECT_FALSE(input.HasQueuedEvents());

  struct Key {
    SDL_Keycode code;
    const char* name;
  };
  for (const Key& k : {Key{SDLK_0, "0"}, Key{SDLK_KP_7, "7"}, Key{SDLK_q, "Q"}, Key{SDLK_F5, "F5"},
                       Key{SDLK_ESCAPE, "Escape"}, Key{SDLK_KP_ENTER, "Return"},
                       Key{SDLK_LEFT, "Left"}, Key{SDLK_CAPSLOCK, ""}}) {
    EXPECT_EQ(KeyName(k.code), k.name);
    if (*k.name) {
      EXPECT_TRUE(Input::IsKeyName(k.name)) << k.name;
    }
  }
}

TEST(FontLibraryTest, EveryLanguageHasRealGlyphsInItsFace) {
  struct Case {
    const char* text;
    FontFace face;
    const char* family;
  };
  const Case cases[] = {
      {"English: Water for the fish", FontFace::Latin, "Noto Sans"},
      {"Deutsch: Wasser für die Fische", FontFace::Latin, "Noto Sans"},
      {"Русский: Вода для рыбок", FontFace::Latin, "Noto Sans"},
      {"한국어: 물고기에게 물을", FontFace::Korean, "Noto Sans CJK KR"},
      {"简体中文：给鱼儿送水", FontFace::SimplifiedChinese, "Noto Sans CJK SC"},
      {"日本語：魚に水を届けよう", FontFace::Japanese, "Noto Sans CJK JP"},
  };
  FontLibrary fonts;
  EXPECT_EQ(fonts.openFaces(), 0);  // nothing opened before a text needs it
  for (const Case& c : cases) {
    TTF_Font* font = fonts.Face(c.face, 32);
    ASSERT_NE(font, nullptr) << c.text;
    EXPECT_STREQ(TTF_FontFaceFamilyName(font), c.family);
    // Every character is in the face (no box glyphs).
    std::u32string codes;
    std::string s = c.text;
    for (size_t i = 0; i < s.size();) {
      unsigned char b = static_cast<unsigned char>(s[i]);
      int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      char32_t cp = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
      for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
      i += n;
      EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp))
          << c.text << " U+" << std::hex << static_cast<unsigned>(cp);
    }
    Vec2 size = fonts.Measure(c.text, c.face, 32);
    EXPECT_GT(size.x, 100) << c.text;
    EXPECT_GT(size.y, 30) << c.text;
  }
  EXPECT_EQ(fonts.openFaces(), 4);
}

class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root =
        std::filesystem::temp_directory_path() / ("tovelin_sdl_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "t");
    std::ofstream(root / "t" / "red.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50">)"
        << R"(<rect x="0" y="0" width="50" height="50" fill="#FF0000"/>)"
        << R"(<rect x="50" y="0" width="50" height="50" fill="#0000FF"/></svg>)";
    assets = std::make_unique<Assets>(root);
    WindowOptions options;
    options.software = true;
    options.hidden = true;
    renderer = SdlRenderer::Create(assets.get(), options);
    ASSERT_NE(renderer, nullptr);
  }
  void TearDown() override {
    if (shot) SDL_FreeSurface(shot);
    renderer.reset();
    std::filesystem::remove_all(root);
  }
  // Takes a canvas screenshot; Pixel then reads it (x right, y down from the top-left).
  void Shot() {
    std::string png = (root / "shot.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(png));
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr);
    if (shot) SDL_FreeSurface(shot);
    shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
  }
  Uint32 Pixel(int x, int y) const {
    return static_cast<Uint32*>(shot->pixels)[y * (shot->pitch / 4) + x] & 0xFFFFFF;
  }

  SDL_Surface* shot = nullptr;
  std::filesystem::path root;
  std::unique_ptr<Assets> assets;
  std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(SdlRendererTest, PicturesAreDrawnWhereTheListSaysWithFlipAndTint) {
  EXPECT_EQ(renderer->SpriteSize("t/red"), (Vec2{100, 50}));
  DrawList list;
  list.background = {0, 0, 0, 1};
  DrawCommand c;
  c.kind = DrawCommand::Kind::Sprite;
  c.sprite = "t/red";
  c.transform = {200, 0, 0, 100, 100, 1000};  // screen x 100..300, y 1000..1100
  c.clip = {0, 0, 720, 1280};
  list.commands.push_back(c);
  c.transform = {200, 0, 0, 100, 100, 500};
  c.flipX = true;
  c.color = {1, 1, 1, 0.5f};
  list.commands.push_back(c);
  renderer->Present(list);
  Shot();
  // Top-left of the canvas is screen y 1280: screen y 1050 is row 230.
  EXPECT_EQ(Pixel(150, 230), 0xFF0000u);
  EXPECT_EQ(Pixel(250, 230), 0x0000FFu);
  // Flipped and half transparent over black: blue on the left, red on the right.
  Uint32 left = Pixel(150, 730), right = Pixel(250, 730);
  EXPECT_NEAR(static_cast<int>(left & 0xFF), 128, 3);
  EXPECT_NEAR(static_cast<int>(right >> 16), 128, 3);
  EXPECT_EQ(Pixel(50, 50), 0x000000u);
  // One raster per drawn size (the window's and the screenshot's).
  EXPECT_LE(renderer->textures().count(), 2u);
  // From the second frame the lasting half-transparent tint is drawn from a baked copy,
  // with the same pixels (give or take a rounding step); after that nothing new is made.
  renderer->Present(list);
  Shot();
  EXPECT_NEAR(static_cast<int>(Pixel(150, 730) & 0xFF), static_cast<int>(left & 0xFF), 2);
  EXPECT_NEAR(static_cast<int>(Pixel(250, 730) >> 16), static_cast<int>(right >> 16), 2);
  EXPECT_EQ(Pixel(150, 230), 0xFF0000u);
  size_t made = renderer->textures().count();
  renderer->Present(list);
  Shot();
  EXPECT_EQ(renderer->textures().count(), made);
}

TEST_F(SdlRendererTest, MissingPictureDrawsNothingAndTextIsMeasured) {
  DrawList list;
  list.background = {1, 1, 1, 1};
  DrawCommand c;
  c.kind = DrawCommand::Kind::Sprite;
  c.sprite = "t/absent";
  c.transform = {200, 0, 0, 100, 100, 1000};
  c.clip = {0, 0, 720, 1280};
  list.commands.push_back(c);
  renderer->Present(list);
  Shot();
  EXPECT_EQ(Pixel(150, 230), 0xFFFFFFu);
  EXPECT_EQ(renderer->SpriteSize("t/absent"), (Vec2{0, 0}));
  Vec2 one = renderer->MeasureText("Fish", FontFace::Latin, 40);
  Vec2 two = renderer->MeasureText("Fish\nFish", FontFace::Latin, 40);
  EXPECT_GT(one.x, 40);
  EXPECT_NEAR(two.x, one.x, 1);
  EXPECT_NEAR(two.y, 2 * one.y, 2);
}

// A link standing where the screenshot goes is replaced by the picture: the file it
// pointed at keeps its bytes.
TEST_F(SdlRendererTest, ScreenshotNeverWritesThroughALink) {
  const std::filesystem::path target = root / "target.txt";
  std::ofstream(target) << "keep";
  const std::filesystem::path png = root / "linked.png";
  std::filesystem::create_symlink(target, png);
  ASSERT_TRUE(renderer->SaveScreenshot(png.string()));
  std::ifstream kept(target);
  std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(text == "keep") << "the linked file now holds " << text.size() << " bytes";
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(png)));
  SDL_Surface* loaded = IMG_Load(png.c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, 720);
  SDL_FreeSurface(loaded);
}

TEST_F(SdlRendererTest, ScaleAnimationsRasteriseWithinABudgetPerFrame) {
  TextureCache& cache = renderer->textures();
  cache.BeginFrame();
  // A sprite growing through sixty sizes in one frame (many sprites under one scale tween).
  for (int w = 40; w < 160; w += 2) {
    EXPECT_NE(cache.Sprite("t/red", w, w / 2).texture, nullptr) << w;
  }
  EXPECT_EQ(cache.count(), static_cast<size_t>(TextureCache::kRastersPerFrame));
  // The next frame makes the exact size that was missing; a size seen before is reused.
  cache.BeginFrame();
  EXPECT_EQ(cache.Sprite("t/red", 158, 79).width, 158);
  EXPECT_EQ(cache.Sprite("t/red", 40, 20).width, 40);
  EXPECT_EQ(cache.count(), static_cast<size_t>(TextureCache::kRastersPerFrame) + 1);
}

}  // namespace
}  // namespace eng::sdl
