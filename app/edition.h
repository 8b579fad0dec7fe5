// What differs between the desktop and the browser editions of the game: each has one file,
// app/edition_desktop.cpp and app/edition_web.cpp, and the build picks it. The desktop
// paces its own frames; in the browser the page owns the frame and the game runs one turn
// per animation frame, with its data folder in the browser's lasting storage.
#pragma once

#include <memory>

#include "app/game_app.h"
#include "app/options.h"
#include "app/script_player.h"
#include "platform/desktop/desktop_services.h"

namespace app {

// Adds to the command line's options what the edition is told otherwise (the browser: the
// page address). A wrong request is logged and left out.
void AddEditionOptions(Options& options);

// Fits the game's set-up to the edition (the browser: a window the page sizes, a rollback
// journal for the preference store, no picture cache on disk).
void ConfigureEdition(AppConfig& config);

// Puts the edition's stand-ins for the phone services into the engine's services, the
// optional ones only as `choice` says.
void InstallEditionServices(eng::Engine& engine, const eng::desktop::StandInChoice& choice);

// Runs the game until it closes, playing `script` first when there is one. Returns the
// process exit code; in the browser the page keeps the game and it never returns.
int RunEdition(std::unique_ptr<GameApp> game, std::unique_ptr<ScriptPlayer> script);

}  // namespace app
