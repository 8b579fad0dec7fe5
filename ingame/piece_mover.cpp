// The gestures on the board and the tray turned into moves, and the flights that show them.
#include "ingame/piece_mover.h"

#include <memory>
#include <vector>

#include "core/board_moves.h"
#include "data/sounds.h"
#include "data/stage_library.h"
#include "ingame/in_game_layout.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/tween.h"

namespace {
constexpr float kMoveSeconds = 0.1f;  // a board piece to another cell
constexpr float kLandSeconds = 0.1f;  // a tray picture into its cell, or a swapped one home
constexpr float kBackSeconds = 0.3f;  // a piece home to the tray
constexpr int kCarriedOrder = 10000;  // above everything on the board

void Play(SoundId sound) { eng::GetService<Sounds>().PlaySound(sound, false, false); }
}  // namespace

bool PieceMover::InPlay() const {
  // A missing session counts as not in play, so the gestures that ask here are refused.
  const StageSession* stage = session.get();
  return stage && stage->IsInPlay();
}

// ---- the board's cells ----

bool PieceMover::MayPressCell(const BoardCell& cell) const {
  const PlacedPiece* piece = cell.Piece();
  // A reserved cell is waiting for a flight to land, and a flying piece is still moved by its
  // tween. Lifting either would break into an unfinished exchange.
  return InPlay() && cell.cellUse == CellUse::Free && piece && !cell.isReserved &&
         !piece->isFlying;
}

void PieceMover::LiftFromCell(BoardCell& cell) {
  BoardView* board = boardView.get();
  CarriedLayer* air = carried.get();
  // The stage is asked again, although MayPressCell already did, because play may have ended
  // between the press and the lift.
  if (!InPlay() || !board || !air) return;
  board->LiftPiece(cell, air->Root(), air->LiftOffset());
}

void PieceMover::CarryFromCell(BoardCell& cell, eng::Vec2 pointer) {
  PlacedPiece* piece = cell.Piece();
  BoardView* board = boardView.get();
  const BoardFraming* frame = framing.get();
  if (cell.cellUse != CellUse::Free || !InPlay() || !piece || !board || !frame) return;
  // The piece hangs one lift above the finger. DropTargetUnder adds the same lift, so the
  // highlighted cell is the one under the picture, not the one under the finger.
  piece->transform().SetPosition(frame->ScreenToBoard(pointer) +
                                 CarriedLayer::LiftOf(carried.get()));
  board->SetDropHighlight(DropTargetUnder(pointer));
}

void PieceMover::LetGoOfCell(BoardCell& cell, PressHoldDrag::Release release, eng::Vec2 pointer) {
  BoardView* board = boardView.get();
  StageSession* stage = session.get();
  if (!board || !stage) return;
  // The highlight goes before the branches below, since many of them return early and would leave
  // it lit.
  board->SetDropHighlight(nullptr);
  const bool playing = stage->IsInPlay();
  if (!cell.Piece() && release != PressHoldDrag::Release::Drop) {
    // A tap on an empty cell puts down a piece of the selected tray entry.
    TrayView* tray = trayView.get();
    TrayEntry* selected = tray ? tray->selectedEntry.get() : nullptr;
    if (!playing || cell.cellUse != CellUse::Free || cell.isReserved || !selected ||
        selected->itemCount <= 0) {
      return;
    }
    // Place answers with a new board value, or with nothing if the move is refused. The commit,
    // the tray count and the new piece follow only on success, so a refusal leaves board and
    // screen as they were.
    const std::optional<BoardState> next = Place(stage->Board(), selected->slot, cell.Pos());
    if (!next) return;
    stage->Commit(*next);
    selected->AddToCount(-1);
    board->CreatePieceOn(cell, selected->kind);
    stage->CheckForWin();
  } else if (stage->Mode() == kRotationMode && release == PressHoldDrag::Release::Tap &&
             cell.Piece()) {
    // A short tap turns the piece; once the stage is won the board stands still.
    if (!playing) return;
    if (const std::optional<BoardState> next = Turn(stage->Board(), cell.Pos())) {
      stage->Commit(*next);
      // The new kind is read back from the committed value rather than worked out here, so the
      // picture can't disagree with the board. An unchanged kind starts no turn.
      const PieceKind turned = next->At(cell.Pos()).piece;
      if (turned != cell.Piece()->kind) cell.Piece()->TurnTo(turned);
    }
    stage->CheckForWin();
  } else if (release == PressHoldDrag::Release::Drop && cell.cellUse == CellUse::Free) {
    PlacedPiece* piece = cell.Piece();
    if (!playing) {
      // The stage ended while the piece was in the air, so it sits down again on its own cell and
      // no move is made.
      if (piece) BoardView::SeatPiece(*piece, cell);
      return;
    }
    BoardCell* target = DropTargetUnder(pointer);
    Play(PIPE_RELEASE);
    // A drop on another free, unreserved cell is an exchange. Any other drop, including one on the
    // piece's own cell or outside the board, goes on to SendBack below.
    if (target && target != &cell && target->cellUse == CellUse::Free && !target->isReserved &&
        piece) {
      ExchangeCells(cell, *target);
      return;
    }
    if (!piece) return;
    // Read before the commit below, while the board still holds the piece. FlyHome looks up the
    // tray entry by this kind and not by the one on show, which a turn may have changed.
    const PieceKind placedAs = stage->Board().At(cell.Pos()).placedAs;
    // A piece still flying to this cell lands first, so its exchange is finished.
    if (piece->isFlying) eng::Tweens().KillTweensOf(piece->gameObject(), true);
    const std::optional<BoardState> next = SendBack(stage->Board(), cell.Pos());
    if (!next) {
      BoardView::SeatPiece(*piece, cell);
      return;
    }
    stage->Commit(*next);
    FlyHome(cell, placedAs);
  }
}

