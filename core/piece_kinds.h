// The closed vocabulary of the puzzle (what a cell holds, the four sides of a cell, the map
// items, the two game modes, the three states of a stage) and the one table of piece kinds:
// for every kind its label, group, open sides, quarter turn, shape, pictures and tray place.
// The kind numbers are stored in stage files and used as picture keys, so they never change.
// A new kind is one row here (and its pictures in core/picture_catalogue.cpp).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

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

// What a kind puts on a board cell.
enum class KindGroup : uint8_t {
  Empty,   // nothing: a free cell
  Pipe,    // a piece of the tray, laid by the player
  Source,  // the water source
  Fish,    // a goal waiting for the water
  Rock,    // an obstacle
  Marker,  // the end marker of the board kinds: a fixed piece that is never drawn
  Unused,  // a picture key or the pipes' end marker: a stage file may hold the number, but
           // the cell stays free and the stage rules refuse it
};

inline constexpr int kNoPicture = -1;

struct PieceKindInfo {
  PieceKind kind;
  std::string_view label;  // as tray object names ("PIPE_USE_(PT_U_B)") and logs show it
  KindGroup group;
  uint8_t openSides;   // one bit (1 << Side) per open side
  PieceKind turned;    // one quarter turn clockwise; the kind itself when it never turns
  PieceKind shape;     // the first kind of its shape (1 straight, 3 corner, 7 tee, 11 cross):
                       // the rotation tray's entry; kNoPiece for all but pipes
  int picture;         // the picture key it is drawn with (a pipe: its shape's, turned)
  float pictureAngle;  // degrees counter-clockwise
  int wetPicture;      // the picture once water reaches it; kNoPicture when it has none
  int trayOrder;       // place in the classic tray, from 1; 0 for all but pipes
};

