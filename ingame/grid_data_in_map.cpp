// A board cell: what it holds and how water enters it.
#include "ingame/grid_data_in_map.h"

#include "ingame/pipe_data_in_map.h"
#include "ingame/pipe_in_game_manager.h"
#include "platform/engine.h"

// Sets up a cell from a kind: a fixed kind closes the cell and gets a piece of its own, any other
// leaves it open and empty. The use is stored before the manager is looked up, so a fixed cell
// stays closed even when no piece could be made.
void GridData_InMap::Set_Data(PIPE_TYPE pType, int32_t X, int32_t Y) {
  X_ = X;
  Y_ = Y;
  if (!PIPECONST::IsFixed_Content(pType)) {
    GRID_TYPE_ = GT_USE;
    return;
  }
  GRID_TYPE_ = GT_NONE;
  PipeInGameManager* manager = PipeInGameManager::Instance();
  if (!manager) return;
  PipeData_InMap* piece = manager->Make_Piece(*this);
  if (!piece) return;
  piece->Set_Data_PIPE(pType);
  Make_Set_Pipe(piece);
}

void GridData_InMap::Make_Set_Pipe(PipeData_InMap* pPipeData_InMap) {
  PipeData_InMap_ = pPipeData_InMap;
  // Cell and piece refer to each other, so both links are set together. Passing null empties the
  // cell only.
  if (pPipeData_InMap) pPipeData_InMap->GridData_InMap_ = this;
}

void GridData_InMap::Change_Pipe(PIPE_TYPE pType) {
  if (PipeData_InMap* piece = Piece()) piece->Set_Data_PIPE(pType);
}

void GridData_InMap::Del_Pipe() {
  if (PipeData_InMap* piece = Piece()) eng::Destroy(&piece->gameObject());
  // The reference is dropped at once, so Piece() gives null from here on.
  PipeData_InMap_ = nullptr;
}

bool GridData_InMap::IsCanWaterIn(PIPE_WAY_TYPE pWaytType) const {
  const PipeData_InMap* piece = Piece();
  return piece && piece->IsOpen(pWaytType) == 1;
}

void GridData_InMap::Set_Selected_Image(bool isOn) {
  // A piece on the cell shows the highlight in place of the cell's own image.
  if (PipeData_InMap* piece = Piece()) {
    Set_Shown(piece->Image_Selected_, isOn);
  } else {
    Set_Shown(Image_Selected_, isOn);
  }
}
