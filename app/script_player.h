// Plays a parsed driving script one frame at a time on the game's fixed 1/60 s step: the
// desktop runs the frames back to back (`tovelin --script`), the browser one per animation
// frame. Each call runs the commands that take no frame (shots, expectations) and then the
// next frame of the command in hand.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "app/script.h"

namespace app {

class GameApp;

class ScriptPlayer {
 public:
  enum class State { Running, WaitingForPlayer, Finished, Failed };

  ScriptPlayer(std::vector<ScriptCommand> commands, std::string fileName);

  // Runs up to and including the next frame (none while wait-player has no input); false
  // once the script is over (its commands done, `quit`, the game closing, or a failure,
  // printed as "FILE:LINE: message").
  bool Advance(GameApp& game);
  // Advances until the script is over; returns 0, or 1 after a failure.
  int PlayToEnd(GameApp& game);

  State state() const { return state_; }
  bool over() const { return state_ == State::Finished || state_ == State::Failed; }
  // The script ended with `quit`: the game should close.
  bool quitAsked() const { return quitAsked_; }
  // The line of the command in hand (0 before the first and after the last).
  int line() const;
  const std::string& error() const { return error_; }
  const std::string& fileName() const { return fileName_; }

 private:
  // Runs the command in hand, at most one frame of it; true once it is done.
  bool Play(GameApp& game, const ScriptCommand& cmd);
  bool Fail(const ScriptCommand& cmd, const std::string& message);

  std::vector<ScriptCommand> commands_;
  std::string fileName_;
  State state_ = State::Running;
  bool started_ = false;
  bool quitAsked_ = false;
  std::size_t next_ = 0;  // the command in hand
  int frame_ = 0;         // frames it has run
  int releasesBefore_ = 0;
  bool waiting_ = false;  // wait-player has begun, and gives up at waitEnds_ (real time)
  std::chrono::steady_clock::time_point waitEnds_;
  std::string error_;
};

}  // namespace app
