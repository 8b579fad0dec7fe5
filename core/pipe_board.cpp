// Building a value board from a stage map.
#include "core/pipe_board.h"

#include <algorithm>

PlainBoard::PlainBoard(int width, int height)
    : width_(std::clamp(width, 0, kMaxBoardSide)), height_(std::clamp(height, 0, kMaxBoardSide)) {}

void PlainBoard::Set_Piece(int x, int y, PIPE_TYPE type) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  types_[Index(x, y)] = type;
  water_[Index(x, y)] = type == PT_START_WATER;
}

PlainBoard PlainBoard::From_Map(const JSON_MapData_Root& map, bool withSolution) {
  // A map that was not read through the checked reader may hold any play area; keep to
  // the part of it that lies inside the stored 7 x 7 cells.
  const bool startInside = map.START_X_ >= 0 && map.START_X_ < PIPECONST::MAP_MAX_X_ &&
                           map.START_Y_ >= 0 && map.START_Y_ < PIPECONST::MAP_MAX_Y_;
  if (!startInside) return PlainBoard(0, 0);
  PlainBoard board(std::min(map.Width(), PIPECONST::MAP_MAX_X_ - map.START_X_),
                   std::min(map.Height(), PIPECONST::MAP_MAX_Y_ - map.START_Y_));
  for (int x = 0; x < board.Width(); ++x) {
    for (int y = 0; y < board.Height(); ++y) {
      const PIPE_TYPE type = map.Board_Type(x, y);
      if (PIPECONST::IsFixed_Content(type) || (withSolution && PIPECONST::IsPIPE(type))) {
        board.Set_Piece(x, y, type);
      }
    }
  }
  return board;
}
