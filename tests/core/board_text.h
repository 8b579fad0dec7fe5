// Test helper: a stage map drawn as text, one string per row, so each case shows its board.
// S source, F G H the three fish looks, # rock, . empty free cell, and pipes:
// | -  r (right-bottom) 7 (bottom-left) J (up-left) L (up-right)
// ^ (up-right-left) > (up-right-bottom) T (right-bottom-left) < (up-bottom-left) + cross.
#pragma once

#include <string>
#include <vector>

#include "core/map_data.h"

inline PIPE_TYPE Type_Of_Char(char c) {
  switch (c) {
    case 'S':
      return PT_START_WATER;
    case 'F':
      return PT_END_FISH;
    case 'G':
      return PT_END_FISH_02;
    case 'H':
      return PT_END_FISH_03;
    case '#':
      return PT_ROCK_01;
    case '|':
      return PT_U_B;
    case '-':
      return PT_R_L;
    case 'r':
      return PT_R_B;
    case '7':
      return PT_B_L;
    case 'J':
      return PT_U_L;
    case 'L':
      return PT_U_R;
    case '^':
      return PT_U_R_L;
    case '>':
      return PT_U_R_B;
    case 'T':
      return PT_R_B_L;
    case '<':
      return PT_U_B_L;
    case '+':
      return PT_U_R_B_L;
    default:
      return PT_NONE;
  }
}

// The play area starts at (left, top) of the stored map.
inline JSON_MapData_Root Map_Of_Text(const std::vector<std::string>& rows, int left = 0,
                                     int top = 0, int index = 1) {
  JSON_MapData_Root map;
  map.MAP_INDEX_ = index;
  for (JSON_PIPE& cell : map.PIPE_ARRAY_) cell = {PT_NONE, ISIT_COUNT, 0};
  map.START_X_ = left;
  map.START_Y_ = top;
  map.FINISH_X_ = left + static_cast<int>(rows[0].size()) - 1;
  map.FINISH_Y_ = top + static_cast<int>(rows.size()) - 1;
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      map.Cell(left + static_cast<int>(x), top + static_cast<int>(y)).PIPE_TYPE_ =
          Type_Of_Char(rows[y][x]);
    }
  }
  return map;
}
