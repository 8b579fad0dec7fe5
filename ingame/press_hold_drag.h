// PressHoldDrag: the one gesture of the board's cells and the tray's entries. A press waits;
// held long enough, or dragged, it lifts what was pressed; let go while still waiting it is a
// tap. With no hold time (classic mode, where nothing turns) the first look after the press
// lifts at once. The owner decides what a press may start and what a lift, drag, drop or
// tap does; this only keeps the timing.
#pragma once

class PressHoldDrag {
 public:
  // What letting go ended.
  enum class Release {
    None,  // no press was waiting and nothing was carried
    Tap,   // the press was still waiting
    Drop,  // something was carried
  };

  // Seconds a press must be held to lift; 0 or less lifts at the first look.
  float holdSeconds = 0.3f;

  // A press starts at `now` (seconds); the caller has checked that it may.
  void Press(float now);
  // True, once, when the waiting press has been held long enough by `now`: lift now.
  bool HeldLongEnough(float now);
  // True, once, when the waiting press starts to drag: lift now.
  bool DragStarted();
  // What was pressed is carried from now on, until LetGo, StopCarrying or Cancel.
  void StartCarrying() { carrying_ = true; }
  // What was carried is gone (sent home); a press still waiting goes on waiting.
  void StopCarrying() { carrying_ = false; }
  // Ends the gesture and says what letting go means.
  Release LetGo();
  // Forgets the gesture without a drop or a tap.
  void Cancel();

  bool IsPressPending() const { return pressPending_; }
  bool IsCarrying() const { return carrying_; }

 private:
  bool pressPending_ = false;
  float pressStartedAt_ = 0;
  bool carrying_ = false;
};
