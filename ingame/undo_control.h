// UndoControl: undo and redo in a stage. The status bar's undo button and Ctrl+Z take the
// last move back, Ctrl+Y or Ctrl+Shift+Z make it again, and R restarts (the retry button:
// every piece home, the history emptied). The session's history gives the board; the cells,
// the tray and the water are made to show it. Keys act only where a finger could press the
// button: never behind a panel, and never once the stage is won.
#pragma once

#include "ingame/piece_mover.h"
#include "ingame/stage_session.h"
#include "ingame/tutorial_overlay.h"
#include "platform/scene.h"
#include "platform/ui.h"

class UndoControl : public eng::Component {
 public:
  eng::Ref<StageSession> session;
  eng::Ref<PieceMover> mover;
  eng::Ref<TutorialOverlay> tutorial;
  eng::Ref<eng::Button> undoButton;
  eng::Ref<eng::Button> retryButton;

  // Both false when there is nothing to take back or make again.
  bool Undo();
  bool Redo();

  void Update() override;

 private:
  // An undo or a redo of the session, with the flights settled before and the board shown.
  bool Travel(bool (StageSession::*step)());
  // After an undo or a redo: the views show the session's board and the water is checked.
  void ShowRestoredBoard();
  // The button is shown and nothing covers its middle.
  static bool Reachable(const eng::Button* button);
};
