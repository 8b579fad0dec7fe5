// The static rules of the pieces: board constants, stage file paths, the classes of types,
// the open sides of every type, the quarter-turn cycle, shape groups and which neighbours
// may pass water to each other. Every other part of the game asks these, never a copy.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/piece_kinds.h"

struct WorldOffset {
  float x = 0;
  float y = 0;
  float z = 0;
  friend bool operator==(const WorldOffset&, const WorldOffset&) = default;
};

struct PieceRules {
  static constexpr float kCellWidth = 128.0f;
  static constexpr float kCellHeight = 128.0f;
  static constexpr int kLastStage = 1000;
  static constexpr int kMaxRabbits = 3;
  static constexpr int kMapColumns = 7;
  static constexpr int kMapRows = 7;
  static constexpr int kMapCellCount = kMapColumns * kMapRows;

  // Offset added to the pointer's world position to find a dragged piece's drop cell.
  inline static WorldOffset dropOffset{-120.0f, 120.0f, 0.0f};

  static constexpr const char* kStageSavePathPattern =
      "Assets/Resources/96_PipeInGame/01_MapData/PM_{0:000}.json";
  static constexpr const char* kStagePathPattern = "96_PipeInGame/01_MapData/PM_{0:000}";
  static constexpr const char* kRotationStageSavePathPattern =
      "Assets/Resources/96_PipeInGame/01_MapData/PM_{0:000}.json";
  static constexpr const char* kRotationStagePathPattern = "96_PipeInGame/01_MapData/PM_{0:000}";

  static constexpr bool IsPipe(PieceKind pType) {
    return pType >= kStraightTopBottom && pType <= kCross;
  }
  static constexpr bool IsFish(PieceKind pType) {
    return pType == kFishLook1 || pType == kFishLook2 || pType == kFishLook3;
  }
  // Source, goals, rocks and the end marker: a cell holding one of these gets a fixed piece.
  static constexpr bool IsFixedContent(PieceKind pType) {
    return pType >= kWaterSource && pType <= kBoardKindsEnd;
  }
  static constexpr bool IsRock(PieceKind pType) {
    return pType >= kRock && pType <= kBigRockTopLeft;
  }
  // True for every number that names a PieceKind value.
  static bool IsKnownKind(int value);

  // Water never passes straight between the source and a goal on the next cell.
  static constexpr bool CanPassWaterBetween(PieceKind from, PieceKind to) {
    return !((IsFish(from) && to == kWaterSource) || (from == kWaterSource && IsFish(to)));
  }

  // Open sides as bits (1 << Side); the one table behind IsOpen everywhere.
  static constexpr uint8_t OpenSideMask(PieceKind pType) {
    constexpr uint8_t T = 1 << kSideTop, R = 1 << kSideRight, B = 1 << kSideBottom,
                      L = 1 << kSideLeft;
    switch (pType) {
      case kStraightTopBottom:
        return T | B;
      case kStraightRightLeft:
        return R | L;
      case kCornerRightBottom:
        return R | B;
      case kCornerBottomLeft:
        return B | L;
      case kCornerTopLeft:
        return T | L;
      case kCornerTopRight:
        return T | R;
      case kTeeTopRightLeft:
        return T | R | L;
      case kTeeTopRightBottom:
        return T | R | B;
      case kTeeRightBottomLeft:
        return R | B | L;
      case kTeeTopBottomLeft:
        return T | B | L;
      case kCross:
      case kWaterSource:
      case kFishLook1:
      case kFishLook2:
      case kFishLook3:
        return T | R | B | L;
      default:
        return 0;
    }
  }
  // One byte per side (1 open, 0 closed), indexed by Side, as a piece keeps them.
  static constexpr std::array<uint8_t, 4> OpenSides(PieceKind pType) {
    const uint8_t mask = OpenSideMask(pType);
    return {static_cast<uint8_t>(mask & 1), static_cast<uint8_t>((mask >> 1) & 1),
            static_cast<uint8_t>((mask >> 2) & 1), static_cast<uint8_t>((mask >> 3) & 1)};
  }
  static constexpr bool IsOpen(PieceKind pType, Side way) {
    return (OpenSideMask(pType) >> way) & 1;
  }

  // One quarter turn clockwise on screen; types that do not turn stay as they are.
  static constexpr PieceKind TurnedClockwise(PieceKind pType) {
    switch (pType) {
      case kStraightTopBottom:
        return kStraightRightLeft;
      case kStraightRightLeft:
        return kStraightTopBottom;
      case kCornerRightBottom:
        return kCornerBottomLeft;
      case kCornerBottomLeft:
        return kCornerTopLeft;
      case kCornerTopLeft:
        return kCornerTopRight;
      case kCornerTopRight:
        return kCornerRightBottom;
      case kTeeTopRightLeft:
        return kTeeTopRightBottom;
      case kTeeTopRightBottom:
        return kTeeRightBottomLeft;
      case kTeeRightBottomLeft:
        return kTeeTopBottomLeft;
      case kTeeTopBottomLeft:
        return kTeeTopRightLeft;
      default:
        return pType;
    }
  }
  // Shape key of a pipe's group (1 straight, 3 corner, 7 tee, 11 cross); kNoPiece otherwise.
  static constexpr PieceKind ShapeKey(PieceKind pType) {
    if (pType == kStraightTopBottom || pType == kStraightRightLeft) return kStraightTopBottom;
    if (pType >= kCornerRightBottom && pType <= kCornerTopRight) return kCornerRightBottom;
    if (pType >= kTeeTopRightLeft && pType <= kTeeTopBottomLeft) return kTeeTopRightLeft;
    if (pType == kCross) return kCross;
    return kNoPiece;
  }

  static constexpr Side OppositeSide(Side way) { return static_cast<Side>((way + 2) % 4); }
  static constexpr CellPos Neighbour(CellPos pos, Side way) {
    constexpr int dx[4] = {0, 1, 0, -1};
    constexpr int dy[4] = {-1, 0, 1, 0};
    return {pos.x + dx[way], pos.y + dy[way]};
  }

  // Sets dropOffset for a screen of the given height in pixels and logs it.
  static void SetDropOffsetForScreen(float screenHeight);

  // Fills "{0}" or "{0:000}" (as many zeros as the least number of digits) with a number.
  static std::string FormatNumber(std::string_view pattern, int number);
  // Asset path of a stage, e.g. "96_PipeInGame/01_MapData/PM_007"; one set for both modes.
  static std::string StageAssetPath(int stage, GameMode mode);
  // File the stage editor writes for a stage.
  static std::string StageSavePath(int stage, GameMode mode);

  // Enumerator names, as the tray entries and the editor's log lines show them.
  static std::string_view KindLabel(PieceKind pType);
  static std::string_view ItemKindLabel(MapItemKind type);
};
