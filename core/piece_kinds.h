// The closed vocabulary of the puzzle: what a cell holds, the four sides of a cell, the kinds
// of board cell and map item, the two game modes and the three states of a stage.
// The numbers are stored in stage files and used as picture keys, so they never change.
#pragma once

#include <cstdint>

enum PieceKind : int32_t {
  kNoPiece = 0,
  kStraightTopBottom = 1,
  kStraightRightLeft = 2,
  kCornerRightBottom = 3,
  kCornerBottomLeft = 4,
  kCornerTopLeft = 5,
  kCornerTopRight = 6,
  kTeeTopRightLeft = 7,
  kTeeTopRightBottom = 8,
  kTeeRightBottomLeft = 9,
  kTeeTopBottomLeft = 10,
  kCross = 11,
  kPipeKindsEnd = 12,
  kWaterSource = 13,
  kFishLook1 = 14,
  kRock = 15,
  kBigRockTopRight = 16,
  kBigRockBottomRight = 17,
  kBigRockBottomLeft = 18,
  kBigRockTopLeft = 19,
  kFishLook2 = 20,
  kFishLook3 = 21,
  kBoardKindsEnd = 22,
  kPictureFishBasin = 24,
  kPictureWetStraightTopBottom = 101,
  kPictureWetStraightRightLeft = 102,
  kPictureWetCornerRightBottom = 103,
  kPictureWetCornerBottomLeft = 104,
  kPictureWetCornerTopLeft = 105,
  kPictureWetCornerTopRight = 106,
  kPictureWetTeeTopRightLeft = 107,
  kPictureWetTeeTopRightBottom = 108,
  kPictureWetTeeRightBottomLeft = 109,
  kPictureWetTeeTopBottomLeft = 110,
  kPictureWetCross = 111,
  kPictureWetPipeKindsEnd = 112,
  kPictureWetFishLook1 = 114,
  kPictureWetFishLook2 = 120,
  kPictureWetFishLook3 = 121,
  kPictureWetFishBasin = 124,
  kPictureTileAlternate = 150,
  kPictureJewel = 201,
  kPictureCoin = 202,
  kPictureCarrot = 203,
  kPictureFootprint = 204,
  kPictureCarrotCollected = 205,
};

enum Side : int32_t {
  kSideTop = 0,
  kSideRight = 1,
  kSideBottom = 2,
  kSideLeft = 3,
  kSideCount = 4
};

enum class CellUse { Fixed, Free };

enum MapItemKind : int32_t {
  kItemUnset = 0,
  kItemFootprint = 1,
  kItemCarrot = 2,
  kItemCoin = 3,
  kNoItem = 4,
};

enum GameMode : int32_t { kClassicMode = 0, kRotationMode = 1 };

enum class PlayState { Ready, Playing, Finished };

// A board position: x the column from the left, y the row from the top.
struct CellPos {
  int x = 0;
  int y = 0;
  friend bool operator==(const CellPos&, const CellPos&) = default;
};
