// A tray entry: its kind, count and picture, and the gesture on it.
#include "ingame/tray_entry.h"

#include <string>

#include "ingame/board_cell.h"
#include "ingame/piece_picture.h"
#include "ingame/placed_piece.h"
#include "platform/engine.h"

// Shows an entry's picture, count badge and tint, and turns the finger's press, hold and drag into
// requests to PieceGestures. Changes of the count go through AddToCount, which redraws the number
// and badge. A press starts the timer; the lift is asked for by Update once the hold has lasted,
// or by the start of a drag. After that OnDrag carries the piece and OnPointerUp hands over how
// the press ended.
void TrayEntry::Fill(int traySlot, PieceKind face, int32_t count) {
  slot = traySlot;
  ShowKind(face, 0);
  // Added to the count already held, so the total is right only on an entry still at 0.
  AddToCount(count);
}

void TrayEntry::ShowKind(PieceKind face, float turnSeconds) {
  kind = face;
  if (eng::SpriteRenderer* sprite = piecePicture.get()) {
    DrawPiecePicture(kind, *sprite, turnSeconds);
  }
}

void TrayEntry::AddToCount(int32_t change) {
  itemCount += change;
  ShowCount();
}

namespace {
// The badge grows a little for two digits, whose text is set smaller, so "10" has room.
constexpr float kBadge = 54, kWideBadge = 64;
constexpr float kDigitSize = 30, kTwoDigitSize = 25;
}  // namespace

// A count of 9 gets the 54 badge with size 30 text, 10 the 64 badge with size 25. At 0 or below
// the badge hides and both pictures take the grey tint.
void TrayEntry::ShowCount() {
  const bool left = !LooksUsedUp();
  const bool twoDigits = itemCount >= 10;
  if (eng::TextMesh* text = countLabel.get()) {
    text->text = std::to_string(itemCount);
    text->fontSize = twoDigits ? kTwoDigitSize : kDigitSize;
  }
  if (eng::SpriteRenderer* badge = countBadge.get()) {
    if (badge->gameObject().activeSelf() != left) badge->gameObject().SetActive(left);
    const float size = twoDigits ? kWideBadge : kBadge;
    if (badge->size().x != size) badge->SetSize({size, size});
  }
  const eng::Color tint = left ? eng::Color::White() : kUsedUpTint;
  for (const eng::Ref<eng::SpriteRenderer>& picture : {piecePicture, turnMarker}) {
    if (eng::SpriteRenderer* sprite = picture.get()) sprite->color = tint;
  }
}

void TrayEntry::SetSelected(bool selected) { SetShown(selectionRing, selected); }

void TrayEntry::DestroyCarried() {
  if (CarriedPiece* image = carriedPiece.get()) eng::Destroy(&image->gameObject());
  carriedPiece = nullptr;
}

void TrayEntry::OnPointerDown(const eng::PointerEvent&) {
  PieceGestures* gestures = mover.get();
  // PressEntry is asked before the pending and carried checks, so it hears of presses that start
  // nothing here.
  if (!gestures || !gestures->PressEntry(*this) || press.IsPressPending() || carriedPiece) return;
  press.Press(GestureClock());
}

void TrayEntry::Update() {
  if (!press.HeldLongEnough(GestureClock())) return;
  if (PieceGestures* gestures = mover.get()) gestures->LiftFromEntry(*this);
}

void TrayEntry::OnBeginDrag(const eng::PointerEvent&) {
  if (carriedPiece || !press.DragStarted()) return;
  if (PieceGestures* gestures = mover.get()) gestures->LiftFromEntry(*this);
}

void TrayEntry::OnDrag(const eng::PointerEvent& e) {
  if (!carriedPiece) return;
  if (PieceGestures* gestures = mover.get()) gestures->CarryFromEntry(*this, e.position);
}

void TrayEntry::OnPointerUp(const eng::PointerEvent& e) {
  // The press ends even without a mover, so none is left pending.
  const PressHoldDrag::Release release = press.LetGo();
  if (PieceGestures* gestures = mover.get()) gestures->LetGoOfEntry(*this, release, e.position);
}
