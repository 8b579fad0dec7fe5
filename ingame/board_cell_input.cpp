// The pointer side of a board cell: lifting its piece (at once in classic mode, after a
// short hold in rotation mode), carrying it, dropping it on another cell (the pieces change
// places), sending it back to the tray, turning it with a tap and placing a selected piece.
#include <memory>

#include "ingame/board_cell.h"
#include "ingame/carried_piece.h"
#include "ingame/in_game_controller.h"
#include "ingame/placed_piece.h"
#include "ingame/tray_entry.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace {
constexpr float kMoveSeconds = 0.1f;
constexpr float kBackSeconds = 0.3f;

// Hangs a piece on a cell at the cell's position, as a piece at rest always stands.
void Seat(PlacedPiece& piece, BoardCell& cell) {
  eng::Transform& t = piece.transform();
  t.SetParent(&cell.transform(), false);
  t.localPosition = {0, 0, 0};
  t.localScale = {1, 1, 1};
  piece.SetLifted(false);
}
}  // namespace

void BoardCell::OnPointerDown(const eng::PointerEvent&) {
  InGameController* manager = InGameController::Instance();
  PlacedPiece* piece = Piece();
  if (!manager || !manager->IsInPlay() || cellUse != CellUse::Free || pressPending || !piece ||
      isReserved || piece->isFlying) {
    return;
  }
  pressPending = true;
  pressStartedAt = manager->Now();
  // Classic pieces do not turn, so a press lifts at once, as it does in the tray.
  if (manager->gameMode == kClassicMode) pressStartedAt -= 10.0f;
}

void BoardCell::Update() {
  if (!pressPending) return;
  InGameController* manager = InGameController::Instance();
  if (!manager || manager->Now() - pressStartedAt <= holdSeconds) return;
  if (manager->IsInPlay()) LiftPiece();
  EndPress();
}

void BoardCell::OnBeginDrag(const eng::PointerEvent&) {
  InGameController* manager = InGameController::Instance();
  if (!pressPending || !Piece() || isCarrying) return;
  if (manager && manager->IsInPlay()) LiftPiece();
  EndPress();
}

void BoardCell::LiftPiece() {
  PlacedPiece* piece = Piece();
  InGameController* manager = InGameController::Instance();
  if (!piece || !manager) return;
  isCarrying = true;
  piece->SetLifted(true);
  eng::Transform& t = piece->transform();
  t.SetParent(manager->CarriedRoot(), true);
  t.localScale = {1, 1, 1};
  t.SetPosition(transform().position() + manager->LiftOffset());
}

void BoardCell::OnDrag(const eng::PointerEvent& e) {
  InGameController* manager = InGameController::Instance();
  PlacedPiece* piece = Piece();
  if (!manager || cellUse != CellUse::Free || !manager->IsInPlay() || !piece || !isCarrying) {
    return;
  }
  piece->transform().SetPosition(manager->ScreenToBoard(e.position) + manager->LiftOffset());
  manager->SetDropHighlight(manager->DropTargetUnder(e.position));
}

void BoardCell::OnPointerUp(const eng::PointerEvent& e) {
  InGameController* manager = InGameController::Instance();
  if (!manager) return;
  manager->SetDropHighlight(nullptr);
  const bool playing = manager->IsInPlay();
  if (!Piece() && !isCarrying) {
    // A tap on an empty cell puts down a piece of the selected tray entry.
    EndPress();
    TrayEntry* selected = manager->selectedEntry.get();
    if (playing && cellUse == CellUse::Free && !isReserved && selected && selected->itemCount > 0) {
      selected->AddToCount(-1);
      if (PlacedPiece* piece = manager->CreatePieceOn(*this)) {
        piece->SetKind(selected->kind);
        SetPiece(piece);
      }
      manager->CheckForWin();
    }
  } else if (manager->gameMode == kRotationMode && pressPending && Piece()) {
    // A short tap turns the piece; once the stage is won the board stands still.
    if (playing) {
      Piece()->Turn();
      manager->CheckForWin();
    }
    EndPress();
  } else if (isCarrying && cellUse == CellUse::Free) {
    if (playing) {
      BoardCell* target = manager->DropTargetUnder(e.position);
      manager->PlaySoundEffect(PIPE_RELEASE);
      if (target && target != this && target->cellUse == CellUse::Free && !target->isReserved &&
          Piece()) {
        ExchangeWith(*target);
      } else {
        SendPieceBack();
      }
    } else {
      CancelLift();
    }
  }
  EndPress();
  isCarrying = false;
}

// The carried piece goes to the target and the target's piece (if any) comes here. Both
// cells refer to their new pieces at once, so no check ever sees one piece on two cells,
// and the check runs once, after the last landing.
void BoardCell::ExchangeWith(BoardCell& target) {
  InGameController* manager = InGameController::Instance();
  PlacedPiece* carried = Piece();
  PlacedPiece* other = target.Piece();
  if (!manager || !carried) return;
  SetPiece(other);
  target.SetPiece(carried);
  isReserved = target.isReserved = true;

  auto pending = std::make_shared<int>(other ? 2 : 1);
  eng::Ref<BoardCell> here(this), there(&target);
  auto landed = [pending, here, there] {
    if (--*pending > 0) return;
    if (here) here->isReserved = false;
    if (there) there->isReserved = false;
    if (InGameController* m = InGameController::Instance()) m->CheckForWin();
  };
  auto fly = [&](PlacedPiece& piece, BoardCell& to) {
    piece.isFlying = true;
    eng::Ref<PlacedPiece> p(&piece);
    eng::Ref<BoardCell> cell(&to);
    eng::Tweens()
        .Move(piece.transform(), to.transform().position(), kMoveSeconds)
        .SetEase(eng::Ease::InOutCubic)
        .OnComplete([p, cell, landed] {
          if (p && cell) {
            p->isFlying = false;
            Seat(*p, *cell);
          }
          landed();
        });
  };
  fly(*carried, target);
  if (other) fly(*other, *this);
}

void BoardCell::SendPieceBack() {
  InGameController* manager = InGameController::Instance();
  PlacedPiece* piece = Piece();
  if (!manager || !piece || !IsPipe(piece->originalKind)) return;
  // A piece still flying to this cell lands first, so its exchange is finished.
  if (piece->isFlying) eng::Tweens().KillTweensOf(piece->gameObject(), true);
  const PieceKind original = piece->originalKind;
  TrayEntry* entry = manager->FindTrayEntry(original);
  const eng::Vec3 from = piece->transform().position();
  DestroyPiece();
  isCarrying = false;
  if (!entry) {
    eng::LogError("MoveBack: the tray has no entry for " +
                  std::string(KindLabel(original)));
    return;
  }
  CarriedPiece* image = manager->MakeCarriedPiece(original);
  if (!image) return;
  eng::Transform& t = image->transform();
  t.SetParent(manager->TrayRoot(), false);
  t.SetPosition(from);
  t.localScale = {1, 1, 1};
  eng::Ref<TrayEntry> e(entry);
  eng::Ref<eng::SceneObject> flying(&image->gameObject());
  eng::Tweens()
      .Move(t, entry->transform().position(), kBackSeconds)
      .SetEase(eng::Ease::InOutCubic)
      .OnComplete([e, flying] {
        if (e) e->AddToCount(+1);
        if (flying) eng::Destroy(flying.get());
        if (InGameController* m = InGameController::Instance()) m->CheckForWin();
      });
}

void BoardCell::CancelLift() {
  if (isCarrying) {
    if (PlacedPiece* piece = Piece()) Seat(*piece, *this);
  }
  isCarrying = false;
  EndPress();
}
