// Undo, redo and restart by button and keys.
#include "ingame/undo_control.h"

#include "platform/engine.h"
#include "platform/input.h"

bool UndoControl::Undo() { return Travel(&StageSession::Undo); }
bool UndoControl::Redo() { return Travel(&StageSession::Redo); }

bool UndoControl::Travel(bool (StageSession::*step)()) {
  StageSession* stage = session.get();
  PieceMover* pieces = mover.get();
  if (!stage || !pieces || !stage->IsInPlay()) return false;
  // A flight still under way is a move finishing: it lands first, so it is the one undone.
  pieces->SettleFlights();
  if (!(stage->*step)()) return false;
  ShowRestoredBoard();
  return true;
}

void UndoControl::ShowRestoredBoard() {
  StageSession* stage = session.get();
  if (PieceMover* pieces = mover.get()) pieces->ShowBoard(stage->Board());
  stage->CheckForWin();
  // The tutorial follows: back at the stage's first board it shows its steps again.
  if (TutorialOverlay* lesson = tutorial.get()) {
    if (stage->History().CanUndo()) {
      lesson->ShowDueStep();
    } else {
      lesson->StartAgain();
    }
  }
}

bool UndoControl::Reachable(const eng::Button* button) {
  eng::Input* input = eng::GetEngine().input();
  if (!button || !input || !button->gameObject().activeInHierarchy()) return false;
  eng::Affine2D toScreen;
  if (!eng::LocalToScreenMatrix(button->gameObject(), toScreen)) return false;
  const eng::Ref<eng::SceneObject> hit = input->RaycastUI(toScreen.TransformPoint({0, 0}));
  return hit && hit->transform().IsChildOf(button->transform());
}

void UndoControl::Update() {
  const StageSession* stage = session.get();
  eng::Button* undo = undoButton.get();
  if (!stage) return;
  // The button is lit only while there is a move to take back.
  const bool canUndo = stage->IsInPlay() && session->History().CanUndo();
  if (undo && undo->interactable != canUndo) undo->interactable = canUndo;

  eng::Input* input = eng::GetEngine().input();
  if (!input || !stage->IsInPlay()) return;
  const bool undoKey = input->GetChordDown("Ctrl+Z");
  const bool redoKey = input->GetChordDown("Ctrl+Y") || input->GetChordDown("Ctrl+Shift+Z");
  const bool restartKey = input->GetChordDown("R");
  if (!undoKey && !redoKey && !restartKey) return;
  // The keys press what a finger could: nothing behind a panel (the undo button stands for
  // redo too, which has none of its own).
  if (restartKey && Reachable(retryButton.get())) {
    if (PieceMover* pieces = mover.get()) pieces->OnRetryPressed();
  }
  if (!Reachable(undo)) return;
  if (undoKey) Undo();
  if (redoKey) Redo();
}
