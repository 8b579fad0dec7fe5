// The game scene's settings panel (switches saved the moment they are pressed, pictures
// following them) and its message box (an action button only with an action).
#include "ingame/root_setting.h"
#include "panels_fixture.h"

namespace ingametest {
namespace {

class InGamePanelsTest : public PanelsTest {};

TEST_F(InGamePanelsTest, SettingsSwitchesAreSavedAtOnce) {
  PipeInGameManager& m = Start_Row(PGT_CLASSIC, 2);
  m.OnBTN_Setting();
  Root_Setting& s = *m.Root_Setting_;
  ASSERT_TRUE(s.gameObject().activeInHierarchy());
  EXPECT_EQ(s.Text_Title_->text, Lang(SI_017));
  EXPECT_FLOAT_EQ(s.BackGround_->transform().localPosition.y, s.fStartY_);  // sliding in
  test.StepFor(s.fMoveTime_ + 0.05);
  EXPECT_FLOAT_EQ(s.BackGround_->transform().localPosition.y, s.restingPosition().y);

  struct Case {
    const char* name;
    void (Root_Setting::*press)();
    bool ZT_sConfiguration::*setting;
    eng::Ref<eng::Image> Root_Setting::*picture;
    const char* on;
    const char* off;
  };
  const Case cases[] = {
      {"music", &Root_Setting::BTN_MUSIC_ON_OFF, &ZT_sConfiguration::bIsPlayMusic,
       &Root_Setting::BTN_BGM_, Root_Setting::kMusicOn, Root_Setting::kMusicOff},
      {"sound", &Root_Setting::BTN_SOUND_ON_OFF, &ZT_sConfiguration::bIsPlaySound,
       &Root_Setting::BTN_Sound_, Root_Setting::kSoundOn, Root_Setting::kSoundOff},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int press = 0; press < 2; ++press) {
      const bool before = Record().sConfig.*c.setting;
      (s.*c.press)();
      EXPECT_EQ(Record().sConfig.*c.setting, !before);
      auto saved = UserData_Manager::Load(test.engine().preferences()->GetString("Save"));
      ASSERT_TRUE(saved);
      EXPECT_EQ(saved->sConfig.*c.setting, !before);
      EXPECT_EQ((s.*c.picture)->sprite, before ? c.off : c.on);
    }
  }
  s.OnBTN_Exit();
  EXPECT_FALSE(s.gameObject().activeInHierarchy());
}

TEST_F(InGamePanelsTest, PopupShowsItsActionButtonOnlyWithAnAction) {
  PipeInGameManager& m = Start_Row(PGT_CLASSIC, 2);
  Pipe_InGame_Popup& p = *m.Pipe_InGame_Popup_;
  EXPECT_FALSE(p.IsShow());
  p.Show_Message("plain", nullptr, "Go");
  EXPECT_TRUE(p.IsShow());
  EXPECT_EQ(p.Text_Message_->text, "plain");
  EXPECT_FALSE(p.Object_Button_->activeSelf());
  int runs = 0;
  p.Show_Message(
      "asks", [&] { ++runs; }, "Go");
  EXPECT_TRUE(p.Object_Button_->activeSelf());
  EXPECT_EQ(p.Text_Button_->text, "Go");
  p.OnBTN_CallBack();
  p.OnBTN_CallBack();  // closed: the action is not run again
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(p.IsShow());
}

}  // namespace
}  // namespace ingametest
