// The closed vocabulary of the puzzle: what a cell holds, the four sides of a cell, the kinds
// of board cell and map item, the two game modes and the three states of a stage.
// The numbers are stored in stage files and used as picture keys, so they never change.
#pragma once

#include <cstdint>

enum PIPE_TYPE : int32_t {
  PT_NONE = 0,
  PT_U_B = 1,
  PT_R_L = 2,
  PT_R_B = 3,
  PT_B_L = 4,
  PT_U_L = 5,
  PT_U_R = 6,
  PT_U_R_L = 7,
  PT_U_R_B = 8,
  PT_R_B_L = 9,
  PT_U_B_L = 10,
  PT_U_R_B_L = 11,
  PT_COUNT = 12,
  PT_START_WATER = 13,
  PT_END_FISH = 14,
  PT_ROCK_01 = 15,
  PT_ROCK_02_TR = 16,
  PT_ROCK_02_BR = 17,
  PT_ROCK_02_BL = 18,
  PT_ROCK_02_TL = 19,
  PT_END_FISH_02 = 20,
  PT_END_FISH_03 = 21,
  PT_TOTAL_COUNT = 22,
  PT_FISH_WAIT_BACK = 24,
  PT_U_B_FILL = 101,
  PT_R_L_FILL = 102,
  PT_R_B_FILL = 103,
  PT_B_L_FILL = 104,
  PT_U_L_FILL = 105,
  PT_U_R_FILL = 106,
  PT_U_R_L_FILL = 107,
  PT_U_R_B_FILL = 108,
  PT_R_B_L_FILL = 109,
  PT_U_B_L_FILL = 110,
  PT_U_R_B_L_FILL = 111,
  PT_COUNT_FILL = 112,
  PT_END_FISH_FILL = 114,
  PT_END_FISH_02_FILL = 120,
  PT_END_FISH_03_FILL = 121,
  PT_FISH_WAIT_BACK_FILL = 124,
  PT_NONE_1 = 150,
  S_JEWEL = 201,
  S_COIN = 202,
  S_CARROT = 203,
  S_FOOTPRINT = 204,
  S_CARROT_SUCCESS = 205,
};

enum PIPE_WAY_TYPE : int32_t { PWT_T = 0, PWT_R = 1, PWT_B = 2, PWT_L = 3, PWT_COUNT = 4 };

enum GRID_TYPE : int32_t { GT_NONE = 0, GT_USE = 1, GT_WATER = 2, GT_FISH = 3, GT_ROCK = 4 };

enum MAP_ITEM_TYPE : int32_t {
  ISIT_NONE = 0,
  ISIT_FOOTPRINT = 1,
  ISIT_CARROT = 2,
  ISIT_COIN_BEFORE = 3,
  ISIT_COUNT = 4,
};

enum PIPEGAME_TYPE : int32_t { PGT_CLASSIC = 0, PGT_ROTATION = 1 };

enum PIPEGAME_STATUS : int32_t { PGS_READY = 0, PGS_GAME = 1, PGS_FINISH = 2 };

// A board position: x the column from the left, y the row from the top.
struct PipePos {
  int x = 0;
  int y = 0;
  friend bool operator==(const PipePos&, const PipePos&) = default;
};
