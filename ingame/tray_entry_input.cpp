// The pointer side of a tray entry: press, hold or drag to lift a piece, carry it above the
// finger, and on release land it on the cell under it, swap it with the piece there or fly
// it back; in rotation mode a short tap turns the entry.
#include "ingame/board_cell.h"
#include "ingame/carried_piece.h"
#include "ingame/in_game_controller.h"
#include "ingame/in_game_layout.h"
#include "ingame/placed_piece.h"
#include "ingame/tray_entry.h"
#include "platform/engine.h"

namespace {
// Runs a tray entry's gesture from press to release, asking InGameController for the time, the
// play state and the cell under the finger. OnPointerDown starts a pending press, which Update or
// OnBeginDrag turns into a lift; the count drops by one at that moment. OnPointerUp then chooses
// between a turn, a landing, a flight home or a cancelled lift. Landing and flying back finish in
// tween callbacks, and isFlyingBack and isLanding_ keep other gestures off the carried picture
// until those have run.
constexpr float kLandSeconds = 0.1f;
constexpr float kBackSeconds = 0.3f;
constexpr int kCarriedOrder = 10000;  // above everything on the board
}  // namespace

void TrayEntry::OnPointerDown(const eng::PointerEvent&) {
  InGameController* manager = InGameController::Instance();
  if (!manager) return;
  manager->HideTutorial();
  // One piece at a time: a press is refused while an earlier one is pending, carried or flying
  // home.
  if (itemCount <= 0 || !manager->IsInPlay() || isFlyingBack || pressPending || carriedPiece) {
    return;
  }
  pressPending = true;
  pressStartedAt = manager->Now();
  // Backdating the start by ten seconds makes the hold count as served: with a holdSeconds of 0.3,
  // the next Update sees about 10 seconds gone and lifts at once.
  if (manager->gameMode == kClassicMode) pressStartedAt -= 10.0f;
}

void TrayEntry::Update() {
  if (!pressPending) return;
  InGameController* manager = InGameController::Instance();
  if (!manager || manager->Now() - pressStartedAt <= holdSeconds) return;
  if (manager->IsInPlay()) LiftPiece();
  EndPress();
}

void TrayEntry::OnBeginDrag(const eng::PointerEvent&) {
  InGameController* manager = InGameController::Instance();
  if (!pressPending || carriedPiece) return;
  // A drag lifts without waiting for the hold to run out.
  if (manager && manager->IsInPlay()) LiftPiece();
  EndPress();
}

void TrayEntry::LiftPiece() {
  InGameController* manager = InGameController::Instance();
  if (!manager) return;
  manager->PlaySoundEffect(PIPE_TOUCH);
  CarriedPiece* image = manager->MakeCarriedPiece(kind);
  if (!image) return;
  carriedPiece = image;
  eng::Transform& t = image->transform();
  t.SetParent(manager->CarriedRoot(), false);
  t.localScale = eng::Vec3::One() * ingame::kLiftedScale;
  t.SetPosition(transform().position() + manager->LiftOffset());
  if (eng::SpriteRenderer* sprite = image->piecePicture.get()) sprite->sortingOrder = kCarriedOrder;
  // Taken off only once the picture exists, so a failed lift costs no piece. Every way back to the
  // tray has to add it again.
  AddToCount(-1);
}

void TrayEntry::OnDrag(const eng::PointerEvent& e) {
  InGameController* manager = InGameController::Instance();
  CarriedPiece* image = carriedPiece.get();
  if (!manager || !image || isFlyingBack || isLanding_ || !manager->IsInPlay()) return;
  image->transform().SetPosition(manager->ScreenToBoard(e.position) + manager->LiftOffset());
  manager->SetDropHighlight(manager->DropTargetUnder(e.position));
}

