// The pointer side of a board cell: lifting its piece (at once in classic mode, after a
// short hold in rotation mode), carrying it, dropping it on another cell (the pieces change
// places), sending it back to the tray, turning it with a tap and placing a selected piece.
#include <memory>

#include "ingame/grid_data_in_map.h"
#include "ingame/pipe_data_in_map.h"
#include "ingame/pipe_data_move.h"
#include "ingame/pipe_data_use.h"
#include "ingame/pipe_in_game_manager.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace {
constexpr float kMoveSeconds = 0.1f;
constexpr float kBackSeconds = 0.3f;

// Hangs a piece on a cell at the cell's position, as a piece at rest always stands.
void Seat(PipeData_InMap& piece, GridData_InMap& cell) {
  eng::Transform& t = piece.transform();
  t.SetParent(&cell.transform(), false);
  t.localPosition = {0, 0, 0};
  t.localScale = {1, 1, 1};
  piece.Set_Lifted(false);
}
}  // namespace

void GridData_InMap::OnPointerDown(const eng::PointerEvent&) {
  PipeInGameManager* manager = PipeInGameManager::Instance();
  PipeData_InMap* piece = Piece();
  if (!manager || !manager->Is_Playing() || GRID_TYPE_ != GT_USE || isClicking_ || !piece ||
      isReserved_ || piece->isMoving_) {
    return;
  }
  isClicking_ = true;
  fClickTime_ = manager->Now();
  // Classic pieces do not turn, so a press lifts at once, as it does in the tray.
  if (manager->PIPEGAME_TYPE_ == PGT_CLASSIC) fClickTime_ -= 10.0f;
}

void GridData_InMap::Update() {
  if (!isClicking_) return;
  PipeInGameManager* manager = PipeInGameManager::Instance();
  if (!manager || manager->Now() - fClickTime_ <= fClickGap_) return;
  if (manager->Is_Playing()) _Make_DragObject();
  End_Press();
}

void GridData_InMap::OnBeginDrag(const eng::PointerEvent&) {
  PipeInGameManager* manager = PipeInGameManager::Instance();
  if (!isClicking_ || !Piece() || isDragStarted_) return;
  if (manager && manager->Is_Playing()) _Make_DragObject();
  End_Press();
}

void GridData_InMap::_Make_DragObject() {
  PipeData_InMap* piece = Piece();
  PipeInGameManager* manager = PipeInGameManager::Instance();
  if (!piece || !manager) return;
  isDragStarted_ = true;
  piece->Set_Lifted(true);
  eng::Transform& t = piece->transform();
  t.SetParent(manager->Drag_Root(), true);
  t.localScale = {1, 1, 1};
  t.SetPosition(transform().position() + manager->Lift_Offset());
}

void GridData_InMap::OnDrag(const eng::PointerEvent& e) {
  PipeInGameManager* manager = PipeInGameManager::Instance();
  PipeData_InMap* piece = Piece();
  if (!manager || GRID_TYPE_ != GT_USE || !manager->Is_Playing() || !piece || !isDragStarted_) {
    return;
  }
  piece->transform().SetPosition(manager->World_Point(e.position) + manager->Lift_Offset());
  manager->Set_Selected_Image(manager->Target_Under_Carried(e.position));
}

void GridData_InMap::OnPointerUp(const eng::PointerEvent& e) {
  PipeInGameManager* manager = PipeInGameManager::Instance();
  if (!manager) return;
  manager->Set_Selected_Image(nullptr);
  const bool playing = manager->Is_Playing();
  if (!Piece() && !isDragStarted_) {
    // A tap on an empty cell puts down a piece of the selected tray entry.
    End_Press();
    PipeData_Use* selected = manager->Selected_Pipe_.get();
    if (playing && GRID_TYPE_ == GT_USE && !isReserved_ && selected && selected->ItemCount_ > 0) {
      selected->Add_Count(-1);
      if (PipeData_InMap* piece = manager->Make_Piece(*this)) {
        piece->Set_Data_PIPE(selected->PIPE_TYPE_);
        Make_Set_Pipe(piece);
      }
      manager->Check_Game_Finish();
    }
  } else if (manager->PIPEGAME_TYPE_ == PGT_ROTATION && isClicking_ && Piece()) {
    // A short tap turns the piece; once the stage is won the board stands still.
    if (playing) {
      Piece()->_Rotation_By_Click();
      manager->Check_Game_Finish();
    }
    End_Press();
  } else if (isDragStarted_ && GRID_TYPE_ == GT_USE) {
    if (playing) {
      GridData_InMap* target = manager->Target_Under_Carried(e.position);
      manager->Play_Sound(PIPE_RELEASE);
      if (target && target != this && target->GRID_TYPE_ == GT_USE && !target->isReserved_ &&
          Piece()) {
        Exchange_With(*target);
      } else {
        MoveBack();
      }
    } else {
      Cancel_Lift();
    }
  }
  End_Press();
  isDragStarted_ = false;
}