// Both cells refer to their new pieces at once, as the board value does, so no check ever
// sees one piece on two cells; the check runs once, after the last landing.
void PieceMover::ExchangeCells(BoardCell& from, BoardCell& to) {
  StageSession* stage = session.get();
  PlacedPiece* moving = from.Piece();
  PlacedPiece* other = to.Piece();
  // The session and the piece on `from` are used unchecked: the caller must have made sure of
  // both. Only the piece on `to` may be missing.
  const std::optional<BoardState> next = Move(stage->Board(), from.Pos(), to.Pos());
  if (!next) {
    BoardView::SeatPiece(*moving, from);
    return;
  }
  stage->Commit(*next);
  from.SetPiece(other);
  to.SetPiece(moving);
  // Both cells stay closed to presses and drops until the last landing, even if just one piece
  // flies.
  from.isReserved = to.isReserved = true;

  // The landings share this counter. A swap starts at 2: the first landing makes it 1 and returns,
  // the second makes it 0, frees the cells and runs the check. A move to an empty cell starts at
  // 1, so its single landing does it all.
  auto pending = std::make_shared<int>(other ? 2 : 1);
  eng::Ref<BoardCell> here(&from), there(&to);
  eng::Ref<StageSession> checked(stage);
  auto landed = [pending, here, there, checked] {
    if (--*pending > 0) return;
    if (here) here->isReserved = false;
    if (there) there->isReserved = false;
    if (StageSession* s = checked.get()) s->CheckForWin();
  };
  auto fly = [&](PlacedPiece& piece, BoardCell& cell) {
    // OnRetryPressed and SettleFlights find running exchanges by this flag, so it must be set
    // before the flight starts and cleared on landing.
    piece.isFlying = true;
    eng::Ref<PlacedPiece> flying(&piece);
    eng::Ref<BoardCell> into(&cell);
    CarriedLayer::Fly(piece.transform(), cell.transform().position(), kMoveSeconds,
                      [flying, into, landed] {
                        if (flying && into) {
                          flying->isFlying = false;
                          BoardView::SeatPiece(*flying, *into);
                        }
                        // Called even if the piece or its cell is gone. Otherwise the counter
                        // would not reach 0 and the surviving cell would stay reserved.
                        landed();
                      });
  };
  fly(*moving, to);
  if (other) fly(*other, from);
}

