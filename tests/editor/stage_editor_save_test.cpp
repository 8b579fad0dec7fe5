// Saving: the checks in their order with nothing written, the exact bytes of the stage file,
// the verdict of the stage rules on what was written, and write failures that leave the
// file on disk as it was and never claim success.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "editor/editor_messages.h"
#include "tests/editor/stage_editor_fixture.h"

namespace stage_editor_test {
namespace {

namespace msg = editor_message;

bool Contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

TEST_F(StageEditorTest, ChecksComeInTheirOrderAndNothingIsWritten) {
  struct Case {
    const char* what;
    int sources;
    int fish;
    const char* areaStartX;
    std::string_view message;
  };
  const Case cases[] = {
      {"two sources and no fish", 2, 0, "0", msg::kOneSource},
      {"no source", 0, 1, "0", msg::kOneSource},
      {"one source, no fish", 1, 0, "0", msg::kSomeFish},
      {"an area field that is no number comes first", 2, 0, "-", msg::kAreaNotNumber},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenEditor();
    for (int i = 0; i < c.sources; ++i) Paint(kWaterSource, i, 0);
    for (int i = 0; i < c.fish; ++i) Paint(kFishLook1, i, 1);
    SetField(Area().firstColumnField, c.areaStartX);
    Save("5");
    EXPECT_EQ(Message(), c.message);
    EXPECT_FALSE(fs::exists(StageFile(5)));
  }
}

TEST_F(StageEditorTest, SavedFileHoldsThePaintedMapInExactBytes) {
  SetMode(kClassicMode);
  SetArea(1, 1, 3, 2);
  Paint(kWaterSource, 1, 1);
  Paint(kStraightRightLeft, 2, 1);
  Paint(kFishLook3, 3, 1);
  Paint(kPictureJewel, 2, 2);
  KeyOver(2, 2, "2");
  KeyOver(3, 2, "4");
  Save("7");

  // Every cell in index order (down column 0, then column 1, ...), without whitespace;
  // cells without an item keep the kind 4 (no item).
  std::string expected =
      R"({"MAP_INDEX_":7,"START_X_":1,"START_Y_":1,"FINISH_X_":3,"FINISH_Y_":2,"PIPE_ARRAY_":[)";
  for (int k = 0; k < 49; ++k) {
    const int x = k / 7, y = k % 7;
    int type = 0, item = 4, count = 0;
    if (x == 1 && y == 1) type = 13;
    if (x == 2 && y == 1) type = 2;
    if (x == 3 && y == 1) type = 21;
    if (x == 2 && y == 2) item = 2, count = 2;
    if (x == 3 && y == 2) count = 4;
    if (k > 0) expected += ',';
    expected += "{\"PIPE_TYPE_\":" + std::to_string(type) + ",\"ITEM_\":" + std::to_string(item) +
                ",\"ITEM_COUNT_\":" + std::to_string(count) + "}";
  }
  expected += "]}";
  EXPECT_EQ(ReadFile(StageFile(7)), expected);
  EXPECT_TRUE(Message().starts_with(std::string(msg::kSaved) + "\n")) << Message();
  EXPECT_TRUE(Contains(Message(), msg::kVerified)) << Message();
  EXPECT_FALSE(fs::exists(StageFile(7).string() + ".tmp")) << "no temporary file stays behind";
}

TEST_F(StageEditorTest, LoadingAndSavingAShippedStageKeepsItsBytes) {
  CopyShippedStage(12);
  const std::string before = ReadFile(StageFile(12));
  Load("12");
  Save("12");
  EXPECT_EQ(ReadFile(StageFile(12)), before);
  EXPECT_TRUE(Contains(Message(), msg::kVerified)) << Message();
}

TEST_F(StageEditorTest, VerdictNamesTheFirstRuleTheWrittenStageBreaks) {
  struct Case {
    const char* what;
    PieceKind between;  // the type painted between the source and the fish
    const char* rule;
  };
  const Case cases[] = {
      {"no pipe to place", kNoPiece, "no pipe to place"},
      {"a pipe that leads nowhere", kStraightTopBottom, "the stored solution does not win"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenEditor();
    SetArea(0, 0, 2, 0);
    Paint(kWaterSource, 0, 0);
    if (c.between != kNoPiece) Paint(c.between, 1, 0);
    Paint(kFishLook1, 2, 0);
    Save("9");
    EXPECT_TRUE(fs::exists(StageFile(9)));
    EXPECT_TRUE(Message().starts_with(msg::kSaved)) << "the file was written";
    EXPECT_TRUE(Contains(Message(), std::string(msg::kVerifyFailed) + c.rule)) << Message();
  }
}

// A link planted where older saves put their temporary file, pointing out of the asset
// folder, never receives the stage, and the stage stays a plain file in the folder; the
// left-overs of a save the editor was killed in are swept by the next save of that stage.
TEST_F(StageEditorTest, ASaveNeverWritesThroughALinkAndSweepsAKilledSavesFile) {
  TemporaryFolder outside;
  const fs::path target = outside.path() / "keep.txt";
  std::ofstream(target) << "outside";
  fs::create_symlink(target, StageFile(12).string() + ".tmp");
  // A killed save's temporary file: a pid no process has.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  waitpid(gone, nullptr, 0);
  const fs::path leftover = MapFolder() / (".PM_012.json.tmp-" + std::to_string(gone) + "-3");
  std::ofstream(leftover) << "{\"MAP_INDEX_\":12";
  Paint(kWaterSource, 0, 0);
  Paint(kStraightRightLeft, 1, 0);
  Paint(kFishLook1, 2, 0);
  Save("12");
  EXPECT_TRUE(Contains(Message(), msg::kSaved)) << Message();
  EXPECT_EQ(ReadFile(target), "outside");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(StageFile(12))));
  EXPECT_TRUE(ReadStageFile(StageFile(12).string()).ok);
  EXPECT_FALSE(fs::exists(fs::symlink_status(leftover)));
  EXPECT_FALSE(fs::exists(fs::symlink_status(StageFile(12).string() + ".tmp")));
}

TEST_F(StageEditorTest, FailedWriteSaysSoAndLeavesTheFileAsItWas) {
  struct Case {
    const char* what;
    void (*prepare)(const fs::path& stageFile);
    bool fileBefore;  // a stage file was there before the save
    bool fullDisk;    // no file may grow while saving
    size_t entriesAfter;  // in the stage folder: no temporary file is left behind
  };
  const Case cases[] = {
      {"no stage folder", [](const fs::path& f) { fs::remove_all(f.parent_path()); }, false, false,
       0},
      {"a folder where the file goes", [](const fs::path& f) { fs::create_directories(f); }, false,
       false, 1},
      {"the disk is full", [](const fs::path& f) { std::ofstream(f) << "old stage"; }, true, true,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(MapFolder());
    fs::create_directories(MapFolder());
    OpenEditor();
    Paint(kWaterSource, 0, 0);
    Paint(kFishLook1, 1, 1);
    c.prepare(StageFile(3));
    rlimit before{};
    if (c.fullDisk) {
      // Writes past a few bytes fail as on a full disk (and raise no signal).
      getrlimit(RLIMIT_FSIZE, &before);
      signal(SIGXFSZ, SIG_IGN);
      const rlimit full{16, before.rlim_max};
      ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    }
    Save("3");
    if (c.fullDisk) setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_TRUE(Message().starts_with(msg::kSaveFailed)) << Message();
    EXPECT_FALSE(Contains(Message(), msg::kSaved));
    if (c.fileBefore) {
      EXPECT_EQ(ReadFile(StageFile(3)), "old stage");
    } else {
      EXPECT_FALSE(fs::is_regular_file(StageFile(3)));
    }
    size_t entries = 0;
    std::error_code ec;
    for (auto it = fs::directory_iterator(MapFolder(), ec); !ec && it != fs::directory_iterator();
         ++it) {
      ++entries;
    }
    EXPECT_EQ(entries, c.entriesAfter);
  }
}

}  // namespace
}  // namespace stage_editor_test
