// What the player hears in the lobby: the music as it opens, the lucky wheel's spin and
// prize, and the classic start button's click, played in order as a player would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/sound_player.h"
#include "lobby/spin_wheel_panel.h"
#include "lobby_fixture.h"

namespace {

std::string Clip(const char* name) { return std::string("01_Sound/") + name; }

class LobbySoundsTest : public LobbyFixture {
 public:
  // The sounds started since the last call, each once, in the order they first played.
  std::vector<std::string> Heard() { return services.audio.TakeHeard(); }
  // The track the music source plays, or "" when it is silent.
  static std::string Music() {
    const eng::AudioSource* source = eng::GetService<SoundPlayer>().musicSource.get();
    return source && source->isPlaying() && source->clip ? source->clip->path() : "";
  }
  // The button a caption of the lobby sits on.
  static eng::SceneObject& ButtonOf(const eng::Ref<eng::Text>& caption) {
    return caption->transform().parent()->gameObject();
  }
};

TEST_F(LobbySoundsTest, EachGestureAndEventOfTheLobbyPlaysItsSound) {
  AcceptedEarlier();
  Lobby* lobby = nullptr;
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> heard;
  };
  const Step steps[] = {
      {"the lobby opens", [&] { lobby = &OpenLobby(); }, {Clip("BGM_1")}},
      {"the free spin is pressed",
       [&] {
         lobby->OnSpinWheelPressed();
         test.Step(1);
         lobby->spinWheelPanel->OnSpinPressed();
       },
       {Clip("SPIN_WHEEL")}},
      {"the wheel stops",
       [&] { test.StepFor(SpinWheelPanel::kSpinSeconds + 0.05); },
       {Clip("SPIN_WHEEL_GET")}},
      {"the prize lands",
       [&] { test.StepFor(SpinWheelPanel::kFlightSeconds + 0.05); },
       {Clip("SPIN_WHEEL_GET")}},
      {"the classic start button is tapped",
       [&] {
         lobby->spinWheelPanel->gameObject().SetActive(false);
         // Beside its labels, on the button itself.
         pointer.Tap(ScreenOf(ButtonOf(lobby->classicCaption)) + eng::Vec2{-110, 0});
       },
       {Clip("SEF_BTN_1")}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(Heard(), step.heard);
    EXPECT_EQ(Music(), Clip("BGM_1"));  // the music plays on under every gesture
  }
  test.Step(2);
  EXPECT_EQ(test.world().activeScene(), kInGameScene);
  EXPECT_EQ(Music(), Clip("BGM_1"));  // and on into the stage
}

}  // namespace
