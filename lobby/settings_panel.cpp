// The settings panel: switches, sign-in, cloud save and load, service screens and mail.
#include "lobby/settings_panel.h"

#include <memory>
#include <string>

#include "data/build_settings.h"
#include "data/player_data.h"
#include "data/sounds.h"
#include "lobby/language_panel.h"
#include "lobby/loading_spinner.h"
#include "lobby/lobby_addresses.h"
#include "lobby/lobby_services.h"
#include "lobby/mail_address.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/system.h"
#include "screens/message_popup.h"
#include "screens/scene_names.h"
#include "screens/widgets.h"

namespace {

constexpr const char* kSettingsPictureFolder = "96_PipeInGame/";

std::string Picture(const char* name, bool on) {
  return std::string(kSettingsPictureFolder) + name + (on ? "" : "_disable");
}

bool SignedIn() {
  auto& isSignedIn = LobbyServices::Get().IsSignedIn;
  return isSignedIn && isSignedIn();
}

void Popup(StringId text, std::function<void()> action = nullptr) {
  if (MessagePopup* popup = MessagePopup::OfScene()) {
    popup->ShowMessage(widgets::Localized(text), std::move(action), "", nullptr);
  }
}

void ClickSound() { eng::GetService<Sounds>().PlaySound(SEF_BTN_1, false, false); }

PlayerSettings* Config() {
  PlayerData& user = eng::GetService<PlayerData>();
  return &user.record().settings;
}

}  // namespace

void SettingsPanel::Show() {
  gameObject().SetActive(true);
  RefreshControls();
  if (eng::SceneObject* body = slidingBody.get()) SlideIn(*body);
}

bool SettingsPanel::IsWaiting() const {
  eng::SceneObject* box = waitBox.get();
  return box != nullptr && box->activeSelf();
}

void SettingsPanel::ShowWaitBox(bool shown) {
  if (eng::SceneObject* box = waitBox.get()) box->SetActive(shown);
}

void SettingsPanel::RefreshControls() {
  const PlayerSettings* config = Config();
  const bool music = config && config->musicOn;
  const bool sound = config && config->soundOn;
  if (eng::Image* i = musicSwitch.get()) i->sprite = Picture("set_Button_Togle_Bgm", music);
  if (eng::Image* i = soundSwitch.get()) i->sprite = Picture("set_Button_Togle_Sound", sound);
  if (eng::Text* t = titleLabel.get()) t->text = widgets::Localized(SI_017);
  if (eng::Text* t = buildNumberLabel.get())
    t->text = "g " + std::to_string(BuildSettings::kBuildNumber);
  const std::pair<eng::Ref<eng::Text>*, StringId> captions[] = {
      {&musicLabel, SI_013},      {&soundLabel, SI_014},       {&cloudSaveLabel, SI_019},
      {&cloudLoadLabel, SI_020},  {&leaderboardLabel, SI_021}, {&achievementsLabel, SI_022},
      {&languageCaption, SI_018}, {&mailCaption, SI_049},      {&waitLabel, SI_061},
  };
  for (const auto& [text, id] : captions) {
    if (eng::Text* t = text->get()) {
      t->text = widgets::Localized(id);
      // Captions wrap only between words: a single long word shrinks instead of breaking.
      t->wrap = t->text.find(' ') != std::string::npos;
    }
  }
  RefreshSignInButtons();
}

void SettingsPanel::RefreshSignInButtons() {
  const bool signedIn = SignedIn();
  if (eng::SceneObject* login = signInButton.get()) {
    login->SetActive(true);
    if (eng::Text* caption = widgets::FirstText(*login)) {
      caption->text = widgets::Localized(signedIn ? SI_009 : SI_008);
    }
  }
  if (eng::Image* i = cloudLoadButton.get()) i->sprite = Picture("set_Button_Load", signedIn);
  if (eng::Image* i = cloudSaveButton.get()) i->sprite = Picture("set_Button_Save", signedIn);
  if (eng::Image* i = leaderboardButton.get()) {
    i->sprite = Picture("set_Button_Leaderboard", signedIn);
  }
  if (eng::Image* i = achievementsButton.get()) {
    i->sprite = Picture("set_Button_Achievement", signedIn);
  }
}

void SettingsPanel::OnMusicSwitchPressed() {
  PlayerSettings* config = Config();
  if (IsWaiting() || config == nullptr) return;
  config->musicOn = !config->musicOn;
  RefreshControls();
  eng::GetService<PlayerData>().SaveRecord();
  if (config->musicOn) {
    eng::GetService<Sounds>().PlaySound(BGM_1, true, true);
  } else {
    eng::GetService<Sounds>().StopBackgroundMusic();
  }
}

void SettingsPanel::OnSoundSwitchPressed() {
  PlayerSettings* config = Config();
  if (IsWaiting() || config == nullptr) return;
  config->soundOn = !config->soundOn;
  RefreshControls();
  eng::GetService<PlayerData>().SaveRecord();
}

