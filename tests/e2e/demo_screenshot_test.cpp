// Runs `tovelin --script` on the demo scene and checks its screenshots: the gradient badge
// drawn crisply, the tweened badge moved, the six languages' lines drawn as in the
// reference picture (real glyphs, no boxes), and script failures reported with file and line.
// TOVELIN_UPDATE_REFERENCE=1 rewrites the reference picture from this run.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_binary.h"  // beside this file

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string errors;  // standard error
};

// Starts the binary with an argument list (no shell) in `dir`, standard error to a file.
RunResult RunTovelin(const std::vector<std::string>& args, const fs::path& dir) {
  fs::create_directories(dir);
  fs::path errFile = dir / "stderr.txt";
  std::vector<std::string> env = e2e::GameEnvironment(dir / "home", fs::path(E2E_DIR) / "assets");
  if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
  std::vector<std::string> argv = {TOVELIN_BIN};
  argv.insert(argv.end(), args.begin(), args.end());
  RunResult run;
  run.exitCode = e2e::Spawn(std::move(argv), std::move(env), dir, {}, errFile);
  run.errors = e2e::ReadFile(errFile);
  return run;
}

struct Rgb {
  int r, g, b;
};

class Picture {
 public:
  explicit Picture(const fs::path& png) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return;
    surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
  }
  ~Picture() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool ok() const { return surface_ && surface_->w == 720 && surface_->h == 1280; }
  Rgb At(int x, int y) const {
    Uint32 p = static_cast<Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF)};
  }
  SDL_Surface* surface() const { return surface_; }

 private:
  SDL_Surface* surface_ = nullptr;
};

bool Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

const Rgb kBackground{199, 230, 247};  // the demo camera's clear colour
const Rgb kRing{0x5B, 0x46, 0x36};

class DemoScreenshotTest : public ::testing::Test {
 protected:
  // Each test process (ctest runs them side by side) plays the script into its own folder,
  // kept for a look when something failed.
  static void SetUpTestSuite() {
    out = fs::path(E2E_OUT) / ("demo-" + std::to_string(getpid()));
    fs::remove_all(out);
    run = RunTovelin(
        {"--software", "--scene", "Demo", "--script", std::string(E2E_DIR) + "/demo.script"}, out);
  }
  static void TearDownTestSuite() {
    if (::testing::UnitTest::GetInstance()->current_test_suite()->Passed()) fs::remove_all(out);
  }
  static inline fs::path out;
  static inline RunResult run;
};

TEST_F(DemoScreenshotTest, ScriptRunsToTheEnd) {
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(fs::exists(out / "start.png"));
  EXPECT_TRUE(fs::exists(out / "end.png"));
}

TEST_F(DemoScreenshotTest, GradientBadgeIsDrawnCrisply) {
  Picture start(out / "start.png");
  ASSERT_TRUE(start.ok());
  // The badge's centre is 380 units above the canvas centre: row 260. Its inner disc
  // (radius 100) runs from orange at the top to blue at the bottom.
  Rgb top = start.At(360, 168), middle = start.At(360, 300), bottom = start.At(360, 352);
  EXPECT_GT(top.r, 220);
  EXPECT_LT(top.b, 70);
  EXPECT_LT(bottom.r, 80);
  EXPECT_GT(bottom.b, 200);
  EXPECT_LT(middle.r, top.r);
  EXPECT_GT(middle.r, bottom.r);
  EXPECT_GT(middle.b, top.b);
  // Across the outer edge (x = 248 on row 260) background turns into the ring within
  // three pixels: drawn at its own size, not stretched from a small raster.
  int blended = 0;
  for (int x = 240; x <= 256; ++x) {
    Rgb p = start.At(x, 260);
    if (!Near(p, kBackground, 6) && !Near(p, kRing, 6)) ++blended;
  }
  EXPECT_LE(blended, 3);
  EXPECT_TRUE(Near(start.At(244, 260), kBackground, 6));
  EXPECT_TRUE(Near(start.At(252, 260), kRing, 6));
}

