// The editor's layout and its painting: palette buttons and cells where they belong, left
// click paints, right click clears, the jewel and coin, and the number keys on the hovered cell.
#include "platform/engine.h"
#include "tests/editor/map_tool_fixture.h"

namespace map_tool_test {
namespace {

// The body clicks and types nothing, so what it compares is the state the fixture leaves: first
// the palette in child order, then the 49 cells, then the manager's own choices.
TEST_F(MapToolTest, PaletteAndCellsStandWhereTheLayoutPutsThem) {
  const auto& buttons = manager->Root_Pipe_Using_->transform().children();
  // Has to stop the test on a mismatch: the loop below indexes expectedTypes by button, and a 23rd
  // button would read past its 22 entries.
  ASSERT_EQ(buttons.size(), 22u);
  // The types have gaps, so they cannot be computed from the index: button 10 has type 11, button
  // 11 has 13, and after 21 at button 19 come 201 and 202.
  const int expectedTypes[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,  11,
                               13, 14, 15, 16, 17, 18, 19, 20, 21, 201, 202};
  for (size_t n = 0; n < buttons.size(); ++n) {
    SCOPED_TRACE(n);
    const auto* entry = buttons[n]->gameObject().GetComponent<MapTool_PipeData>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->PIPE_TYPE_, expectedTypes[n]);
    // Nine buttons to a row, 128 apart, rows going down. Button 21 has column 21 % 9 = 3 and row
    // 21 / 9 = 2, so it stands at (384, -256).
    EXPECT_EQ(buttons[n]->localPosition.x, 128.0f * static_cast<float>(n % 9));
    EXPECT_EQ(buttons[n]->localPosition.y, -128.0f * static_cast<float>(n / 9));
    EXPECT_EQ(entry->Image_Pipe_->sprite,
              eng::GetService<PipeDataManager>().Get_Sprite(entry->PIPE_TYPE_));
  }
  for (int x = 0; x < 7; ++x) {
    for (int y = 0; y < 7; ++y) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      const MapTool_PipeData2* cell = manager->Cell(x, y);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->gameObject().name, "Grid_" + std::to_string(x) + "_" + std::to_string(y));
      EXPECT_EQ(cell->Text_->text, std::to_string(x) + "," + std::to_string(y));
      EXPECT_EQ(cell->transform().localPosition.x, -384.0f + 128.0f * static_cast<float>(x));
      // The row index grows downwards while y grows upwards: row 0 is at 384, row 3 at 0 and row 6
      // at -384.
      EXPECT_EQ(cell->transform().localPosition.y, 384.0f - 128.0f * static_cast<float>(y));
      EXPECT_EQ(cell->PIPE_TYPE_, PT_NONE);
      EXPECT_EQ(cell->MAP_ITEM_TYPE_, ISIT_COUNT);
      EXPECT_EQ(cell->ItemCount_, 0);
    }
  }
  // Fresh editor: rotation mode, area (0, 0) to (1, 1), the straight pipe selected.
  EXPECT_EQ(manager->Game_Style(), PGT_ROTATION);
  EXPECT_EQ(Area_Text(), "0 0 1 1");
  EXPECT_EQ(manager->PIPE_TYPE_, PT_U_B);
  EXPECT_EQ(manager->Image_Select_->sprite, eng::GetService<PipeDataManager>().Get_Sprite(PT_U_B));
}