void SettingsPanel::OnLanguagePressed() {
  if (IsWaiting()) return;
  if (eng::SceneObject* list = languagePanel.get()) list->SetActive(true);
}

void SettingsPanel::StartSignIn() {
  // The box goes up before the sign-in starts, so an answer that comes at once still
  // takes it down; a service that finds the player already signed in answers nothing,
  // which counts as a sign-in that succeeded.
  ShowWaitBox(true);
  auto answered = std::make_shared<bool>(false);
  eng::Ref<SettingsPanel> self = *this;
  auto& signIn = LobbyServices::Get().RequestSignIn;
  if (!signIn) {
    OnSignInAnswered(false);
    return;
  }
  signIn([self, answered](bool result) {
    if (*answered) return;
    *answered = true;
    if (SettingsPanel* p = self.get()) p->OnSignInAnswered(result);
  });
  if (!*answered && SignedIn()) {
    *answered = true;
    OnSignInAnswered(true);
  }
}

void SettingsPanel::OnSignInOutPressed() {
  ClickSound();
  if (IsWaiting()) return;
  if (SignedIn()) {
    ShowWaitBox(true);
    auto& signOut = LobbyServices::Get().RequestSignOut;
    if (!signOut) {
      OnSignOutAnswered(true);
      return;
    }
    signOut(eng::Bind(this, &SettingsPanel::OnSignOutAnswered));
  } else {
    StartSignIn();
  }
}

void SettingsPanel::OnSignInAnswered(bool result) {
  ShowWaitBox(false);
  if (result) {
    eng::LoadScene(kLobbyScene);
  } else {
    Popup(SI_053);
  }
}

void SettingsPanel::OnSignOutAnswered(bool result) {
  ShowWaitBox(false);
  if (result) return;
  RefreshControls();
  Popup(SI_052, eng::Bind(this, &SettingsPanel::RefreshControls));
}

bool SettingsPanel::ProceedIfSignedIn() {
  ClickSound();
  if (IsWaiting()) return false;
  if (SignedIn()) return true;
  StartSignIn();
  return false;
}

void SettingsPanel::OnLeaderboardPressed() {
  if (!ProceedIfSignedIn()) return;
  if (auto& show = LobbyServices::Get().ShowLeaderboard) show();
}

void SettingsPanel::OnAchievementsPressed() {
  if (!ProceedIfSignedIn()) return;
  if (auto& show = LobbyServices::Get().ShowAchievements) show();
}

void SettingsPanel::OnCloudSavePressed() {
  if (ProceedIfSignedIn()) Popup(SI_058, eng::Bind(this, &SettingsPanel::StartCloudSave));
}

void SettingsPanel::StartCloudSave() {
  ShowWaitBox(true);
  auto& save = LobbyServices::Get().SaveToCloud;
  PlayerData& user = eng::GetService<PlayerData>();
  if (!save) {
    OnCloudSaveAnswered(false);
    return;
  }
  save(user.CurrentSaveText(), eng::Bind(this, &SettingsPanel::OnCloudSaveAnswered));
}

void SettingsPanel::OnCloudSaveAnswered(bool result) {
  ShowWaitBox(false);
  // A failed save says so too, so the player never believes the progress is safe.
  Popup(result ? SI_054 : SI_059);
}

void SettingsPanel::OnCloudLoadPressed() {
  if (ProceedIfSignedIn()) Popup(SI_057, eng::Bind(this, &SettingsPanel::StartCloudLoad));
}

void SettingsPanel::StartCloudLoad() {
  ShowWaitBox(true);
  auto& load = LobbyServices::Get().LoadFromCloud;
  if (!load) {
    OnCloudLoadAnswered(false);
    return;
  }
  load(eng::Bind(this, &SettingsPanel::OnCloudLoadAnswered));
}

void SettingsPanel::OnCloudLoadAnswered(bool result) {
  ShowWaitBox(false);
  if (result) {
    Popup(SI_055, eng::Bind(this, &SettingsPanel::ReloadLobby));
  } else {
    Popup(SI_056);
  }
}

void SettingsPanel::ReloadLobby() { eng::LoadScene(kLobbyScene); }

void SettingsPanel::OnMailPressed() {
  const std::string address = MailToAddress(
      BuildSettings::kSupportEmail, LobbyAddresses::kMailSubject, LobbyAddresses::kMailBody);
  eng::System* system = eng::GetEngine().system();
  if (system == nullptr || !system->OpenURL(address)) {
    eng::LogWarning("the mail program could not be opened for " + address);
  }
}

void SettingsPanel::OnExitPressed() {
  ClickSound();
  if (IsWaiting()) return;
  gameObject().SetActive(false);
}

void SettingsPanel::OnClosePressed() { gameObject().SetActive(false); }

