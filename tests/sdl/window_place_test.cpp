// The remembered window place: the file's line read strictly, places kept on the displays
// there are, a damaged file ignored with a log line, and a real (offscreen) window moved and
// sized as remembered.
#include "platform/sdl/window_place.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log.h"

namespace eng::sdl {
namespace {
namespace fs = std::filesystem;

TEST(WindowPlaceTest, LineIsReadStrictly) {
  const WindowPlace place{-40, 25, 540, 960, false, true};
  EXPECT_EQ(ParseWindowPlace(FormatWindowPlace(place)), place);
  EXPECT_EQ(ParseWindowPlace("window 1 2 360 640 1 0"), (WindowPlace{1, 2, 360, 640, true, false}));
  const char* bad[] = {
      "",
      "window",
      "window 1 2 360 640 0",      // a field short
      "window 1 2 360 640 0 0 7",  // one too many
      "window 1 2 100 640 0 0",    // narrower than the window can be
      "window 1 2 360 99999 0 0",  // taller than any display
      "window 1 2 360 640 2 0",    // flags are 0 or 1
      "window 1e3 2 360 640 0 0",  // integers only
      "window 99999999999 2 360 640 0 0",
      "place 1 2 360 640 0 0",
      "window 1 2 360 640 0 0 junk",
  };
  for (const char* text : bad) EXPECT_FALSE(ParseWindowPlace(text)) << text;
}

TEST(WindowPlaceTest, PlaceIsKeptOnTheDisplays) {
  const std::vector<DisplayArea> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    const char* what;
    WindowPlace in, out;
  };
  const Case cases[] = {
      {"inside stays", {100, 50, 540, 960}, {100, 50, 540, 960}},
      {"over the right edge of the second display comes back",
       {3000, 40, 540, 960},
       {3200 - 540, 40, 540, 960}},
      {"on a display that is gone is centred on the first",
       {-3000, -200, 540, 960},
       {(1920 - 540) / 2, (1080 - 960) / 2, 540, 960}},
      {"taller than its display shrinks to it", {2000, 0, 600, 1200}, {2000, 0, 600, 1024}},
      {"mostly on the second display stays there", {1800, 10, 400, 700}, {1920, 10, 400, 700}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeepOnDisplays(c.in, two), c.out) << c.what;
  EXPECT_EQ(KeepOnDisplays({5, 5, 400, 700}, {}), (WindowPlace{5, 5, 400, 700}));
}

class WindowPlaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("tovelin_window_place_" + std::to_string(getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(WindowPlaceFileTest, SavedPlaceComesBackAndDamagedFileIsIgnored) {
  const fs::path file = folder_ / "window.txt";
  eng::ScopedLogCapture log;
  EXPECT_FALSE(LoadWindowPlace(file));  // first run: no file, no complaint
  EXPECT_TRUE(log.lines().empty());

  const WindowPlace place{12, 34, 450, 800, true, false};
  ASSERT_TRUE(SaveWindowPlace(file, place));
  EXPECT_EQ(LoadWindowPlace(file), place);

  std::ofstream(file) << "window 12 34 45";  // cut short
  EXPECT_FALSE(LoadWindowPlace(file));
  ASSERT_EQ(log.lines().size(), 1u);  // said once, as trouble the game gets over
  EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Warning);

  EXPECT_FALSE(SaveWindowPlace(folder_ / "missing" / "window.txt", place));
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(WindowPlaceWindowTest, WindowIsMovedAndSizedAsRemembered) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("place", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        720, 1280, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &display), 0);
  const WindowPlace wanted{display.x + 30, display.y + 20, 300, 540, false, false};
  ApplyWindowPlace(window, wanted);
  EXPECT_EQ(ReadWindowPlace(window, std::nullopt),
            KeepOnDisplays(wanted,
                           std::vector<DisplayArea>{{display.x, display.y, display.w, display.h}}));
  // Fullscreen, the place to come back to is the ordinary one, not the display's size.
  const WindowPlace ordinary = ReadWindowPlace(window, std::nullopt);
  ApplyWindowPlace(window, {ordinary.x, ordinary.y, ordinary.width, ordinary.height, false, true});
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) {
    WindowPlace expected = ordinary;
    expected.fullscreen = true;
    EXPECT_EQ(ReadWindowPlace(window, ordinary), expected);
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace eng::sdl
