// The settings panel: switches, sign-in, cloud save and load, service screens and mail.
#include "lobby/panel_setting.h"

#include <memory>
#include <string>

#include "data/const.h"
#include "data/sound_manager.h"
#include "data/user_data_manager.h"
#include "lobby/loading_script.h"
#include "lobby/lobby_manager.h"
#include "lobby/lobby_services.h"
#include "lobby/lobby_settings.h"
#include "lobby/lobby_ui.h"
#include "lobby/mail_address.h"
#include "lobby/panel_language.h"
#include "lobby/panel_message.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/system.h"

namespace {

// Runs the settings panel, from switches and sign-in to cloud transfers and service screens.
// _InitUI draws the panel from the stored configuration and the sign-in state, so handlers change
// the state first and redraw after. Service calls go through function slots in Lobby_Services that
// may be empty and are tested before use. For sign-in, sign-out, save and load, the wait box goes
// up before the call and comes down in the matching CallBack_ method. While it is up, IsWaiting
// turns most presses away.
constexpr const char* kButtons = "96_PipeInGame/";

// "set_Button_Save" becomes "96_PipeInGame/set_Button_Save" when on and
// "96_PipeInGame/set_Button_Save_disable" when off.
std::string Picture(const char* name, bool on) {
  return std::string(kButtons) + name + (on ? "" : "_disable");
}

// An empty slot counts as signed out.
bool SignedIn() {
  auto& isLogIn = Lobby_Services::Get().IsLogIn;
  return isLogIn && isLogIn();
}

// The action runs only from the popup's action button; the close button gets no callback, so
// closing declines. Without a popup the action is dropped. The empty caption makes Show_Message
// choose its default.
void Popup(STRING_IDX text, std::function<void()> action = nullptr) {
  if (Panel_Message* popup = Panel_Message::GetInst()) {
    popup->Show_Message(lobby_ui::Lang(text), std::move(action), "", nullptr);
  }
}

void ClickSound() { eng::GetService<SoundManager>().PlaySound(SEF_BTN_1, false, false); }

// Points into the live user data: a write takes effect at once but needs SaveFile to be kept.
ZT_sConfiguration* Config() {
  UserData_Manager& user = eng::GetService<UserData_Manager>();
  return &user.ZT_sUserInfo_->sConfig;
}

}  // namespace

void Panel_Setting::Show() {
  gameObject().SetActive(true);
  _InitUI();
  if (eng::SceneObject* body = BackGround_.get()) Show_Base(*body);
}

// The box's own active state is the waiting flag, so there is no second value to keep in step. A
// missing box means not waiting.
bool Panel_Setting::IsWaiting() const {
  eng::SceneObject* box = WaitBox_.get();
  return box != nullptr && box->activeSelf();
}

void Panel_Setting::Show_Wait(bool shown) {
  if (eng::SceneObject* box = WaitBox_.get()) box->SetActive(shown);
}

void Panel_Setting::_InitUI() {
  const ZT_sConfiguration* config = Config();
  // Without a configuration both switches are drawn as off.
  const bool music = config && config->bIsPlayMusic;
  const bool sound = config && config->bIsPlaySound;
  if (eng::Image* i = BTN_BGM_.get()) i->sprite = Picture("set_Button_Togle_Bgm", music);
  if (eng::Image* i = BTN_Sound_.get()) i->sprite = Picture("set_Button_Togle_Sound", sound);
  if (eng::Text* t = Text_Title_.get()) t->text = lobby_ui::Lang(SI_017);
  if (eng::Text* t = Text_BuildNumber_.get()) t->text = "g " + std::to_string(Const::BuildCode_);
  // Pairs each caption with its string. The references are held by address, so the loop reads the
  // panel's own fields.
  const std::pair<eng::Ref<eng::Text>*, STRING_IDX> captions[] = {
      {&Text_Music_, SI_013},    {&Text_Sound_, SI_014},       {&Text_Save_, SI_019},
      {&Text_Load_, SI_020},     {&Text_LeaderBoard_, SI_021}, {&Text_Achivements_, SI_022},
      {&Text_Language_, SI_018}, {&Text_Mail_, SI_049},        {&Text_Wait_, SI_061},
  };
  for (const auto& [text, id] : captions) {
    if (eng::Text* t = text->get()) {
      t->text = lobby_ui::Lang(id);
      // Captions wrap only between words: a single long word shrinks instead of breaking.
      t->wrap = t->text.find(' ') != std::string::npos;
    }
  }
  // Also redraws what depends on the sign-in, so one _InitUI call brings the whole panel up to
  // date.
  _Init_Button();
}

