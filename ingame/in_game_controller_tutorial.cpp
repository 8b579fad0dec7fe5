// The controller's side of the tutorial: each stage start asks the overlay for its step, and
// the tray hides it on a press and moves it on after a turning tap.
#include <string>

#include "ingame/in_game_controller.h"
#include "ingame/tutorial_overlay.h"
#include "platform/engine.h"
#include "platform/log.h"

TutorialOverlay* InGameController::Tutorial() const {
  eng::SceneObject* overlay = tutorialRoot.get();
  return overlay ? overlay->GetComponent<TutorialOverlay>() : nullptr;
}

void InGameController::StartTutorial() {
  eng::LogError(":void Make_Tutorial() " +
                std::to_string(eng::GetService<StageLibrary>().currentStage));
  TutorialOverlay* tutorial = Tutorial();
  if (!tutorial) return;
  tutorial->Init();
  // A step still shown from the stage before (won without a tray press, by a hint) must not
  // stay over the new board.
  tutorial->Hide();
  tutorial->PrepareForStage(eng::GetService<StageLibrary>().currentStage);
  tutorial->Process();
}

void InGameController::HideTutorial() {
  if (TutorialOverlay* tutorial = Tutorial()) tutorial->Hide();
}

void InGameController::AdvanceTutorial() {
  if (TutorialOverlay* tutorial = Tutorial()) tutorial->Process();
}
