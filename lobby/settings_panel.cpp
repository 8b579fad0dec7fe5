// The settings panel: switches, the language list, the mail and the panel's layout.
#include "lobby/settings_panel.h"

#include <functional>
#include <string>

#include "data/build_settings.h"
#include "data/player_data.h"
#include "data/sounds.h"
#include "lobby/language_panel.h"
#include "lobby/loading_spinner.h"
#include "lobby/lobby_addresses.h"
#include "lobby/mail_address.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/system.h"
#include "screens/text_size_group.h"
#include "screens/widgets.h"

namespace {

// Points into the player's live record, so a change made through the result takes effect in memory
// at once; the switch handlers call SaveRecord afterwards.
PlayerSettings* Settings() {
  PlayerData& user = eng::GetService<PlayerData>();
  return &user.record().settings;
}

}  // namespace

// The panel is made active and its controls redrawn before the body slides in, so old switch
// states or captions never ride in with it. Without a sliding body the panel simply appears in
// place.
void SettingsPanel::Show() {
  gameObject().SetActive(true);
  RefreshControls();
  if (eng::SceneObject* body = slidingBody.get()) SlideIn(*body);
}

// A panel without its AccountButtons counts as idle, so the handlers that ask here keep answering.
bool SettingsPanel::IsWaiting() const {
  const AccountButtons* buttons = account.get();
  return buttons != nullptr && buttons->IsWaiting();
}

// Safe to call again at any time: it reads the record and rewrites pictures and texts without
// changing a setting. Each reference is tested first, so a panel built only in part refreshes what
// it has.
void SettingsPanel::RefreshControls() {
  const PlayerSettings* settings = Settings();
  const bool music = settings && settings->musicOn;
  const bool sound = settings && settings->soundOn;
  if (eng::Image* i = musicSwitch.get())
    i->sprite = SwitchPicturePath("set_Button_Togle_Bgm", music);
  if (eng::Image* i = soundSwitch.get()) {
    i->sprite = SwitchPicturePath("set_Button_Togle_Sound", sound);
  }
  if (eng::Text* t = titleLabel.get()) t->text = widgets::Localized(SI_017);
  if (eng::Text* t = buildNumberLabel.get())
    t->text = "g " + std::to_string(BuildSettings::kBuildNumber);
  // Pairs the address of each caption field with its text id, so the loop reads the reference as
  // it stands now. Create gives these captions no text of their own; one that is missing here gets
  // none from this panel and does not follow a change of language.
  const std::pair<eng::Ref<eng::Text>*, StringId> captions[] = {
      {&musicLabel, SI_013},      {&soundLabel, SI_014},       {&cloudSaveLabel, SI_019},
      {&cloudLoadLabel, SI_020},  {&leaderboardLabel, SI_021}, {&achievementsLabel, SI_022},
      {&languageCaption, SI_018}, {&mailCaption, SI_049},      {&waitLabel, SI_061},
      {&howToPlayCaption, SI_071},
  };
  for (const auto& [text, id] : captions) {
    // Captions wrap where their language allows; a single long word shrinks, never breaks.
    if (eng::Text* t = text->get()) t->text = widgets::Localized(id);
  }
  if (AccountButtons* buttons = account.get()) buttons->Refresh();
}

// Flips the setting first, then redraws, saves and switches the playback, all from the new value:
// with music on, a press stores off and stops the background music; the next press stores on and
// starts BGM_1.
void SettingsPanel::OnMusicSwitchPressed() {
  PlayerSettings* settings = Settings();
  if (IsWaiting() || settings == nullptr) return;
  settings->musicOn = !settings->musicOn;
  RefreshControls();
  eng::GetService<PlayerData>().SaveRecord();
  if (settings->musicOn) {
    eng::GetService<Sounds>().PlaySound(BGM_1, true, true);
  } else {
    eng::GetService<Sounds>().StopBackgroundMusic();
  }
}

// Works like the music switch, but has no running playback to start or stop, so only the stored
// flag and the picture change.
void SettingsPanel::OnSoundSwitchPressed() {
  PlayerSettings* settings = Settings();
  if (IsWaiting() || settings == nullptr) return;
  settings->soundOn = !settings->soundOn;
  RefreshControls();
  eng::GetService<PlayerData>().SaveRecord();
}