void TrayEntry::OnPointerUp(const eng::PointerEvent& e) {
  InGameController* manager = InGameController::Instance();
  if (!manager) return;
  manager->SetDropHighlight(nullptr);
  const bool playing = manager->IsInPlay();
  // A press still pending with nothing lifted is a tap. This is tested before EndPress below, as
  // it depends on pressPending.
  if (manager->gameMode == kRotationMode && pressPending && !carriedPiece) {
    if (playing) {
      Turn();
      manager->AdvanceTutorial();
    }
    EndPress();
    return;
  }
  EndPress();
  manager->PlaySoundEffect(PIPE_RELEASE);
  if (!carriedPiece || isFlyingBack || isLanding_) return;
  // Play ended with the piece in the finger: it goes back to the count at once, without a flight.
  if (!playing) {
    CancelLift();
    return;
  }
  BoardCell* target = manager->DropTargetUnder(e.position);
  // A cell with a piece on it still qualifies, and LandOn swaps the two. A reserved cell is
  // refused because another piece is already landing there.
  if (target && target->cellUse == CellUse::Free && !target->isReserved && !target->isCarrying) {
    LandOn(*target);
  } else {
    FlyBack();
  }
}

// The carried picture settles into the cell; on arrival the cell gets a piece of this
// entry's kind, and a piece that stood there is swapped out and flies to its own entry.
void TrayEntry::LandOn(BoardCell& cell) {
  CarriedPiece* image = carriedPiece.get();
  if (!image) return;
  const bool swap = cell.Piece() != nullptr;
  // Noted now, since the cell's kind is overwritten on arrival and the picture must then show the
  // old one.
  const PieceKind before = swap ? cell.Piece()->kind : kNoPiece;
  cell.isReserved = true;
  isLanding_ = true;
  eng::Transform& t = image->transform();
  eng::Tweens().Scale(t, eng::Vec3::One(), kLandSeconds);
  // Held as refs because the entry or the cell may be destroyed before the tween completes; the
  // callback checks both.
  eng::Ref<TrayEntry> self(this);
  eng::Ref<BoardCell> target(&cell);
  eng::Tweens()
      .Move(t, cell.transform().position(), kLandSeconds)
      .SetEase(eng::Ease::InOutCubic)
      .OnComplete([self, target, swap, before] {
        TrayEntry* entry = self.get();
        BoardCell* into = target.get();
        InGameController* manager = InGameController::Instance();
        if (!entry) return;
        entry->isLanding_ = false;
        if (!into || !manager) {
          entry->DestroyCarried();
          return;
        }
        into->isReserved = false;
        // If the piece to be swapped has gone in the meantime, this counts as a landing on an
        // empty cell.
        if (!swap || !into->Piece()) {
          entry->DestroyCarried();
          if (PlacedPiece* piece = manager->CreatePieceOn(*into)) {
            piece->SetKind(entry->kind);
            into->SetPiece(piece);
          }
          manager->CheckForWin();
          return;
        }
        into->ChangePieceKind(entry->kind);
        CarriedPiece* image = entry->carriedPiece.get();
        // Letting go of the picture here frees the entry for a new lift while the old piece is
        // still flying, and keeps DestroyCarried from ending that flight.
        entry->carriedPiece = nullptr;  // handed over to its flight
        if (image) image->Set_Data(before);
        TrayEntry* home = manager->FindTrayEntry(before);
        manager->CheckForWin();
        if (!image) return;
        if (home) {
          manager->FlyThenDestroy(image->gameObject(), home->transform().position(), kLandSeconds);
          // The swapped-out piece counts at once, not on arrival as in FlyBack. The entry that was
          // lifted from stays one down, its piece now being on the board.
          home->AddToCount(+1);
        } else {
          eng::Destroy(&image->gameObject());
        }
      });
}

// The piece rejoins the count only when the picture arrives. Until then isFlyingBack blocks new
// presses, drags and CancelLift.
void TrayEntry::FlyBack() {
  CarriedPiece* image = carriedPiece.get();
  if (!image) return;
  isFlyingBack = true;
  eng::Ref<TrayEntry> self(this);
  eng::Tweens()
      .Move(image->transform(), transform().position(), kBackSeconds)
      .SetEase(eng::Ease::InOutCubic)
      .OnComplete([self] {
        if (TrayEntry* entry = self.get()) {
          entry->DestroyCarried();
          entry->AddToCount(+1);
          entry->isFlyingBack = false;
        }
      });
}

void TrayEntry::CancelLift() {
  // A piece flying home or landing is left to its callback; cancelling a flight here as well would
  // give the piece back twice.
  if (carriedPiece && !isFlyingBack && !isLanding_) {
    DestroyCarried();
    AddToCount(+1);
  }
  EndPress();
}
