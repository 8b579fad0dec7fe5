// Sign-in, cloud save and load, and the game-service screens of the settings panel.
#include "lobby/account_buttons.h"

#include <functional>
#include <memory>

#include "data/player_data.h"
#include "data/sounds.h"
#include "lobby/lobby_services.h"
#include "platform/engine.h"
#include "screens/message_popup.h"
#include "screens/scene_names.h"
#include "screens/widgets.h"

namespace {

// Turns presses on the account buttons into calls on the hooks held by LobbyServices, and their
// answers into popups or a lobby reload. The wait box's active state is the one busy flag these
// methods share: a press that finds it up gets no further than the click sound. Sign-in, sign-out,
// save and load raise the box before calling their hook, and the matching answer method lowers it
// before anything else. When one of those hooks is not set, the same answer method is called
// directly, so the box still comes down.
bool SignedIn() {
  auto& isSignedIn = LobbyServices::Get().IsSignedIn;
  return isSignedIn && isSignedIn();
}

// In a scene without a popup, both the text and the action are dropped, so whatever was to follow
// from the popup does not happen.
void ShowPopup(StringId text, std::function<void()> action = nullptr) {
  if (MessagePopup* popup = MessagePopup::OfScene()) {
    popup->ShowMessage(widgets::Localized(text), std::move(action), "", nullptr);
  }
}

void ClickSound() { eng::GetService<Sounds>().PlaySound(SEF_BTN_1, false, false); }

void ReloadLobby() { eng::LoadScene(kLobbyScene); }

}  // namespace

// With "set_Button_Load" and off this gives "96_PipeInGame/set_Button_Load_disable"; on, the name
// ends without the suffix.
std::string SwitchPicturePath(const char* name, bool on) {
  return std::string("96_PipeInGame/") + name + (on ? "" : "_disable");
}

void AccountButtons::Refresh() {
  const bool signedIn = SignedIn();
  if (eng::SceneObject* login = signInButton.get()) {
    login->SetActive(true);
    if (eng::Text* caption = widgets::FirstText(*login)) {
      caption->text = widgets::Localized(signedIn ? SI_009 : SI_008);
    }
  }
  const std::pair<const eng::Ref<eng::Image>*, const char*> pictures[] = {
      {&cloudLoadButton, "set_Button_Load"},
      {&cloudSaveButton, "set_Button_Save"},
      {&leaderboardButton, "set_Button_Leaderboard"},
      {&achievementsButton, "set_Button_Achievement"},
  };
  // Only the picture is dimmed. A dimmed button still takes presses, and ProceedIfSignedIn turns
  // them into a sign-in.
  for (const auto& [button, picture] : pictures) {
    if (eng::Image* image = button->get()) image->sprite = SwitchPicturePath(picture, signedIn);
  }
}

// Without a wait box this is false, so no press is held back.
bool AccountButtons::IsWaiting() const {
  eng::SceneObject* box = waitBox.get();
  return box != nullptr && box->activeSelf();
}

void AccountButtons::ShowWaitBox(bool shown) {
  if (eng::SceneObject* box = waitBox.get()) box->SetActive(shown);
}

void AccountButtons::StartSignIn() {
  // The box goes up before the sign-in starts, so an answer that comes at once still
  // takes it down; a service that finds the player already signed in answers nothing,
  // which counts as a sign-in that succeeded.
  ShowWaitBox(true);
  // Shared between this call and the callback, which may run after this function has returned.
  // Whichever side sets it first handles the outcome, and the other then does nothing.
  auto answered = std::make_shared<bool>(false);
  eng::Ref<AccountButtons> self = *this;
  auto& signIn = LobbyServices::Get().RequestSignIn;
  if (!signIn) {
    OnSignInAnswered(false);
    return;
  }
  signIn([self, answered](bool result) {
    if (*answered) return;
    *answered = true;
    if (AccountButtons* p = self.get()) p->OnSignInAnswered(result);
  });
  // If the callback has already run, the flag is set and this is skipped. Otherwise the flag is
  // set here, so a late answer cannot reload the lobby a second time.
  if (!*answered && SignedIn()) {
    *answered = true;
    OnSignInAnswered(true);
  }
}

void AccountButtons::OnSignInOutPressed() {
  ClickSound();
  if (IsWaiting()) return;
  if (SignedIn()) {
    ShowWaitBox(true);
    auto& signOut = LobbyServices::Get().RequestSignOut;
    if (!signOut) {
      OnSignOutAnswered(true);
      return;
    }
    signOut(eng::Bind(this, &AccountButtons::OnSignOutAnswered));
  } else {
    StartSignIn();
  }
}

void AccountButtons::OnSignInAnswered(bool result) {
  ShowWaitBox(false);
  if (result) {
    ReloadLobby();
  } else {
    ShowPopup(SI_053);
  }
}

void AccountButtons::OnSignOutAnswered(bool result) {
  ShowWaitBox(false);
  if (result) return;
  Refresh();
  ShowPopup(SI_052, eng::Bind(this, &AccountButtons::Refresh));
}

// A false result means either that an operation is running or that a sign-in has just begun. The
// pressed button's own action is not remembered: a successful sign-in reloads the lobby, and the
// player has to press again.
bool AccountButtons::ProceedIfSignedIn() {
  ClickSound();
  if (IsWaiting()) return false;
  if (SignedIn()) return true;
  StartSignIn();
  return false;
}

void AccountButtons::OnLeaderboardPressed() {
  if (!ProceedIfSignedIn()) return;
  if (auto& show = LobbyServices::Get().ShowLeaderboard) show();
}

void AccountButtons::OnAchievementsPressed() {
  if (!ProceedIfSignedIn()) return;
  if (auto& show = LobbyServices::Get().ShowAchievements) show();
}

void AccountButtons::OnCloudSavePressed() {
  // Nothing is sent yet: StartCloudSave is only handed to the popup as its action.
  if (ProceedIfSignedIn()) ShowPopup(SI_058, eng::Bind(this, &AccountButtons::StartCloudSave));
}

void AccountButtons::StartCloudSave() {
  ShowWaitBox(true);
  auto& save = LobbyServices::Get().SaveToCloud;
  if (!save) {
    OnCloudSaveAnswered(false);
    return;
  }
  // The save text is taken now, not at the button press, so it includes changes made while the
  // popup was open.
  save(eng::GetService<PlayerData>().CurrentSaveText(),
       eng::Bind(this, &AccountButtons::OnCloudSaveAnswered));
}

void AccountButtons::OnCloudSaveAnswered(bool result) {
  ShowWaitBox(false);
  // A failed save says so too, so the player never believes the progress is safe.
  ShowPopup(result ? SI_054 : SI_059);
}

void AccountButtons::OnCloudLoadPressed() {
  if (ProceedIfSignedIn()) ShowPopup(SI_057, eng::Bind(this, &AccountButtons::StartCloudLoad));
}

void AccountButtons::StartCloudLoad() {
  ShowWaitBox(true);
  auto& load = LobbyServices::Get().LoadFromCloud;
  if (!load) {
    OnCloudLoadAnswered(false);
    return;
  }
  load(eng::Bind(this, &AccountButtons::OnCloudLoadAnswered));
}

void AccountButtons::OnCloudLoadAnswered(bool result) {
  ShowWaitBox(false);
  if (result) {
    // The reload goes to the popup as its action instead of running here, so the message comes
    // before the scene change. A failed load passes no action and stays in the present lobby.
    ShowPopup(SI_055, ReloadLobby);
  } else {
    ShowPopup(SI_056);
  }
}
