// A tray entry: its kind, count and picture.
#include "ingame/pipe_data_use.h"

#include <string>

#include "ingame/pipe_data_in_map.h"
#include "ingame/pipe_data_move.h"
#include "ingame/pipe_in_game_manager.h"
#include "platform/engine.h"

// Keeps a tray entry's kind, count and picture in step. Filling adds to ItemCount_ rather than
// setting it, so it suits a fresh entry whose count is still 0; lifts and returns use the same
// adder, which also rewrites the number shown.
void PipeData_Use::Set_Data(PIPE_TYPE pType, int32_t PipeCount) {
  PIPE_TYPE_ = pType;
  Set_Sprite(0);
  Add_Count(PipeCount);
}

void PipeData_Use::Set_Sprite(float fRotSec) {
  PipeInGameManager* manager = PipeInGameManager::Instance();
  if (manager && manager->PIPEGAME_TYPE_ == PGT_CLASSIC) Set_Shown(Sprite_Rot_, false);
  if (eng::SpriteRenderer* sprite = Sprite_Pipe_.get()) {
    PipeInGameManager::Set_Sprite(PIPE_TYPE_, *sprite, fRotSec);
  }
}

void PipeData_Use::Add_Count(int32_t Count) {
  ItemCount_ += Count;
  if (eng::TextMesh* text = Text_Count_.get()) text->text = std::to_string(ItemCount_);
}

void PipeData_Use::Set_Selected(bool select) { Set_Shown(Sprite_Selected_, select); }

void PipeData_Use::_Rotation_By_Click() {
  // Kinds outside this range keep their type, so a tap on them only redraws the same picture.
  if (PIPE_TYPE_ >= PT_U_B && PIPE_TYPE_ <= PT_U_B_L) {
    PIPE_TYPE_ = PIPECONST::Get_Rotated_Type(PIPE_TYPE_);
  }
  Set_Sprite(0.1f);
}

void PipeData_Use::Del_MoveObject() {
  if (PipeData_Move* image = MoveObject_.get()) eng::Destroy(&image->gameObject());
  MoveObject_ = nullptr;
}