// Signed out, the four service buttons only look disabled: they still take presses, and such a
// press starts the sign-in. The login button stays active in both states and changes its caption.
void Panel_Setting::_Init_Button() {
  const bool signedIn = SignedIn();
  if (eng::SceneObject* login = BTN_Login_.get()) {
    login->SetActive(true);
    if (eng::Text* caption = lobby_ui::FirstText(*login)) {
      caption->text = lobby_ui::Lang(signedIn ? SI_009 : SI_008);
    }
  }
  if (eng::Image* i = BTN_Load_.get()) i->sprite = Picture("set_Button_Load", signedIn);
  if (eng::Image* i = BTN_Save_.get()) i->sprite = Picture("set_Button_Save", signedIn);
  if (eng::Image* i = BTN_LeaderBoard_.get()) {
    i->sprite = Picture("set_Button_Leaderboard", signedIn);
  }
  if (eng::Image* i = BTN_Achivements_.get()) {
    i->sprite = Picture("set_Button_Achievement", signedIn);
  }
}

void Panel_Setting::BTN_MUSIC_ON_OFF() {
  ZT_sConfiguration* config = Config();
  if (IsWaiting() || config == nullptr) return;
  // Flipped before _InitUI and SaveFile, so that the picture and the saved file both have the new
  // value.
  config->bIsPlayMusic = !config->bIsPlayMusic;
  _InitUI();
  eng::GetService<UserData_Manager>().SaveFile();
  if (config->bIsPlayMusic) {
    eng::GetService<SoundManager>().PlaySound(BGM_1, true, true);
  } else {
    eng::GetService<SoundManager>().StopBGM();
  }
}

// Works like the music switch, but starts and stops nothing: only the flag, the picture and the
// file change.
void Panel_Setting::BTN_SOUND_ON_OFF() {
  ZT_sConfiguration* config = Config();
  if (IsWaiting() || config == nullptr) return;
  config->bIsPlaySound = !config->bIsPlaySound;
  _InitUI();
  eng::GetService<UserData_Manager>().SaveFile();
}

void Panel_Setting::BTN_LANGUAGE() {
  if (IsWaiting()) return;
  // Activating the list is all it takes, as Panel_Language fills itself and slides in from
  // OnEnable.
  if (eng::SceneObject* list = SelectLanguagePopup_.get()) list->SetActive(true);
}

// Ends in CallBack_AfterLogin with false when there is no service, with the service's result when
// it answers, or with true when it stays silent but the player is signed in.
void Panel_Setting::Start_LogIn() {
  // The box goes up before the sign-in starts, so an answer that comes at once still
  // takes it down; a service that finds the player already signed in answers nothing,
  // which counts as a sign-in that succeeded.
  Show_Wait(true);
  // Shared with the callback, which may run after this method has returned. Whichever path
  // finishes first sets it, so CallBack_AfterLogin runs once: an answer given during logIn skips
  // the test below, and an answer after that test succeeded is ignored.
  auto answered = std::make_shared<bool>(false);
  eng::Ref<Panel_Setting> self = *this;
  auto& logIn = Lobby_Services::Get().LogIn;
  if (!logIn) {
    CallBack_AfterLogin(false);
    return;
  }
  logIn([self, answered](bool result) {
    if (*answered) return;
    *answered = true;
    if (Panel_Setting* p = self.get()) p->CallBack_AfterLogin(result);
  });
  if (!*answered && SignedIn()) {
    *answered = true;
    CallBack_AfterLogin(true);
  }
}

