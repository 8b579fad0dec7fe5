// How a tray entry shows its count: a used-up entry (none left, also while its last piece
// is carried) greys its piece and drops its badge, and two digits get a wider badge and
// smaller figures so "10" is not cramped; a piece coming home lights the entry again.
#include <string>

#include "in_game_fixture.h"

namespace ingame_test {
namespace {

TEST_F(InGameTest, UsedUpEntriesLookUsedUpAndTwoDigitsHaveRoom) {
  WriteStage(2, {{{13, 2, 2, 14}, {15, 1, 15, 15}}});
  Start(kClassicMode, 2);
  TrayEntry& flats = Entry(kStraightRightLeft);
  struct Case {
    int count;
    bool badge;
    float badgeSize, fontSize;
  };
  for (const Case c : {Case{2, true, 54, 30}, Case{0, false, 54, 30}, Case{9, true, 54, 30},
                       Case{10, true, 64, 25}, Case{12, true, 64, 25}, Case{1, true, 54, 30}}) {
    SCOPED_TRACE("count " + std::to_string(c.count));
    flats.AddToCount(c.count - flats.itemCount);
    EXPECT_EQ(flats.countBadge->gameObject().activeSelf(), c.badge);
    EXPECT_EQ(flats.countBadge->size().x, c.badgeSize);
    EXPECT_EQ(flats.countLabel->fontSize, c.fontSize);
    EXPECT_EQ(flats.piecePicture->color, c.badge ? eng::Color::White() : TrayEntry::kUsedUpTint);
  }
  // Through the gestures: the last straight on the board, and home again.
  TrayEntry& straights = Entry(kStraightTopBottom);
  DragAndSettle(At(straights), DropPoint(Cell(1, 1)));
  EXPECT_FALSE(straights.countBadge->gameObject().activeSelf());
  EXPECT_EQ(straights.piecePicture->color, TrayEntry::kUsedUpTint);
  DragAndSettle(At(Cell(1, 1)), Nowhere());
  EXPECT_TRUE(straights.countBadge->gameObject().activeSelf());
  EXPECT_EQ(straights.piecePicture->color, eng::Color::White());
}

}  // namespace
}  // namespace ingame_test