namespace piece_kind_table {
constexpr uint8_t T = 1 << kSideTop, R = 1 << kSideRight, B = 1 << kSideBottom,
                  L = 1 << kSideLeft, kAllSides = T | R | B | L;
using enum KindGroup;

constexpr PieceKindInfo PipeRow(PieceKind kind, std::string_view label, uint8_t open,
                                PieceKind turned, PieceKind shape, float angle, int wet, int order) {
  return {kind, label, Pipe, open, turned, shape, shape, angle, wet, order};
}
// A kind that never turns, drawn with the picture of its own number.
constexpr PieceKindInfo StillRow(PieceKind kind, std::string_view label, KindGroup group,
                                 uint8_t open = 0, int wet = kNoPicture) {
  return {kind, label, group, open, kind, kNoPiece, kind, 0, wet, 0};
}
// A kind that is never drawn.
constexpr PieceKindInfo UndrawnRow(PieceKind kind, std::string_view label, KindGroup group) {
  return {kind, label, group, 0, kind, kNoPiece, kNoPicture, 0, kNoPicture, 0};
}

// Every number a stage cell may hold, in number order.
inline constexpr PieceKindInfo kRows[] = {
    // clang-format off
    StillRow(kNoPiece, "PT_NONE", Empty),
    //   kind                 label         open sides  turned               shape               angle wet  tray
    PipeRow(kStraightTopBottom,  "PT_U_B",     T | B,      kStraightRightLeft,  kStraightTopBottom,   0, 101,  1),
    PipeRow(kStraightRightLeft,  "PT_R_L",     R | L,      kStraightTopBottom,  kStraightTopBottom, 270, 102,  2),
    PipeRow(kCornerRightBottom,  "PT_R_B",     R | B,      kCornerBottomLeft,   kCornerRightBottom,   0, 103,  3),
    PipeRow(kCornerBottomLeft,   "PT_B_L",     B | L,      kCornerTopLeft,      kCornerRightBottom, 270, 104,  4),
    PipeRow(kCornerTopLeft,      "PT_U_L",     T | L,      kCornerTopRight,     kCornerRightBottom, 180, 105,  5),
    PipeRow(kCornerTopRight,     "PT_U_R",     T | R,      kCornerRightBottom,  kCornerRightBottom,  90, 106,  6),
    PipeRow(kTeeTopRightLeft,    "PT_U_R_L",   T | R | L,  kTeeTopRightBottom,  kTeeTopRightLeft,     0, 107,  7),
    PipeRow(kTeeTopRightBottom,  "PT_U_R_B",   T | R | B,  kTeeRightBottomLeft, kTeeTopRightLeft,   270, 108,  8),
    PipeRow(kTeeRightBottomLeft, "PT_R_B_L",   R | B | L,  kTeeTopBottomLeft,   kTeeTopRightLeft,   180, 109,  9),
    PipeRow(kTeeTopBottomLeft,   "PT_U_B_L",   T | B | L,  kTeeTopRightLeft,    kTeeTopRightLeft,    90, 110, 10),
    PipeRow(kCross,              "PT_U_R_B_L", kAllSides,  kCross,              kCross,               0, 111, 11),
    UndrawnRow(kPipeKindsEnd,    "PT_COUNT",       Unused),
    StillRow(kWaterSource,       "PT_START_WATER", Source, kAllSides),
    StillRow(kFishLook1,         "PT_END_FISH",    Fish,   kAllSides, kPictureWetFishLook1),
    StillRow(kRock,              "PT_ROCK_01",     Rock),
    StillRow(kBigRockTopRight,   "PT_ROCK_02_TR",  Rock),
    StillRow(kBigRockBottomRight,"PT_ROCK_02_BR",  Rock),
    StillRow(kBigRockBottomLeft, "PT_ROCK_02_BL",  Rock),
    StillRow(kBigRockTopLeft,    "PT_ROCK_02_TL",  Rock),
    StillRow(kFishLook2,         "PT_END_FISH_02", Fish,   kAllSides, kPictureWetFishLook2),
    StillRow(kFishLook3,         "PT_END_FISH_03", Fish,   kAllSides, kPictureWetFishLook3),
    UndrawnRow(kBoardKindsEnd,   "PT_TOTAL_COUNT", Marker),
    // Picture keys: a stage file may hold them, the board does not use them.
    StillRow(kPictureFishBasin,             "PT_FISH_WAIT_BACK", Unused, 0, kPictureWetFishBasin),
    StillRow(kPictureWetStraightTopBottom,  "PT_U_B_FILL",            Unused),
    StillRow(kPictureWetStraightRightLeft,  "PT_R_L_FILL",            Unused),
    StillRow(kPictureWetCornerRightBottom,  "PT_R_B_FILL",            Unused),
    StillRow(kPictureWetCornerBottomLeft,   "PT_B_L_FILL",            Unused),
    StillRow(kPictureWetCornerTopLeft,      "PT_U_L_FILL",            Unused),
    StillRow(kPictureWetCornerTopRight,     "PT_U_R_FILL",            Unused),
    StillRow(kPictureWetTeeTopRightLeft,    "PT_U_R_L_FILL",          Unused),
    StillRow(kPictureWetTeeTopRightBottom,  "PT_U_R_B_FILL",          Unused),
    StillRow(kPictureWetTeeRightBottomLeft, "PT_R_B_L_FILL",          Unused),
    StillRow(kPictureWetTeeTopBottomLeft,   "PT_U_B_L_FILL",          Unused),
    StillRow(kPictureWetCross,              "PT_U_R_B_L_FILL",        Unused),
    UndrawnRow(kPictureWetPipeKindsEnd,     "PT_COUNT_FILL",          Unused),
    StillRow(kPictureWetFishLook1,          "PT_END_FISH_FILL",       Unused),
    StillRow(kPictureWetFishLook2,          "PT_END_FISH_02_FILL",    Unused),
    StillRow(kPictureWetFishLook3,          "PT_END_FISH_03_FILL",    Unused),
    StillRow(kPictureWetFishBasin,          "PT_FISH_WAIT_BACK_FILL", Unused),
    StillRow(kPictureTileAlternate,         "PT_NONE_1",              Unused),
    StillRow(kPictureJewel,                 "S_JEWEL",                Unused),
    StillRow(kPictureCoin,                  "S_COIN",                 Unused),
    StillRow(kPictureCarrot,                "S_CARROT",               Unused),
    StillRow(kPictureFootprint,             "S_FOOTPRINT",            Unused),
    StillRow(kPictureCarrotCollected,       "S_CARROT_SUCCESS",       Unused),
    // clang-format on
};
}  // namespace piece_kind_table

inline constexpr const auto& kPieceKinds = piece_kind_table::kRows;

// ---- reading the table ----

