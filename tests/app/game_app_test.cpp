// The app's window handling on the offscreen driver: focus and minimising reach the game
// as OnApplicationPause, and nothing is drawn while minimised.
#include "app/game_app.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/script.h"
#include "tests/app/demo_game.h"

namespace app {
namespace {

class PauseProbe : public eng::Component {
 public:
  std::vector<bool>* calls = nullptr;
  void OnApplicationPause(bool paused) override { calls->push_back(paused); }
};

void PushWindowEvent(Uint8 which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  SDL_PushEvent(&e);
}

TEST(GameAppTest, FocusAndMinimiseBecomePausesAndMinimisedDrawsNothing) {
  {
    DemoGame demo("tovelin_app_test");
    GameApp* game = demo.get();
    ASSERT_NE(game, nullptr);
    const auto wait = ParseScript("wait 0.05", "t").commands;
    ASSERT_EQ(game->RunScript(wait, "t"), 0);
    std::vector<bool> calls;
    game->engine().world().CreateObject("Probe").AddComponent<PauseProbe>().calls = &calls;

    struct Step {
      Uint8 event;
      std::vector<bool> calls;  // after the step
      bool draws;               // the demo's tween keeps changing the picture
    };
    const Step steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, {true}, true},
        {SDL_WINDOWEVENT_FOCUS_GAINED, {true, false}, true},
        {SDL_WINDOWEVENT_MINIMIZED, {true, false, true}, false},
        {SDL_WINDOWEVENT_FOCUS_LOST, {true, false, true}, false},  // already paused
        {SDL_WINDOWEVENT_RESTORED, {true, false, true}, true},     // still unfocused
        {SDL_WINDOWEVENT_FOCUS_GAINED, {true, false, true, false}, true},
    };
    for (const Step& s : steps) {
      int drawn = game->framesDrawn();
      PushWindowEvent(s.event);
      ASSERT_EQ(game->RunScript(wait, "t"), 0);
      EXPECT_EQ(calls, s.calls) << "after window event " << int(s.event);
      EXPECT_EQ(game->framesDrawn() > drawn, s.draws) << "after window event " << int(s.event);
    }
  }
}

}  // namespace
}  // namespace app