void SettingsPanel::OnLanguagePressed() {
  if (IsWaiting()) return;
  // Looked up before the settings are hidden; with no list to show, hiding them would leave the
  // player with neither panel.
  eng::SceneObject* list = languagePanel.get();
  if (list == nullptr) return;
  // The list takes the settings' place (one ribbon, one close button) and gives it back
  // when it closes.
  gameObject().SetActive(false);
  list->SetActive(true);
}

// Activates the panel directly instead of through Show, so it returns without sliding in again.
// The refresh redraws the captions in the language now in use.
void SettingsPanel::OnLanguageListClosed() {
  gameObject().SetActive(true);
  RefreshControls();
}

void SettingsPanel::OnHowToPlayPressed() {
  if (IsWaiting()) return;
  if (HowToPlayPanel* page = howToPlay.get()) {
    // The page opens over the settings, which stay active beneath it, so it has to come after them
    // among its siblings.
    page->transform().SetAsLastSibling();
    page->Show();
  }
}

void SettingsPanel::OnMailPressed() {
  const std::string address = MailToAddress(
      BuildSettings::kSupportEmail, LobbyAddresses::kMailSubject, LobbyAddresses::kMailBody);
  eng::System* system = eng::GetEngine().system();
  // A platform without a system service and a refused address end the same way: a warning in the
  // log and nothing on the screen.
  if (system == nullptr || !system->OpenURL(address)) {
    eng::LogWarning("the mail program could not be opened for " + address);
  }
}

void SettingsPanel::OnClosePressed() {
  // Played ahead of the wait check, so a press during an operation is still heard although the
  // panel stays open.
  eng::GetService<Sounds>().PlaySound(SEF_BTN_1, false, false);
  if (IsWaiting()) return;
  gameObject().SetActive(false);
}

void SettingsPanel::OnDimPressed() { gameObject().SetActive(false); }

