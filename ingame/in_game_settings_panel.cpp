// The game scene's settings panel and its layout.
#include "ingame/in_game_settings_panel.h"

#include "data/player_data.h"
#include "data/sounds.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "screens/widgets.h"

namespace {

// The pointer leads into the live player record, not a copy, so a flag flipped through it is
// already part of what Save() writes.
PlayerSettings* Config() {
  PlayerData& user = eng::GetService<PlayerData>();
  return &user.record().settings;
}

// A failed save is only logged: the switch keeps its new value in memory and the panel carries on
// as usual.
void Save() {
  PlayerData& user = eng::GetService<PlayerData>();
  if (!user.SaveRecord()) eng::LogError("the music and sound switches could not be saved");
}

}  // namespace

void InGameSettingsPanel::Show() {
  gameObject().SetActive(true);
  // Pictures and captions are set again on every opening, before the slide starts, so the panel
  // comes in showing the current switches and language.
  RefreshControls();
  if (eng::SceneObject* body = slidingBody.get()) SlideIn(*body);
}

void InGameSettingsPanel::RefreshControls() {
  const PlayerSettings* config = Config();
  // Without settings both switches show their off pictures. The image refs are checked one by one,
  // so a missing one leaves the rest to be refreshed.
  if (eng::Image* i = musicSwitch.get())
    i->sprite = config && config->musicOn ? kMusicOn : kMusicOff;
  if (eng::Image* i = soundSwitch.get()) {
    i->sprite = config && config->soundOn ? kSoundOn : kSoundOff;
  }
  const eng::TextLanguage language = widgets::PlayerTextLanguage();
  const std::pair<eng::Text*, StringId> captions[] = {
      {titleLabel.get(), SI_017}, {musicLabel.get(), SI_013}, {soundLabel.get(), SI_014}};
  for (auto [text, id] : captions) {
    if (!text) continue;
    text->text = widgets::Localized(id);
    text->language = language;
  }
}

void InGameSettingsPanel::OnSoundSwitchPressed() {
  PlayerSettings* config = Config();
  if (!config) return;
  // The flag is flipped first because RefreshControls() and Save() both read the record.
  config->soundOn = !config->soundOn;
  RefreshControls();
  Save();
}

void InGameSettingsPanel::OnMusicSwitchPressed() {
  PlayerSettings* config = Config();
  if (!config) return;
  config->musicOn = !config->musicOn;
  RefreshControls();
  Save();
  // This reads the value after the flip: a press that turned music from off to on lands here and
  // starts the track.
  if (config->musicOn) {
    eng::GetService<Sounds>().PlaySound(BGM_1, true, true);
  } else {
    eng::GetService<Sounds>().StopBackgroundMusic();
  }
}

void InGameSettingsPanel::OnClosePressed() { gameObject().SetActive(false); }

InGameSettingsPanel& InGameSettingsPanel::Create(eng::SceneObject& canvasRoot) {
  widgets::PanelParts parts =
      widgets::PanelBody(canvasRoot, "Root_Setting", {0, 40}, {560, 460}, true);
  auto& panel = parts.root->AddComponent<InGameSettingsPanel>();
  const eng::Ref<InGameSettingsPanel> self = panel;
  parts.close->onClick.AddListener(eng::Bind(self, &InGameSettingsPanel::OnClosePressed));
  panel.slidingBody = *parts.background;
  panel.titleLabel = *parts.title;
  eng::SceneObject& body = *parts.background;
  // Each row names its handler and the panel fields to fill through member pointers, so one loop
  // builds and wires both switches.
  struct Switch {
    const char* name;
    float x;
    void (InGameSettingsPanel::*handler)();
    eng::Ref<eng::Image> InGameSettingsPanel::*image;
    eng::Ref<eng::Text> InGameSettingsPanel::*caption;
  };
  for (const Switch& s :
       {Switch{"BTN_BGM", -120, &InGameSettingsPanel::OnMusicSwitchPressed,
               &InGameSettingsPanel::musicSwitch, &InGameSettingsPanel::musicLabel},
        Switch{"BTN_Sound", 120, &InGameSettingsPanel::OnSoundSwitchPressed,
               &InGameSettingsPanel::soundSwitch, &InGameSettingsPanel::soundLabel}}) {
    // Both buttons start with the music picture; RefreshControls() gives each its own picture and
    // fills the captions when the panel is shown.
    eng::Button& button = widgets::PictureButton(body, s.name, kMusicOn, {s.x, 20}, {150, 150},
                                                 eng::Bind(self, s.handler));
    panel.*s.image = *button.gameObject().GetComponent<eng::Image>();
    panel.*s.caption = widgets::Label(body, std::string(s.name) + "_Caption", {s.x, -100},
                                      {200, 50}, type_scale::kLabel);
  }
  return panel;
}
