// BoardView: the cells of the board and the pieces on them, drawing the session's board
// value: it makes them for a stage, draws the water a check found, flashes the pipes of a
// win, lifts and seats pieces and shows the drop target under a carried piece.
#pragma once

#include <functional>
#include <vector>

#include "core/board_state.h"
#include "core/water_flow.h"
#include "ingame/board_cell.h"
#include "ingame/map_item_view.h"
#include "ingame/piece_gestures.h"
#include "platform/scene.h"

class BoardView : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> boardRoot;
  eng::Template cellTemplate;
  eng::Template pieceTemplate;
  eng::Template footprintTemplate;
  eng::Ref<PieceGestures> mover;  // handed to every cell

  std::vector<std::vector<eng::Ref<BoardCell>>> cellGrid;  // [x][y]
  std::vector<eng::Ref<BoardCell>> allCells;
  std::vector<eng::Ref<MapItemView>> footprints;
  eng::Vec3 lastCellPosition;
  eng::Ref<BoardCell> dropTargetCell;

  // Makes a cell for every square of the board, the fixed pieces on theirs and the map's
  // footprints; `madeSource` is told of the source's cell as soon as it is made.
  void Build(const BoardState& board, const StageMap& map,
             const std::function<void(eng::SceneObject& cell)>& madeSource);
  void Clear();
  BoardCell* FindCell(int32_t x, int32_t y) const;
  // A new piece of a kind on a cell, at its position.
  PlacedPiece* CreatePieceOn(BoardCell& cell, PieceKind kind);
  // Every piece but the sources is dried, then those the water reached are wet again, and
  // each draws its water (a piece found wet fades in again, as the game always has).
  void DrawWater(const FloodResult& flood);
  // The pieces on the stored pipe cells flash for `seconds`.
  void FlashPipes(const StageMap& map, float seconds);
  void SetDropHighlight(BoardCell* cell);
  // The cell's piece goes under `carriedRoot`, one lift above the cell, drawn above the rest.
  void LiftPiece(BoardCell& cell, eng::Transform* carriedRoot, eng::Vec3 lift);
  // Hangs a piece on a cell at the cell's position, as a piece at rest always stands.
  static void SeatPiece(PlacedPiece& piece, BoardCell& cell);
  // Every piece lifted by a finger is put back on its cell (the stage was just won).
  void CancelLifts();
  // The board frame's size in board units.
  eng::Vec2 FrameSize() const { return frameSize_; }

 private:
  eng::Vec2 frameSize_;
};