void PieceMover::FlyHome(BoardCell& cell, PieceKind placedAs) {
  TrayView* tray = trayView.get();
  CarriedLayer* air = carried.get();
  PlacedPiece* piece = cell.Piece();
  if (!piece) return;
  TrayEntry* entry = tray ? tray->FindEntry(placedAs) : nullptr;
  // The start of the flight is taken before DestroyPiece, because the tray picture made below has
  // to appear where the board piece was.
  const eng::Vec3 from = piece->transform().position();
  cell.DestroyPiece();
  cell.press.StopCarrying();
  // The caller has already committed the move, so without an entry there is no way back here, just
  // a message.
  if (!entry || !air) {
    eng::LogError("the tray has no entry for a " + std::string(KindLabel(placedAs)) +
                  " sent back; its count is in the board but not on screen");
    return;
  }
  CarriedPiece* image = air->MakeCarriedPiece(placedAs);
  if (!image) return;
  eng::Transform& t = image->transform();
  // The parent is set first and the position after it, so that the picture starts at the old spot
  // whatever its new parent's place. SettleFlights looks under this root too.
  t.SetParent(air->HomingRoot(), false);
  t.SetPosition(from);
  t.localScale = {1, 1, 1};
  eng::Ref<TrayEntry> home(entry);
  eng::Ref<eng::SceneObject> flying(&image->gameObject());
  eng::Ref<StageSession> checked = session;
  CarriedLayer::Fly(t, entry->transform().position(), kBackSeconds, [home, flying, checked] {
    // The board value has counted the piece as home since the commit. The number on screen catches
    // up when the picture arrives.
    if (home) home->AddToCount(+1);
    if (flying) eng::Destroy(flying.get());
    if (StageSession* s = checked.get()) s->CheckForWin();
  });
}

// ---- the tray's entries ----

bool PieceMover::PressEntry(TrayEntry& entry) {
  if (TutorialOverlay* lesson = tutorial.get()) lesson->Hide();
  return entry.itemCount > 0 && InPlay() && !entry.isFlyingBack;
}

void PieceMover::LiftFromEntry(TrayEntry& entry) {
  CarriedLayer* air = carried.get();
  if (!InPlay() || !air) return;
  Play(PIPE_TOUCH);
  CarriedPiece* image = air->MakeCarriedPiece(entry.kind);
  if (!image) return;
  // This reference marks the entry as having a piece in the air. CarryFromEntry needs it to move
  // the picture, and LetGoOfEntry to tell a drop from a short tap.
  entry.carriedPiece = image;
  eng::Transform& t = image->transform();
  t.SetParent(air->Root(), false);
  t.localScale = eng::Vec3::One() * ingame::kLiftedScale;
  t.SetPosition(entry.transform().position() + CarriedLayer::LiftOf(carried.get()));
  if (eng::SpriteRenderer* sprite = image->piecePicture.get()) sprite->sortingOrder = kCarriedOrder;
  // Only the number on screen drops here; the board value changes when the piece lands. With 3
  // pieces the entry shows 2 during the carry, and FlyBack makes it 3 again if the piece isn't
  // placed.
  entry.AddToCount(-1);
}

void PieceMover::CarryFromEntry(TrayEntry& entry, eng::Vec2 pointer) {
  CarriedPiece* image = entry.carriedPiece.get();
  BoardView* board = boardView.get();
  const BoardFraming* frame = framing.get();
  // Once the picture is landing or flying back its tween moves it, and a late drag must not pull
  // it away.
  if (!image || entry.isFlyingBack || entry.isLanding || !InPlay() || !board || !frame) return;
  image->transform().SetPosition(frame->ScreenToBoard(pointer) +
                                 CarriedLayer::LiftOf(carried.get()));
  board->SetDropHighlight(DropTargetUnder(pointer));
}

void PieceMover::LetGoOfEntry(TrayEntry& entry, PressHoldDrag::Release release,
                              eng::Vec2 pointer) {
  BoardView* board = boardView.get();
  StageSession* stage = session.get();
  if (!board || !stage) return;
  board->SetDropHighlight(nullptr);
  const bool playing = stage->IsInPlay();
  if (stage->Mode() == kRotationMode && release == PressHoldDrag::Release::Tap &&
      !entry.carriedPiece) {
    // A short tap turns the entry, and the tutorial shows what comes next.
    if (!playing) return;
    if (const std::optional<BoardState> next = TurnSlot(stage->Board(), entry.slot)) {
      stage->Commit(*next);
      // The entry turns to the kind the new board value gives its slot, over a tenth of a second.
      entry.ShowKind(next->tray[entry.slot].shown, 0.1f);
    }
    if (TutorialOverlay* lesson = tutorial.get()) lesson->ShowDueStep();
    return;
  }
  Play(PIPE_RELEASE);
  // A release during a running flight must not start a second one for the same picture.
  if (!entry.carriedPiece || entry.isFlyingBack || entry.isLanding) return;
  if (!playing) {
    if (TrayView* tray = trayView.get()) tray->CancelLift(entry);
    return;
  }
  BoardCell* target = DropTargetUnder(pointer);
  // A cell whose own piece is being carried is refused as well, since a landing there would change
  // a piece that is in the air.
  if (target && target->cellUse == CellUse::Free && !target->isReserved &&
      !target->IsCarrying()) {
    LandOn(entry, *target);
  } else {
    FlyBack(entry);
  }
}

