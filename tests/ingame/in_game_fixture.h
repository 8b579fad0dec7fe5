// Shared set-up of the game scene tests: a headless engine with recorded drawing, injected
// pointer events and a fresh player record, an asset folder whose stages the test writes
// (the art, strings and sounds are the game's own), and helpers that find the screen
// points of cells and tray entries and play gestures on them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/map_data.h"
#include "data/pp_key.h"
#include "data/sound_manager.h"
#include "data/string_manager.h"
#include "data/user_data_manager.h"
#include "ingame/grid_data_in_map.h"
#include "ingame/in_game_scene.h"
#include "ingame/pipe_data_manager.h"
#include "ingame/pipe_data_use.h"
#include "ingame/pipe_in_game_manager.h"
#include "lobby/panel_message.h"
#include "platform/engine.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/pointer_injector.h"
#include "platform/headless/recording_renderer.h"
#include "platform/headless/test_engine.h"
#include "platform/log.h"

namespace ingametest {

namespace fs = std::filesystem;

// A stage drawn as rows of cell codes (x to the right, y down), placed at the map's
// top-left corner (one cell in from the edge where it fits); "." is an empty cell.
struct StageRows {
  std::vector<std::vector<int>> rows;
  std::vector<std::pair<PipePos, int>> footprints = {};  // board cell, ITEM_COUNT_
};

inline JSON_MapData_Root Make_Map(const StageRows& stage, int number) {
  JSON_MapData_Root map;
  map.MAP_INDEX_ = number;
  map.START_X_ = stage.rows[0].size() < 7 ? 1 : 0;
  map.START_Y_ = stage.rows.size() < 7 ? 1 : 0;
  map.FINISH_Y_ = map.START_Y_ + static_cast<int>(stage.rows.size()) - 1;
  map.FINISH_X_ = map.START_X_ + static_cast<int>(stage.rows[0].size()) - 1;
  for (size_t y = 0; y < stage.rows.size(); ++y) {
    for (size_t x = 0; x < stage.rows[y].size(); ++x) {
      map.Cell(map.START_X_ + x, map.START_Y_ + y).PIPE_TYPE_ = stage.rows[y][x];
    }
  }
  for (const auto& [pos, count] : stage.footprints) {
    map.Cell(map.START_X_ + pos.x, map.START_Y_ + pos.y).ITEM_COUNT_ = count;
  }
  return map;
}

class InGameTest : public ::testing::Test {
 public:  // the case tables drive the fixture through these
  InGameTest() { MonoSingleton<PipeInGameManager>::applicationIsQuitting = false; }

  void SetUp() override {
    char pattern[] = "/tmp/tovelin-ingame-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    const fs::path game = Real_Assets();
    fs::create_directories(root_ / "96_PipeInGame" / "01_MapData");
    // Copies, as the asset reader refuses links that lead out of its folder. The sounds
    // stay out: the game goes on silently without them.
    fs::copy(game / "00_Data", root_ / "00_Data", fs::copy_options::recursive);
    fs::copy(game / "96_PipeInGame" / "00_Sprites", root_ / "96_PipeInGame" / "00_Sprites",
             fs::copy_options::recursive);
    services_ = &test.Attach<eng::HeadlessServices>(test.engine(), root_);
    renderer = &eng::headless::AttachRecordingRenderer(test, &services_->assets);
  }

  void TearDown() override {
    test.engine().Shutdown();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  static fs::path Real_Assets() {
    if (const char* dir = std::getenv("TOVELIN_ASSET_DIR")) return dir;
    return TOVELIN_ASSET_DIR;
  }

  void Write_Stage(int number, const StageRows& stage) {
    Write_Text(number, Write_Map_Json(Make_Map(stage, number)));
  }
  void Copy_Real_Stage(int number) {
    const std::string name = PIPECONST::Get_Map_Path(number, PGT_CLASSIC) + ".json";
    fs::copy_file(Real_Assets() / name, root_ / name, fs::copy_options::overwrite_existing);
  }
  void Write_Text(int number, const std::string& text) {
    std::ofstream(root_ / (PIPECONST::Get_Map_Path(number, PGT_CLASSIC) + ".json")) << text;
  }

  // Opens the game scene at a stage of a mode, as the lobby hands it over.
  PipeInGameManager& Start(PIPEGAME_TYPE mode, int stage) {
    UserData_Manager& user = eng::GetService<UserData_Manager>();
    user.LoadFile(false);
    user.PIPEGAME_TYPE_ = mode;
    eng::GetService<PipeDataManager>().Cur_Stage_ = stage;
    // The first stages teach with an overlay that may hold the touches; tests of other
    // things play them as a returning player, who has seen it.
    if (!showTutorials) {
      test.engine().preferences()->SetString(PP_KEY::Toturial(stage), "0");
    }
    ingame::RegisterInGameScene(test.world());
    test.world().LoadScene(PipeInGameManager::kSceneName);
    test.Step(2);
    return *PipeInGameManager::Instance();
  }

  PipeInGameManager& manager() { return *PipeInGameManager::Instance(); }
  GridData_InMap& Cell(int x, int y) { return *manager().Find_GridData_InMap(x, y); }
  PipeData_Use& Entry(PIPE_TYPE type) { return *manager().Find_PipeData_Use(type); }
  int Count(PIPE_TYPE type) { return Entry(type).ItemCount_; }
  PIPE_TYPE Piece_At(int x, int y) {
    const PipeData_InMap* piece = Cell(x, y).Piece();
    return piece ? piece->PIPE_TYPE_ : PT_NONE;
  }

  eng::Vec2 At(const eng::Component& c) { return manager().Screen_Point(c.transform().position()); }
  // Where the finger lets go so that the carried piece lands on the cell.
  eng::Vec2 Drop_Point(const GridData_InMap& cell) {
    return manager().Screen_Point(cell.transform().position() - manager().Lift_Offset());
  }
  // A screen point with no cell under the carried piece (the sky above the board).
  eng::Vec2 Nowhere() { return {360, 1180}; }

  void Drag(eng::Vec2 from, eng::Vec2 to) { pointer.Drag(from, to, 5); }
  // Drags and waits until every flight (0.3 s at most) has ended.
  void Drag_And_Settle(eng::Vec2 from, eng::Vec2 to) {
    Drag(from, to);
    test.StepFor(0.4);
  }
  void Tap(eng::Vec2 at) { pointer.Tap(at); }

  Panel_Message* Popup() { return Panel_Message::GetInst(); }
  bool Popup_Shows(const std::string& text) {
    Panel_Message* popup = Popup();
    return popup && popup->IsShown() && popup->Text_ &&
           popup->Text_->text.find(text) != std::string::npos;
  }
  const ZT_sUserInfo& Record() { return *eng::GetService<UserData_Manager>().ZT_sUserInfo_; }

  bool showTutorials = false;  // true: a stage's tutorial starts as on a first play
  eng::headless::TestEngine test;
  eng::headless::RecordingRenderer* renderer = nullptr;
  eng::Input& input = eng::headless::AttachInput(test);
  eng::headless::PointerInjector pointer{test, input};

 private:
  fs::path root_;
  eng::HeadlessServices* services_ = nullptr;
};

}  // namespace ingametest
