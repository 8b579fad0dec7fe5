// The game scene's settings panel (switches saved the moment they are pressed, pictures
// following them) and its message box (an action button only with an action).
#include "data/save_text.h"
#include "ingame/in_game_settings_panel.h"
#include "panels_fixture.h"

namespace ingame_test {
namespace {

class InGamePanelsTest : public PanelsTest {};

TEST_F(InGamePanelsTest, SettingsSwitchesAreSavedAtOnce) {
  Parts m = StartOneStraightStage(kClassicMode, 2);
  m.panels.OnSettingsPressed();
  InGameSettingsPanel& s = *m.panels.settingsPanel;
  ASSERT_TRUE(s.gameObject().activeInHierarchy());
  EXPECT_EQ(s.titleLabel->text, Localized(SI_017));
  // Checked before any frame is stepped, so the press itself must put the body at its starting
  // height.
  EXPECT_FLOAT_EQ(s.slidingBody->transform().localPosition.y, s.slideFromY);  // sliding in
  test.StepFor(s.slideSeconds + 0.05);
  EXPECT_FLOAT_EQ(s.slidingBody->transform().localPosition.y, s.restingPosition().y);

  // Pointers to members let one loop drive both switches; each row ties a press handler to the
  // setting it flips and the picture it changes.
  struct Case {
    const char* name;
    void (InGameSettingsPanel::*press)();
    bool PlayerSettings::*setting;
    eng::Ref<eng::Image> InGameSettingsPanel::*picture;
    const char* on;
    const char* off;
  };
  const Case cases[] = {
      {"music", &InGameSettingsPanel::OnMusicSwitchPressed, &PlayerSettings::musicOn,
       &InGameSettingsPanel::musicSwitch, InGameSettingsPanel::kMusicOn,
       InGameSettingsPanel::kMusicOff},
      {"sound", &InGameSettingsPanel::OnSoundSwitchPressed, &PlayerSettings::soundOn,
       &InGameSettingsPanel::soundSwitch, InGameSettingsPanel::kSoundOn,
       InGameSettingsPanel::kSoundOff},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two presses cover both directions whatever the starting value: from on, the first expects
    // off and the second on again.
    for (int press = 0; press < 2; ++press) {
      const bool before = Record().settings.*c.setting;
      (s.*c.press)();
      EXPECT_EQ(Record().settings.*c.setting, !before);
      // No frame is stepped after the press, so a save put off to a later frame would fail here.
      auto saved = ReadSaveText(test.engine().preferences()->GetString("Save"));
      ASSERT_TRUE(saved);
      EXPECT_EQ(saved->settings.*c.setting, !before);
      // The value from before the press picks the picture, hence the reversed order: a switch that
      // was on must now show off.
      EXPECT_EQ((s.*c.picture)->sprite, before ? c.off : c.on);
    }
  }
  s.OnClosePressed();
  EXPECT_FALSE(s.gameObject().activeInHierarchy());
}

TEST_F(InGamePanelsTest, PopupShowsItsActionButtonOnlyWithAnAction) {
  Parts m = StartOneStraightStage(kClassicMode, 2);
  InGamePopup& p = *m.panels.inGamePopup;
  EXPECT_FALSE(p.IsShown());
  // A label is passed without an action, so the hidden button below depends on the action alone.
  p.ShowMessage("plain", nullptr, "Go");
  EXPECT_TRUE(p.IsShown());
  EXPECT_EQ(p.messageLabel->text, "plain");
  EXPECT_FALSE(p.actionButton->activeSelf());
  int runs = 0;
  // Opened over the plain message, which was never closed, so the hidden button has to come back.
  p.ShowMessage(
      "asks", [&] { ++runs; }, "Go");
  EXPECT_TRUE(p.actionButton->activeSelf());
  EXPECT_EQ(p.actionLabel->text, "Go");
  p.OnActionPressed();
  p.OnActionPressed();  // closed: the action is not run again
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(p.IsShown());
}

}  // namespace
}  // namespace ingame_test
