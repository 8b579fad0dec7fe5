// Test helper: a stage map drawn as text, one string per row, so each case shows its board.
// S source, F G H the three fish looks, # rock, . empty free cell, and pipes:
// | -  r (right-bottom) 7 (bottom-left) J (up-left) L (up-right)
// ^ (up-right-left) > (up-right-bottom) T (right-bottom-left) < (up-bottom-left) + cross.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/stage_map.h"

inline PieceKind KindOfChar(char c) {
  switch (c) {
    case 'S':
      return kWaterSource;
    case 'F':
      return kFishLook1;
    case 'G':
      return kFishLook2;
    case 'H':
      return kFishLook3;
    case '#':
      return kRock;
    case '|':
      return kStraightTopBottom;
    case '-':
      return kStraightRightLeft;
    case 'r':
      return kCornerRightBottom;
    case '7':
      return kCornerBottomLeft;
    case 'J':
      return kCornerTopLeft;
    case 'L':
      return kCornerTopRight;
    case '^':
      return kTeeTopRightLeft;
    case '>':
      return kTeeTopRightBottom;
    case 'T':
      return kTeeRightBottomLeft;
    case '<':
      return kTeeTopBottomLeft;
    case '+':
      return kCross;
    default:
      return kNoPiece;
  }
}

// The character of a kind on a board drawn as text ('.' for no piece, '?' for others).
inline char CharOfKind(PieceKind kind) {
  for (char c : std::string_view("SFGH#|-r7JL^>T<+")) {
    if (KindOfChar(c) == kind) return c;
  }
  return kind == kNoPiece ? '.' : '?';
}

// The play area starts at (left, top) of the stored map.
inline StageMap MapOfText(const std::vector<std::string>& rows, int left = 0, int top = 0,
                          int index = 1) {
  StageMap map;
  map.stageNumber = index;
  for (StageCell& cell : map.cells) cell = {kNoPiece, kNoItem, 0};
  map.areaLeft = left;
  map.areaTop = top;
  map.areaRight = left + static_cast<int>(rows[0].size()) - 1;
  map.areaBottom = top + static_cast<int>(rows.size()) - 1;
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      map.Cell(left + static_cast<int>(x), top + static_cast<int>(y)).kind = KindOfChar(rows[y][x]);
    }
  }
  return map;
}
