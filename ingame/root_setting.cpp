// The game scene's settings panel and its layout.
#include "ingame/root_setting.h"

#include "data/sound_manager.h"
#include "data/user_data_manager.h"
#include "lobby/lobby_ui.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace {

// Points into the player record itself, so a switch flipped through it is what SaveFile then
// writes.
ZT_sConfiguration* Config() {
  UserData_Manager& user = eng::GetService<UserData_Manager>();
  return &user.ZT_sUserInfo_->sConfig;
}

// A failed save is only logged; the new setting still holds in memory.
void Save() {
  UserData_Manager& user = eng::GetService<UserData_Manager>();
  if (!user.SaveFile()) eng::LogError("Root_Setting: the switch could not be saved");
}

}  // namespace

// Pictures and captions are refreshed at each opening, so a language or switch changed since the
// last one shows correctly.
void Root_Setting::Show() {
  gameObject().SetActive(true);
  _InitUI();
  if (eng::SceneObject* body = BackGround_.get()) Show_Base(*body);
}

// Also called after each flip to swap the picture. Without a configuration both switches show as
// off.
void Root_Setting::_InitUI() {
  const ZT_sConfiguration* config = Config();
  if (eng::Image* i = BTN_BGM_.get())
    i->sprite = config && config->bIsPlayMusic ? kMusicOn : kMusicOff;
  if (eng::Image* i = BTN_Sound_.get()) {
    i->sprite = config && config->bIsPlaySound ? kSoundOn : kSoundOff;
  }
  const eng::TextLanguage language = lobby_ui::TextLanguageOf(lobby_ui::PlayerLanguage());
  const std::pair<eng::Text*, STRING_IDX> captions[] = {
      {Text_Title_.get(), SI_017}, {Text_Music_.get(), SI_013}, {Text_Sound_.get(), SI_014}};
  for (auto [text, id] : captions) {
    if (!text) continue;
    text->text = lobby_ui::Lang(id);
    text->language = language;
  }
}

void Root_Setting::BTN_SOUND_ON_OFF() {
  ZT_sConfiguration* config = Config();
  if (!config) return;
  config->bIsPlaySound = !config->bIsPlaySound;
  _InitUI();
  Save();
}

// Unlike the sound switch, this one has to act at once, since music may be playing: it starts or
// stops the track after the flag is flipped.
void Root_Setting::BTN_MUSIC_ON_OFF() {
  ZT_sConfiguration* config = Config();
  if (!config) return;
  config->bIsPlayMusic = !config->bIsPlayMusic;
  _InitUI();
  Save();
  if (config->bIsPlayMusic) {
    eng::GetService<SoundManager>().PlaySound(BGM_1, true, true);
  } else {
    eng::GetService<SoundManager>().StopBGM();
  }
}

// Nothing is saved here because each switch saves itself when pressed.
void Root_Setting::OnBTN_Exit() { gameObject().SetActive(false); }

Root_Setting& Root_Setting::Create(eng::SceneObject& canvasRoot) {
  lobby_ui::PanelParts parts =
      lobby_ui::PanelBody(canvasRoot, "Root_Setting", {0, 40}, {560, 460}, true);
  auto& panel = parts.root->AddComponent<Root_Setting>();
  const eng::Ref<Root_Setting> self = panel;
  parts.close->onClick.AddListener(eng::Bind(self, &Root_Setting::OnBTN_Exit));
  panel.BackGround_ = *parts.background;
  panel.Text_Title_ = *parts.title;
  eng::SceneObject& body = *parts.background;
  // Member pointers let one loop build both switches and fill the matching fields of the panel.
  struct Switch {
    const char* name;
    float x;
    void (Root_Setting::*handler)();
    eng::Ref<eng::Image> Root_Setting::*image;
    eng::Ref<eng::Text> Root_Setting::*caption;
  };
  for (const Switch& s : {Switch{"BTN_BGM", -120, &Root_Setting::BTN_MUSIC_ON_OFF,
                                 &Root_Setting::BTN_BGM_, &Root_Setting::Text_Music_},
                          Switch{"BTN_Sound", 120, &Root_Setting::BTN_SOUND_ON_OFF,
                                 &Root_Setting::BTN_Sound_, &Root_Setting::Text_Sound_}}) {
    // Both buttons start with the music picture as a placeholder; _InitUI gives each its own when
    // the panel is shown.
    eng::Button& button = lobby_ui::PictureButton(body, s.name, kMusicOn, {s.x, 20}, {150, 150},
                                                  eng::Bind(self, s.handler));
    // The image is the button's own, so changing its sprite later changes the button's look.
    panel.*s.image = *button.gameObject().GetComponent<eng::Image>();
    panel.*s.caption =
        lobby_ui::Label(body, std::string(s.name) + "_Caption", {s.x, -100}, {200, 50}, 32);
  }
  return panel;
}
