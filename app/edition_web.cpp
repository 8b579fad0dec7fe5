// The browser's loop: the page owns the frame, so the game runs one turn per animation frame.
#include "app/main_loop.h"

#include "platform/web/browser_loop.h"

namespace app {

int RunMainLoop(std::unique_ptr<GameApp> game) {
  // The page keeps the game for as long as the tab lives; nothing waits to destroy it.
  GameApp* running = game.release();
  eng::web::HandFramesToBrowser([running] { return running->RunLoopTurn(); });
  return 0;
}

}  // namespace app
