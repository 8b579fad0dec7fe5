// Drawing only what changed gives the picture a full drawing gives, pixel for pixel: the
// lobby's arrival and idle animation, a tap into a stage and its board coming in, recorded
// from the real game and drawn by two software renderers, one frame after the other, in the
// default window and in a wide one whose side bars show the backdrop. The changed boxes are
// drawn partly from the kept picture of what stood still, which must change nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/game_app.h"
#include "app/script.h"
#include "platform/assets.h"
#include "platform/preferences.h"
#include "platform/sdl/sdl_renderer.h"

namespace {

std::vector<std::uint32_t> ReadPixels(eng::sdl::SdlRenderer& renderer) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer.sdlRenderer(), &w, &h);
  std::vector<std::uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  SDL_RenderReadPixels(renderer.sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                       w * 4);
  for (std::uint32_t& p : pixels) p |= 0xff000000u;  // the window has no alpha of its own
  return pixels;
}

std::unique_ptr<eng::sdl::SdlRenderer> Window(const eng::Assets& assets, int w, int h) {
  eng::sdl::WindowOptions options;
  options.software = true;
  options.hidden = true;
  auto renderer = eng::sdl::SdlRenderer::Create(&assets, options);
  if (renderer) {
    SDL_SetWindowSize(renderer->window(), w, h);
    SDL_PumpEvents();
  }
  return renderer;
}

TEST(DamagePixelsTest, DrawingOnlyTheChangesGivesTheFullPicture) {
  const auto home = std::filesystem::temp_directory_path() /
                    ("tovelin_damage_pixels_" + std::to_string(getpid()));
  std::filesystem::remove_all(home);
  setenv("TOVELIN_HOME", home.c_str(), 1);
  setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
  eng::Preferences::OpenDefault()->SetString("TERMS_CHECK", "ok");  // a returning player

  std::vector<eng::DrawList> frames;
  {
    app::AppConfig config;
    config.scripted = true;
    config.software = true;
    config.hiddenWindow = true;
    auto game = app::GameApp::Create(config);
    ASSERT_NE(game, nullptr);
    game->engine().SetDrawHook([&] {
      game->renderer().RenderFrame(game->engine());
      frames.push_back(game->renderer().lastList());
    });
    // The lobby comes in and idles; the classic start button opens a stage.
    const auto script = app::ParseScript("wait 3.5\ntap 360 490\nwait 3\n", "frames").commands;
    ASSERT_EQ(game->RunScript(script, "frames"), 0);
    EXPECT_EQ(game->engine().world().activeScene(), "1_PipeInGame");
  }
  ASSERT_GT(frames.size(), 300u);

  eng::Assets assets(eng::Assets::DefaultRoot());
  // The default window, and a wide one whose side bars show the backdrop.
  for (const auto& [w, h] : {std::pair{518, 921}, std::pair{900, 921}}) {
    auto changes = Window(assets, w, h);
    auto whole = Window(assets, w, h);
    ASSERT_TRUE(changes && whole);
    std::int64_t updated = 0, all = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
      if (i == 0) {
        changes->Present(frames[i]);
      } else {
        changes->PresentChanged(frames[i]);
      }
      whole->Present(frames[i]);
      const std::vector<std::uint32_t> a = ReadPixels(*changes), b = ReadPixels(*whole);
      ASSERT_EQ(a.size(), b.size());
      size_t differ = 0, first = 0;
      for (size_t k = 0; k < a.size(); ++k) {
        if (a[k] != b[k] && differ++ == 0) first = k;
      }
      ASSERT_EQ(differ, 0u) << w << " x " << h << ", frame " << i << ": " << differ
                            << " pixels differ, the first at (" << first % static_cast<size_t>(w)
                            << ", " << first / static_cast<size_t>(w) << ")";
      if (i > 0) {
        updated += changes->lastUpdatedPixels();
        all += static_cast<std::int64_t>(w) * h;
      }
    }
    // Most frames change a small part of the window: far less than all of it is drawn.
    EXPECT_LT(static_cast<double>(updated), 0.6 * static_cast<double>(all)) << w << " x " << h;
    // The still sky, hills and buttons were kept as one picture in the lobby and again in
    // the stage, and many changed boxes were drawn from it.
    const auto& still = changes->settledBackdrop();
    EXPECT_GE(still.timesDrawn(), 2) << w << " x " << h;
    EXPECT_GT(still.boxesDrawn(), 100) << w << " x " << h;
  }
  std::filesystem::remove_all(home);
}

}  // namespace