namespace piece_kind_table {
inline constexpr int kLargestNumber = std::max_element(std::begin(kPieceKinds),
                                                       std::end(kPieceKinds),
                                                       [](const auto& a, const auto& b) {
                                                         return a.kind < b.kind;
                                                       })->kind;
// The row of each number (-1: none), so a look-up costs one load in the water's inner loops.
inline constexpr auto kRowOfNumber = [] {
  std::array<int8_t, kLargestNumber + 1> rows{};
  rows.fill(-1);
  for (size_t i = 0; i < std::size(kPieceKinds); ++i) rows[kPieceKinds[i].kind] = int8_t(i);
  return rows;
}();
inline constexpr PieceKindInfo kUnknown{kNoPiece,  "PT_UNKNOWN", KindGroup::Unused, 0, kNoPiece,
                                        kNoPiece,  kNoPicture,   0,                 kNoPicture,
                                        0};
}  // namespace piece_kind_table

// The row of a stored number; null for a number no kind has.
constexpr const PieceKindInfo* FindKind(int number) {
  if (number < 0 || number > piece_kind_table::kLargestNumber) return nullptr;
  const int row = piece_kind_table::kRowOfNumber[number];
  return row < 0 ? nullptr : &kPieceKinds[row];
}
// The row of a kind; a row of no group, sides or pictures, labelled "PT_UNKNOWN", for a
// number no kind has.
constexpr const PieceKindInfo& KindInfo(PieceKind kind) {
  const PieceKindInfo* info = FindKind(kind);
  return info ? *info : piece_kind_table::kUnknown;
}
constexpr bool IsKnownKind(int number) { return FindKind(number) != nullptr; }

constexpr bool IsPipe(PieceKind kind) { return KindInfo(kind).group == KindGroup::Pipe; }
constexpr bool IsFish(PieceKind kind) { return KindInfo(kind).group == KindGroup::Fish; }
// Source, goals, rocks and the end marker: a cell holding one of these gets a fixed piece.
constexpr bool IsFixedContent(PieceKind kind) {
  const KindGroup group = KindInfo(kind).group;
  return group == KindGroup::Source || group == KindGroup::Fish || group == KindGroup::Rock ||
         group == KindGroup::Marker;
}
constexpr uint8_t OpenSideMask(PieceKind kind) { return KindInfo(kind).openSides; }
constexpr bool OpensTowards(PieceKind kind, Side side) { return (OpenSideMask(kind) >> side) & 1; }
constexpr PieceKind TurnedClockwise(PieceKind kind) {
  const PieceKindInfo* info = FindKind(kind);
  return info ? info->turned : kind;
}
constexpr PieceKind ShapeOf(PieceKind kind) { return KindInfo(kind).shape; }
constexpr std::string_view KindLabel(PieceKind kind) { return KindInfo(kind).label; }

// Water never passes straight between the source and a goal on the next cell.
constexpr bool CanPassWaterBetween(PieceKind from, PieceKind to) {
  const KindGroup a = KindInfo(from).group, b = KindInfo(to).group;
  return !((a == KindGroup::Fish && b == KindGroup::Source) ||
           (a == KindGroup::Source && b == KindGroup::Fish));
}

inline constexpr int kPipeKindCount = static_cast<int>(std::count_if(
    std::begin(kPieceKinds), std::end(kPieceKinds),
    [](const PieceKindInfo& info) { return info.group == KindGroup::Pipe; }));

namespace piece_kind_table {
inline constexpr auto kPipesInTrayOrder = [] {
  std::array<PieceKind, kPipeKindCount> pipes{};
  int n = 0;
  for (const PieceKindInfo& info : kPieceKinds) {
    if (info.group == KindGroup::Pipe) pipes[n++] = info.kind;
  }
  std::sort(pipes.begin(), pipes.end(), [](PieceKind a, PieceKind b) {
    return FindKind(a)->trayOrder < FindKind(b)->trayOrder;
  });
  return pipes;
}();
}  // namespace piece_kind_table

// The pipes, in classic tray order: the loops over "every pipe" go through this.
constexpr std::span<const PieceKind> PipeKinds() { return piece_kind_table::kPipesInTrayOrder; }
constexpr std::span<const PieceKindInfo> AllKinds() { return kPieceKinds; }
