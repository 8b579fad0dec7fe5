// Shows the failed-save message in the scene's popup, in the player's language.
#include "lobby/save_failure_notice.h"

#include "data/string_manager.h"
#include "data/user_data_manager.h"
#include "lobby/panel_message.h"
#include "platform/engine.h"

void SaveFailureNotice::LateUpdate() {
  Panel_Message* popup = gameObject().GetComponent<Panel_Message>();
  // The record's service as it is: a run without one has saved nothing, so none is made.
  UserData_Manager* user = eng::FindService<UserData_Manager>();
  if (!popup || popup->IsShown() || !user || !user->Take_SaveFailureNotice()) return;
  String_Manager& strings = eng::GetService<String_Manager>();
  strings.LoadString();
  popup->Show_Message(strings.GetLangString(SI_047, COUNT), nullptr, "", nullptr);
}
