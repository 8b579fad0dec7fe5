// The editor's layout and its painting: palette buttons and cells where they belong, left
// click paints, right click clears, the jewel and coin, and the number keys on the hovered cell.
#include "data/stage_library.h"
#include "platform/engine.h"
#include "tests/editor/stage_editor_fixture.h"

namespace stage_editor_test {
namespace {

// SetUp has only loaded the scene and stepped it, so this pins the state from which a test of this
// fixture starts.
TEST_F(StageEditorTest, PaletteAndCellsStandWhereTheLayoutPutsThem) {
  // Child order matters here: expectedTypes is matched by index, while the fixture's
  // PaletteButtonOf searches the same children by kind and would not notice a reordering.
  const auto& buttons = manager->paletteRoot->transform().children();
  ASSERT_EQ(buttons.size(), 22u);
  const int expectedTypes[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,  11,
                               13, 14, 15, 16, 17, 18, 19, 20, 21, 201, 202};
  for (size_t n = 0; n < buttons.size(); ++n) {
    SCOPED_TRACE(n);
    const auto* entry = buttons[n]->gameObject().GetComponent<PaletteButton>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind, expectedTypes[n]);
    // Button 9 begins the second row at (0, -128). For the row, n / 9 is divided as integers
    // before the cast; otherwise the buttons of one row would slope downwards.
    EXPECT_EQ(buttons[n]->localPosition.x, 128.0f * static_cast<float>(n % 9));
    EXPECT_EQ(buttons[n]->localPosition.y, -128.0f * static_cast<float>(n / 9));
    EXPECT_EQ(entry->kindPicture->sprite, eng::GetService<StageLibrary>().PictureOf(entry->kind));
  }
  for (int x = 0; x < 7; ++x) {
    for (int y = 0; y < 7; ++y) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      const EditorCell* cell = manager->Cell(x, y);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->gameObject().name, "Grid_" + std::to_string(x) + "_" + std::to_string(y));
      EXPECT_EQ(cell->coordinateLabel->text, std::to_string(x) + "," + std::to_string(y));
      // The seven columns lie evenly around the parent's origin: column 0 at -384, column 3 at 0,
      // column 6 at 384. Floats hold these values exactly, so EXPECT_EQ needs no tolerance.
      EXPECT_EQ(cell->transform().localPosition.x, -384.0f + 128.0f * static_cast<float>(x));
      EXPECT_EQ(cell->transform().localPosition.y, 384.0f - 128.0f * static_cast<float>(y));
      EXPECT_EQ(cell->kind, kNoPiece);
      EXPECT_EQ(cell->itemKind, kNoItem);
      EXPECT_EQ(cell->itemCount, 0);
    }
  }
  // Fresh editor: rotation mode, area (0, 0) to (1, 1), the straight pipe selected.
  EXPECT_EQ(manager->ChosenMode(), kRotationMode);
  EXPECT_EQ(AreaText(), "0 0 1 1");
  EXPECT_EQ(manager->selectedKind, kStraightTopBottom);
  EXPECT_EQ(manager->selectedKindPicture->sprite,
            eng::GetService<StageLibrary>().PictureOf(kStraightTopBottom));
}