TEST_F(DemoScreenshotTest, TweenedBadgeMovedAcross) {
  Picture start(out / "start.png"), end(out / "end.png");
  ASSERT_TRUE(start.ok() && end.ok());
  // The small badge slides on row 470 from x 110 to x 610 in one second.
  EXPECT_FALSE(Near(start.At(112, 470), kBackground, 10));
  EXPECT_TRUE(Near(start.At(610, 470), kBackground, 10));
  EXPECT_TRUE(Near(end.At(112, 470), kBackground, 10));
  EXPECT_FALSE(Near(end.At(610, 470), kBackground, 10));
}

TEST_F(DemoScreenshotTest, EveryLanguageLineMatchesTheReference) {
  fs::path reference = fs::path(E2E_DIR) / "reference" / "demo_end.png";
  if (std::getenv("TOVELIN_UPDATE_REFERENCE")) {
    fs::create_directories(reference.parent_path());
    fs::copy_file(out / "end.png", reference, fs::copy_options::overwrite_existing);
  }
  Picture end(out / "end.png"), expected(reference);
  ASSERT_TRUE(end.ok());
  ASSERT_TRUE(expected.ok()) << reference;
  // Each text line is a band 88 pixels high; rows from 636 down hold the six languages.
  const char* lines[] = {"English",  "Korean", "Simplified Chinese",
                         "Japanese", "German", "Russian"};
  for (int line = 0; line < 6; ++line) {
    int top = 636 + line * 88, differing = 0, ink = 0;
    for (int y = top; y < top + 88; ++y) {
      for (int x = 0; x < 720; ++x) {
        Rgb p = end.At(x, y);
        if (!Near(p, expected.At(x, y), 24)) ++differing;
        if (p.r < 150) ++ink;
      }
    }
    EXPECT_GT(ink, 1500) << lines[line] << ": the line is (nearly) empty";
    EXPECT_LT(differing, 720 * 88 / 200)
        << lines[line] << ": differs from the reference in " << differing << " pixels";
  }
  // And the picture as a whole.
  int differing = 0;
  for (int y = 0; y < 1280; ++y) {
    for (int x = 0; x < 720; ++x) differing += !Near(end.At(x, y), expected.At(x, y), 24);
  }
  EXPECT_LT(differing, 720 * 1280 / 500);
}

TEST(ScriptFailureTest, FailuresNameTheFileAndLineAndExitNonZero) {
  struct Case {
    const char* name;
    const char* script;
    int exitCode;
    const char* message;
  };
  const Case cases[] = {
      {"bad_command", "wait 0.1\nfly away\n", 2, "bad_command.script:2: unknown command 'fly'"},
      {"wrong_scene", "expect-scene 0_Lobby\n", 1,
       "wrong_scene.script:1: expected scene \"0_Lobby\", but the scene is \"Demo\""},
      {"missing_text", "wait 0.1\nexpect-text Game over\n", 1,
       "missing_text.script:2: expected text \"Game over\" on screen; drawn texts:"},
      {"unwritable_shot", "shot no/such/folder/x.png\n", 1,
       "unwritable_shot.script:1: cannot write screenshot no/such/folder/x.png"},
  };
  for (const Case& c : cases) {
    fs::path dir = fs::path(E2E_OUT) / c.name;
    fs::create_directories(dir);
    std::string file = std::string(c.name) + ".script";
    std::ofstream(dir / file) << c.script;
    RunResult r = RunTovelin({"--software", "--scene", "Demo", "--script", file}, dir);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name << "\n" << r.errors;
    EXPECT_NE(r.errors.find(c.message), std::string::npos) << c.name << "\n" << r.errors;
  }
  RunResult help = RunTovelin({"--help"}, fs::path(E2E_OUT) / "help");
  EXPECT_EQ(help.exitCode, 0);
  RunResult unknown = RunTovelin({"--fly"}, fs::path(E2E_OUT) / "help");
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.errors.find("unknown option '--fly'"), std::string::npos);
}

}  // namespace
