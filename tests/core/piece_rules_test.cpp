// The board rules: neighbours and sides, the path formatting, the item labels.
#include "core/piece_rules.h"

#include <gtest/gtest.h>

TEST(PieceRules, NeighboursAndOppositeSides) {
  // Rows count downwards, so the top neighbour has the smaller y: (2, 2) leads to (2, 1).
  EXPECT_EQ(PieceRules::Neighbour({2, 2}, kSideTop), (CellPos{2, 1}));
  EXPECT_EQ(PieceRules::Neighbour({2, 2}, kSideRight), (CellPos{3, 2}));
  EXPECT_EQ(PieceRules::Neighbour({2, 2}, kSideBottom), (CellPos{2, 3}));
  EXPECT_EQ(PieceRules::Neighbour({2, 2}, kSideLeft), (CellPos{1, 2}));
  EXPECT_EQ(PieceRules::OppositeSide(kSideTop), kSideBottom);
  EXPECT_EQ(PieceRules::OppositeSide(kSideLeft), kSideRight);
}

TEST(PieceRules, NumberFormatting) {
  struct Case {
    const char* pattern;
    int number;
    const char* text;
  };
  // The zeros in a field give the least number of digits: 7 becomes 007, while 1000 keeps its
  // four. A minus sign stands before the padding, so -5 gives -005. A field without zeros prints
  // the bare number, and a brace that opens no field stays as text.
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
  // Both game modes read the same stage file, so a change to one stage shows in both.
  EXPECT_EQ(PieceRules::StageAssetPath(7, kClassicMode),
            PieceRules::StageAssetPath(7, kRotationMode));
  // The save path differs from the asset path: it starts at the project's Assets folder and has
  // the .json ending.
  EXPECT_EQ(PieceRules::StageSavePath(1000, kRotationMode),
            "Assets/Resources/96_PipeInGame/01_MapData/PM_1000.json");
}

TEST(PieceRules, ItemLabels) {
  struct Case {
    MapItemKind kind;
    const char* label;
  };
  // kNoItem is labelled ISIT_COUNT, and kItemUnset is a different value with its own label. A
  // number outside the enum, here 9, gets the unknown label.
  const Case cases[] = {{kItemUnset, "ISIT_NONE"},         {kItemFootprint, "ISIT_FOOTPRINT"},
                        {kItemCarrot, "ISIT_CARROT"},      {kItemCoin, "ISIT_COIN_BEFORE"},
                        {kNoItem, "ISIT_COUNT"},           {MapItemKind(9), "ISIT_UNKNOWN"}};
  for (const Case& c : cases) EXPECT_EQ(PieceRules::ItemKindLabel(c.kind), c.label);
  // The editor still reads these two here: they are the kinds table's.
  EXPECT_EQ(PieceRules::KindLabel(kCornerRightBottom), "PT_R_B");
  EXPECT_TRUE(PieceRules::IsFish(kFishLook2));
}