// Builds the panel under the canvas and wires it to the language list. The captions stay without
// text until RefreshControls runs, so open the panel with Show. The howToPlay page is not set
// here; until it is, that button does nothing.
SettingsPanel& SettingsPanel::Create(eng::SceneObject& canvasRoot, LanguagePanel& language) {
  widgets::PanelParts parts =
      widgets::PanelBody(canvasRoot, "Panel_Setting", {0, -20}, {640, 900}, true);
  auto& panel = parts.root->AddComponent<SettingsPanel>();
  auto& account = parts.root->AddComponent<AccountButtons>();
  panel.account = account;
  parts.close->onClick.AddListener(eng::Bind(&panel, &SettingsPanel::OnClosePressed));
  // The dim screen is found by its name; if the panel body has no such child, only the close
  // button closes the panel.
  if (eng::Transform* dim = parts.root->transform().Find("Dim")) {
    dim->gameObject().AddComponent<eng::Button>().onClick.AddListener(
        eng::Bind(&panel, &SettingsPanel::OnDimPressed));
  }
  panel.slidingBody = *parts.background;
  panel.titleLabel = *parts.title;
  panel.languagePanel = language.gameObject();
  language.onClosed = eng::Bind(&panel, &SettingsPanel::OnLanguageListClosed);
  eng::SceneObject& body = *parts.background;

  // The round buttons: the two switches, then the game-service row.
  struct RoundButtonSpec {
    const char* name;
    const char* picture;
    eng::Vec2 at;
    // Also decides the row: above 120 a button counts as a switch, with the wide caption and the
    // switches' text group. A service button enlarged past 120 would move into that group.
    float size;
    std::function<void()> onPress;
    // Where the loop stores the finished picture. The switches' pictures belong to the panel,
    // which swaps them in RefreshControls; the service row's belong to account.
    eng::Ref<eng::Image>* image;
    eng::Ref<eng::Text>* caption;
  };
  const RoundButtonSpec rounds[] = {
      {"BTN_BGM",
       "set_Button_Togle_Bgm",
       {-120, 290},
       128,
       eng::Bind(&panel, &SettingsPanel::OnMusicSwitchPressed),
       &panel.musicSwitch,
       &panel.musicLabel},
      {"BTN_Sound",
       "set_Button_Togle_Sound",
       {120, 290},
       128,
       eng::Bind(&panel, &SettingsPanel::OnSoundSwitchPressed),
       &panel.soundSwitch,
       &panel.soundLabel},
      {"BTN_Save",
       "set_Button_Save",
       {-222, 80},
       118,
       eng::Bind(&account, &AccountButtons::OnCloudSavePressed),
       &account.cloudSaveButton,
       &panel.cloudSaveLabel},
      {"BTN_Load",
       "set_Button_Load",
       {-74, 80},
       118,
       eng::Bind(&account, &AccountButtons::OnCloudLoadPressed),
       &account.cloudLoadButton,
       &panel.cloudLoadLabel},
      {"BTN_LeaderBoard",
       "set_Button_Leaderboard",
       {74, 80},
       118,
       eng::Bind(&account, &AccountButtons::OnLeaderboardPressed),
       &account.leaderboardButton,
       &panel.leaderboardLabel},
      {"BTN_Achivements",
       "set_Button_Achievement",
       {222, 80},
       118,
       eng::Bind(&account, &AccountButtons::OnAchievementsPressed),
       &account.achievementsButton,
       &panel.achievementsLabel},
  };
  // Each row's captions share one size: the switches', and the game services'.
  TextSizeGroup& switchRow = body.AddComponent<TextSizeGroup>();
  TextSizeGroup& serviceRow = body.AddComponent<TextSizeGroup>();
  // Caption widths against the button spacing: the switches stand 240 apart with captions 220
  // wide, the services 148 apart with captions 142 wide. Moving buttons closer means narrowing
  // these too.
  for (const RoundButtonSpec& r : rounds) {
    eng::Button& button = widgets::PictureButton(body, r.name, SwitchPicturePath(r.picture, true),
                                                 r.at, {r.size, r.size}, r.onPress);
    *r.image = *button.GetComponent<eng::Image>();
    // Narrower than their spacing, so neighbouring captions never touch; long ones wrap.
    const float width = r.size > 120 ? 220.0f : 142.0f;
    // The caption's centre lies 34 below the button's lower edge: 290 - 64 - 34 = 192 for the
    // switches, 80 - 59 - 34 = -13 for the services.
    eng::Text& caption = widgets::Label(body, std::string("Text_") + r.name,
                                        {r.at.x, r.at.y - r.size / 2 - 34}, {width, 60},
                                        type_scale::kNote);
    *r.caption = caption;
    (r.size > 120 ? switchRow : serviceRow).Add(caption);
  }
  panel.languageCaption =
      widgets::CaptionButton(body, "BTN_Language", "ui/btn_wide_blue", {-145, -130},
                             eng::Bind(&panel, &SettingsPanel::OnLanguagePressed));
  eng::Text& login =
      widgets::CaptionButton(body, "BTN_Login", "ui/btn_wide_green", {145, -130},
                             eng::Bind(&account, &AccountButtons::OnSignInOutPressed));
  // CaptionButton returns the caption, so the button itself is the caption's parent.
  account.signInButton = login.transform().parent()->gameObject();
  panel.howToPlayCaption =
      widgets::CaptionButton(body, "BTN_HowToPlay", "ui/btn_wide_blue", {-145, -260},
                             eng::Bind(&panel, &SettingsPanel::OnHowToPlayPressed));
  panel.mailCaption = widgets::CaptionButton(body, "BTN_Mail", "ui/btn_wide_orange", {145, -260},
                                             eng::Bind(&panel, &SettingsPanel::OnMailPressed));
  panel.buildNumberLabel =
      widgets::Label(body, "Text_BuildNumber", {0, -380}, {300, 40}, type_scale::kNote);
  // The build number is "g " and digits in every language, so it keeps the Latin setting whatever
  // the player chooses.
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
  // Hidden from the start, as no operation is running yet; account receives the box next.
  wait.SetActive(false);
  account.waitBox = wait;
  return panel;
}