// The carried piece goes to the target and the target's piece (if any) comes here. Both
// cells refer to their new pieces at once, so no check ever sees one piece on two cells,
// and the check runs once, after the last landing.
void GridData_InMap::Exchange_With(GridData_InMap& target) {
  PipeInGameManager* manager = PipeInGameManager::Instance();
  PipeData_InMap* carried = Piece();
  PipeData_InMap* other = target.Piece();
  if (!manager || !carried) return;
  Make_Set_Pipe(other);
  target.Make_Set_Pipe(carried);
  isReserved_ = target.isReserved_ = true;

  auto pending = std::make_shared<int>(other ? 2 : 1);
  eng::Ref<GridData_InMap> here(this), there(&target);
  auto landed = [pending, here, there] {
    if (--*pending > 0) return;
    if (here) here->isReserved_ = false;
    if (there) there->isReserved_ = false;
    if (PipeInGameManager* m = PipeInGameManager::Instance()) m->Check_Game_Finish();
  };
  auto fly = [&](PipeData_InMap& piece, GridData_InMap& to) {
    piece.isMoving_ = true;
    eng::Ref<PipeData_InMap> p(&piece);
    eng::Ref<GridData_InMap> cell(&to);
    eng::Tweens()
        .Move(piece.transform(), to.transform().position(), kMoveSeconds)
        .SetEase(eng::Ease::InOutCubic)
        .OnComplete([p, cell, landed] {
          if (p && cell) {
            p->isMoving_ = false;
            Seat(*p, *cell);
          }
          landed();
        });
  };
  fly(*carried, target);
  if (other) fly(*other, *this);
}

void GridData_InMap::MoveBack() {
  PipeInGameManager* manager = PipeInGameManager::Instance();
  PipeData_InMap* piece = Piece();
  if (!manager || !piece || !PIPECONST::IsPIPE(piece->PIPE_TYPE_ORIGINAL_)) return;
  // A piece still flying to this cell lands first, so its exchange is finished.
  if (piece->isMoving_) eng::Tweens().KillTweensOf(piece->gameObject(), true);
  const PIPE_TYPE original = piece->PIPE_TYPE_ORIGINAL_;
  PipeData_Use* entry = manager->Find_PipeData_Use(original);
  const eng::Vec3 from = piece->transform().position();
  Del_Pipe();
  isDragStarted_ = false;
  if (!entry) {
    eng::LogError("MoveBack: the tray has no entry for " +
                  std::string(PIPECONST::Get_Type_Name(original)));
    return;
  }
  PipeData_Move* image = manager->Make_Move_Pipe(original);
  if (!image) return;
  eng::Transform& t = image->transform();
  t.SetParent(manager->Tray_Root(), false);
  t.SetPosition(from);
  t.localScale = {1, 1, 1};
  eng::Ref<PipeData_Use> e(entry);
  eng::Ref<eng::SceneObject> flying(&image->gameObject());
  eng::Tweens()
      .Move(t, entry->transform().position(), kBackSeconds)
      .SetEase(eng::Ease::InOutCubic)
      .OnComplete([e, flying] {
        if (e) e->Add_Count(+1);
        if (flying) eng::Destroy(flying.get());
        if (PipeInGameManager* m = PipeInGameManager::Instance()) m->Check_Game_Finish();
      });
}

void GridData_InMap::Cancel_Lift() {
  if (isDragStarted_) {
    if (PipeData_InMap* piece = Piece()) Seat(*piece, *this);
  }
  isDragStarted_ = false;
  End_Press();
}
