// The desktop's loop: the game paces its own frames and sleeps when nothing moves.
#include "app/main_loop.h"

namespace app {

int RunMainLoop(std::unique_ptr<GameApp> game) { return game->RunInteractive(); }

}  // namespace app
