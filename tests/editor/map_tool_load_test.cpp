// Loading a stage into the editor in either mode, the stage and play-area fields (ranges,
// text that is no number, missing and broken files) and the status line's three seconds.
#include "core/map_data.h"
#include "editor/map_tool_messages.h"
#include "platform/engine.h"
#include "tests/editor/map_tool_fixture.h"

namespace map_tool_test {
namespace {

namespace msg = map_tool_message;

// Expected for an empty field as well as for numbers outside 1 to 1000. The other messages come
// from map_tool_messages.h, so a change to this wording has to be repeated here.
const std::string kRange = "스테이지를 1 ~ 1000 사이로 설정해 주세요.";

TEST_F(MapToolTest, StageTwelveLoadsTheSameInEitherMode) {
  Copy_Shipped_Stage(12);
  const MapReadResult shipped = Read_Map_File(Stage_File(12).string());
  ASSERT_TRUE(shipped.ok) << shipped.error;
  const JSON_MapData_Root& map = shipped.map;
  for (PIPEGAME_TYPE mode : {PGT_CLASSIC, PGT_ROTATION}) {
    SCOPED_TRACE(mode);
    // Loads the scene again for each mode and refreshes `manager`, so the second pass does not
    // check cells the first one filled.
    Open_Editor();
    Set_Mode(mode);
    Load("12");
    EXPECT_EQ(Message(), msg::kLoaded);
    EXPECT_EQ(eng::GetService<PipeDataManager>().PIPEGAME_TYPE_, mode);
    for (int x = 0; x < 7; ++x) {
      for (int y = 0; y < 7; ++y) {
        const MapTool_PipeData2* cell = manager->Cell(x, y);
        EXPECT_EQ(cell->PIPE_TYPE_, map.Cell(x, y).PIPE_TYPE_) << x << "," << y;
        EXPECT_EQ(cell->ItemCount_, map.Cell(x, y).ITEM_COUNT_) << x << "," << y;
      }
    }
    // The area comes over whole, though each field alone would be clamped to the old one.
    EXPECT_EQ(Area_Text(), std::to_string(map.START_X_) + " " + std::to_string(map.START_Y_) + " " +
                               std::to_string(map.FINISH_X_) + " " + std::to_string(map.FINISH_Y_));
    // Cells are 128 wide and cell (0, 0) has its centre at (-384, 384); the 64 moves from a centre
    // to the cell's outer corner. A first column of 2 gives -384 + 256 - 64 = -192. Rows count
    // downwards while y grows upwards, hence the opposite signs for y.
    const eng::Vec3 corner = manager->Image_UseArea_->transform().localPosition;
    EXPECT_EQ(corner.x, -384.0f + 128.0f * static_cast<float>(map.START_X_) - 64.0f);
    EXPECT_EQ(corner.y, 384.0f - 128.0f * static_cast<float>(map.START_Y_) + 64.0f);
    const eng::Vec2 size = manager->Image_UseArea_->rectTransform()->size();
    EXPECT_EQ(size.x, 128.0f * static_cast<float>(map.Width()));
    EXPECT_EQ(size.y, 128.0f * static_cast<float>(map.Height()));
  }
}

TEST_F(MapToolTest, BadStageFieldsAndFilesShowAMessageAndChangeNothing) {
  Copy_Shipped_Stage(12);
  // Cut off in the middle of the object, so stage 14 exists but cannot be parsed, while stage 13
  // has no file at all. The temporary stream closes at the end of this statement, so the text is
  // on disk before any load.
  std::ofstream(Stage_File(14)) << "{\"MAP_INDEX_\":14,";
  struct Case {
    const char* field;
    std::string message;
  };
  // A value too big for a 32-bit int still counts as a number out of range; only the lone minus
  // sign gets the not-a-number message.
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
  // A marker on the otherwise unsaved map: a failed load that cleared or replaced the cells would
  // lose it.
  Paint(PT_START_WATER, 5, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    Load(c.field);
    EXPECT_EQ(Message(), c.message);
    EXPECT_EQ(manager->Cell(5, 5)->PIPE_TYPE_, PT_START_WATER) << "the painted map stays";
    EXPECT_EQ(Area_Text(), "0 0 1 1");
  }
  // Saving checks the stage field the same way, before anything else.
  for (const Case& c : cases) {
    // 13 and 14 are valid stage numbers that fail only when read, so the field check would not
    // stop a save to them.
    if (std::string(c.field) == "13" || std::string(c.field) == "14") continue;
    SCOPED_TRACE(std::string("save ") + c.field);
    Save(c.field);
    EXPECT_EQ(Message(), c.message);
  }
  // The two files are the copied stage 12 and the broken stage 14.
  EXPECT_EQ(std::distance(fs::directory_iterator(Map_Folder()), fs::directory_iterator()), 2)
      << "nothing new on disk";
}

TEST_F(MapToolTest, AreaFieldsAreKeptInsideTheMap) {
  struct Case {
    const char* what;
    const char* area[4];  // typed into the fields in the order last X, last Y, first X, first Y
    const char* expected;
  };
  // Columns and rows run from 0 to 6. A first value below 0 becomes 0, but a last value below 0
  // becomes 6, as -4 does here; a first value past the last is pulled back to it. The cases share
  // one editor, so each starts from the area the previous one left.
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
    Set_Field(manager->Input_UseArea_End_X_, c.area[0]);
    Set_Field(manager->Input_UseArea_End_Y_, c.area[1]);
    Set_Field(manager->Input_UseArea_Start_X_, c.area[2]);
    Set_Field(manager->Input_UseArea_Start_Y_, c.area[3]);
    EXPECT_EQ(Area_Text(), c.expected);
  }
}

TEST_F(MapToolTest, AreaFieldThatIsNoNumberIsSaidAndLeftAsTyped) {
  Set_Area(2, 2, 4, 5);
  Set_Field(manager->Input_UseArea_End_Y_, "-");
  EXPECT_EQ(Message(), msg::kAreaNotNumber);
  EXPECT_EQ(Area_Text(), "2 2 4 -");
  // The highlight falls back to (0, 0) to (1, 1) until the field holds a number again.
  EXPECT_EQ(manager->Image_UseArea_->transform().localPosition.x, -448.0f);
  // The corner of cell (0, 0) is 384 + 64 = 448, and two columns of 128 make the width of 256.
  EXPECT_EQ(manager->Image_UseArea_->transform().localPosition.y, 448.0f);
  EXPECT_EQ(manager->Image_UseArea_->rectTransform()->size().x, 256.0f);
  Set_Field(manager->Input_UseArea_End_Y_, "5");
  // Both ends count: rows 2 to 5 are four rows.
  EXPECT_EQ(manager->Image_UseArea_->rectTransform()->size().y, 4 * 128.0f);
}

TEST_F(MapToolTest, StatusLineClearsThreeSecondsAfterTheLastMessage) {
  Load("");
  EXPECT_EQ(Message(), kRange);
  // The second message comes about 2 s after the first. Another 2.9 s passes the first one's three
  // seconds but not its own; the last 0.2 s brings it to about 3.1 s.
  test.StepFor(2.0);
  Save("-");
  EXPECT_EQ(Message(), msg::kStageNotNumber);
  test.StepFor(2.9);
  EXPECT_EQ(Message(), msg::kStageNotNumber) << "a new message starts the three seconds again";
  test.StepFor(0.2);
  EXPECT_EQ(Message(), "");
}

}  // namespace
}  // namespace map_tool_test
