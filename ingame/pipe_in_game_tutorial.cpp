// The controller's side of the tutorial: each stage start asks the overlay for its step, and
// the tray hides it on a press and moves it on after a turning tap.
#include <string>

#include "ingame/pipe_in_game_manager.h"
#include "ingame/root_tutorial.h"
#include "platform/engine.h"
#include "platform/log.h"

Root_Tutorial* PipeInGameManager::Tutorial() const {
  eng::SceneObject* overlay = Root_Tutorial_.get();
  return overlay ? overlay->GetComponent<Root_Tutorial>() : nullptr;
}

void PipeInGameManager::Make_Tutorial() {
  eng::LogError(":void Make_Tutorial() " +
                std::to_string(eng::GetService<PipeDataManager>().Cur_Stage_));
  Root_Tutorial* tutorial = Tutorial();
  if (!tutorial) return;
  tutorial->Init();
  // A step still shown from the stage before (won without a tray press, by a hint) must not
  // stay over the new board.
  tutorial->Hide();
  tutorial->Check_Tutorial(eng::GetService<PipeDataManager>().Cur_Stage_);
  tutorial->Process();
}

void PipeInGameManager::OffTutorial() {
  if (Root_Tutorial* tutorial = Tutorial()) tutorial->Hide();
}

void PipeInGameManager::Tutorial_Process() {
  if (Root_Tutorial* tutorial = Tutorial()) tutorial->Process();
}
