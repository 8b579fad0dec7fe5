// Loading a stage into the editor in either mode, the stage and play-area fields (ranges,
// text that is no number, missing and broken files) and the status line's three seconds.
#include "core/stage_map.h"
#include "editor/editor_messages.h"
#include "platform/engine.h"
#include "tests/editor/stage_editor_fixture.h"

namespace stage_editor_test {
namespace {

namespace msg = editor_message;

const std::string kRange = "스테이지를 1 ~ 1000 사이로 설정해 주세요.";

TEST_F(StageEditorTest, StageTwelveLoadsTheSameInEitherMode) {
  CopyShippedStage(12);
  const StageReadResult shipped = ReadStageFile(StageFile(12).string());
  ASSERT_TRUE(shipped.ok) << shipped.error;
  const StageMap& map = shipped.map;
  for (GameMode mode : {kClassicMode, kRotationMode}) {
    SCOPED_TRACE(mode);
    // Gives each mode a new scene and a new manager; otherwise the second pass would find the map
    // already there from the first and prove nothing about its own load.
    OpenEditor();
    SetMode(mode);
    Load("12");
    EXPECT_EQ(Message(), msg::kLoaded);
    for (int x = 0; x < 7; ++x) {
      for (int y = 0; y < 7; ++y) {
        const EditorCell* cell = manager->Cell(x, y);
        EXPECT_EQ(cell->kind, map.Cell(x, y).kind) << x << "," << y;
        EXPECT_EQ(cell->itemCount, map.Cell(x, y).itemCount) << x << "," << y;
      }
    }
    // The area comes over whole, though each field alone would be clamped to the old one.
    EXPECT_EQ(AreaText(), std::to_string(map.areaLeft) + " " + std::to_string(map.areaTop) + " " +
                              std::to_string(map.areaRight) + " " + std::to_string(map.areaBottom));
    const eng::Vec3 corner = manager->playAreaHighlight->transform().localPosition;
    // The highlight's position is the upper-left corner of the area, half a cell out from the
    // centre of its first cell: for column 0 that is -384 - 64 = -448.
    EXPECT_EQ(corner.x, -384.0f + 128.0f * static_cast<float>(map.areaLeft) - 64.0f);
    EXPECT_EQ(corner.y, 384.0f - 128.0f * static_cast<float>(map.areaTop) + 64.0f);
    const eng::Vec2 size = manager->playAreaHighlight->rectTransform()->size();
    EXPECT_EQ(size.x, 128.0f * static_cast<float>(map.Width()));
    EXPECT_EQ(size.y, 128.0f * static_cast<float>(map.Height()));
  }
}

TEST_F(StageEditorTest, BadStageFieldsAndFilesShowAMessageAndChangeNothing) {
  CopyShippedStage(12);
  // The JSON is cut off after a comma, so the file exists but cannot be parsed. The unnamed stream
  // closes at the end of this statement, which puts the bytes on disk before the load.
  std::ofstream(StageFile(14)) << "{\"MAP_INDEX_\":14,";
  struct Case {
    const char* field;
    std::string message;
  };
  const Case cases[] = {
      {"", kRange},
      {"0", kRange},
      {"1001", kRange},
      {"-3", kRange},
      {"99999999999", kRange},
      {"-", std::string(msg::kStageNotNumber)},
      {"13", std::string(msg::kNoStageFile) + "96_PipeInGame/01_MapData/PM_013"},
      {"14", std::string(msg::kBadStageFile) + "96_PipeInGame/01_MapData/PM_014"},
  };
  Paint(kWaterSource, 5, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    Load(c.field);
    EXPECT_EQ(Message(), c.message);
    EXPECT_EQ(manager->Cell(5, 5)->kind, kWaterSource) << "the painted map stays";
    EXPECT_EQ(AreaText(), "0 0 1 1");
  }
  // Saving checks the stage field the same way, before anything else.
  for (const Case& c : cases) {
    // 13 and 14 are valid stage numbers that fail only when a file is read, so a save would get
    // past the field check with them.
    if (std::string(c.field) == "13" || std::string(c.field) == "14") continue;
    SCOPED_TRACE(std::string("save ") + c.field);
    Save(c.field);
    // The painted map has a source but no fish, which a save also refuses; getting the field's
    // message instead shows that the field is checked first.
    EXPECT_EQ(Message(), c.message);
  }
  // The two are the copied stage 12 and the cut-off stage 14. Each directory entry counts, so a
  // temporary file left behind would show as well.
  EXPECT_EQ(std::distance(fs::directory_iterator(MapFolder()), fs::directory_iterator()), 2)
      << "nothing new on disk";
}

TEST_F(StageEditorTest, AreaFieldsAreKeptInsideTheMap) {
  struct Case {
    const char* what;
    const char* area[4];  // typed into the fields in the order last X, last Y, first X, first Y
    const char* expected;
  };
  // A last column of 9 becomes 6, and so does a last row of -4: a negative last value goes to the
  // far edge, not to 0. A first value goes to 0 when negative, and to the last value when it
  // passes it, as 5 becomes 3 with a last column of 3.
  const Case cases[] = {
      {"first row below 0", {"5", "5", "2", "-2"}, "2 0 5 5"},
      {"first column below 0", {"5", "5", "-1", "1"}, "0 1 5 5"},
      {"last column of 9", {"9", "4", "1", "1"}, "1 1 6 4"},
      {"last row below 0", {"3", "-4", "1", "1"}, "1 1 3 6"},
      {"first column past the last", {"3", "3", "5", "0"}, "3 0 3 3"},
      {"first row past the last", {"3", "2", "0", "4"}, "0 2 3 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetField(Area().lastColumnField, c.area[0]);
    SetField(Area().lastRowField, c.area[1]);
    SetField(Area().firstColumnField, c.area[2]);
    SetField(Area().firstRowField, c.area[3]);
    EXPECT_EQ(AreaText(), c.expected);
  }
}

TEST_F(StageEditorTest, AreaFieldThatIsNoNumberIsSaidAndLeftAsTyped) {
  SetArea(2, 2, 4, 5);
  SetField(Area().lastRowField, "-");
  EXPECT_EQ(Message(), msg::kAreaNotNumber);
  EXPECT_EQ(AreaText(), "2 2 4 -");
  // The highlight falls back to (0, 0) to (1, 1) until the field holds a number again.
  EXPECT_EQ(manager->playAreaHighlight->transform().localPosition.x, -448.0f);
  EXPECT_EQ(manager->playAreaHighlight->transform().localPosition.y, 448.0f);
  // Columns 0 and 1 both count, so the width is 2 * 128 = 256; the columns still typed in the
  // fields, 2 to 4, would give 384.
  EXPECT_EQ(manager->playAreaHighlight->rectTransform()->size().x, 256.0f);
  SetField(Area().lastRowField, "5");
  EXPECT_EQ(manager->playAreaHighlight->rectTransform()->size().y, 4 * 128.0f);
}

TEST_F(StageEditorTest, StatusLineClearsThreeSecondsAfterTheLastMessage) {
  Load("");
  EXPECT_EQ(Message(), kRange);
  test.StepFor(2.0);
  Save("-");
  EXPECT_EQ(Message(), msg::kStageNotNumber);
  // This is 2.9 seconds after the second message but at least 4.9 after the first, so a timer that
  // was not restarted would have cleared the line by now. Another 0.2 takes it past three.
  test.StepFor(2.9);
  EXPECT_EQ(Message(), msg::kStageNotNumber) << "a new message starts the three seconds again";
  test.StepFor(0.2);
  EXPECT_EQ(Message(), "");
}

}  // namespace
}  // namespace stage_editor_test
