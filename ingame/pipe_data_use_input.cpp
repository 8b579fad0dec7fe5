// The pointer side of a tray entry: press, hold or drag to lift a piece, carry it above the
// finger, and on release land it on the cell under it, swap it with the piece there or fly
// it back; in rotation mode a short tap turns the entry.
#include "ingame/grid_data_in_map.h"
#include "ingame/in_game_layout.h"
#include "ingame/pipe_data_in_map.h"
#include "ingame/pipe_data_move.h"
#include "ingame/pipe_data_use.h"
#include "ingame/pipe_in_game_manager.h"
#include "platform/engine.h"

namespace {
// Turns pointer events into lifting, carrying and dropping one piece at a time. A press starts a
// clock; the hold running out in Update, or a drag, then makes the carried picture and takes one
// from the count. Release lands the picture on a cell or sends it back, and the tween's completion
// settles the counts. MoveObject_ stays set until then, which together with isClicking_ and
// isMovingBack_ keeps a second lift from starting.
constexpr float kLandSeconds = 0.1f;
constexpr float kBackSeconds = 0.3f;
constexpr int kCarriedOrder = 10000;  // above everything on the board
}  // namespace

void PipeData_Use::OnPointerDown(const eng::PointerEvent&) {
  PipeInGameManager* manager = PipeInGameManager::Instance();
  if (!manager) return;
  manager->OffTutorial();
  if (ItemCount_ <= 0 || !manager->Is_Playing() || isMovingBack_ || isClicking_ || MoveObject_) {
    return;
  }
  isClicking_ = true;
  fClickTime_ = manager->Now();
  // Backdating the press by 10 seconds makes the elapsed time exceed the gap at once, even the
  // default 0.3, so the next Update lifts the piece without a hold.
  if (manager->PIPEGAME_TYPE_ == PGT_CLASSIC) fClickTime_ -= 10.0f;
}

void PipeData_Use::Update() {
  if (!isClicking_) return;
  PipeInGameManager* manager = PipeInGameManager::Instance();
  if (!manager || manager->Now() - fClickTime_ <= fClickGap_) return;
  // The press ends even when play has stopped meanwhile, so it cannot lift a piece later.
  if (manager->Is_Playing()) _Make_DragObject();
  End_Press();
}

// A drag lifts without waiting for the hold, then ends the press so that Update does not lift a
// second piece.
void PipeData_Use::OnBeginDrag(const eng::PointerEvent&) {
  PipeInGameManager* manager = PipeInGameManager::Instance();
  if (!isClicking_ || MoveObject_) return;
  if (manager && manager->Is_Playing()) _Make_DragObject();
  End_Press();
}

void PipeData_Use::_Make_DragObject() {
  PipeInGameManager* manager = PipeInGameManager::Instance();
  if (!manager) return;
  manager->Play_Sound(PIPE_TOUCH);
  PipeData_Move* image = manager->Make_Move_Pipe(PIPE_TYPE_);
  // Leaving here keeps the count untouched, since one is taken off only once a picture exists to
  // carry.
  if (!image) return;
  MoveObject_ = image;
  eng::Transform& t = image->transform();
  t.SetParent(manager->Drag_Root(), false);
  t.localScale = eng::Vec3::One() * ingame::kLiftedScale;
  t.SetPosition(transform().position() + manager->Lift_Offset());
  if (eng::SpriteRenderer* sprite = image->Sprite_Pipe_.get()) sprite->sortingOrder = kCarriedOrder;
  Add_Count(-1);
}

void PipeData_Use::OnDrag(const eng::PointerEvent& e) {
  PipeInGameManager* manager = PipeInGameManager::Instance();
  PipeData_Move* image = MoveObject_.get();
  // While landing or flying back the tween moves the picture, so the finger must not.
  if (!manager || !image || isMovingBack_ || isLanding_ || !manager->Is_Playing()) return;
  image->transform().SetPosition(manager->World_Point(e.position) + manager->Lift_Offset());
  manager->Set_Selected_Image(manager->Target_Under_Carried(e.position));
}

