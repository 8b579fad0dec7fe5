// Shows the record's notices in the scene's popup, in the player's language.
#include "screens/save_failure_notice.h"

#include "data/player_data.h"
#include "data/strings.h"
#include "platform/engine.h"
#include "screens/message_popup.h"

namespace {

// What the player reads for each notice: no file names, only what it means for the game.
StringId NoticeText(PlayerData::Notice notice) {
  switch (notice) {
    case PlayerData::Notice::KeptAside:
      return SI_068;
    case PlayerData::Notice::ThisRunOnly:
      return SI_069;
    case PlayerData::Notice::SaveFailed:
      return SI_047;
    case PlayerData::Notice::None:
      break;
  }
  return SI_NONE;
}

}  // namespace

void SaveFailureNotice::LateUpdate() {
  MessagePopup* popup = gameObject().GetComponent<MessagePopup>();
  // The record's service as it is: a run without one has saved nothing, so none is made.
  PlayerData* user = eng::FindService<PlayerData>();
  if (!popup || popup->IsShown() || !user) return;
  const StringId text = NoticeText(user->TakeNotice());
  if (text == SI_NONE) return;
  Strings& strings = eng::GetService<Strings>();
  strings.LoadStringTable();
  popup->ShowMessage(strings.Text(text), nullptr, "", nullptr);
}
