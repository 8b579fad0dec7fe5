// The animation-frame loop over emscripten's main-loop hook, and the queue of the page's
// answers for the next turn.
#include "platform/web/browser_loop.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace eng::web {
namespace {

struct Loop {
  std::function<bool()> turn;
  std::vector<std::function<void()>> queued;
  bool running = false;
};

Loop& TheLoop() {
  static Loop loop;
  return loop;
}

void RunQueued() {
  // An action may queue more: those wait for the turn after.
  std::vector<std::function<void()>> due;
  due.swap(TheLoop().queued);
  for (auto& action : due) action();
}

void RunTurn() {
  Loop& loop = TheLoop();
  if (!loop.running) return;
  RunQueued();
  if (loop.turn()) return;
  loop.running = false;
  emscripten_cancel_main_loop();
  RunQueued();
  LogInfo("the game has closed; the page stays as it is");
}

}  // namespace

void HandFramesToBrowser(std::function<bool()> turn) {
  TheLoop().turn = std::move(turn);
  TheLoop().running = true;
  // 0 frames a second: follow the browser's animation frames (the display's rate, and none
  // while the tab is hidden). The last argument unwinds this call instead of returning.
  emscripten_set_main_loop(RunTurn, 0, 1);
  std::abort();  // not reached
}

void RunAtNextTurn(std::function<void()> action) {
  if (!TheLoop().running) {
    action();
    return;
  }
  TheLoop().queued.push_back(std::move(action));
}

}  // namespace eng::web

// The page runs one turn itself when it is being hidden: animation frames stop then, and
// the game must still hear that it is paused (page.js).
extern "C" EMSCRIPTEN_KEEPALIVE void tovelin_run_turn_now() { eng::web::RunTurn(); }
