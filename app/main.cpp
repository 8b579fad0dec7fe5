// tovelin: the game's entry point. Reads the command line and runs the window, a script,
// or prints help and version.
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay.h"
#include "app/edition.h"
#include "app/game_app.h"
#include "app/ingame_start.h"
#include "app/options.h"
#include "app/script.h"
#include "app/script_player.h"
#include "app/start_figures.h"
#include "core/core_log.h"
#include "platform/desktop/desktop_notifications.h"
#include "platform/log.h"
#include "platform/sdl/system_sdl.h"
#include "screens/scene_names.h"

#ifndef TOVELIN_VERSION
#define TOVELIN_VERSION "0.0.0"
#endif

// Questions that need no game (help, version, reminders) are answered and left before anything is
// created. Exit code 2 means a refused command line or script, 1 a game that did not start or did
// not reach its first frame.
int main(int argc, char** argv) {
  // Comes before the options are parsed, so the figures printed for --measure-start count from as
  // early as main can mark.
  app::StartFigures::MarkProcessStart();
  std::vector<std::string> args(argv + 1, argv + argc);
  app::Options options = app::ParseOptions(args);
  if (!options.error.empty()) {
    std::fprintf(stderr, "tovelin: %s\nTry 'tovelin --help' for the options.\n",
                 options.error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("tovelin %s\n", TOVELIN_VERSION);
    return 0;
  }
  if (options.verbose) eng::SetLogThreshold(eng::LogLevel::Info);
  // The puzzle rules log through their own hook; their lines join the engine's, filter and all.
  SetCoreLogSink([](CoreLogLevel level, std::string_view text) {
    if (level == CoreLogLevel::Error) {
      eng::LogError(text);
    } else {
      eng::LogInfo(text);
    }
  });
  if (options.listReminders) {
    const std::string list =
        eng::desktop::ListScheduledReminders(eng::ProcessEnvironment(), std::time(nullptr));
    std::fputs(list.c_str(), stdout);
    return 0;
  }

  // Runs ahead of the script and scene choices below, so whatever it sets in the options takes
  // part in them. ParseOptions has no row that fills scriptText.
  app::AddEditionOptions(options);
  std::unique_ptr<app::ScriptPlayer> script;
  if (!options.script.empty() || !options.scriptText.empty()) {
    std::string text = options.scriptText;
    const std::string name = options.script.empty() ? "the page address" : options.script;
    // A script file wins over scriptText: reading it replaces the text copied above, and its name
    // is the one shown in mistakes.
    if (!options.script.empty()) {
      std::string problem;
      if (!app::ReadScriptFile(options.script, text, problem)) {
        std::fprintf(stderr, "tovelin: %s\n", problem.c_str());
        return 2;
      }
    }
    app::ScriptParse parse = app::ParseScript(text, name);
    if (!parse.ok()) {
      std::fprintf(stderr, "%s\n", parse.error.c_str());
      return 2;
    }
    // The script is read and parsed in full before the game is created, so a mistake in it ends
    // the run with code 2 and no window.
    script = std::make_unique<app::ScriptPlayer>(std::move(parse.commands), name);
  }

  // Before SDL looks for a sound device: ALSA's complaints become info lines of our log.
  eng::SendAlsaMessagesToLog();
  app::AppConfig config;
  config.scripted = script != nullptr || options.measureStart || options.autoplay > 0;
  config.software = options.software;
  // An explicit --scene wins over --editor, and --editor over the game scene, because each later
  // choice needs startScene to be still empty. With --editor --stage 40 the editor opens.
  config.startScene = options.scene;
  // The stage editor is a scene of its own; --scene still wins for tests.
  if (options.editor && config.startScene.empty()) config.startScene = kStageEditorScene;
  if (config.startScene.empty() && (app::WantsInGame(options) || options.autoplay > 0)) {
    config.startScene = kInGameScene;
  }
  app::ConfigureEdition(config);
  auto game = app::GameApp::Create(config);
  if (!game) {
    std::fprintf(stderr, "tovelin: the game could not start (see the lines above)\n");
    return 1;
  }
  // Needs the created game but must come before any frame runs. It tests the options, not
  // startScene, so it also runs when --scene chose another scene.
  if (app::WantsInGame(options) || options.autoplay > 0) app::PrepareInGameStart(options);
  // Tested before measureStart: with both options given, the autoplay runs and no start-up figures
  // are printed.
  if (options.autoplay > 0) {
    app::AutoplayConfig autoplay;
    autoplay.stages = options.autoplay;
    autoplay.presentEvery = options.presentEvery;
    return app::RunAutoplay(*game, autoplay);
  }
  if (options.measureStart) {
    if (!game->RunUntilFirstPresent()) return 1;
    app::StartFigures::PrintAfterFirstFrame(*game);
    return 0;
  }
  return app::RunEdition(std::move(game), std::move(script));
}
