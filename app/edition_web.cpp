// The browser edition: the page address stands in for the command line, the page sizes the
// canvas, the data folder lives in the browser's IndexedDB (copied there after each save of
// the preference store), and the page owns the frame: one turn per animation frame, a
// script's frames one a turn. The page's `tovelin.state()` hook reads the game's state.
#include "app/edition.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/page_address.h"
#include "platform/log.h"
#include "platform/sdl/gpu_probe.h"
#include "platform/web/browser_loop.h"
#include "platform/web/data_folder.h"
#include "platform/web/page.h"
#include "platform/web/web_services.h"

namespace app {
namespace {

// Where the page's packed files put the scripts a page address may name, and where `shot`
// writes (the page's `tovelin.readFile("shots/NAME.png")` fetches them).
constexpr const char* kPageScripts = "/scripts";
constexpr const char* kShotFolder = "/shots";

struct WebRun {
  std::unique_ptr<GameApp> game;
  std::unique_ptr<ScriptPlayer> script;
  std::vector<std::string> addressProblems;
  bool shownFirstFrame = false;
  bool markedLobby = false;
  bool closed = false;
  bool webGlAsked = false;  // renderer=webgl: WebGL even where the CPU draws it
};

WebRun& Run() {
  static WebRun run;
  return run;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const char* ScriptStateName(const ScriptPlayer* script) {
  if (!script) return "none";
  switch (script->state()) {
    case ScriptPlayer::State::Running:
      return "running";
    case ScriptPlayer::State::WaitingForPlayer:
      return "waiting-for-player";
    case ScriptPlayer::State::Finished:
      return "finished";
    case ScriptPlayer::State::Failed:
      return "failed";
  }
  return "none";
}

std::string StateJson() {
  WebRun& run = Run();
  nlohmann::json state = nlohmann::json::object();
  state["addressProblems"] = run.addressProblems;
  state["closed"] = run.closed;

  state["storageReadable"] = eng::web::BrowserStorageReadable();
  nlohmann::json script = nlohmann::json::object();
  script["state"] = ScriptStateName(run.script.get());
  if (run.script) {
    script["line"] = run.script->line();
    script["error"] = run.script->error();
  }
  state["script"] = script;
  if (run.game && !run.closed) {
    GameApp& game = *run.game;
    state["scene"] = game.engine().world().activeScene();
    state["playable"] = game.ShowsPlayableScene();
    state["framesRun"] = game.framesRun();
    state["framesPresented"] = game.renderer().presentedFrames();
    state["software"] = game.renderer().software();
    state["drawnSize"] = {game.renderer().shownWidth(), game.renderer().shownHeight()};
    nlohmann::json texts = nlohmann::json::array();
    for (const eng::DrawCommand& c : game.renderer().lastList().commands) {
      if (c.kind == eng::DrawCommand::Kind::Text) texts.push_back(c.text);
    }
    state["texts"] = std::move(texts);
  }
  return state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// One animation frame: the page's size, then a frame of the script or of the player's game.
bool Turn() {
  WebRun& run = Run();
  GameApp& game = *run.game;
  eng::web::FitWindowToCanvas(game.renderer().window());
  const int presented = game.renderer().presentedFrames();
  bool going = true;
  if (run.script && !run.script->over()) {
    run.script->Advance(game);
    if (run.script->over()) {
      eng::LogInfo(run.script->quitAsked() ? "the script has finished and closes the game"
                                           : "the script has finished; the game is the player's");
      going = !run.script->quitAsked();
    }
    going = going && !game.closing();
  } else {
    going = game.RunLoopTurn();
  }
  const bool drew = game.renderer().presentedFrames() > presented;
  if (drew && !run.shownFirstFrame) {
    run.shownFirstFrame = true;
    eng::web::ShowFirstFrame();
  }
  if (drew && !run.markedLobby && game.ShowsPlayableScene()) {
    run.markedLobby = true;
    eng::web::MarkInteractiveLobbyFrame();
  }
  if (!going) {
    // Closed like the desktop's window: every component hears it, then the last copy.
    run.closed = true;
    run.game.reset();
    eng::web::SaveToBrowserStorage();
  }
  return going;
}

}  // namespace

void AddEditionOptions(Options& options) {
  WebRun& run = Run();
  PageRequest request = ReadPageQuery(eng::web::PageQuery());
  auto refuse = [&](const std::string& problem) { request.problems.push_back(problem); };
  // A script must read before the game starts with it; one that does not is left out.
  auto playable = [&](const std::string& text, const std::string& name) {
    const ScriptParse parse = ParseScript(text, name);
    if (!parse.ok()) refuse(parse.error);
    return parse.ok();
  };
  if (!request.scriptName.empty()) {
    const std::filesystem::path file =
        std::filesystem::path(kPageScripts) / (request.scriptName + ".script");
    const auto text = ReadWholeFile(file);
    if (!text) {
      refuse("the page carries no script named \"" + request.scriptName + "\"");
    } else if (playable(*text, file.string())) {
      options.script = file.string();
    }
  }
  if (!request.scriptText.empty() && playable(request.scriptText, "the page address")) {
    options.scriptText = request.scriptText;
  }
  if (request.seed) setenv("TOVELIN_SEED", std::to_string(*request.seed).c_str(), 1);
  if (!request.signIn.empty()) setenv("TOVELIN_SIGNIN", request.signIn.c_str(), 1);
  if (request.renderer == PageRequest::Renderer::Software) options.software = true;
  Run().webGlAsked = request.renderer == PageRequest::Renderer::WebGl;
  for (const std::string& problem : request.problems) eng::LogError("page address: " + problem);
  run.addressProblems = std::move(request.problems);
}

void ConfigureEdition(AppConfig& config) {
  config.windowSizedByPage = true;
  // The browser's files are in memory until copied to IndexedDB: rasters are not kept.
  config.pictureCache = false;
  config.journal = eng::Preferences::Journal::Rollback;
  config.quitKey = false;
  if (!config.software && !Run().webGlAsked) {
    // As on the desktop, WebGL drawn by the CPU (SwiftShader) costs more than drawing in
    // software; without WebGL there is only software.
    const std::string device = eng::web::WebGlDeviceName();
    if (device.empty() || eng::sdl::IsCpuRasteriser(device)) {
      eng::LogInfo(device.empty() ? "no WebGL in this browser; drawing in software"
                                  : "WebGL is drawn by the CPU here (" + device +
                                        "); drawing in software instead");
      config.software = true;
    }
  }
}

void InstallEditionServices(eng::Engine& engine, const eng::desktop::StandInChoice& choice) {
  eng::web::InstallWebServices(engine, eng::ProcessEnvironment(), choice);
}

int RunEdition(std::unique_ptr<GameApp> game, std::unique_ptr<ScriptPlayer> script) {
  WebRun& run = Run();
  run.game = std::move(game);
  run.script = std::move(script);
  // Every committed save of the preference store is copied to IndexedDB at once: the same
  // moments the desktop's file is written.
  if (eng::Preferences* store = run.game->engine().preferences()) {
    store->SetCommitListener([] { eng::web::SaveToBrowserStorage(); });
  }
  std::error_code ec;
  std::filesystem::create_directories(kShotFolder, ec);
  if (chdir(kShotFolder) != 0) eng::LogError(std::string("cannot enter ") + kShotFolder);
  eng::web::SetStateReporter(StateJson);
  eng::web::FitWindowToCanvas(run.game->renderer().window());
  eng::web::HandFramesToBrowser(Turn);
}

}  // namespace app
