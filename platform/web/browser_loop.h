// Handing the frame loop to the browser: a page may not block, so instead of a `while` the
// game gives the browser one turn to run per animation frame. What the page answers later
// (storage written, for one) is queued and run at the start of the next turn, on the game's
// side of the frame, never inside the page's own callback.
#pragma once

#include <functional>

namespace eng::web {

// Runs `turn` once per animation frame until it returns false. Does not return: the browser
// unwinds the caller's stack and keeps the page running.
[[noreturn]] void HandFramesToBrowser(std::function<bool()> turn);

// Runs `action` at the start of the next turn (at once when no turns run any more).
void RunAtNextTurn(std::function<void()> action);

}  // namespace eng::web
