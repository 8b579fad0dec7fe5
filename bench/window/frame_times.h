// Per-frame drawing times of the software renderer in a real X window, the game built in
// this process on the fixed 1/60 s step (DISPLAY and SDL_VIDEODRIVER set by the caller).
#pragma once

#include <vector>

namespace bench {

// The lobby of a returning player: 3 s of arrival, then 10 s of frames; ms per frame.
std::vector<double> LobbyFrameTimes();
// Classic stage 995 (7 x 7) with its solution placed and checked: every frame until the
// result screen's next-stage button is up; ms per frame. Empty when it did not run.
std::vector<double> WinFrameTimes();

}  // namespace bench
