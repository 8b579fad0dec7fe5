// Counting a stage's pieces for the classic and the rotation tray.
#include "core/piece_counts.h"

#include <gtest/gtest.h>

namespace {
// The index is the position in the flat cell array, 0 to 48, and cells not listed keep their
// default. If an index is given twice, the later kind wins.
StageMap MapWith(std::initializer_list<std::pair<int, PieceKind>> cells) {
  StageMap map;
  for (const auto& [index, kind] : cells) map.cells[index].kind = kind;
  return map;
}
}  // namespace

TEST(PieceCounts, CountsByKindAndByShape) {
  // The source, a fish, a rock and two numbers that are no board pieces are mixed in to show that
  // only pipes are counted.
  const StageMap map = MapWith({{3, kStraightTopBottom},
                                {10, kStraightTopBottom},
                                {11, kStraightRightLeft},
                                {20, kCornerRightBottom},
                                {21, kCornerBottomLeft},
                                {22, kCornerTopRight},
                                {0, kWaterSource},
                                {30, kFishLook1},
                                {31, kRock},
                                {32, kBoardKindsEnd},
                                {33, kPictureTileAlternate}});
  PieceCounts counts;
  counts.Count(map);
  // The keys are kind numbers: 2 top-bottom straights, 1 right-left straight and one each of three
  // corners. No entry exists for a kind the map lacks.
  const std::map<int, int> byKind = {{1, 2}, {2, 1}, {3, 1}, {4, 1}, {6, 1}};
  EXPECT_EQ(counts.byKind, byKind);
  ASSERT_EQ(counts.byShape.size(), 2u);
  // The shape count adds up all turns of a piece: 2 + 1 straights make 3, and the three different
  // corners make 3.
  EXPECT_EQ(counts.byShape.Get(kStraightTopBottom), 3);
  EXPECT_EQ(counts.byShape.Get(kCornerRightBottom), 3);
  EXPECT_EQ(counts.CountOf(kStraightTopBottom), 2);
  // Asking for a kind that was not counted gives 0.
  EXPECT_EQ(counts.CountOf(kCross), 0);
  // These are tray entries and not pieces: five kinds in classic mode, two shapes in rotation
  // mode, and 0 for a mode that is neither.
  EXPECT_EQ(counts.TrayEntryCount(kClassicMode), 5);
  EXPECT_EQ(counts.TrayEntryCount(kRotationMode), 2);
  EXPECT_EQ(counts.TrayEntryCount(static_cast<GameMode>(7)), 0);
}

TEST(PieceCounts, ShapeOrderFollowsFirstOccurrence) {
  struct Case {
    StageMap map;
    std::vector<PieceKind> order;
  };
  // The order comes from the cell index and not from the order of listing: in the second case the
  // corner at 47 comes before the straight at 48. In the first, the tee at 2 opens the entry under
  // its shape's name and the tee at 9 only raises its count.
  const Case cases[] = {
      {MapWith({{2, kTeeRightBottomLeft},
                {5, kStraightTopBottom},
                {9, kTeeTopRightLeft},
                {40, kCross}}),
       {kTeeTopRightLeft, kStraightTopBottom, kCross}},
      {MapWith({{0, kCross}, {48, kStraightRightLeft}, {47, kCornerTopLeft}}),
       {kCross, kCornerRightBottom, kStraightTopBottom}},
      {MapWith({}), {}},
  };
  for (const Case& c : cases) {
    PieceCounts counts;
    counts.Count(c.map);
    std::vector<PieceKind> order;
    // Walking byShape gives the entries in the order they were added, where the std::map of kinds
    // would sort them.
    for (const auto& [key, count] : counts.byShape) order.push_back(key);
    EXPECT_EQ(order, c.order);
  }
}

// The same object counts two maps in turn; the straight of the first must be gone, not added to
// the second.
TEST(PieceCounts, CountingAgainStartsFromNothing) {
  PieceCounts counts;
  counts.Count(MapWith({{1, kStraightTopBottom}}));
  counts.Count(MapWith({{1, kCornerRightBottom}}));
  EXPECT_EQ(counts.CountOf(kStraightTopBottom), 0);
  EXPECT_EQ(counts.byShape.size(), 1u);
}