// One editor serves the whole table, so each case gets its own column of row 2, with x going from
// 0 to 4. The map is seven columns wide, which leaves room for two more cases.
TEST_F(StageEditorTest, ClicksPaintClearAndLayItems) {
  struct Case {
    const char* what;
    PieceKind start;   // painted on the cell first
    bool startItem;    // a carrot laid on it first
    PieceKind choose;  // then chosen in the palette
    bool right;        // and a right click instead of a left one
    PieceKind type;
    MapItemKind item;
    int count;
  };
  const Case cases[] = {
      {"pipe", kNoPiece, false, kCornerRightBottom, false, kCornerRightBottom, kNoItem, 0},
      {"fish over a pipe", kStraightTopBottom, false, kFishLook2, false, kFishLook2, kNoItem, 0},
      {"jewel keeps the type", kCornerTopRight, false, kPictureJewel, false, kCornerTopRight,
       kItemCarrot, 1},
      {"coin does nothing", kRock, true, kPictureCoin, false, kRock, kItemCarrot, 1},
      {"right click clears the type, not the item", kWaterSource, true, kStraightTopBottom, true,
       kNoPiece, kItemCarrot, 1},
  };
  int x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // kNoPiece has no palette button, so Paint would fail in Choose; an empty start is simply a
    // cell left untouched.
    if (c.start != kNoPiece) Paint(c.start, x, 2);
    if (c.startItem) Paint(kPictureJewel, x, 2);
    // Paint makes a choice too, so this must follow the set-up. In the coin case the jewel would
    // otherwise still be chosen, and the click would lay a jewel instead of trying the coin.
    Choose(c.choose);
    EXPECT_EQ(manager->selectedKind, c.choose);
    if (c.right) {
      RightClick(x, 2);
    } else {
      LeftClick(x, 2);
    }
    const EditorCell* cell = manager->Cell(x, 2);
    EXPECT_EQ(cell->kind, c.type);
    EXPECT_EQ(cell->itemKind, c.item);
    EXPECT_EQ(cell->itemCount, c.count);
    EXPECT_EQ(cell->kindPicture->enabled(), c.type != kNoPiece);
    EXPECT_EQ(cell->basinPicture->enabled(), IsFish(c.type));
    EXPECT_EQ(cell->itemPicture->enabled(), c.count > 0);
    ++x;
  }
}

TEST_F(StageEditorTest, NumberKeysSetTheCountOfTheHoveredCell) {
  EditorCell* cell = manager->Cell(3, 3);
  KeyOver(3, 3, "3");
  EXPECT_EQ(cell->itemCount, 3);
  EXPECT_EQ(cell->itemKind, kNoItem) << "a count without a kind keeps the kind 'none'";
  EXPECT_TRUE(cell->itemPicture->enabled());
  // The count alone brings up the jewel's picture: the kind is still kNoItem, so the picture
  // cannot depend on the kind being set.
  EXPECT_EQ(cell->itemPicture->sprite, eng::GetService<StageLibrary>().PictureOf(kPictureJewel));
  EXPECT_TRUE(cell->itemCountLabel->enabled());
  EXPECT_EQ(cell->itemCountLabel->text, "3");
  EXPECT_EQ(manager->Cell(3, 4)->itemCount, 0) << "only the hovered cell";

  Paint(kPictureJewel, 4, 4);
  KeyOver(4, 4, "7");
  EXPECT_EQ(manager->Cell(4, 4)->itemKind, kItemCarrot);
  EXPECT_EQ(manager->Cell(4, 4)->itemCount, 7);

  KeyOver(3, 3, "0");
  EXPECT_EQ(cell->itemCount, 0);
  EXPECT_EQ(cell->itemKind, kNoItem);
  EXPECT_FALSE(cell->itemPicture->enabled());
  EXPECT_FALSE(cell->itemCountLabel->enabled());

  // Over the palette a digit lays nothing; into a focused field it is text, not a count.
  pointer.Move(ScreenOf(PaletteButtonOf(kStraightTopBottom)->transform()));
  // The pointer was last over cell (3, 3), so this also checks that a cell stops taking digits
  // once the pointer has left it.
  pointer.Key("5");
  for (int x = 0; x < 7; ++x) {
    for (int y = 0; y < 7; ++y) EXPECT_EQ(manager->Cell(x, y)->itemCount == 5, false);
  }
  // KeyOver moves the pointer without clicking, so it does not take the focus from the field by a
  // press elsewhere. The digit then has two possible takers, the field and the hovered cell, and
  // the cell must not get it.
  manager->stageField->ActivateInputField();
  KeyOver(3, 3, "5");
  EXPECT_EQ(cell->itemCount, 0);
}

}  // namespace
}  // namespace stage_editor_test
