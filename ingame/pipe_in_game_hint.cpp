// The controller's two hint buttons: a hint paid with a hint item (saved at once), or the
// choice panel with its rewarded video when none are left.
#include "data/sound_manager.h"
#include "data/user_data_manager.h"
#include "ingame/pipe_in_game_manager.h"
#include "ingame/root_hint.h"
#include "platform/engine.h"
#include "platform/log.h"

bool PipeInGameManager::Can_Ask_Hint() const {
  const Root_Hint* hint = Root_Hint_.get();
  // An open panel or overlay must close first, so one press never pays twice.
  return Is_Playing() && hint != nullptr && !hint->IsOpen();
}

void PipeInGameManager::OnBTN_Hint() {
  if (!Can_Ask_Hint()) return;
  Play_Sound(SEF_BTN_1);
  UserData_Manager& user = eng::GetService<UserData_Manager>();
  ZT_sUserInfo& info = *user.ZT_sUserInfo_;
  if (info.HintItem_ <= 0) {
    Root_Hint_->Show_Select();
    return;
  }
  info.HintItem_ -= 1;
  eng::GetService<PipeDataManager>().Hint_Count_ -= 1;
  if (!user.SaveFile()) eng::LogError("OnBTN_Hint: the spent hint item could not be saved");
  Set_UI_Labels();
  Root_Hint_->Show_Hint(true);
}

void PipeInGameManager::OnBTN_Hint_All() {
  if (!Can_Ask_Hint()) return;
  Play_Sound(SEF_BTN_1);
  Root_Hint_->Show_Select();
}