SettingsPanel& SettingsPanel::Create(eng::SceneObject& canvasRoot, LanguagePanel& language) {
  widgets::PanelParts parts =
      widgets::PanelBody(canvasRoot, "Panel_Setting", {0, -20}, {640, 900}, true);
  auto& panel = parts.root->AddComponent<SettingsPanel>();
  parts.close->onClick.AddListener(eng::Bind(&panel, &SettingsPanel::OnExitPressed));
  // A press on the dim screen around the panel closes it at once.
  if (eng::Transform* dim = parts.root->transform().Find("Dim")) {
    dim->gameObject().AddComponent<eng::Button>().onClick.AddListener(
        eng::Bind(&panel, &SettingsPanel::OnClosePressed));
  }
  panel.slidingBody = *parts.background;
  panel.titleLabel = *parts.title;
  panel.languagePanel = language.gameObject();
  eng::SceneObject& body = *parts.background;

  struct Round {
    const char* name;
    const char* picture;
    eng::Vec2 at;
    float size;
    void (SettingsPanel::*handler)();
    eng::Ref<eng::Image> SettingsPanel::*image;
    eng::Ref<eng::Text> SettingsPanel::*caption;
  };
  const Round rounds[] = {
      {"BTN_BGM",
       "set_Button_Togle_Bgm",
       {-120, 290},
       128,
       &SettingsPanel::OnMusicSwitchPressed,
       &SettingsPanel::musicSwitch,
       &SettingsPanel::musicLabel},
      {"BTN_Sound",
       "set_Button_Togle_Sound",
       {120, 290},
       128,
       &SettingsPanel::OnSoundSwitchPressed,
       &SettingsPanel::soundSwitch,
       &SettingsPanel::soundLabel},
      {"BTN_Save",
       "set_Button_Save",
       {-222, 80},
       118,
       &SettingsPanel::OnCloudSavePressed,
       &SettingsPanel::cloudSaveButton,
       &SettingsPanel::cloudSaveLabel},
      {"BTN_Load",
       "set_Button_Load",
       {-74, 80},
       118,
       &SettingsPanel::OnCloudLoadPressed,
       &SettingsPanel::cloudLoadButton,
       &SettingsPanel::cloudLoadLabel},
      {"BTN_LeaderBoard",
       "set_Button_Leaderboard",
       {74, 80},
       118,
       &SettingsPanel::OnLeaderboardPressed,
       &SettingsPanel::leaderboardButton,
       &SettingsPanel::leaderboardLabel},
      {"BTN_Achivements",
       "set_Button_Achievement",
       {222, 80},
       118,
       &SettingsPanel::OnAchievementsPressed,
       &SettingsPanel::achievementsButton,
       &SettingsPanel::achievementsLabel},
  };
  for (const Round& r : rounds) {
    eng::Button& button =
        widgets::PictureButton(body, r.name, std::string(kSettingsPictureFolder) + r.picture, r.at,
                               {r.size, r.size}, eng::Bind(&panel, r.handler));
    panel.*r.image = *button.GetComponent<eng::Image>();
    // Narrower than their spacing, so neighbouring captions never touch; long ones wrap.
    const float width = r.size > 120 ? 220.0f : 138.0f;
    panel.*r.caption =
        widgets::Label(body, std::string("Text_") + r.name, {r.at.x, r.at.y - r.size / 2 - 34},
                       {width, 60}, type_scale::kNote);
  }
  panel.languageCaption =
      widgets::CaptionButton(body, "BTN_Language", "ui/btn_wide_blue", {-145, -130},
                             eng::Bind(&panel, &SettingsPanel::OnLanguagePressed));
  eng::Text& login = widgets::CaptionButton(body, "BTN_Login", "ui/btn_wide_green", {145, -130},
                                            eng::Bind(&panel, &SettingsPanel::OnSignInOutPressed));
  panel.signInButton = login.transform().parent()->gameObject();
  panel.mailCaption = widgets::CaptionButton(body, "BTN_Mail", "ui/btn_wide_orange", {0, -260},
                                             eng::Bind(&panel, &SettingsPanel::OnMailPressed));
  panel.buildNumberLabel =
      widgets::Label(body, "Text_BuildNumber", {0, -380}, {300, 40}, type_scale::kNote);
  panel.buildNumberLabel->language = eng::TextLanguage::Latin;

  // The wait box lets presses through: the buttons themselves ignore them while it is up,
  // except the mail button and the dim screen's close.
  eng::SceneObject& wait = widgets::Element(*parts.root, "WaitBox", {0, -20}, {340, 220});
  widgets::SlicedPicture(wait, "Box", "ui/panel", {0, 0}, {340, 220}, 64).raycastTarget = false;
  eng::Image& spinner = widgets::Picture(wait, "Spinner", "ui/spinner", {0, 30}, {96, 96});
  spinner.raycastTarget = false;
  auto& loading = wait.AddComponent<LoadingSpinner>();
  loading.image = spinner.gameObject();
  panel.waitLabel = widgets::Label(wait, "Text_Wait", {0, -60}, {300, 50}, type_scale::kLabel);
  wait.SetActive(false);
  panel.waitBox = wait;
  return panel;
}
