// The animation-frame loop over emscripten's main-loop hook.
#include "platform/web/browser_loop.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>

#include "platform/log.h"

namespace eng::web {
namespace {

std::function<bool()>& Turn() {
  static std::function<bool()> turn;
  return turn;
}

void RunTurn() {
  if (Turn()()) return;
  emscripten_cancel_main_loop();
  LogInfo("the game has closed; the page stays as it is");
}

}  // namespace

void HandFramesToBrowser(std::function<bool()> turn) {
  Turn() = std::move(turn);
  // 0 frames a second: follow the browser's animation frames (the display's rate, and none
  // while the tab is hidden). The last argument unwinds this call instead of returning.
  emscripten_set_main_loop(RunTurn, 0, 1);
  std::abort();  // not reached
}

}  // namespace eng::web
