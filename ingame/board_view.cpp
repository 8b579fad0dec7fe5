// The cells and pieces of the board.
#include "ingame/board_view.h"

#include <string>

#include "data/stage_library.h"
#include "ingame/in_game_layout.h"
#include "platform/engine.h"

// Turns a board value and its map into cell objects and keeps them in two lists: cellGrid for
// lookup by column and row, allCells for sweeping over everything made. The water and flash passes
// walk the grid, while Clear and CancelLifts walk the flat list. Build replaces the grid but only
// appends to allCells, so Clear has to run before a second Build. A lifted piece changes its
// parent in the scene, yet its cell goes on referring to it.
void BoardView::Build(const BoardState& board, const StageMap& map,
                      const std::function<void(eng::SceneObject& cell)>& madeSource) {
  const StageLibrary& data = eng::GetService<StageLibrary>();
  const int width = board.width;
  const int height = board.height;
  frameSize_ = {ingame::kCell * width + 2 * ingame::kFrameBorder,
                ingame::kCell * height + 2 * ingame::kFrameBorder};
  cellGrid.assign(width, std::vector<eng::Ref<BoardCell>>(height));
  eng::Transform* root = boardRoot ? &boardRoot->transform() : nullptr;
  for (int i = 0; i < width; ++i) {
    for (int j = 0; j < height; ++j) {
      const BoardSquare& square = board.At({i, j});
      eng::SceneObject& object = eng::Instantiate(cellTemplate, root);
      // Squares are 128 units apart and centred on the root, with rows running downwards. For a 3
      // by 3 board, x is 64 - 192 = -128 for the first column, then 0 and 128, and y is 192 - 64 =
      // 128 for the top row, then 0 and -128.
      object.transform().localPosition = {64.0f - 64.0f * width + 128.0f * i,
                                          64.0f * height - 64.0f - 128.0f * j, 0};
      object.transform().localScale = {1, 1, 1};
      object.tag = BoardCell::kTag;
      object.name = "Grid_" + std::to_string(i) + "X" + std::to_string(j);
      BoardCell* cell = object.GetComponent<BoardCell>();
      // A square skipped here keeps a null entry in cellGrid, so code that reads the grid has to
      // test each reference.
      if (!cell) continue;
      // Classic pieces do not turn, so a press lifts at once, as it does in the tray.
      if (board.mode == kClassicMode) cell->press.holdSeconds = 0;
      cell->mover = mover;
      if (eng::SpriteRenderer* back = cell->tilePicture.get()) {
        // The parity of i + j gives a chequered floor: (0,0) and (1,1) share one picture, (0,1)
        // and (1,0) the other.
        back->sprite = data.PictureOf((i + j) % 2 == 0 ? kNoPiece : kPictureTileAlternate);
      }
      cell->boardX = i;
      cell->boardY = j;
      cell->cellUse = square.fixed ? CellUse::Fixed : CellUse::Free;
      if (square.fixed) CreatePieceOn(*cell, square.piece);
      cellGrid[i][j] = cell;
      allCells.emplace_back(cell);
      // The callback runs after the cell has its coordinates, its use and any fixed piece, so it
      // may read them.
      if (KindInfo(square.piece).group == KindGroup::Source && madeSource) madeSource(object);
      // The board is a window into the map, so board indices are shifted by the area's corner:
      // with areaLeft 2, board column 1 reads map column 3.
      const int count = map.Cell(map.areaLeft + i, map.areaTop + j).itemCount;
      if (count >= 1 && footprintTemplate) {
        eng::SceneObject& itemObject = eng::Instantiate(footprintTemplate, &object.transform());
        itemObject.transform().localPosition = {0, 0, 0};
        if (MapItemView* item = itemObject.GetComponent<MapItemView>()) {
          item->Show(kItemFootprint, count, i, j);
          footprints.emplace_back(item);
        }
      }
      lastCellPosition = object.transform().position();
    }
  }
}

void BoardView::Clear() {
  // Only the cells' own objects are destroyed here. A piece that is lifted at this moment hangs
  // under another parent and has to be cleared there.
  for (auto& ref : allCells) {
    if (BoardCell* cell = ref.get()) eng::Destroy(&cell->gameObject());
  }
  allCells.clear();
  cellGrid.clear();
  footprints.clear();
  dropTargetCell = nullptr;
  lastCellPosition = {};
}