void PipeData_Use::OnPointerUp(const eng::PointerEvent& e) {
  PipeInGameManager* manager = PipeInGameManager::Instance();
  if (!manager) return;
  manager->Set_Selected_Image(nullptr);
  const bool playing = manager->Is_Playing();
  // isClicking_ still set means neither the hold nor a drag has lifted anything, so this release
  // is a tap.
  if (manager->PIPEGAME_TYPE_ == PGT_ROTATION && isClicking_ && !MoveObject_) {
    if (playing) {
      _Rotation_By_Click();
      manager->Tutorial_Process();
    }
    End_Press();
    return;
  }
  End_Press();
  manager->Play_Sound(PIPE_RELEASE);
  if (!MoveObject_ || isMovingBack_ || isLanding_) return;
  if (!playing) {
    Cancel_Lift();
    return;
  }
  GridData_InMap* target = manager->Target_Under_Carried(e.position);
  // A reserved cell already has a picture on its way, so a second one is sent back instead of
  // landing there too.
  if (target && target->GRID_TYPE_ == GT_USE && !target->isReserved_ && !target->isDragStarted_) {
    Land_On(*target);
  } else {
    Back_MoveObject();
  }
}

// The carried picture settles into the cell; on arrival the cell gets a piece of this
// entry's kind, and a piece that stood there is swapped out and flies to its own entry.
void PipeData_Use::Land_On(GridData_InMap& cell) {
  PipeData_Move* image = MoveObject_.get();
  if (!image) return;
  const bool swap = cell.Piece() != nullptr;
  const PIPE_TYPE before = swap ? cell.Piece()->PIPE_TYPE_ : PT_NONE;
  cell.isReserved_ = true;
  isLanding_ = true;
  eng::Transform& t = image->transform();
  eng::Tweens().Scale(t, eng::Vec3::One(), kLandSeconds);
  // References are captured instead of pointers because the entry or the cell may be destroyed
  // before the tween completes.
  eng::Ref<PipeData_Use> self(this);
  eng::Ref<GridData_InMap> target(&cell);
  eng::Tweens()
      .Move(t, cell.transform().position(), kLandSeconds)
      .SetEase(eng::Ease::InOutCubic)
      .OnComplete([self, target, swap, before] {
        PipeData_Use* entry = self.get();
        GridData_InMap* into = target.get();
        PipeInGameManager* manager = PipeInGameManager::Instance();
        if (!entry) return;
        entry->isLanding_ = false;
        if (!into || !manager) {
          entry->Del_MoveObject();
          return;
        }
        into->isReserved_ = false;
        // The piece seen at the drop may have left the cell during the landing; the cell is then
        // filled like an empty one.
        if (!swap || !into->Piece()) {
          entry->Del_MoveObject();
          if (PipeData_InMap* piece = manager->Make_Piece(*into)) {
            piece->Set_Data_PIPE(entry->PIPE_TYPE_);
            into->Make_Set_Pipe(piece);
          }
          manager->Check_Game_Finish();
          return;
        }
        // Example of a swap: an entry of kind A went from 3 to 2 at the lift and lands on a B. The
        // cell becomes A, the carried picture is redrawn as B and flies to the B entry, whose
        // count rises by one.
        into->Change_Pipe(entry->PIPE_TYPE_);
        PipeData_Move* image = entry->MoveObject_.get();
        entry->MoveObject_ = nullptr;  // handed over to its flight
        if (image) image->Set_Data(before);
        PipeData_Use* home = manager->Find_PipeData_Use(before);
        manager->Check_Game_Finish();
        if (!image) return;
        if (home) {
          manager->Move_Pipe_From_To(image->gameObject(), home->transform().position(),
                                     kLandSeconds);
          home->Add_Count(+1);
        } else {
          eng::Destroy(&image->gameObject());
        }
      });
}

void PipeData_Use::Back_MoveObject() {
  PipeData_Move* image = MoveObject_.get();
  if (!image) return;
  // Blocks new lifts until arrival, when the count gets its piece back: 3 became 2 at the lift and
  // is 3 again only after the flight.
  isMovingBack_ = true;
  eng::Ref<PipeData_Use> self(this);
  eng::Tweens()
      .Move(image->transform(), transform().position(), kBackSeconds)
      .SetEase(eng::Ease::InOutCubic)
      .OnComplete([self] {
        if (PipeData_Use* entry = self.get()) {
          entry->Del_MoveObject();
          entry->Add_Count(+1);
          entry->isMovingBack_ = false;
        }
      });
}

void PipeData_Use::Cancel_Lift() {
  // A picture in flight is settled by its tween's completion; giving the piece back here as well
  // would count it twice.
  if (MoveObject_ && !isMovingBack_ && !isLanding_) {
    Del_MoveObject();
    Add_Count(+1);
  }
  End_Press();
}
