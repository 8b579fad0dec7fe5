// The piece rules: type classes, connection rule, open sides, quarter turns, shape groups,
// the drag offset and the path formatting.
#include "core/piece_rules.h"

#include <gtest/gtest.h>

#include "core/core_log.h"

TEST(PieceRules, ConnectionRuleBlocksOnlySourceAndGoal) {
  struct Case {
    PieceKind a, b;
    bool connects;
  };
  const Case cases[] = {
      {kFishLook1, kWaterSource, false},      {kWaterSource, kFishLook3, false},
      {kWaterSource, kFishLook2, false},      {kWaterSource, kStraightTopBottom, true},
      {kFishLook1, kFishLook2, true},         {kFishLook3, kCross, true},
      {kStraightTopBottom, kFishLook1, true}, {kWaterSource, kWaterSource, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PieceRules::CanPassWaterBetween(c.a, c.b), c.connects) << c.a << " " << c.b;
  }
}

TEST(PieceRules, KindClasses) {
  for (int t : {0, 12, 13, 22, 101, 150}) EXPECT_FALSE(PieceRules::IsPipe(PieceKind(t))) << t;
  for (int t : {1, 6, 11}) EXPECT_TRUE(PieceRules::IsPipe(PieceKind(t))) << t;
  for (int t : {14, 20, 21}) EXPECT_TRUE(PieceRules::IsFish(PieceKind(t))) << t;
  for (int t : {13, 15, 114, 120}) EXPECT_FALSE(PieceRules::IsFish(PieceKind(t))) << t;
  EXPECT_TRUE(PieceRules::IsFixedContent(kBoardKindsEnd));
  EXPECT_FALSE(PieceRules::IsFixedContent(kPipeKindsEnd));
  EXPECT_FALSE(PieceRules::IsFixedContent(kPictureTileAlternate));
  EXPECT_TRUE(PieceRules::IsKnownKind(150));
  EXPECT_FALSE(PieceRules::IsKnownKind(23));
  EXPECT_FALSE(PieceRules::IsKnownKind(-1));
}

