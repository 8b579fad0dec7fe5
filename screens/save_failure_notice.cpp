// Shows the failed-save message in the scene's popup, in the player's language.
#include "screens/save_failure_notice.h"

#include "data/player_data.h"
#include "data/strings.h"
#include "platform/engine.h"
#include "screens/message_popup.h"

void SaveFailureNotice::LateUpdate() {
  MessagePopup* popup = gameObject().GetComponent<MessagePopup>();
  // The record's service as it is: a run without one has saved nothing, so none is made.
  PlayerData* user = eng::FindService<PlayerData>();
  if (!popup || popup->IsShown() || !user || !user->TakeSaveFailureNotice()) return;
  Strings& strings = eng::GetService<Strings>();
  strings.LoadStringTable();
  popup->ShowMessage(strings.Text(SI_047), nullptr, "", nullptr);
}
