// The stage map on the headless engine: cells (with their boards' drawings), counts and the
// opening place from a player record, the hand-over of a chosen stage (which leaves the record as it was), and the ways
// it scrolls: keys, the wheel and drags; Escape goes back to the lobby.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/piece_rules.h"
#include "core/board_outline.h"
#include "data/player_data.h"
#include "data/stage_library.h"
#include "platform/engine.h"
#include "platform/headless/playable_engine.h"
#include "platform/ui.h"
#include "screens/scene_names.h"
#include "screens/stage_choice.h"
#include "stagemap/stage_grid.h"
#include "stagemap/stage_map_scene.h"

namespace {

// Drives the stage map scene on a headless engine and reads the outcome from the grid, the stored
// record and the active scene. The in-game and lobby scenes are registered empty, so leaving the
// map shows up as a change of active scene and nothing more. Nearly every step starts from Open,
// which writes a record, resets the stage choice and loads the map afresh, so the rows of a case
// table share one engine without leaning on each other. Input then goes in as taps, drags, wheel
// turns or keys, and the engine is stepped before a scene change or scroll is checked.
class StageMapTest : public ::testing::Test, public eng::headless::PlayableEngine {
 public:
  void SetUp() override {
    stagemap::RegisterStageMapScene(test.world());
    test.world().RegisterScene(kInGameScene, [] {});
    test.world().RegisterScene(kLobbyScene, [] {});
  }
  void TearDown() override { test.engine().Shutdown(); }

  PlayerRecord& Record() { return eng::GetService<PlayerData>().record(); }

  // Opens the map on a record with these stages won, the mode last played chosen.
  StageGrid& Open(int32_t classicWon, int32_t rotationWon, GameMode lastPlayed = kClassicMode) {
    // The record is loaded before it is edited and saved after, so the stored copy holds the
    // case's numbers too. The hand-over test relies on this when it reloads the record from
    // storage.
    eng::GetService<PlayerData>().LoadRecord(false);
    Record().classicStagesWon = classicWon;
    Record().rotationStagesWon = rotationWon;
    eng::GetService<PlayerData>().SaveRecord();
    // Stage 0 is no real stage. It clears what an earlier case chose, so a later check of the
    // chosen stage can only pass if the map itself set it.
    eng::GetService<StageChoice>().Choose(lastPlayed, 0);
    test.world().LoadScene(kStageMapScene);
    test.Step(2);
    StageGrid* map = eng::FindObjectOfType<StageGrid>();
    EXPECT_NE(map, nullptr);
    return *map;
  }

