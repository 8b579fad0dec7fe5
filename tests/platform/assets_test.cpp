// Assets are found by game path under the root only; a missing, unsafe or unreadable asset
// logs and gives an empty value.
#include "platform/assets.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "platform/log.h"

namespace eng {
namespace {
namespace fs = std::filesystem;

// Builds a small asset tree in a fresh temporary folder for each test and asks for files by game
// path, without their extension. A readable file lies beside the root, so a path or link that
// escaped would return real content instead of failing for want of a file. Misses are judged by
// both the returned value and the log. The choice of the default root is tested apart, without the
// tree.
class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/tovelin-assets-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    base_ = pattern;
    root_ = base_ / "assets";
    Write(root_ / "00_Data" / "string_json.json", "\xEF\xBB\xBF{\"k\":\"한국어\"}");
    Write(root_ / "96_PipeInGame" / "00_Sprites" / "pipe_01.svg", "<svg/>");
    // pipe_01 exists as both svg and png, shot only as png, so preference and fallback can be told
    // apart.
    Write(root_ / "96_PipeInGame" / "00_Sprites" / "pipe_01.png", "png");
    Write(root_ / "96_PipeInGame" / "00_Sprites" / "shot.png", "png");
    Write(root_ / "01_Sound" / "win.wav", "wav");
    Write(base_ / "secret.json", "{\"outside\":true}");
    // A folder carrying the json extension: the name matches, but it is no file to read.
    fs::create_directories(root_ / "folder.json");
    fs::create_symlink(base_ / "secret.json", root_ / "link.json");
  }
  // Removes the base rather than the root, since the outside file lies beside the root.
  void TearDown() override { fs::remove_all(base_); }
  static void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(file, std::ios::binary) << text;
  }

  fs::path base_, root_;
};

TEST_F(AssetsTest, TextAssetsByGamePath) {
  Assets assets(root_);
  ScopedLogCapture log;
  EXPECT_EQ(assets.LoadText("00_Data/string_json"), "{\"k\":\"한국어\"}");  // mark dropped
  EXPECT_TRUE(assets.HasText("00_Data/string_json"));
  EXPECT_TRUE(log.lines().empty());

  struct Case {
    const char* path;
    const char* why;
  } misses[] = {
      {"00_Data/missing", "no such file"},
      {"folder", "a folder, not a file"},
      {"link", "a link leading out of the root"},
      {"../secret", "climbs out of the root"},
      {"00_Data/../../secret", "climbs out through a folder"},
      {"/tmp/secret", "absolute"},
      {"00_Data//string_json", "empty part"},
      {"./00_Data/string_json", "dot part"},
      {"00_Data\\string_json", "backslash"},
      {"", "empty"},
  };
  for (const Case& c : misses) {
    ScopedLogCapture one;
    EXPECT_EQ(assets.LoadText(c.path), "") << c.why;
    EXPECT_FALSE(assets.HasText(c.path)) << c.why;
    // One line for both calls together: a miss may not be logged twice.
    EXPECT_EQ(one.lines().size(), 1u) << c.why;
    EXPECT_EQ(one.lines()[0].level, LogLevel::Error) << c.why;
  }
}

TEST_F(AssetsTest, SpritesPreferSvgAndSoundsAreFound) {
  Assets assets(root_);
  EXPECT_EQ(assets.SpriteFile("96_PipeInGame/00_Sprites/pipe_01"),
            root_ / "96_PipeInGame/00_Sprites/pipe_01.svg");
  EXPECT_EQ(assets.SpriteFile("96_PipeInGame/00_Sprites/shot"),
            root_ / "96_PipeInGame/00_Sprites/shot.png");
  EXPECT_EQ(assets.SoundFile("01_Sound/win"), root_ / "01_Sound/win.wav");
  ScopedLogCapture log;
  EXPECT_FALSE(assets.SpriteFile("96_PipeInGame/00_Sprites/none"));
  EXPECT_FALSE(assets.SoundFile("../01_Sound/win"));
  EXPECT_EQ(log.Count("assets: no"), 2u);
}

TEST(AssetRootTest, EnvironmentFirstThenTheBuildTree) {
  // The quoted name is an environment variable; the bare one below is a macro set by the build.
  EXPECT_EQ(Assets::DefaultRoot(FixedEnvironment({{"TOVELIN_ASSET_DIR", "/opt/a"}})), "/opt/a");
  // Test binaries are not installed, so the build tree's folder is the fallback.
  EXPECT_EQ(Assets::DefaultRoot(FixedEnvironment({})), fs::path(TOVELIN_ASSET_DIR));
}

}  // namespace
}  // namespace eng
