// What the player hears in a stage: the sound of each gesture and event of classic stage 1,
// played in order as a player would, and the settings panel's music switch stopping the
// lobby's music and starting it again from its beginning.
#include <functional>
#include <string>
#include <vector>

#include "data/sound_player.h"
#include "in_game_fixture.h"
#include "ingame/in_game_settings_panel.h"

namespace ingame_test {
namespace {

// The clip of each sound of the list, as the device hears it.
std::string Clip(const char* name) { return std::string("01_Sound/") + name; }

class GameSoundsTest : public InGameTest {
 public:
  // The sounds started since the last call, each once, in the order they first played.
  std::vector<std::string> Heard() { return Audio().TakeHeard(); }
  // The track the music source plays, or "" when it is silent.
  static std::string Music() {
    const eng::AudioSource* source = eng::GetService<SoundPlayer>().musicSource.get();
    return source && source->isPlaying() && source->clip ? source->clip->path() : "";
  }
};

TEST_F(GameSoundsTest, EachGestureAndEventOfAStagePlaysItsSound) {
  CopySounds();
  CopyRealStage(1);
  CopyRealStage(2);
  Parts m = Start(kClassicMode, 1);
  Heard();
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> heard;
  };
  const Step steps[] = {
      {"a tray piece is picked up",
       [&] {
         pointer.Press(At(Entry(kStraightRightLeft)));
         pointer.Move(At(Entry(kStraightRightLeft)) + eng::Vec2{0, 40});
         test.Step(1);
       },
       {Clip("PIPE_TOUCH")}},
      {"it is let go of over no cell",
       [&] {
         pointer.Release(Nowhere());
         test.StepFor(0.4);
       },
       {Clip("PIPE_RELEASE")}},
      {"the piece is dropped on the board",
       [&] { DragAndSettle(At(Entry(kStraightRightLeft)), DropPoint(Cell(1, 0))); },
       {Clip("PIPE_TOUCH"), Clip("PIPE_RELEASE")}},
      {"the retry button sends it home",
       [&] {
         m.mover.OnRetryPressed();
         test.StepFor(0.4);
       },
       {Clip("PIPE_BACK")}},
      {"the winning drop: the rabbit walks, the result screen cheers",
       [&] {
         DragAndSettle(At(Entry(kStraightRightLeft)), DropPoint(Cell(1, 1)));
         test.StepFor(10.0 + ResultScreen::kWinPictureSeconds);
       },
       {Clip("PIPE_TOUCH"), Clip("PIPE_RELEASE"), Clip("RABBIT_MOVE_1"), Clip("WIN")}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(Heard(), step.heard);
  }
  EXPECT_TRUE(m.panels.resultScreen->IsResultShown());
}

// The switch acts on the music itself: off stops the track the lobby started, on starts it
// again from its beginning; the sound switch silences the gestures.
TEST_F(GameSoundsTest, SettingsSwitchesStopAndRestartWhatIsHeard) {
  CopySounds();
  CopyRealStage(1);
  Parts m = Start(kClassicMode, 1);
  eng::GetService<Sounds>().PlaySound(BGM_1, true, true);  // as the lobby leaves it
  ASSERT_EQ(Music(), Clip("BGM_1"));
  m.panels.OnSettingsPressed();
  InGameSettingsPanel& settings = *m.panels.settingsPanel;
  Heard();

  settings.OnMusicSwitchPressed();
  EXPECT_EQ(Music(), "");
  settings.OnMusicSwitchPressed();
  EXPECT_EQ(Music(), Clip("BGM_1"));
  EXPECT_EQ(Heard(), std::vector<std::string>{Clip("BGM_1")});  // started anew

  settings.OnSoundSwitchPressed();
  settings.OnClosePressed();
  test.StepFor(1.0);
  Heard();
  m.mover.OnRetryPressed();
  test.StepFor(0.4);
  DragAndSettle(At(Entry(kStraightRightLeft)), DropPoint(Cell(1, 0)));
  EXPECT_EQ(Heard(), std::vector<std::string>{});
  EXPECT_EQ(Music(), Clip("BGM_1"));  // the music plays on
}

}  // namespace
}  // namespace ingame_test