  // Element positions count from the centre of the canvas and pointer positions from its corner,
  // so half the canvas is added on each axis: an element at (0, 0) is tapped at (kCanvasWidth / 2,
  // kCanvasHeight / 2). The y axis is not flipped.
  static eng::Vec2 ScreenOf(const eng::SceneObject& element) {
    const eng::Vec3 p = element.transform().position();
    return {p.x + eng::kCanvasWidth / 2, p.y + eng::kCanvasHeight / 2};
  }
  void Key(const std::string& name) { pointer.Key(name); }
};

TEST_F(StageMapTest, CellsCountsAndTheOpeningPlaceFollowThePlayerRecord) {
  struct Case {
    const char* name;
    int32_t classicWon, rotationWon;
    GameMode lastPlayed;
    std::vector<std::pair<int, StageStanding>> cells;  // stages in view at opening
    // The stage after the last one won in the mode shown, held within 1 to 1000: 37 won opens at
    // 38, 1000 won stays at 1000, and a damaged -4 counts as 0 and opens at 1.
    int opensAt;
    const char* classicCount;
    const char* rotationCount;
  };
  using S = StageStanding;
  const std::vector<Case> cases = {
      {"a new player", 0, 0, kClassicMode, {{1, S::Next}, {2, S::Locked}}, 1, "0/1000", "0/1000"},
      {"classic 37 won", 37, 3, kClassicMode,
       {{36, S::Cleared}, {37, S::Cleared}, {38, S::Next}, {39, S::Locked}}, 38, "37/1000",
       "3/1000"},
      {"rotation last played shows rotation", 37, 3, kRotationMode,
       {{3, S::Cleared}, {4, S::Next}, {5, S::Locked}}, 4, "37/1000", "3/1000"},
      {"far down the list", 612, 0, kClassicMode, {{612, S::Cleared}, {613, S::Next}}, 613,
       "612/1000", "0/1000"},
      {"every stage cleared", 1000, 0, kClassicMode, {{1000, S::Cleared}}, 1000, "1000/1000",
       "0/1000"},
      {"a damaged record", 99999, -4, kRotationMode, {{1, S::Next}, {2, S::Locked}}, 1,
       "1000/1000", "0/1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageGrid& map = Open(c.classicWon, c.rotationWon, c.lastPlayed);
    EXPECT_EQ(map.mode(), c.lastPlayed);
    EXPECT_EQ(map.keyStage(), c.opensAt);
    for (const auto& [stage, standing] : c.cells) {
      StageGridCell* cell = map.CellOf(stage);
      ASSERT_NE(cell, nullptr) << "stage " << stage << " is in view";
      EXPECT_EQ(cell->standing(), standing) << "stage " << stage;
      EXPECT_EQ(cell->number->text, std::to_string(stage));
      // The drawing below the number is the stage's own board, a rectangle per open run.
      const StageRead read = eng::GetService<StageLibrary>().ReadStage(stage, c.lastPlayed);
      ASSERT_EQ(read.status, MapLoadStatus::Loaded);
      const std::vector<CellRun> outline = BoardOutline(read.map);
      // An empty outline would match a cell that draws nothing, so it is ruled out before the
      // counts are compared.
      ASSERT_FALSE(outline.empty());
      size_t drawn = 0;
      // Only active images count, so run images a cell holds but has switched off do not upset the
      // comparison.
      for (const eng::Ref<eng::Image>& run : cell->boardRuns) drawn += run->gameObject().activeSelf();
      EXPECT_EQ(drawn, outline.size()) << "stage " << stage;
      EXPECT_TRUE(eng::KeyboardFocus::Reaches(*cell->GetComponent<eng::Button>()))
          << "stage " << stage << " can be pressed where it shows";
    }
    // Both counts are checked in every case, whichever mode is shown: index 0 is classic, index 1
    // rotation.
    EXPECT_EQ(map.clearedCounts[0]->text, c.classicCount);
    EXPECT_EQ(map.clearedCounts[1]->text, c.rotationCount);
  }
}

TEST_F(StageMapTest, APlayableCellHandsItsStageOverAndTheRecordStaysAsItWas) {
  struct Case {
    const char* name;
    GameMode mode;
    int stage;
    bool plays;
  };
  const std::vector<Case> cases = {
      {"a cleared classic stage replayed", kClassicMode, 30, true},
      {"the next classic stage", kClassicMode, 38, true},
      {"a locked classic stage", kClassicMode, 39, false},
      {"a cleared rotation stage", kRotationMode, 2, true},
      {"a locked rotation stage", kRotationMode, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The map opens in classic mode with 37 and 3 won, so classic plays up to 38 and rotation up
    // to 4. Rotation cases must first press the second tab.
    StageGrid& map = Open(37, 3);
    if (c.mode != map.mode()) {
      pointer.Tap(ScreenOf(map.modeTabs[1]->gameObject()));
      test.Step();
    }
    ASSERT_EQ(map.mode(), c.mode);
    // The stage may lie outside the opening view, and its cell has to be in view before it can be
    // found and tapped.
    map.ScrollTo(c.stage);
    test.Step();
    StageGridCell* cell = map.CellOf(c.stage);
    ASSERT_NE(cell, nullptr);
    pointer.Tap(ScreenOf(cell->gameObject()));
    test.Step(2);
    // A tap on a locked stage must leave the map as the active scene.
    EXPECT_EQ(test.world().activeScene(), c.plays ? kInGameScene : kStageMapScene);
    if (c.plays) {
      EXPECT_EQ(eng::GetService<StageChoice>().mode, c.mode);
      EXPECT_EQ(eng::GetService<StageChoice>().stage, c.stage);
    }
    eng::GetService<PlayerData>().LoadRecord(true);  // what is stored, not what is held
    EXPECT_EQ(Record().classicStagesWon, 37);
    EXPECT_EQ(Record().rotationStagesWon, 3);
  }
}

// Rows hold five stages, and the ring starts from stage 38. A first arrow key only reveals the
// ring, so three Downs move two rows, 38 to 43 to 48. Page Down moves six rows, 38 to 68, and like
// Home and End it moves even as the first key.
TEST_F(StageMapTest, KeysMoveAlongTheGridAndTheViewFollows) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    int stage;  // where the ring ends
  };
  const std::vector<Case> cases = {
      {"the first key shows the ring at the next stage", {"Down"}, 38},
      {"Right and Left step one stage", {"Down", "Right", "Right", "Left"}, 39},
      {"Down steps a row", {"Down", "Down", "Down"}, 48},
      {"Up steps a row back", {"Down", "Up"}, 33},
      {"Page Down steps a view less a row", {"Down", "PageDown"}, 68},
      {"Page Up steps back", {"Down", "PageUp"}, 8},
      {"Page Down jumps at once", {"PageDown"}, 68},
      {"End goes to the last stage", {"End"}, 1000},
      {"Home goes to the first", {"End", "Home"}, 1},
      {"Left stops at the first", {"Home", "Left"}, 1},
      {"Down stops at the last", {"End", "Down"}, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageGrid& map = Open(37, 0);
    for (const std::string& k : c.keys) Key(k);
    EXPECT_EQ(map.keyStage(), c.stage);
    StageGridCell* cell = map.CellOf(c.stage);
    ASSERT_NE(cell, nullptr) << "the view follows the ring";
    eng::Selectable* focused = eng::GetService<eng::KeyboardFocus>().focused();
    ASSERT_NE(focused, nullptr);
    // The grid's own idea of the current stage and the engine's keyboard focus have to name the
    // same cell, or Return would press a different stage from the one ringed.
    EXPECT_EQ(focused->GetComponent<StageGridCell>(), cell);
    EXPECT_TRUE(eng::KeyboardFocus::Reaches(*focused));
  }
}

TEST_F(StageMapTest, TheWheelAndDragsScrollAndReturnPlaysTheRingsStage) {
  StageGrid& map = Open(37, 0);
  const int opened = map.FirstRowInView();
  const eng::Vec2 middle = ScreenOf(map.scroll->gameObject());
  input.QueueScroll(middle, {0, -3});  // towards the player: further down the list
  test.Step();
  EXPECT_EQ(map.FirstRowInView(), opened + 3);
  // Pulling the content down by two cell pitches brings earlier rows back, so the view goes from
  // opened + 3 to opened + 1.
  pointer.Drag(middle, middle + eng::Vec2{0, -2 * StageGrid::kPitch}, 8);
  test.Step();
  EXPECT_EQ(map.FirstRowInView(), opened + 1);
  EXPECT_EQ(test.world().activeScene(), kStageMapScene) << "a drag presses no cell";
  // Far more than the rows above, so the scroll has to stop at row 0 instead of running past it.
  input.QueueScroll(middle, {0, 500});
  test.Step();
  EXPECT_EQ(map.FirstRowInView(), 0) << "the top holds";

  // Home puts the ring on stage 1 wherever the wheel left the view, which makes Right land on
  // stage 2.
  Key("Home");
  Key("Right");  // stage 2, cleared
  Key("Return");
  test.Step();
  EXPECT_EQ(test.world().activeScene(), kInGameScene);
  EXPECT_EQ(eng::GetService<StageChoice>().stage, 2);
}

TEST_F(StageMapTest, EscapeGoesBackToTheLobby) {
  Open(5, 0);
  Key("Escape");
  test.Step();
  EXPECT_EQ(test.world().activeScene(), kLobbyScene);
}

}  // namespace
