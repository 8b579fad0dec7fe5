// The timing of a press, a hold, a drag and a tap.
#include "ingame/press_hold_drag.h"

void PressHoldDrag::Press(float now) {
  pressPending_ = true;
  pressStartedAt_ = now;
}

bool PressHoldDrag::HeldLongEnough(float now) {
  if (!pressPending_) return false;
  // The limit itself still waits: with 0.3, the press lifts only once more than 0.3 seconds have
  // passed.
  if (holdSeconds > 0 && now - pressStartedAt_ <= holdSeconds) return false;
  pressPending_ = false;
  return true;
}

bool PressHoldDrag::DragStarted() {
  if (!pressPending_) return false;
  pressPending_ = false;
  return true;
}

PressHoldDrag::Release PressHoldDrag::LetGo() {
  // Carrying outranks a waiting press. The result is read before Cancel clears both flags;
  // afterwards it would be None.
  const Release release =
      carrying_ ? Release::Drop : (pressPending_ ? Release::Tap : Release::None);
  Cancel();
  return release;
}

void PressHoldDrag::Cancel() {
  pressPending_ = false;
  carrying_ = false;
}