// One button for both directions: the sign-in state at the moment of the press decides between
// signing out and signing in.
void Panel_Setting::OnBTN_LOGIN() {
  ClickSound();
  if (IsWaiting()) return;
  if (SignedIn()) {
    Show_Wait(true);
    auto& logOut = Lobby_Services::Get().LogOut;
    if (!logOut) {
      // Having no sign-out service counts as success, so the box comes down and no message
      // appears.
      CallBack_AfterLogout(true);
      return;
    }
    logOut(eng::Bind(this, &Panel_Setting::CallBack_AfterLogout));
  } else {
    Start_LogIn();
  }
}

// The box comes down in either case. Success loads the lobby again instead of redrawing this
// panel; failure leaves the panel open under a message.
void Panel_Setting::CallBack_AfterLogin(bool result) {
  Show_Wait(false);
  if (result) {
    eng::LoadScene(Lobby_Manager::kSceneName);
  } else {
    Popup(SI_053);
  }
}

// Success needs nothing beyond taking the box down. A failure redraws the panel from the actual
// sign-in state and says so.
void Panel_Setting::CallBack_AfterLogout(bool result) {
  Show_Wait(false);
  if (result) return;
  _InitUI();
  Popup(SI_052, eng::Bind(this, &Panel_Setting::_InitUI));
}

// True only when the caller may go on: nothing is pending and the player is signed in. Signed out,
// the press is spent on starting the sign-in and is not repeated afterwards, so the player has to
// press again.
bool Panel_Setting::Press_Needing_SignIn() {
  ClickSound();
  if (IsWaiting()) return false;
  if (SignedIn()) return true;
  Start_LogIn();
  return false;
}

// Without a leaderboard service the press of a signed-in player does nothing more. No wait box is
// raised, as no result is awaited.
void Panel_Setting::OnBTN_LeaderBoard() {
  if (!Press_Needing_SignIn()) return;
  if (auto& show = Lobby_Services::Get().Show_Leaderboard) show();
}

void Panel_Setting::OnBTN_Achivement() {
  if (!Press_Needing_SignIn()) return;
  if (auto& show = Lobby_Services::Get().Show_Achievements) show();
}

// Only asks. The upload starts when the player presses the message's action button, and closing
// the message leaves the cloud data alone.
void Panel_Setting::OnBTN_Save_Data() {
  if (Press_Needing_SignIn()) Popup(SI_058, eng::Bind(this, &Panel_Setting::Save_Data));
}

void Panel_Setting::Save_Data() {
  // Up before the slot is tested, so the direct failure and the service's answer both end in
  // CallBack_SaveData, which takes it down.
  Show_Wait(true);
  auto& save = Lobby_Services::Get().Cloud_Save;
  UserData_Manager& user = eng::GetService<UserData_Manager>();
  if (!save) {
    CallBack_SaveData(false);
    return;
  }
  // Sends the whole user information as one string, taken at this moment; later progress is not
  // part of this save.
  save(user.Get_UserInfo_String(), eng::Bind(this, &Panel_Setting::CallBack_SaveData));
}

void Panel_Setting::CallBack_SaveData(bool result) {
  Show_Wait(false);
  // A failed save says so too, so the player never believes the progress is safe.
  Popup(result ? SI_054 : SI_059);
}

// Asks before loading, in the same way as saving does.
void Panel_Setting::OnBTN_Load_Data() {
  if (Press_Needing_SignIn()) Popup(SI_057, eng::Bind(this, &Panel_Setting::Load_Data));
}

void Panel_Setting::Load_Data() {
  Show_Wait(true);
  auto& load = Lobby_Services::Get().Cloud_Load;
  // A missing service is reported as a failed load, so the player gets a message and the box does
  // not stay up.
  if (!load) {
    CallBack_LoadData(false);
    return;
  }
  load(eng::Bind(this, &Panel_Setting::CallBack_LoadData));
}

