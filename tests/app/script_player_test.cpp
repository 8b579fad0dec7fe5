// The script player runs exactly one frame a call (the browser gives it one per animation
// frame) and as many in all as the commands take; wait-player holds the game still and runs
// a frame for each input the window brings until the pointer is released, and fails when
// nobody comes.
#include "app/script_player.h"

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "tests/app/demo_game.h"

namespace app {
namespace {

class ScriptPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(game_, nullptr); }

  ScriptPlayer Player(const char* text) {
    ScriptParse parse = ParseScript(text, "t");
    EXPECT_TRUE(parse.ok()) << parse.error;
    return ScriptPlayer(parse.commands, "t");
  }

  DemoGame demo_{"tovelin_script_player_test"};
  GameApp* game_ = demo_.get();
};

TEST_F(ScriptPlayerTest, OneFrameACallAndTheFramesEachCommandTakes) {
  struct Case {
    const char* script;
    int frames;  // after the start scene's frame
  };
  const Case cases[] = {
      {"", 0},
      {"wait 0", 0},
      {"wait 0.1", 6},
      {"tap 10 10", 2},
      {"drag 10 10 100 100 0.05", 5},  // press, three moves, release
      {"key Escape\ntype abc", 3},
      {"expect-scene Demo\nwait 0.05\nexpect-scene Demo\ntap 5 5", 5},
      {"wait 0.05\nquit\nwait 1", 3},
  };
  for (const Case& c : cases) {
    ScriptPlayer player = Player(c.script);
    int calls = 0;
    const int start = game_->framesRun();
    for (;;) {
      const int before = game_->framesRun();
      const bool more = player.Advance(*game_);
      if (!more) {
        EXPECT_EQ(game_->framesRun(), before) << c.script << ": the last call runs no frame";
        break;
      }
      EXPECT_EQ(game_->framesRun(), before + 1) << c.script << ", call " << calls;
      ++calls;
    }
    EXPECT_EQ(calls, c.frames + 1) << c.script;
    EXPECT_EQ(game_->framesRun() - start, c.frames + 1) << c.script;
    EXPECT_EQ(player.state(), ScriptPlayer::State::Finished) << c.script;
  }
}

void PushMouse(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 10;
  e.button.which = 0;
  SDL_PushEvent(&e);
}

TEST_F(ScriptPlayerTest, WaitPlayerHoldsStillAndRunsAFrameForEachInputUntilTheRelease) {
  ScriptPlayer player = Player("wait-player 60\nwait 0.05");
  ASSERT_TRUE(player.Advance(*game_));  // the start frame
  const int held = game_->framesRun();
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(player.Advance(*game_));
    EXPECT_EQ(player.state(), ScriptPlayer::State::WaitingForPlayer);
  }
  EXPECT_EQ(game_->framesRun(), held) << "no frames without the player";
  PushMouse(SDL_MOUSEBUTTONDOWN);
  ASSERT_TRUE(player.Advance(*game_));
  EXPECT_EQ(game_->framesRun(), held + 1);
  EXPECT_EQ(player.state(), ScriptPlayer::State::WaitingForPlayer);
  PushMouse(SDL_MOUSEBUTTONUP);
  ASSERT_TRUE(player.Advance(*game_));
  EXPECT_EQ(game_->framesRun(), held + 2);
  EXPECT_EQ(player.state(), ScriptPlayer::State::Running);
  EXPECT_EQ(player.PlayToEnd(*game_), 0);
  EXPECT_EQ(game_->framesRun(), held + 5);

  // Nobody comes: the wait ends after its (real) time with a message.
  ScriptPlayer nobody = Player("wait 0.05\nwait-player 0.05");
  EXPECT_EQ(nobody.PlayToEnd(*game_), 1);
  EXPECT_EQ(nobody.state(), ScriptPlayer::State::Failed);
  EXPECT_EQ(nobody.error(), "t:2: the player did not press and release within 0.05 s");
}

}  // namespace
}  // namespace app
