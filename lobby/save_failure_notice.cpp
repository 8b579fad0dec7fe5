// Shows the failed-save message in the scene's popup, in the player's language.
#include "lobby/save_failure_notice.h"

#include "data/string_manager.h"
#include "data/user_data_manager.h"
#include "lobby/panel_message.h"

void SaveFailureNotice::LateUpdate() {
  Panel_Message* popup = gameObject().GetComponent<Panel_Message>();
  // The record's manager as it is: a scene without one has saved nothing, so none is made.
  auto* user = static_cast<UserData_Manager*>(UserData_Manager::_instance.get());
  if (!popup || popup->IsShown() || !user || !user->Take_SaveFailureNotice()) return;
  String_Manager& strings = String_Manager::Instance();
  strings.LoadString();
  popup->Show_Message(strings.GetLangString(SI_047, COUNT), nullptr, "", nullptr);
}
