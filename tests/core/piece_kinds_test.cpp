// The kinds table: a row per kind with what the game reads from it, and the rules the whole
// table keeps (turns keep the shape and turn the open sides, the tray order covers every pipe).
#include "core/piece_kinds.h"

#include <gtest/gtest.h>

#include <set>

TEST(PieceKinds, EveryKindReadsAsItsRowSays) {
  // One row holds what the lookups should answer for one kind; turned means one clockwise quarter
  // turn.
  struct Case {
    PieceKind kind;
    const char* label;
    KindGroup group;
    std::array<bool, 4> open;  // top, right, bottom, left
    PieceKind turned, shape;
    bool fixed;
  };
  using enum KindGroup;
  const bool X = true, o = false;
  // Kinds that are not pipes turn into themselves and have no shape. The source and the fish are
  // open on all four sides though they are fixed, while rocks are fixed and closed. kBoardKindsEnd
  // counts as fixed content too, unlike kPipeKindsEnd.
  const Case cases[] = {
      {kNoPiece, "PT_NONE", Empty, {o, o, o, o}, kNoPiece, kNoPiece, false},
      {kStraightTopBottom, "PT_U_B", Pipe, {X, o, X, o}, kStraightRightLeft, kStraightTopBottom, false},
      {kStraightRightLeft, "PT_R_L", Pipe, {o, X, o, X}, kStraightTopBottom, kStraightTopBottom, false},
      {kCornerRightBottom, "PT_R_B", Pipe, {o, X, X, o}, kCornerBottomLeft, kCornerRightBottom, false},
      {kCornerBottomLeft, "PT_B_L", Pipe, {o, o, X, X}, kCornerTopLeft, kCornerRightBottom, false},
      {kCornerTopLeft, "PT_U_L", Pipe, {X, o, o, X}, kCornerTopRight, kCornerRightBottom, false},
      {kCornerTopRight, "PT_U_R", Pipe, {X, X, o, o}, kCornerRightBottom, kCornerRightBottom, false},
      {kTeeTopRightLeft, "PT_U_R_L", Pipe, {X, X, o, X}, kTeeTopRightBottom, kTeeTopRightLeft, false},
      {kTeeTopRightBottom, "PT_U_R_B", Pipe, {X, X, X, o}, kTeeRightBottomLeft, kTeeTopRightLeft, false},
      {kTeeRightBottomLeft, "PT_R_B_L", Pipe, {o, X, X, X}, kTeeTopBottomLeft, kTeeTopRightLeft, false},
      {kTeeTopBottomLeft, "PT_U_B_L", Pipe, {X, o, X, X}, kTeeTopRightLeft, kTeeTopRightLeft, false},
      {kCross, "PT_U_R_B_L", Pipe, {X, X, X, X}, kCross, kCross, false},
      {kPipeKindsEnd, "PT_COUNT", Unused, {o, o, o, o}, kPipeKindsEnd, kNoPiece, false},
      {kWaterSource, "PT_START_WATER", Source, {X, X, X, X}, kWaterSource, kNoPiece, true},
      {kFishLook1, "PT_END_FISH", Fish, {X, X, X, X}, kFishLook1, kNoPiece, true},
      {kFishLook2, "PT_END_FISH_02", Fish, {X, X, X, X}, kFishLook2, kNoPiece, true},
      {kFishLook3, "PT_END_FISH_03", Fish, {X, X, X, X}, kFishLook3, kNoPiece, true},
      {kRock, "PT_ROCK_01", Rock, {o, o, o, o}, kRock, kNoPiece, true},
      {kBigRockTopLeft, "PT_ROCK_02_TL", Rock, {o, o, o, o}, kBigRockTopLeft, kNoPiece, true},
      {kBoardKindsEnd, "PT_TOTAL_COUNT", Marker, {o, o, o, o}, kBoardKindsEnd, kNoPiece, true},
      {kPictureWetStraightTopBottom, "PT_U_B_FILL", Unused, {o, o, o, o},
       kPictureWetStraightTopBottom, kNoPiece, false},
      {kPictureWetFishLook1, "PT_END_FISH_FILL", Unused, {o, o, o, o}, kPictureWetFishLook1,
       kNoPiece, false},
      {kPictureTileAlternate, "PT_NONE_1", Unused, {o, o, o, o}, kPictureTileAlternate, kNoPiece,
       false},
      {kPictureCarrotCollected, "S_CARROT_SUCCESS", Unused, {o, o, o, o}, kPictureCarrotCollected,
       kNoPiece, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The lookup must find a row before the others are asked, since an unknown number gets
    // harmless default answers that could pass for real ones.
    ASSERT_NE(FindKind(c.kind), nullptr);
    EXPECT_EQ(KindLabel(c.kind), c.label);
    EXPECT_EQ(KindInfo(c.kind).group, c.group);
    // The open array is indexed by the Side value, so its order of top, right, bottom, left has to
    // match the enum.
    for (int d = kSideTop; d < kSideCount; ++d) {
      EXPECT_EQ(OpensTowards(c.kind, static_cast<Side>(d)), c.open[d]) << "side " << d;
    }
    EXPECT_EQ(TurnedClockwise(c.kind), c.turned);
    EXPECT_EQ(ShapeOf(c.kind), c.shape);
    EXPECT_EQ(IsFixedContent(c.kind), c.fixed);
    // Both answers must agree with the group, so a fish is not a pipe and the source is neither of
    // them.
    EXPECT_EQ(IsPipe(c.kind), c.group == Pipe);
    EXPECT_EQ(IsFish(c.kind), c.group == Fish);
  }
}

TEST(PieceKinds, NumbersNoKindHasAreUnknown) {
  // The list takes gaps inside the numbering, such as 23 and 113, as well as values outside it, -1
  // and 1000.
  for (int number : {-1, 23, 25, 100, 113, 151, 200, 206, 1000}) {
    SCOPED_TRACE(number);
    EXPECT_FALSE(IsKnownKind(number));
    EXPECT_EQ(FindKind(number), nullptr);
    const auto kind = static_cast<PieceKind>(number);
    EXPECT_EQ(KindLabel(kind), "PT_UNKNOWN");
    // An unknown number belongs to no class, has no open side and turns into itself, so board code
    // can ask about it without a lookup first.
    EXPECT_FALSE(IsPipe(kind) || IsFish(kind) || IsFixedContent(kind));
    EXPECT_EQ(OpenSideMask(kind), 0);
    EXPECT_EQ(TurnedClockwise(kind), kind);
  }
  // Every picture key is a number a stage file may hold, as the game has always read them.
  for (int number : {0, 12, 22, 24, 101, 112, 124, 150, 201, 205}) {
    // Known is wider than usable on a board: 12 is only an end marker and 101 only a wet picture,
    // yet both have a row.
    EXPECT_TRUE(IsKnownKind(number)) << number;
  }
}

TEST(PieceKinds, TurnsKeepTheShapeAndTurnTheOpenSides) {
  std::set<std::string_view> labels;
  for (const PieceKindInfo& info : AllKinds()) {
    SCOPED_TRACE(info.label);
    EXPECT_TRUE(labels.insert(info.label).second) << "label twice";
    // Comparing addresses proves more than comparing values: if two rows had the same kind, the
    // lookup could return only one of them and the other would fail.
    EXPECT_EQ(FindKind(info.kind), &info);
    PieceKind turned = info.kind;
    // Four turns make a full circle for every kind: a corner needs all four, a straight is back
    // after two, and the cross does not change at all.
    for (int i = 0; i < 4; ++i) {
      const PieceKind next = TurnedClockwise(turned);
      EXPECT_EQ(ShapeOf(next), info.shape);
      EXPECT_EQ(KindInfo(next).group, info.group);
      const uint8_t mask = OpenSideMask(turned);
      // Each side is one bit and the next side clockwise is one bit higher, so a turn shifts the
      // mask left and the top bit wraps round to the lowest. For 1100 the shift leaves 1000 after
      // the cut to four bits, the wrap adds 0001, and the result is 1001.
      const uint8_t clockwise = static_cast<uint8_t>(((mask << 1) | (mask >> 3)) & 0xF);
      EXPECT_EQ(OpenSideMask(next), clockwise);
      // Moved on only after the comparison, because the mask above is that of the piece before the
      // turn.
      turned = next;
    }
    EXPECT_EQ(turned, info.kind) << "four turns bring it back";
    if (info.group == KindGroup::Pipe) {
      // Asking for the shape of a shape gives the same kind again, so a shape can be used as a key
      // without being reduced twice. Kinds that are not pipes have no shape and are skipped.
      EXPECT_EQ(KindInfo(info.shape).shape, info.shape) << "a shape is named by its first kind";
    }
  }
}

TEST(PieceKinds, TheTrayOrderListsEveryPipeOnce) {
  std::vector<PieceKind> pipes(PipeKinds().begin(), PipeKinds().end());
  // Straights come first, then corners, tees and the cross, and each group starts with the kind
  // that names its shape.
  const std::vector<PieceKind> expected = {
      kStraightTopBottom, kStraightRightLeft,  kCornerRightBottom, kCornerBottomLeft,
      kCornerTopLeft,     kCornerTopRight,     kTeeTopRightLeft,   kTeeTopRightBottom,
      kTeeRightBottomLeft, kTeeTopBottomLeft,  kCross};
  EXPECT_EQ(pipes, expected);
  EXPECT_EQ(kPipeKindCount, 11);
  for (size_t i = 0; i < pipes.size(); ++i) {
    // The number in the table starts at 1: the top-bottom straight has 1 and the cross has 11. A
    // new or moved pipe needs both the list and the table changed.
    EXPECT_EQ(KindInfo(pipes[i]).trayOrder, static_cast<int>(i) + 1);
  }
}

TEST(PieceKinds, WaterNeverPassesBetweenTheSourceAndAGoal) {
  struct Case {
    PieceKind a, b;
    bool connects;
  };
  // Only the pairing of source and fish is blocked, whichever comes first. Two fish may pass water
  // to each other, and so may two sources, so the rule does not simply forbid two end pieces.
  const Case cases[] = {
      {kFishLook1, kWaterSource, false},      {kWaterSource, kFishLook3, false},
      {kWaterSource, kFishLook2, false},      {kWaterSource, kStraightTopBottom, true},
      {kFishLook1, kFishLook2, true},         {kFishLook3, kCross, true},
      {kStraightTopBottom, kFishLook1, true}, {kWaterSource, kWaterSource, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CanPassWaterBetween(c.a, c.b), c.connects) << c.a << " " << c.b;
  }
}