BoardCell* BoardView::FindCell(int32_t x, int32_t y) const {
  // x is checked before cellGrid[x] is touched for the y check. After Clear the grid is empty, so
  // every lookup gives null.
  if (x < 0 || y < 0 || x >= static_cast<int>(cellGrid.size())) return nullptr;
  if (y >= static_cast<int>(cellGrid[x].size())) return nullptr;
  return cellGrid[x][y].get();
}

PlacedPiece* BoardView::CreatePieceOn(BoardCell& cell, PieceKind kind) {
  if (!pieceTemplate) return nullptr;
  eng::SceneObject& object = eng::Instantiate(pieceTemplate, &cell.transform());
  object.transform().localPosition = {0, 0, 0};
  object.transform().localScale = {1, 1, 1};
  PlacedPiece* piece = object.GetComponent<PlacedPiece>();
  if (!piece) return nullptr;
  piece->SetKind(kind);
  // This overwrites the cell's reference without destroying a piece already there, so the cell
  // should be empty before the call.
  cell.SetPiece(piece);
  return piece;
}

void BoardView::DrawWater(const FloodResult& flood) {
  for (auto& column : cellGrid) {
    for (auto& ref : column) {
      BoardCell* cell = ref.get();
      PlacedPiece* piece = cell ? cell->Piece() : nullptr;
      if (!piece || KindInfo(piece->kind).group == KindGroup::Source) continue;
      piece->SetWet(false);
      if (flood.IsWet(cell->boardX, cell->boardY)) piece->SetWet(true);
    }
  }
  // Drawing waits for a second pass, so every piece has its new wet state before the first one
  // draws. Sources, skipped above, are drawn here too.
  for (auto& column : cellGrid) {
    for (auto& ref : column) {
      BoardCell* cell = ref.get();
      if (PlacedPiece* piece = cell ? cell->Piece() : nullptr) piece->DrawWater();
    }
  }
}

void BoardView::FlashPipes(const StageMap& map, float seconds) {
  for (auto& column : cellGrid) {
    for (auto& ref : column) {
      BoardCell* cell = ref.get();
      // The map's stored kind decides, not the piece standing there, so a piece on a square where
      // the map stores no pipe does not flash.
      if (!cell || !IsPipe(map.BoardKindAt(cell->boardX, cell->boardY))) continue;
      if (PlacedPiece* piece = cell->Piece()) piece->Blink(seconds);
    }
  }
}

void BoardView::SetDropHighlight(BoardCell* cell) {
  // The old target goes dark before the new one is lit, so passing the same cell again leaves it
  // lit. Null or a fixed cell just clears the highlight.
  if (BoardCell* old = dropTargetCell.get()) old->SetDropHighlight(false);
  dropTargetCell = nullptr;
  if (cell && cell->cellUse == CellUse::Free) {
    dropTargetCell = cell;
    cell->SetDropHighlight(true);
  }
}

void BoardView::LiftPiece(BoardCell& cell, eng::Transform* carriedRoot, eng::Vec3 lift) {
  PlacedPiece* piece = cell.Piece();
  if (!piece) return;
  cell.press.StartCarrying();
  piece->SetLifted(true);
  eng::Transform& t = piece->transform();
  t.SetParent(carriedRoot, true);
  t.localScale = {1, 1, 1};
  t.SetPosition(cell.transform().position() + lift);
}

void BoardView::SeatPiece(PlacedPiece& piece, BoardCell& cell) {
  eng::Transform& t = piece.transform();
  t.SetParent(&cell.transform(), false);
  t.localPosition = {0, 0, 0};
  t.localScale = {1, 1, 1};
  piece.SetLifted(false);
}

void BoardView::CancelLifts() {
  for (auto& ref : allCells) {
    BoardCell* cell = ref.get();
    if (!cell) continue;
    // The carrying state is read before Cancel resets the press below. Cancel runs for every cell,
    // so a press still waiting for its hold ends as well.
    if (cell->IsCarrying()) {
      if (PlacedPiece* piece = cell->Piece()) SeatPiece(*piece, *cell);
    }
    cell->press.Cancel();
  }
}
