// The script player's frames: what each command queues and how many frames it runs.
#include "app/script_player.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>

#include "app/game_app.h"

namespace app {
namespace {

// Turns parsed commands into queued input and game frames. Advance hands the command at next_ to
// Play, which queues the event now due, runs at most one frame and says whether the command is
// done. frame_ counts the frames that command has run and so picks its phase, such as press, move
// or release. Fail records the message and sets state_, which ends the loops in Advance and
// PlayToEnd.
int Frames(double seconds) {
  // Rounds to the nearest frame: at 60 frames a second 0.5 s gives 30, and 0.008 s gives 0.
  return static_cast<int>(std::lround(seconds / GameApp::kFrameSeconds));
}

// Whether a drawn text shows `wanted` wherever its lines were wrapped: a wrap stands for the
// space it replaced, or for nothing between CJK characters.
bool ShowsText(const std::string& drawn, const std::string& wanted) {
  if (drawn.find(wanted) != std::string::npos) return true;
  // A drawn "Stage\n12" fails the plain search but matches "Stage 12" once the break becomes a
  // space; `joined` serves breaks that replaced nothing.
  std::string spaced = drawn, joined;
  std::replace(spaced.begin(), spaced.end(), '\n', ' ');
  std::remove_copy(drawn.begin(), drawn.end(), std::back_inserter(joined), '\n');
  return spaced.find(wanted) != std::string::npos || joined.find(wanted) != std::string::npos;
}

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, std::string fileName)
    : commands_(std::move(commands)), fileName_(std::move(fileName)) {}

int ScriptPlayer::line() const { return next_ < commands_.size() ? commands_[next_].line : 0; }

// Returns false so that Play can end with `check || Fail(...)`; Advance tells this from an
// unfinished command by over().
bool ScriptPlayer::Fail(const ScriptCommand& cmd, const std::string& message) {
  error_ = fileName_ + ":" + std::to_string(cmd.line) + ": " + message;
  std::fprintf(stderr, "%s\n", error_.c_str());
  state_ = State::Failed;
  return false;
}

int ScriptPlayer::PlayToEnd(GameApp& game) {
  while (Advance(game)) {
    // No busy wait for the player.
    if (state_ == State::WaitingForPlayer)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return state_ == State::Failed ? 1 : 0;
}

bool ScriptPlayer::Advance(GameApp& game) {
  if (over()) return false;
  if (!started_) {
    started_ = true;
    game.StepScripted();  // the start scene loads in the first frame
    return true;
  }
  while (next_ < commands_.size() && !game.closing()) {
    const int framesBefore = game.framesRun();
    const bool done = Play(game, commands_[next_]);
    // Leaves next_ on the failed command, so line() still gives its line.
    if (over()) return false;
    if (done) {
      ++next_;
      // The next command has to start at phase 0, or a tap would begin with its release.
      frame_ = 0;
      if (quitAsked_) break;
    }
    // One frame a call; a command that waits without one gives the call back as well.
    if (game.framesRun() > framesBefore || !done) return true;
  }
  // Reached when the commands run out, on quit and when the game is closing, so PlayToEnd returns
  // 0 for all three.
  state_ = State::Finished;
  return false;
}

bool ScriptPlayer::Play(GameApp& game, const ScriptCommand& cmd) {
  eng::Input& input = game.input();
  // Runs one frame of this command, which is done after `last` frames.
  auto frame = [&](int last) {
    game.StepScripted();
    return ++frame_ >= last;
  };
  switch (cmd.op) {
    case ScriptOp::Wait: {
      const int frames = Frames(cmd.seconds);
      // A wait that rounds to 0 frames is done without a step, and Advance goes straight on to the
      // next command.
      return frame_ >= frames || frame(frames);
    }
    case ScriptOp::Tap: {
      const eng::Vec2 at = ScriptToScreen(cmd.x1, cmd.y1);
      // Press and release go into two separate frames; frame(2) keeps the command in hand for the
      // second.
      if (frame_ == 0) {
        input.QueuePointerDown(0, at);
      } else {
        input.QueuePointerUp(0, at);
      }
      return frame(2);
    }
    case ScriptOp::Drag: {
      const eng::Vec2 from = ScriptToScreen(cmd.x1, cmd.y1), to = ScriptToScreen(cmd.x2, cmd.y2);
      // At least one move, so the pointer reaches the end point before the release even in a drag
      // of 0 s. A 0.1 s drag has 6 moves: press at frame_ 0, moves at 1 to 6 (the last at 6/6 of
      // the way), release at 7, 8 frames in all.
      const int moves = std::max(1, Frames(cmd.seconds));
      if (frame_ == 0) {
        input.QueuePointerDown(0, from);
      } else if (frame_ <= moves) {
        input.QueuePointerMove(0, eng::Vec2::Lerp(from, to, static_cast<float>(frame_) / moves));
      } else {
        input.QueuePointerUp(0, to);
      }
      return frame(moves + 2);
    }
    case ScriptOp::Key: {
      // A chord's modifiers go down first and come up last, as a player's fingers do.
      std::vector<std::string> keys;
      eng::Input::ParseChord(cmd.text, &keys);
      if (frame_ == 0) {
        for (const std::string& key : keys) input.QueueKeyDown(key);
      } else {
        for (auto key = keys.rbegin(); key != keys.rend(); ++key) input.QueueKeyUp(*key);
      }
      return frame(2);
    }
    case ScriptOp::Type:
      input.QueueText(cmd.text);
      return frame(1);
    case ScriptOp::WaitPlayer: {
      const auto now = std::chrono::steady_clock::now();
      if (!waiting_) {
        waiting_ = true;
        // Releases from before this command must not end it, so the baseline and the deadline are
        // taken once, on its first call.
        releasesBefore_ = game.playerReleases();
        waitEnds_ = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(cmd.seconds));
      }
      state_ = State::WaitingForPlayer;
      game.StepOnPlayerInput();
      // Tested before the deadline, so a release taken in by the last step still counts.
      if (game.playerReleases() > releasesBefore_) {
        // Done with the frame that took the release in.
        state_ = State::Running;
        waiting_ = false;
        return true;
      }
      if (now >= waitEnds_) {
        waiting_ = false;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", cmd.seconds);
        return Fail(cmd,
                    std::string("the player did not press and release within ") + seconds + " s");
      }
      return false;
    }
    case ScriptOp::Shot:
      if (const std::string problem =
              ScreenshotPathProblem(cmd.text, std::filesystem::current_path());
          !problem.empty()) {
        return Fail(cmd, problem);
      }
      return game.renderer().SaveScreenshot(cmd.text) ||
             Fail(cmd, "cannot write screenshot " + cmd.text);
    case ScriptOp::ExpectScene: {
      const std::string& scene = game.engine().world().activeScene();
      return scene == cmd.text ||
             Fail(cmd, "expected scene \"" + cmd.text + "\", but the scene is \"" + scene + "\"");
    }
    case ScriptOp::ExpectText: {
      std::string seen;
      bool found = false;
      for (const eng::DrawCommand& c : game.renderer().lastList().commands) {
        if (c.kind != eng::DrawCommand::Kind::Text) continue;
        if (ShowsText(c.text, cmd.text)) found = true;
        // Gathers the drawn texts, quoted and separated by commas, for the failure message.
        seen += (seen.empty() ? "\"" : ", \"") + c.text + "\"";
      }
      return found || Fail(cmd, "expected text \"" + cmd.text +
                                    "\" on screen; drawn texts: " + (seen.empty() ? "none" : seen));
    }
    case ScriptOp::Quit:
      quitAsked_ = true;
      return true;
  }
  return true;
}

}  // namespace app
