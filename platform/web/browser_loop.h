// Handing the frame loop to the browser: a page may not block, so instead of a `while` the
// game gives the browser one turn to run per animation frame.
#pragma once

#include <functional>

namespace eng::web {

// Runs `turn` once per animation frame until it returns false. Does not return: the browser
// unwinds the caller's stack and keeps the page running.
[[noreturn]] void HandFramesToBrowser(std::function<bool()> turn);

}  // namespace eng::web