void Panel_Setting::CallBack_LoadData(bool result) {
  Show_Wait(false);
  if (result) {
    // The lobby is loaded again from the message's action, not at once, so the player can read the
    // result first.
    Popup(SI_055, eng::Bind(this, &Panel_Setting::_Load_Lobby));
  } else {
    Popup(SI_056);
  }
}

void Panel_Setting::_Load_Lobby() { eng::LoadScene(Lobby_Manager::kSceneName); }

// Needs no sign-in and raises no wait box. When no system is there or it refuses the address, the
// failure is only logged.
void Panel_Setting::OnBTN_MAILTO() {
  const std::string address = Make_MailTo_Address(
      Const::SUPPORT_EMAIL_, Lobby_Settings::MAIL_SUBJECT_, Lobby_Settings::MAIL_BODY_);
  eng::System* system = eng::GetEngine().system();
  if (system == nullptr || !system->OpenURL(address)) {
    eng::LogError("settings: the mail program could not be opened for " + address);
  }
}

// Refused during a wait, but the click is heard even then because the sound comes first.
void Panel_Setting::OnBTN_Exit() {
  ClickSound();
  if (IsWaiting()) return;
  gameObject().SetActive(false);
}

// Only deactivates the panel and leaves the wait box as it is. Shown again before the service has
// answered, the panel is therefore still waiting.
void Panel_Setting::OnBTN_Close() { gameObject().SetActive(false); }