// On arrival the cell gets a piece of the entry's kind; a piece that stood there is swapped
// out, and its picture flies to its own entry.
void PieceMover::LandOn(TrayEntry& entry, BoardCell& cell) {
  CarriedPiece* image = entry.carriedPiece.get();
  if (!image) return;
  // The reservation keeps other drops and presses off the cell until the arrival below lifts it.
  cell.isReserved = true;
  entry.isLanding = true;
  eng::Transform& t = image->transform();
  // The picture was enlarged by the lift. It shrinks to normal size in the same time as the
  // flight, so both end together.
  eng::Tweens().Scale(t, eng::Vec3::One(), kLandSeconds);
  eng::Ref<TrayEntry> self(&entry);
  eng::Ref<BoardCell> target(&cell);
  eng::Ref<PieceMover> mover(this);
  CarriedLayer::Fly(t, cell.transform().position(), kLandSeconds, [self, target, mover] {
    TrayEntry* landing = self.get();
    BoardCell* into = target.get();
    PieceMover* pieces = mover.get();
    if (!landing) return;
    landing->isLanding = false;
    StageSession* stage = pieces ? pieces->session.get() : nullptr;
    BoardView* board = pieces ? pieces->boardView.get() : nullptr;
    if (!into || !stage || !board) {
      landing->DestroyCarried();
      return;
    }
    into->isReserved = false;
    // Remembered before SetKind overwrites it. It decides between a plain landing and a swap, and
    // names the piece that goes home.
    const PieceKind before = into->Piece() ? into->Piece()->kind : kNoPiece;
    // The move is decided against the board as it stands on arrival, not as it was on release. If
    // it is refused, the picture flies back and the entry regains its count.
    const std::optional<BoardState> next = Place(stage->Board(), landing->slot, into->Pos());
    if (!next) {
      pieces->FlyBack(*landing);
      return;
    }
    stage->Commit(*next);
    if (before == kNoPiece) {
      landing->DestroyCarried();
      board->CreatePieceOn(*into, landing->kind);
      stage->CheckForWin();
      return;
    }
    // In a swap the piece object on the cell stays and just changes kind, while the carried
    // picture takes on the old kind and flies home in its place.
    into->Piece()->SetKind(landing->kind);
    CarriedPiece* swapped = landing->carriedPiece.get();
    // The entry must let go here, or a later lift or DestroyCarried would act on a picture that
    // now belongs to the flight.
    landing->carriedPiece = nullptr;  // handed over to its flight
    if (swapped) swapped->ShowKind(before);
    TrayView* tray = pieces->trayView.get();
    TrayEntry* home = tray ? tray->FindEntry(before) : nullptr;
    stage->CheckForWin();
    if (!swapped) return;
    if (home) {
      CarriedLayer::FlyThenDestroy(swapped->gameObject(), home->transform().position(),
                                   kLandSeconds);
      // The count rises at once, not on arrival. If A shows 2 and B shows 0, lifting A gives 1,
      // and landing it on a B makes B show 1.
      home->AddToCount(+1);
    } else {
      eng::Destroy(&swapped->gameObject());
    }
  });
}

void PieceMover::FlyBack(TrayEntry& entry) {
  CarriedPiece* image = entry.carriedPiece.get();
  if (!image) return;
  // PressEntry refuses the entry while this is set, so no new lift can replace the picture on its
  // way back.
  entry.isFlyingBack = true;
  eng::Ref<TrayEntry> self(&entry);
  CarriedLayer::Fly(image->transform(), entry.transform().position(), kBackSeconds, [self] {
    if (TrayEntry* back = self.get()) {
      back->DestroyCarried();
      back->AddToCount(+1);
      back->isFlyingBack = false;
    }
  });
}

BoardCell* PieceMover::DropTargetUnder(eng::Vec2 pointer) const {
  const BoardFraming* frame = framing.get();
  if (!frame) return nullptr;
  // The pointer is taken to the board, raised by the lift and taken back to the screen, and the
  // object found there is the target. An object without the cell tag gives null, as does an empty
  // spot.
  const eng::Vec3 carriedAt = frame->ScreenToBoard(pointer) + CarriedLayer::LiftOf(carried.get());
  eng::SceneObject* hit = frame->ObjectAt(frame->BoardToScreen(carriedAt));
  if (!hit || !hit->CompareTag(BoardCell::kTag)) return nullptr;
  return hit->GetComponent<BoardCell>();
}

