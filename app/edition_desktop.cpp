// The desktop edition: the command line says everything, the game paces its own frames and
// sleeps when nothing moves, a script's frames run back to back.
#include "app/edition.h"

#include "platform/desktop/desktop_services.h"

namespace app {

void AddEditionOptions(Options& /*options*/) {}

void ConfigureEdition(AppConfig& /*config*/) {}

void InstallEditionServices(eng::Engine& engine, const eng::desktop::StandInChoice& choice) {
  eng::desktop::InstallDesktopServices(engine, eng::ProcessEnvironment(), choice);
}

int RunEdition(std::unique_ptr<GameApp> game, std::unique_ptr<ScriptPlayer> script) {
  if (script) return script->PlayToEnd(*game);
  return game->RunInteractive();
}

}  // namespace app