TEST_F(MapToolTest, ClicksPaintClearAndLayItems) {
  struct Case {
    const char* what;
    PIPE_TYPE start;   // painted on the cell first
    bool startItem;    // a carrot laid on it first
    PIPE_TYPE choose;  // then chosen in the palette
    bool right;        // and a right click instead of a left one
    PIPE_TYPE type;
    MAP_ITEM_TYPE item;
    int count;
  };
  const Case cases[] = {
      {"pipe", PT_NONE, false, PT_R_B, false, PT_R_B, ISIT_COUNT, 0},
      {"fish over a pipe", PT_U_B, false, PT_END_FISH_02, false, PT_END_FISH_02, ISIT_COUNT, 0},
      {"jewel keeps the type", PT_U_R, false, S_JEWEL, false, PT_U_R, ISIT_CARROT, 1},
      {"coin does nothing", PT_ROCK_01, true, S_COIN, false, PT_ROCK_01, ISIT_CARROT, 1},
      {"right click clears the type, not the item", PT_START_WATER, true, PT_U_B, true, PT_NONE,
       ISIT_CARROT, 1},
  };
  int x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.start != PT_NONE) Paint(c.start, x, 2);
    if (c.startItem) Paint(S_JEWEL, x, 2);
    Choose(c.choose);
    EXPECT_EQ(manager->PIPE_TYPE_, c.choose);
    if (c.right) {
      Right_Click(x, 2);
    } else {
      Left_Click(x, 2);
    }
    const MapTool_PipeData2* cell = manager->Cell(x, 2);
    EXPECT_EQ(cell->PIPE_TYPE_, c.type);
    EXPECT_EQ(cell->MAP_ITEM_TYPE_, c.item);
    EXPECT_EQ(cell->ItemCount_, c.count);
    // The three pictures depend on different things. After the right click case the pipe picture
    // is off, but the item picture is still on because the count is 1.
    EXPECT_EQ(cell->Image_Pipe_->enabled(), c.type != PT_NONE);
    EXPECT_EQ(cell->Image_Basin_->enabled(), PIPECONST::IsFinish_Fish(c.type));
    EXPECT_EQ(cell->Image_Item_->enabled(), c.count > 0);
    ++x;
  }
}

TEST_F(MapToolTest, NumberKeysSetTheCountOfTheHoveredCell) {
  MapTool_PipeData2* cell = manager->Cell(3, 3);
  Key_Over(3, 3, "3");
  EXPECT_EQ(cell->ItemCount_, 3);
  EXPECT_EQ(cell->MAP_ITEM_TYPE_, ISIT_COUNT) << "a count without a kind keeps the kind 'none'";
  EXPECT_TRUE(cell->Image_Item_->enabled());
  EXPECT_EQ(cell->Image_Item_->sprite, eng::GetService<PipeDataManager>().Get_Sprite(S_JEWEL));
  EXPECT_TRUE(cell->Text_Item_->enabled());
  EXPECT_EQ(cell->Text_Item_->text, "3");
  EXPECT_EQ(manager->Cell(3, 4)->ItemCount_, 0) << "only the hovered cell";

  // The jewel gives the item its kind and a count of 1; the digit then replaces the count and
  // leaves the kind, so 7 is expected rather than 8 or 17.
  Paint(S_JEWEL, 4, 4);
  Key_Over(4, 4, "7");
  EXPECT_EQ(manager->Cell(4, 4)->MAP_ITEM_TYPE_, ISIT_CARROT);
  EXPECT_EQ(manager->Cell(4, 4)->ItemCount_, 7);

  Key_Over(3, 3, "0");
  EXPECT_EQ(cell->ItemCount_, 0);
  EXPECT_EQ(cell->MAP_ITEM_TYPE_, ISIT_COUNT);
  EXPECT_FALSE(cell->Image_Item_->enabled());
  EXPECT_FALSE(cell->Text_Item_->enabled());

  // Over the palette a digit lays nothing; into a focused field it is text, not a count.
  pointer.Move(Screen_Of(Palette_Button(PT_U_B)->transform()));
  pointer.Key("5");
  for (int x = 0; x < 7; ++x) {
    // Looks for 5 and not for 0, because cell (4, 4) still holds 7. No cell was given a 5 before,
    // so one found here could come only from this key.
    for (int y = 0; y < 7; ++y) EXPECT_EQ(manager->Cell(x, y)->ItemCount_ == 5, false);
  }
  // Cell (3, 3) took digits earlier in the test, so the focused field is what makes the
  // difference.
  manager->Input_StageNumber_->ActivateInputField();
  Key_Over(3, 3, "5");
  EXPECT_EQ(cell->ItemCount_, 0);
}

}  // namespace
}  // namespace map_tool_test