// ---- the buttons ----

void PieceMover::OnRetryPressed() {
  StageSession* stage = session.get();
  BoardView* board = boardView.get();
  if (!stage || !board || !stage->IsInPlay()) return;
  Play(PIPE_BACK);
  // Pieces still flying between cells land first, so their exchange is finished.
  for (auto& ref : board->allCells) {
    PlacedPiece* piece = ref ? ref->Piece() : nullptr;
    if (piece && piece->isFlying) eng::Tweens().KillTweensOf(piece->gameObject(), true);
  }
  // A copy, because after the commit the session's board no longer tells which pieces stood where,
  // what they were placed as and which were fixed.
  const BoardState before = stage->Board();
  const std::optional<BoardState> next = SendAllBack(before);
  if (next) stage->Commit(*next);
  // A retry starts the stage again: nothing before it can be undone.
  stage->History().Clear();
  if (!next) return;
  for (auto& ref : board->allCells) {
    BoardCell* cell = ref.get();
    // Fixed pieces belong to the stage and stay. The others fly home one by one, and each arrival
    // adds its count and runs the check.
    if (!cell || !cell->Piece() || before.At(cell->Pos()).fixed) continue;
    FlyHome(*cell, before.At(cell->Pos()).placedAs);
  }
}

void PieceMover::OnSolveAllPressed() {
  StageSession* stage = session.get();
  if (!stage || !stage->IsInPlay()) return;
  // The developer's shortcut shows the solution at once: no flights, no piece in the air.
  SettleFlights();
  const StageMap& map = eng::GetService<StageLibrary>().CurrentMap();
  const std::optional<BoardState> next = PlaceSolution(stage->Board(), map);
  if (!next) return;
  stage->Commit(*next);
  ShowBoard(*next);
  stage->CheckForWin();
}

void PieceMover::SettleFlights() {
  BoardView* board = boardView.get();
  TrayView* tray = trayView.get();
  CarriedLayer* air = carried.get();
  // An arrival may start another flight (a swapped piece going home): a few rounds end all.
  for (int round = 0; round < 3; ++round) {
    // The flights are gathered first and ended afterwards, since an arrival may destroy pictures
    // or start new ones while the lists are being walked. The references let an object that is
    // already gone be skipped.
    std::vector<eng::Ref<eng::SceneObject>> flying;
    if (air) {
      for (eng::Transform* root : {air->Root(), air->HomingRoot()}) {
        if (!root) continue;
        for (eng::Transform* child : root->children()) {
          if (child->gameObject().GetComponent<CarriedPiece>())
            flying.emplace_back(&child->gameObject());
        }
      }
    }
    if (board) {
      for (auto& ref : board->allCells) {
        PlacedPiece* piece = ref ? ref->Piece() : nullptr;
        if (piece && piece->isFlying) flying.emplace_back(&piece->gameObject());
      }
    }
    int ended = 0;
    for (auto& object : flying) {
      if (object) ended += eng::Tweens().KillTweensOf(*object, true);
    }
    // A picture that is merely held has no tween and adds nothing. For a swap, the first round
    // lands the piece and sends the old one off, and the second ends that flight.
    if (ended == 0) break;
  }
  // Lifts are cancelled after the flights, because an arrival still needs the entry's carried
  // piece to finish its landing.
  if (tray) tray->CancelLifts();
  if (board) board->CancelLifts();
}

void PieceMover::ShowBoard(const BoardState& next) {
  BoardView* board = boardView.get();
  TrayView* tray = trayView.get();
  if (!board || !tray) return;
  for (auto& ref : board->allCells) {
    BoardCell* cell = ref.get();
    if (!cell || cell->cellUse != CellUse::Free) continue;
    const PieceKind shown = next.At(cell->Pos()).piece;
    const PlacedPiece* piece = cell->Piece();
    // A piece already of the right kind is left alone. Others are removed and made anew, and a
    // cell that should be empty just loses its piece.
    if (piece && piece->kind == shown) continue;
    cell->DestroyPiece();
    cell->press.Cancel();
    if (shown != kNoPiece) board->CreatePieceOn(*cell, shown);
  }
  // The counts are set from the board value rather than stepped up or down, so they agree with it
  // whatever was shown before.
  tray->ShowCounts(next);
}
