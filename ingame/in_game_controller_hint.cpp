// The controller's two hint buttons: a hint paid with a hint item (saved at once), or the
// choice panel with its rewarded video when none are left.
#include "data/player_data.h"
#include "data/sounds.h"
#include "ingame/hint_panel.h"
#include "ingame/in_game_controller.h"
#include "platform/engine.h"
#include "platform/log.h"

bool InGameController::CanAskForHint() const {
  const HintPanel* hint = Root_Hint_.get();
  // An open panel or overlay must close first, so one press never pays twice.
  return IsInPlay() && hint != nullptr && !hint->IsOpen();
}

void InGameController::OnHintPressed() {
  if (!CanAskForHint()) return;
  PlaySoundEffect(SEF_BTN_1);
  PlayerData& user = eng::GetService<PlayerData>();
  PlayerRecord& info = user.record();
  if (info.hints <= 0) {
    Root_Hint_->ShowChoices();
    return;
  }
  info.hints -= 1;
  eng::GetService<StageLibrary>().hintCount -= 1;
  if (!user.SaveRecord()) eng::LogError("OnBTN_Hint: the spent hint item could not be saved");
  RefreshLabels();
  Root_Hint_->ShowHint(true);
}

void InGameController::OnHintOptionsPressed() {
  if (!CanAskForHint()) return;
  PlaySoundEffect(SEF_BTN_1);
  Root_Hint_->ShowChoices();
}
