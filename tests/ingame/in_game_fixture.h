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

#include "core/stage_map.h"
#include "data/player_data.h"
#include "data/pref_keys.h"
#include "data/sounds.h"
#include "data/strings.h"
#include "ingame/board_cell.h"
#include "ingame/board_framing.h"
#include "ingame/board_view.h"
#include "ingame/carried_layer.h"
#include "ingame/in_game_hud.h"
#include "ingame/in_game_panels.h"
#include "ingame/in_game_scene.h"
#include "ingame/piece_mover.h"
#include "ingame/stage_session.h"
#include "ingame/tray_entry.h"
#include "ingame/tray_view.h"
#include "ingame/win_sequence.h"
#include "platform/engine.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/pointer_injector.h"
#include "platform/headless/recording_renderer.h"
#include "platform/headless/test_engine.h"
#include "platform/log.h"
#include "platform/screen_insets.h"
#include "screens/message_popup.h"
#include "screens/scene_names.h"
#include "screens/stage_choice.h"

namespace ingame_test {

namespace fs = std::filesystem;

// A stage drawn as rows of cell codes (x to the right, y down), placed at the map's
// top-left corner (one cell in from the edge where it fits); "." is an empty cell.
struct StageRows {
  std::vector<std::vector<int>> rows;
  std::vector<std::pair<CellPos, int>> footprints = {};  // board cell, itemCount
};

inline StageMap MakeStageMap(const StageRows& stage, int number) {
  StageMap map;
  map.stageNumber = number;
  map.areaLeft = stage.rows[0].size() < 7 ? 1 : 0;
  map.areaTop = stage.rows.size() < 7 ? 1 : 0;
  map.areaBottom = map.areaTop + static_cast<int>(stage.rows.size()) - 1;
  map.areaRight = map.areaLeft + static_cast<int>(stage.rows[0].size()) - 1;
  for (size_t y = 0; y < stage.rows.size(); ++y) {
    for (size_t x = 0; x < stage.rows[y].size(); ++x) {
      map.Cell(map.areaLeft + x, map.areaTop + y).kind = stage.rows[y][x];
    }
  }
  for (const auto& [pos, count] : stage.footprints) {
    map.Cell(map.areaLeft + pos.x, map.areaTop + pos.y).itemCount = count;
  }
  return map;
}

// The parts of the loaded game scene, as its builder wired them.
struct Parts {
  StageSession& session;
  BoardView& board;
  TrayView& tray;
  CarriedLayer& carried;
  BoardFraming& framing;
  PieceMover& mover;
  WinSequence& win;
  InGameHud& hud;
  InGamePanels& panels;
};

class InGameTest : public ::testing::Test {
 public:  // the case tables drive the fixture through these
  void SetUp() override {
    char pattern[] = "/tmp/tovelin-ingame-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    const fs::path game = RealAssets();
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

  static fs::path RealAssets() {
    if (const char* dir = std::getenv("TOVELIN_ASSET_DIR")) return dir;
    return TOVELIN_ASSET_DIR;
  }

  void WriteStage(int number, const StageRows& stage) {
    WriteStageText(number, ::WriteStageText(MakeStageMap(stage, number)));
  }
  void CopyRealStage(int number) {
    const std::string name = PieceRules::StageAssetPath(number, kClassicMode) + ".json";
    fs::copy_file(RealAssets() / name, root_ / name, fs::copy_options::overwrite_existing);
  }
  // The game's sounds, for the tests that listen; the recording device hears them.
  void CopySounds() {
    fs::copy(RealAssets() / "01_Sound", root_ / "01_Sound", fs::copy_options::recursive);
  }
  eng::HeadlessAudioDevice& Audio() { return services_->audio; }
  void WriteStageText(int number, const std::string& text) {
    std::ofstream(root_ / (PieceRules::StageAssetPath(number, kClassicMode) + ".json")) << text;
  }

  // Opens the game scene at a stage of a mode, as the lobby hands it over.
  Parts Start(GameMode mode, int stage) {
    PlayerData& user = eng::GetService<PlayerData>();
    user.LoadRecord(false);
    eng::GetService<StageChoice>().Choose(mode, stage);
    // The first stages teach with an overlay that may hold the touches; tests of other
    // things play them as a returning player, who has seen it.
    if (!showTutorials) {
      test.engine().preferences()->SetString(PrefKeys::TutorialSeenKey(stage), "0");
    }
    ingame::RegisterInGameScene(test.world());
    // The banner (it fills by default) already shows from the lobby, as when a player comes
    // from there: the board is fitted below it from the start.
    eng::GetService<eng::ScreenInsets>().SetTop(kBannerHeight);
    test.world().LoadScene(kInGameScene);
    test.Step(2);
    return scene();
  }

  Parts scene() {
    const eng::World& world = test.world();
    return {*ingame::FindInGamePart<StageSession>(world),
            *ingame::FindInGamePart<BoardView>(world),
            *ingame::FindInGamePart<TrayView>(world),
            *ingame::FindInGamePart<CarriedLayer>(world),
            *ingame::FindInGamePart<BoardFraming>(world),
            *ingame::FindInGamePart<PieceMover>(world),
            *ingame::FindInGamePart<WinSequence>(world),
            *ingame::FindInGamePart<InGameHud>(world),
            *ingame::FindInGamePart<InGamePanels>(world)};
  }
  const BoardState& Board() { return scene().session.Board(); }
  BoardCell& Cell(int x, int y) { return *scene().board.FindCell(x, y); }
  TrayEntry& Entry(PieceKind kind) { return *scene().tray.FindEntry(kind); }
  int Count(PieceKind kind) { return Entry(kind).itemCount; }
  PieceKind PieceAt(int x, int y) {
    const PlacedPiece* piece = Cell(x, y).Piece();
    return piece ? piece->kind : kNoPiece;
  }
  int ChecksRun() { return scene().session.ChecksRun(); }

  // At rest (nothing carried or flying) the cells and the tray show the board value.
  void ExpectViewsShowTheBoard() {
    const BoardState& board = Board();
    for (int x = 0; x < board.width; ++x) {
      for (int y = 0; y < board.height; ++y) {
        EXPECT_EQ(PieceAt(x, y), board.PieceAt(x, y)) << "cell " << x << "," << y;
      }
    }
    for (size_t slot = 0; slot < board.tray.size(); ++slot) {
      const TrayEntry* entry = scene().tray.EntryOfSlot(static_cast<int>(slot));
      ASSERT_NE(entry, nullptr) << "slot " << slot;
      EXPECT_EQ(entry->itemCount, board.tray[slot].count) << "slot " << slot;
      EXPECT_EQ(entry->kind, board.tray[slot].shown) << "slot " << slot;
    }
  }

  eng::Vec2 At(const eng::Component& c) {
    return scene().framing.BoardToScreen(c.transform().position());
  }
  // Where the finger lets go so that the carried piece lands on the cell.
  eng::Vec2 DropPoint(const BoardCell& cell) {
    return scene().framing.BoardToScreen(cell.transform().position() -
                                         scene().carried.LiftOffset());
  }
  // A screen point with no cell under the carried piece (the sky above the board).
  eng::Vec2 Nowhere() { return {360, 1180}; }

  void Drag(eng::Vec2 from, eng::Vec2 to) { pointer.Drag(from, to, 5); }
  // Drags and waits until every flight (0.3 s at most) has ended.
  void DragAndSettle(eng::Vec2 from, eng::Vec2 to) {
    Drag(from, to);
    test.StepFor(0.4);
  }
  void Tap(eng::Vec2 at) { pointer.Tap(at); }

  MessagePopup* Popup() { return MessagePopup::OfScene(); }
  bool PopupShows(const std::string& text) {
    MessagePopup* popup = Popup();
    return popup && popup->IsShown() && popup->messageLabel &&
           popup->messageLabel->text.find(text) != std::string::npos;
  }
  const PlayerRecord& Record() { return eng::GetService<PlayerData>().record(); }

  static constexpr float kBannerHeight = 112;
  bool showTutorials = false;  // true: a stage's tutorial starts as on a first play
  eng::headless::TestEngine test;
  eng::headless::RecordingRenderer* renderer = nullptr;
  eng::Input& input = eng::headless::AttachInput(test);
  eng::headless::PointerInjector pointer{test, input};

 private:
  fs::path root_;
  eng::HeadlessServices* services_ = nullptr;
};

}  // namespace ingame_test
