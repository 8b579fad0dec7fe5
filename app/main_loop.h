// The interactive game's loop until it closes: on the desktop the game's own paced loop
// (main_loop_desktop.cpp), in the browser one turn per animation frame handed to the page
// (main_loop_web.cpp). The build picks the file.
#pragma once

#include <memory>

#include "app/game_app.h"

namespace app {

// Returns the process exit code (in the browser the page keeps the game and it never returns).
int RunMainLoop(std::unique_ptr<GameApp> game);

}  // namespace app