TEST(PieceRules, OpenSidesFollowTheNames) {
  struct Case {
    PieceKind type;
    std::array<uint8_t, 4> open;  // top, right, bottom, left
  };
  const Case cases[] = {
      {kNoPiece, {0, 0, 0, 0}},
      {kStraightTopBottom, {1, 0, 1, 0}},
      {kStraightRightLeft, {0, 1, 0, 1}},
      {kCornerRightBottom, {0, 1, 1, 0}},
      {kCornerBottomLeft, {0, 0, 1, 1}},
      {kCornerTopLeft, {1, 0, 0, 1}},
      {kCornerTopRight, {1, 1, 0, 0}},
      {kTeeTopRightLeft, {1, 1, 0, 1}},
      {kTeeTopRightBottom, {1, 1, 1, 0}},
      {kTeeRightBottomLeft, {0, 1, 1, 1}},
      {kTeeTopBottomLeft, {1, 0, 1, 1}},
      {kCross, {1, 1, 1, 1}},
      {kPipeKindsEnd, {0, 0, 0, 0}},
      {kWaterSource, {1, 1, 1, 1}},
      {kFishLook1, {1, 1, 1, 1}},
      {kFishLook2, {1, 1, 1, 1}},
      {kFishLook3, {1, 1, 1, 1}},
      {kRock, {0, 0, 0, 0}},
      {kBigRockTopLeft, {0, 0, 0, 0}},
      {kBoardKindsEnd, {0, 0, 0, 0}},
      {kPictureWetStraightTopBottom, {0, 0, 0, 0}},
      {kPictureWetFishLook1, {0, 0, 0, 0}},
      {kPictureCarrot, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(PieceRules::OpenSides(c.type), c.open) << c.type;
}

TEST(PieceRules, QuarterTurnCycles) {
  struct Case {
    PieceKind from, next;
  };
  const Case cases[] = {
      {kStraightTopBottom, kStraightRightLeft}, {kStraightRightLeft, kStraightTopBottom},
      {kCornerRightBottom, kCornerBottomLeft},  {kCornerBottomLeft, kCornerTopLeft},
      {kCornerTopLeft, kCornerTopRight},        {kCornerTopRight, kCornerRightBottom},
      {kTeeTopRightLeft, kTeeTopRightBottom},   {kTeeTopRightBottom, kTeeRightBottomLeft},
      {kTeeRightBottomLeft, kTeeTopBottomLeft}, {kTeeTopBottomLeft, kTeeTopRightLeft},
  };
  for (const Case& c : cases) EXPECT_EQ(PieceRules::TurnedClockwise(c.from), c.next) << c.from;

  for (int t = 0; t <= 205; ++t) {
    if (!PieceRules::IsKnownKind(t)) continue;
    const auto type = static_cast<PieceKind>(t);
    PieceKind turned = type;
    for (int i = 0; i < 4; ++i) {
      turned = PieceRules::TurnedClockwise(turned);
      // A turn keeps the shape and turns the open sides clockwise.
      EXPECT_EQ(PieceRules::ShapeKey(turned), PieceRules::ShapeKey(type)) << t;
    }
    EXPECT_EQ(turned, type) << "four turns bring back " << t;
    if (!PieceRules::IsPipe(type) || type == kCross) {
      EXPECT_EQ(PieceRules::TurnedClockwise(type), type) << t << " never turns";
    } else {
      const uint8_t mask = PieceRules::OpenSideMask(type);
      const uint8_t clockwise = static_cast<uint8_t>(((mask << 1) | (mask >> 3)) & 0xF);
      EXPECT_EQ(PieceRules::OpenSideMask(PieceRules::TurnedClockwise(type)), clockwise) << t;
    }
  }
  EXPECT_EQ(PieceRules::TurnedClockwise(PieceRules::TurnedClockwise(kStraightTopBottom)),
            kStraightTopBottom);
}

TEST(PieceRules, ShapeKeys) {
  struct Case {
    PieceKind type, key;
  };
  const Case cases[] = {{kStraightTopBottom, kStraightTopBottom},
                        {kStraightRightLeft, kStraightTopBottom},
                        {kCornerRightBottom, kCornerRightBottom},
                        {kCornerTopRight, kCornerRightBottom},
                        {kTeeTopRightLeft, kTeeTopRightLeft},
                        {kTeeTopBottomLeft, kTeeTopRightLeft},
                        {kCross, kCross},
                        {kWaterSource, kNoPiece},
                        {kNoPiece, kNoPiece}};
  for (const Case& c : cases) EXPECT_EQ(PieceRules::ShapeKey(c.type), c.key) << c.type;
}

TEST(PieceRules, NeighboursAndOppositeSides) {
  EXPECT_EQ(PieceRules::Neighbour({2, 2}, kSideTop), (CellPos{2, 1}));
  EXPECT_EQ(PieceRules::Neighbour({2, 2}, kSideRight), (CellPos{3, 2}));
  EXPECT_EQ(PieceRules::Neighbour({2, 2}, kSideBottom), (CellPos{2, 3}));
  EXPECT_EQ(PieceRules::Neighbour({2, 2}, kSideLeft), (CellPos{1, 2}));
  EXPECT_EQ(PieceRules::OppositeSide(kSideTop), kSideBottom);
  EXPECT_EQ(PieceRules::OppositeSide(kSideLeft), kSideRight);
}

TEST(PieceRules, DropOffsetFollowsTheScreenHeightAndLogs) {
  EXPECT_EQ(PieceRules::dropOffset, (WorldOffset{-120.0f, 120.0f, 0.0f}));
  CoreLogCapture log;
  PieceRules::SetDropOffsetForScreen(1270.0f);
  EXPECT_EQ(PieceRules::dropOffset, (WorldOffset{0.0f, 120.0f, 0.0f}));
  PieceRules::SetDropOffsetForScreen(2540.0f);
  EXPECT_FLOAT_EQ(PieceRules::dropOffset.y, 240.0f);
  EXPECT_EQ(log.Count("gap 120"), 1u);
  EXPECT_EQ(log.Count("gap 240"), 1u);
}

TEST(PieceRules, NumberFormatting) {
  struct Case {
    const char* pattern;
    int number;
    const char* text;
  };
  const Case cases[] = {
      {PieceRules::kStagePathPattern, 7, "96_PipeInGame/01_MapData/PM_007"},
      {PieceRules::kStagePathPattern, 120, "96_PipeInGame/01_MapData/PM_120"},
      {PieceRules::kRotationStagePathPattern, 1000, "96_PipeInGame/01_MapData/PM_1000"},
      {PieceRules::kStageSavePathPattern, 12,
       "Assets/Resources/96_PipeInGame/01_MapData/PM_012.json"},
      {"96_PipeInGame/00_Sprites/P_0{0:00}_1", 1, "96_PipeInGame/00_Sprites/P_001_1"},
      {"96_PipeInGame/00_Sprites/P_0{0:00}_1", 11, "96_PipeInGame/00_Sprites/P_011_1"},
      {"TOTURIAL_{0}", 3, "TOTURIAL_3"},
      {"PM_{0:000}", -5, "PM_-005"},
      {"no field {", 1, "no field {"},
  };
  for (const Case& c : cases) EXPECT_EQ(PieceRules::FormatNumber(c.pattern, c.number), c.text);
  EXPECT_EQ(PieceRules::StageAssetPath(7, kClassicMode),
            PieceRules::StageAssetPath(7, kRotationMode));
  EXPECT_EQ(PieceRules::StageSavePath(1000, kRotationMode),
            "Assets/Resources/96_PipeInGame/01_MapData/PM_1000.json");
}

TEST(PieceRules, KindLabels) {
  EXPECT_EQ(PieceRules::KindLabel(kCornerRightBottom), "PT_R_B");
  EXPECT_EQ(PieceRules::KindLabel(kPictureCarrotCollected), "S_CARROT_SUCCESS");
  EXPECT_EQ(PieceRules::ItemKindLabel(kNoItem), "ISIT_COUNT");
}
