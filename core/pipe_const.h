// The static rules of the pieces: board constants, stage file paths, the classes of types,
// the open sides of every type, the quarter-turn cycle, shape groups and which neighbours
// may pass water to each other. Every other part of the game asks these, never a copy.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/pipe_types.h"

struct PipeVec3 {
  float x = 0;
  float y = 0;
  float z = 0;
  friend bool operator==(const PipeVec3&, const PipeVec3&) = default;
};

struct PIPECONST {
  static constexpr float fPipeWidth_ = 128.0f;
  static constexpr float fPipeHeight_ = 128.0f;
  static constexpr int MAX_STATGE = 1000;
  static constexpr int MAX_RABBIT_ = 3;
  static constexpr int MAP_MAX_X_ = 7;
  static constexpr int MAP_MAX_Y_ = 7;
  static constexpr int MAP_CELL_COUNT_ = MAP_MAX_X_ * MAP_MAX_Y_;

  // Offset added to the pointer's world position to find a dragged piece's drop cell.
  inline static PipeVec3 Move_Gap_{-120.0f, 120.0f, 0.0f};

  static constexpr const char* MAP_DATA_LOCATION_SAVE_ =
      "Assets/Resources/96_PipeInGame/01_MapData/PM_{0:000}.json";
  static constexpr const char* MAP_DATA_LOCATION_ = "96_PipeInGame/01_MapData/PM_{0:000}";
  static constexpr const char* MAP_DATA_LOCATION_SAVE_R_ =
      "Assets/Resources/96_PipeInGame/01_MapData/PM_{0:000}.json";
  static constexpr const char* MAP_DATA_LOCATION_R_ = "96_PipeInGame/01_MapData/PM_{0:000}";

  static constexpr bool IsPIPE(PIPE_TYPE pType) { return pType >= PT_U_B && pType <= PT_U_R_B_L; }
  static constexpr bool IsFinish_Fish(PIPE_TYPE pType) {
    return pType == PT_END_FISH || pType == PT_END_FISH_02 || pType == PT_END_FISH_03;
  }
  // Source, goals, rocks and the end marker: a cell holding one of these gets a fixed piece.
  static constexpr bool IsFixed_Content(PIPE_TYPE pType) {
    return pType >= PT_START_WATER && pType <= PT_TOTAL_COUNT;
  }
  static constexpr bool IsRock(PIPE_TYPE pType) {
    return pType >= PT_ROCK_01 && pType <= PT_ROCK_02_TL;
  }
  // True for every number that names a PIPE_TYPE value.
  static bool IsKnown_Type(int value);

  // Water never passes straight between the source and a goal on the next cell.
  static constexpr bool IsCanConnect_By_Type(PIPE_TYPE pType1, PIPE_TYPE pType2) {
    return !((IsFinish_Fish(pType1) && pType2 == PT_START_WATER) ||
             (pType1 == PT_START_WATER && IsFinish_Fish(pType2)));
  }

  // Open sides as bits (1 << PIPE_WAY_TYPE); the one table behind IsOpen everywhere.
  static constexpr uint8_t Get_Open_Mask(PIPE_TYPE pType) {
    constexpr uint8_t T = 1 << PWT_T, R = 1 << PWT_R, B = 1 << PWT_B, L = 1 << PWT_L;
    switch (pType) {
      case PT_U_B:
        return T | B;
      case PT_R_L:
        return R | L;
      case PT_R_B:
        return R | B;
      case PT_B_L:
        return B | L;
      case PT_U_L:
        return T | L;
      case PT_U_R:
        return T | R;
      case PT_U_R_L:
        return T | R | L;
      case PT_U_R_B:
        return T | R | B;
      case PT_R_B_L:
        return R | B | L;
      case PT_U_B_L:
        return T | B | L;
      case PT_U_R_B_L:
      case PT_START_WATER:
      case PT_END_FISH:
      case PT_END_FISH_02:
      case PT_END_FISH_03:
        return T | R | B | L;
      default:
        return 0;
    }
  }
  // One byte per side (1 open, 0 closed), indexed by PIPE_WAY_TYPE, as a piece keeps them.
  static constexpr std::array<uint8_t, 4> Get_Open_Sides(PIPE_TYPE pType) {
    const uint8_t mask = Get_Open_Mask(pType);
    return {static_cast<uint8_t>(mask & 1), static_cast<uint8_t>((mask >> 1) & 1),
            static_cast<uint8_t>((mask >> 2) & 1), static_cast<uint8_t>((mask >> 3) & 1)};
  }
  static constexpr bool IsOpen(PIPE_TYPE pType, PIPE_WAY_TYPE way) {
    return (Get_Open_Mask(pType) >> way) & 1;
  }

  // One quarter turn clockwise on screen; types that do not turn stay as they are.
  static constexpr PIPE_TYPE Get_Rotated_Type(PIPE_TYPE pType) {
    switch (pType) {
      case PT_U_B:
        return PT_R_L;
      case PT_R_L:
        return PT_U_B;
      case PT_R_B:
        return PT_B_L;
      case PT_B_L:
        return PT_U_L;
      case PT_U_L:
        return PT_U_R;
      case PT_U_R:
        return PT_R_B;
      case PT_U_R_L:
        return PT_U_R_B;
      case PT_U_R_B:
        return PT_R_B_L;
      case PT_R_B_L:
        return PT_U_B_L;
      case PT_U_B_L:
        return PT_U_R_L;
      default:
        return pType;
    }
  }
  // Shape key of a pipe's group (1 straight, 3 corner, 7 tee, 11 cross); PT_NONE otherwise.
  static constexpr PIPE_TYPE Get_Shape_Key(PIPE_TYPE pType) {
    if (pType == PT_U_B || pType == PT_R_L) return PT_U_B;
    if (pType >= PT_R_B && pType <= PT_U_R) return PT_R_B;
    if (pType >= PT_U_R_L && pType <= PT_U_B_L) return PT_U_R_L;
    if (pType == PT_U_R_B_L) return PT_U_R_B_L;
    return PT_NONE;
  }

  static constexpr PIPE_WAY_TYPE Get_Opposite_Way(PIPE_WAY_TYPE way) {
    return static_cast<PIPE_WAY_TYPE>((way + 2) % 4);
  }
  static constexpr PipePos Get_Next_Pos(PipePos pos, PIPE_WAY_TYPE way) {
    constexpr int dx[4] = {0, 1, 0, -1};
    constexpr int dy[4] = {-1, 0, 1, 0};
    return {pos.x + dx[way], pos.y + dy[way]};
  }

  // Sets Move_Gap_ for a screen of the given height in pixels and logs it.
  static void Set_Gap(float screenHeight);

  // Fills "{0}" or "{0:000}" (as many zeros as the least number of digits) with a number.
  static std::string Format_Number(std::string_view pattern, int number);
  // Asset path of a stage, e.g. "96_PipeInGame/01_MapData/PM_007"; one set for both modes.
  static std::string Get_Map_Path(int stage, PIPEGAME_TYPE mode);
  // File the stage editor writes for a stage.
  static std::string Get_Map_Save_Path(int stage, PIPEGAME_TYPE mode);

  // Enumerator names, as the tray entries and the editor's log lines show them.
  static std::string_view Get_Type_Name(PIPE_TYPE pType);
  static std::string_view Get_Item_Type_Name(MAP_ITEM_TYPE type);
};