// The language panel has to be built first, because its object is stored here for BTN_LANGUAGE to
// activate.
Panel_Setting& Panel_Setting::Create(eng::SceneObject& canvasRoot, Panel_Language& language) {
  lobby_ui::PanelParts parts =
      lobby_ui::PanelBody(canvasRoot, "Panel_Setting", {0, -20}, {640, 900}, true);
  auto& panel = parts.root->AddComponent<Panel_Setting>();
  parts.close->onClick.AddListener(eng::Bind(&panel, &Panel_Setting::OnBTN_Exit));
  // A press on the dim screen around the panel closes it at once.
  if (eng::Transform* dim = parts.root->transform().Find("Dim")) {
    dim->gameObject().AddComponent<eng::Button>().onClick.AddListener(
        eng::Bind(&panel, &Panel_Setting::OnBTN_Close));
  }
  panel.BackGround_ = *parts.background;
  panel.Text_Title_ = *parts.title;
  panel.SelectLanguagePopup_ = language.gameObject();
  eng::SceneObject& body = *parts.background;

  // One round button as data. The member pointers name the handler and the two panel fields to
  // fill, so the single loop below can build and wire all of them.
  struct Round {
    const char* name;
    const char* picture;
    eng::Vec2 at;
    float size;
    void (Panel_Setting::*handler)();
    eng::Ref<eng::Image> Panel_Setting::*image;
    eng::Ref<eng::Text> Panel_Setting::*caption;
  };
  const Round rounds[] = {
      {"BTN_BGM",
       "set_Button_Togle_Bgm",
       {-120, 290},
       128,
       &Panel_Setting::BTN_MUSIC_ON_OFF,
       &Panel_Setting::BTN_BGM_,
       &Panel_Setting::Text_Music_},
      {"BTN_Sound",
       "set_Button_Togle_Sound",
       {120, 290},
       128,
       &Panel_Setting::BTN_SOUND_ON_OFF,
       &Panel_Setting::BTN_Sound_,
       &Panel_Setting::Text_Sound_},
      {"BTN_Save",
       "set_Button_Save",
       {-222, 80},
       118,
       &Panel_Setting::OnBTN_Save_Data,
       &Panel_Setting::BTN_Save_,
       &Panel_Setting::Text_Save_},
      {"BTN_Load",
       "set_Button_Load",
       {-74, 80},
       118,
       &Panel_Setting::OnBTN_Load_Data,
       &Panel_Setting::BTN_Load_,
       &Panel_Setting::Text_Load_},
      {"BTN_LeaderBoard",
       "set_Button_Leaderboard",
       {74, 80},
       118,
       &Panel_Setting::OnBTN_LeaderBoard,
       &Panel_Setting::BTN_LeaderBoard_,
       &Panel_Setting::Text_LeaderBoard_},
      {"BTN_Achivements",
       "set_Button_Achievement",
       {222, 80},
       118,
       &Panel_Setting::OnBTN_Achivement,
       &Panel_Setting::BTN_Achivements_,
       &Panel_Setting::Text_Achivements_},
  };
  for (const Round& r : rounds) {
    eng::Button& button =
        lobby_ui::PictureButton(body, r.name, std::string(kButtons) + r.picture, r.at,
                                {r.size, r.size}, eng::Bind(&panel, r.handler));
    // Kept so that _InitUI and _Init_Button can swap the picture; until then the button has its
    // enabled look.
    panel.*r.image = *button.GetComponent<eng::Image>();
    // Narrower than their spacing, so neighbouring captions never touch; long ones wrap.
    const float width = r.size > 120 ? 220.0f : 138.0f;
    // The caption's centre lies 34 below the button's lower edge: for BTN_Save 80 - 118 / 2 - 34 =
    // -13. Small buttons are 148 apart with captions 138 wide, large ones 240 apart with captions
    // 220 wide.
    panel.*r.caption = lobby_ui::Label(body, std::string("Text_") + r.name,
                                       {r.at.x, r.at.y - r.size / 2 - 34}, {width, 60}, 26);
  }
  panel.Text_Language_ =
      lobby_ui::CaptionButton(body, "BTN_Language", "ui/btn_wide_blue", {-145, -130},
                              eng::Bind(&panel, &Panel_Setting::BTN_LANGUAGE));
  eng::Text& login = lobby_ui::CaptionButton(body, "BTN_Login", "ui/btn_wide_green", {145, -130},
                                             eng::Bind(&panel, &Panel_Setting::OnBTN_LOGIN));
  // CaptionButton returns the caption, whose parent is the button. The button's object is what
  // _Init_Button activates and searches for its text.
  panel.BTN_Login_ = login.transform().parent()->gameObject();
  panel.Text_Mail_ = lobby_ui::CaptionButton(body, "BTN_Mail", "ui/btn_wide_orange", {0, -260},
                                             eng::Bind(&panel, &Panel_Setting::OnBTN_MAILTO));
  panel.Text_BuildNumber_ =
      lobby_ui::Label(body, "Text_BuildNumber", {0, -380}, {300, 40}, 26, lobby_ui::kInk);
  // The text is "g " and a number in any display language, so its language is fixed instead of
  // following the player's.
  panel.Text_BuildNumber_->language = eng::TextLanguage::Latin;

  // The wait box lets presses through: the buttons themselves ignore them while it is up,
  // except the mail button and the dim screen's close.
  eng::SceneObject& wait = lobby_ui::Element(*parts.root, "WaitBox", {0, -20}, {340, 220});
  eng::Image& box = lobby_ui::Picture(wait, "Box", "ui/panel", {0, 0}, {340, 220});
  box.type = eng::ImageType::Sliced;
  box.border = {64, 64, 64, 64};
  box.raycastTarget = false;
  eng::Image& spinner = lobby_ui::Picture(wait, "Spinner", "ui/spinner", {0, 30}, {96, 96});
  spinner.raycastTarget = false;
  auto& loading = wait.AddComponent<LoadingScript>();
  loading.image = spinner.gameObject();
  panel.Text_Wait_ = lobby_ui::Label(wait, "Text_Wait", {0, -60}, {300, 50}, 32);
  // Must start hidden: an active box means waiting, and the panel would turn presses away from the
  // start.
  wait.SetActive(false);
  panel.WaitBox_ = wait;
  return panel;
}
