// The hint as the player pays for it: with a hint item (spent and saved at once) or, with
// none left, from the choice panel by a rewarded video; a video closed early or missing
// gives no hint and says why in the scene's popup. The overlay draws the whole solution.
#include <set>

#include "data/save_text.h"
#include "ingame/hint_panel.h"
#include "ingame/in_game_layout.h"
#include "ingame/placed_piece.h"
#include "panels_fixture.h"
#include "platform/engine.h"
#include "services/game_edition.h"

namespace ingame_test {
namespace {

// Source, three pipe kinds, fish: straight, corner down, corner right, straight, fish.
const StageRows kThreeKinds{{{13, 2, 4, 15}, {15, 15, 6, 14}}};

class HintTest : public PanelsTest {
 public:
  Parts Begin(int hintItems) {
    PlayerData& user = eng::GetService<PlayerData>();
    user.LoadRecord(false);
    user.record().hints = hintItems;
    WriteStage(6, kThreeKinds);
    Parts m = Start(kClassicMode, 6);
    StartAds();
    return m;
  }
  HintPanel& Hint() { return *scene().panels.hintPanel; }
  int SavedHints() {
    auto saved = ReadSaveText(test.engine().preferences()->GetString("Save"));
    return saved ? saved->hints : -1;
  }
  // The types the overlay shows, by cell name.
  std::map<std::string, PieceKind> ShownPieces() {
    std::map<std::string, PieceKind> shown;
    for (auto& ref : Hint().solutionPieces) {
      if (!ref) continue;
      if (auto* piece = ref->GetComponent<PlacedPiece>()) shown[ref->name] = piece->kind;
    }
    return shown;
  }
  InGamePopup& ScenePopup() { return *scene().panels.inGamePopup; }
};

TEST_F(HintTest, AHintItemShowsTheWholeSolutionAndIsSavedAtOnce) {
  Parts m = Begin(2);
  m.panels.OnHintPressed();
  EXPECT_EQ(Record().hints, 1);
  EXPECT_EQ(SavedHints(), 1);
  EXPECT_EQ(m.hud.hintCounter->text, "1");
  ASSERT_TRUE(Hint().IsHintShown());
  EXPECT_TRUE(Hint().dim->activeInHierarchy());
  test.Step(1);
  EXPECT_TRUE(renderer->FindSprite("96_PipeInGame/00_Sprites/ui/dim"));  // the board is dimmed
  // Every cell of the board, as the map has it, on the hint layer above the board.
  const std::map<std::string, PieceKind> want = {{"Grid_0_0", kWaterSource},
                                                 {"Grid_1_0", kStraightRightLeft},
                                                 {"Grid_2_0", kCornerBottomLeft},
                                                 {"Grid_3_0", kRock},
                                                 {"Grid_0_1", kRock},
                                                 {"Grid_1_1", kRock},
                                                 {"Grid_2_1", kCornerTopRight},
                                                 {"Grid_3_1", kFishLook1}};
  EXPECT_EQ(ShownPieces(), want);
  for (auto& ref : Hint().solutionPieces) {
    EXPECT_EQ(ref->layer, ingame::kLayerHint);
    EXPECT_EQ(ref->GetComponent<PlacedPiece>()->picture->sortingLayerName(), "SLayer_Hint");
  }
  // The open overlay takes the presses: a second press spends nothing.
  m.panels.OnHintPressed();
  EXPECT_EQ(Record().hints, 1);
  // Shown again after closing: only the pieces of the new hint stand under the overlay.
  Hint().OnCloseHintPressed();
  EXPECT_FALSE(Hint().IsHintShown());
  EXPECT_FALSE(Hint().dim->activeInHierarchy());
  m.panels.OnHintPressed();
  test.Step(1);
  EXPECT_EQ(Record().hints, 0);
  EXPECT_EQ(Hint().solutionRoot->transform().childCount(), want.size());
}

TEST_F(HintTest, WithNoHintItemsTheChoicePanelOffersAVideo) {
  enum Player { Watch, CloseEarly };
  struct Case {
    const char* name;
    AdFill a, b;
    Player player;
    bool hint;
    StringId message;  // of the in-game popup; SI_NONE: none
  };
  const Case cases[] = {
      {"network A, watched", AdFill::Fill, AdFill::Fill, Watch, true, SI_NONE},
      {"network B only, watched", AdFill::NoFill, AdFill::Fill, Watch, true, SI_NONE},
      {"closed early", AdFill::Fill, AdFill::Fill, CloseEarly, false, SI_034},
      {"no video anywhere", AdFill::NoFill, AdFill::NoFill, Watch, false, SI_023},
      {"network A fails to show", AdFill::Fail, AdFill::NoFill, Watch, false, SI_023},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseAds(c.a, c.b);
    Parts m = Begin(0);
    m.panels.OnHintPressed();
    ASSERT_TRUE(Hint().IsChoiceShown());
    EXPECT_FALSE(Hint().IsHintShown());
    EXPECT_EQ(Record().hints, 0);
    Hint().OnWatchVideoPressed();
    EXPECT_FALSE(Hint().IsChoiceShown());
    test.Step(2 * eng::desktop::kDeliveryFrames);
    if (c.player == CloseEarly)
      pointer.Tap({eng::desktop::kCloseX + 360, eng::desktop::kCloseY + 640});
    test.StepFor(eng::desktop::kVideoSeconds + 1);
    EXPECT_EQ(Hint().IsHintShown(), c.hint);
    EXPECT_EQ(Hint().dim->activeInHierarchy(), c.hint);
    EXPECT_EQ(Record().hints, 0);  // a video hint costs no item
    EXPECT_EQ(ScenePopup().IsShown(), c.message != SI_NONE);
    if (c.message != SI_NONE) {
      EXPECT_EQ(ScenePopup().messageLabel->text, Localized(c.message));
    }
    ScenePopup().OnClosePressed();
  }
}

TEST_F(HintTest, WithoutAdsNoHintItemsPointToTheLuckyWheel) {
  eng::GetEngine().services().Put(std::make_shared<GameEdition>(GameEdition::Distribution()));
  Parts m = Begin(0);
  for (auto press : {&InGamePanels::OnHintPressed, &InGamePanels::OnHintOptionsPressed}) {
    (m.panels.*press)();
    EXPECT_FALSE(Hint().IsChoiceShown()) << "no video is offered";
    EXPECT_FALSE(Hint().IsHintShown());
    ASSERT_TRUE(ScenePopup().IsShown());
    EXPECT_EQ(ScenePopup().messageLabel->text, Localized(SI_088));
    ScenePopup().OnClosePressed();
  }
  EXPECT_EQ(Record().hints, 0);

  // A developer's stage keeps its free hint: the panel opens, without the video.
  Hint().offersFreeHint = [] { return true; };
  m.panels.OnHintPressed();
  ASSERT_TRUE(Hint().IsChoiceShown());
  EXPECT_FALSE(Hint().videoHintButton->activeSelf());
  EXPECT_FALSE(ScenePopup().IsShown());
}

TEST_F(HintTest, SingleKindHintsShowEveryKindBeforeOneRepeats) {
  Begin(0);
  std::set<PieceKind> kinds;
  for (int n = 0; n < 3; ++n) {
    Hint().DrawSolution(false);
    std::set<PieceKind> shown;
    for (const auto& [name, kind] : ShownPieces()) shown.insert(kind);
    ASSERT_EQ(shown.size(), 1u);
    kinds.insert(*shown.begin());
  }
  EXPECT_EQ(kinds, (std::set<PieceKind>{kStraightRightLeft, kCornerBottomLeft, kCornerTopRight}));
  Hint().DrawSolution(false);  // all shown once: the round starts again
  EXPECT_EQ(Hint().shownKinds.size(), 1u);
}

TEST_F(HintTest, HintButtonsWaitOutsideTheGame) {
  Parts m = Begin(3);
  m.session.playState = PlayState::Finished;
  m.panels.OnHintPressed();
  m.panels.OnHintOptionsPressed();
  EXPECT_EQ(Record().hints, 3);
  EXPECT_FALSE(Hint().IsOpen());
}

}  // namespace
}  // namespace ingame_test
