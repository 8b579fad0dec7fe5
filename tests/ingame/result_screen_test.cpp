// The result screen as the player meets it: the win picture of the stage, then the panel
// over the native card or the basket display; the win recorded without taking progress
// back; the rating request at every win of classic stage 20 until accepted; the next stage with
// its interstitial; the use-all-pipes panel sending every piece back to the tray.
#include "ingame/result_screen.h"

#include "data/build_settings.h"
#include "data/pref_keys.h"
#include "data/save_text.h"
#include "panels_fixture.h"
#include "platform/engine.h"
#include "platform/headless/headless_system.h"
#include "screens/stage_choice.h"
#include "services/interstitial_pacing.h"

namespace ingame_test {
namespace {

class ResultTest : public PanelsTest {
 public:
  // Opens the result screen on a stage being played and runs it until its panel is up.
  ResultScreen& Show(Parts m) {
    ResultScreen& r = *m.panels.resultScreen;
    r.ShowStageResult(true);
    test.StepFor(ResultScreen::kWinPictureSeconds + 0.1);
    return r;
  }
  bool Shown(const eng::Ref<eng::SceneObject>& o) { return o && o->activeInHierarchy(); }
};

TEST_F(ResultTest, WinPictureOfTheStageThenThePanel) {
  struct Case {
    int stage;
    int picture;
  };
  for (const Case c : {Case{4, 0}, Case{5, 1}, Case{6, 2}}) {
    SCOPED_TRACE(c.stage);
    Parts m = StartOneStraightStage(kClassicMode, c.stage);
    ResultScreen& r = *m.panels.resultScreen;
    r.ShowStageResult(true);
    EXPECT_EQ(m.session.playState, PlayState::Finished);
    test.Step(2);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Shown(r.winPictures[k]), k == c.picture) << k;
    EXPECT_TRUE(renderer->FindSprite("96_PipeInGame/00_Sprites/result/win_effect"));
    EXPECT_FALSE(r.IsResultShown());
    test.StepFor(ResultScreen::kWinPictureSeconds - 0.2);
    EXPECT_FALSE(r.IsResultShown());
    test.StepFor(0.3);
    EXPECT_TRUE(r.IsResultShown());
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(Shown(r.winPictures[k]));
    // The effect went with the picture.
    EXPECT_FALSE(renderer->FindSprite("96_PipeInGame/00_Sprites/result/win_effect"));
    EXPECT_EQ(r.stageLabel->text, "Stage " + std::to_string(c.stage));
    EXPECT_EQ(Record().classicStagesWon, c.stage);
  }
}

TEST_F(ResultTest, NativeCardWhenNetworkAHasOneElseTheBasket) {
  struct Case {
    const char* name;
    AdFill a;
    int carrots;
    bool native;
    const char* count;
    float fill;
    bool ring;
  };
  const Case cases[] = {
      {"native ad", AdFill::Fill, 3, true, "", 0, false},
      {"no native ad, half a basket", AdFill::NoFill, 15, false, "15/30", 0.5f, false},
      {"no native ad, full basket", AdFill::NoFill, 30, false, "30/30", 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseAds(c.a, AdFill::Fill);
    Parts m = StartOneStraightStage(kClassicMode, 7);
    eng::GetService<PlayerData>().record().basketCarrots = c.carrots;
    eng::GetService<PlayerData>().record().hints = 4;
    ResultScreen& r = Show(m);
    EXPECT_EQ(Shown(r.nativeAdArea), c.native);
    EXPECT_EQ(Shown(r.basketArea), !c.native);
    if (!c.native) {
      EXPECT_EQ(r.countLabel->text, c.count);
      EXPECT_FLOAT_EQ(dynamic_cast<eng::Slider&>(*r.carrotBar).value(), c.fill);
      EXPECT_EQ(Shown(r.fullBasketRing), c.ring);
      EXPECT_EQ(r.hintCountLabel->text, "4");
      EXPECT_EQ(r.explanationLabel->text, Localized(SI_036));
    } else {
      EXPECT_FALSE(r.nativeAdView->headlineText->text.empty());
    }
  }
}

// The rating request comes at every win of classic stage 20 until the player accepts it:
// closing it leaves "EVALUATION" absent, so the next win asks again.
TEST_F(ResultTest, RatingRequestAtEveryWinOfClassicStageTwentyUntilAccepted) {
  struct Case {
    const char* name;
    GameMode mode;
    int stage;
    int wonBefore;  // of the mode, when the stage starts
    bool rated;     // "EVALUATION" already written
    bool asks;
    bool accept;  // the player accepts (else closes the request)
    int wonAfter;
  };
  const Case cases[] = {
      {"first win of classic 20", kClassicMode, 20, 19, false, true, true, 20},
      {"first win of classic 20, closed", kClassicMode, 20, 19, false, true, false, 20},
      {"classic 20 won again, never rated", kClassicMode, 20, 20, false, true, true, 20},
      {"classic 20 won again, closed", kClassicMode, 20, 25, false, true, false, 25},
      {"classic 20 after rating", kClassicMode, 20, 19, true, false, false, 20},
      {"classic 20 won again after rating", kClassicMode, 20, 20, true, false, false, 20},
      {"rotation 20", kRotationMode, 20, 19, false, false, false, 20},
      {"an earlier stage replayed", kClassicMode, 5, 20, false, false, false, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerData& user = eng::GetService<PlayerData>();
    user.LoadRecord(false);
    int32_t& won =
        c.mode == kRotationMode ? user.record().rotationStagesWon : user.record().classicStagesWon;
    won = c.wonBefore;
    eng::Preferences& store = *test.engine().preferences();
    if (c.rated) store.SetString(PrefKeys::kGameRated, "");
    Parts m = StartOneStraightStage(c.mode, c.stage);
    Show(m);
    EXPECT_EQ(PopupShows(Localized(SI_010)), c.asks);
    EXPECT_EQ(won, c.wonAfter);
    auto saved = ReadSaveText(store.GetString("Save"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(c.mode == kRotationMode ? saved->rotationStagesWon : saved->classicStagesWon,
              c.wonAfter);
    auto& system = static_cast<eng::HeadlessSystem&>(*test.engine().system());
    const size_t opened = system.openedAddresses().size();
    if (c.asks && c.accept) {
      // Accepting writes the key and opens the store page.
      Popup()->OnActionPressed();
      EXPECT_TRUE(store.HasKey(PrefKeys::kGameRated));
      ASSERT_EQ(system.openedAddresses().size(), opened + 1);
      EXPECT_EQ(system.openedAddresses().back(), BuildSettings::kStoreUrl);
    } else if (c.asks) {
      Popup()->OnClosePressed();
      EXPECT_FALSE(store.HasKey(PrefKeys::kGameRated)) << "closing is no answer";
      EXPECT_EQ(system.openedAddresses().size(), opened);
    } else {
      EXPECT_EQ(store.HasKey(PrefKeys::kGameRated), c.rated);
    }
    store.DeleteKey(PrefKeys::kGameRated);
  }
}

TEST_F(ResultTest, NextStageIsBuiltThenTheInterstitialShowsWhenDue) {
  struct Case {
    const char* name;
    int classicWon;
    int gamesBefore;  // set up earlier in this run
    bool interstitial;
  };
  const Case cases[] = {
      {"fewer than ten classic stages won", 9, 10, false},
      {"within three games of the last decision", 12, 1, false},
      {"due", 12, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerData& user = eng::GetService<PlayerData>();
    user.LoadRecord(false);
    user.record().classicStagesWon = c.classicWon;
    user.record().hints = 2;
    // A fresh run's counts with the games set up earlier.
    auto& pacing = test.engine().services().Put(std::make_shared<InterstitialPacing>());
    for (int g = 0; g < c.gamesBefore; ++g) pacing.CountGameStarted(kClassicMode);
    WriteStage(9, {{{13, 1, 14}}});
    Parts m = StartOneStraightStage(kClassicMode, 8);
    ResultScreen& r = Show(m);
    r.OnNextStagePressed();
    EXPECT_FALSE(r.IsResultShown());
    EXPECT_TRUE(m.session.IsInPlay());
    EXPECT_EQ(eng::GetService<StageChoice>().stage, 9);
    EXPECT_EQ(eng::GetService<StageChoice>().hintCount, 2);
    EXPECT_EQ(m.hud.stageLabel->text, "9");
    test.Step(2 * eng::desktop::kDeliveryFrames);
    EXPECT_EQ(ShownAd(eng::desktop::kInterstitialObject) != nullptr, c.interstitial);
  }
}

TEST_F(ResultTest, LobbyButtonDuringPlayShowsTheInterstitialWhenDue) {
  struct Case {
    const char* name;
    int classicWon;
    bool interstitial;
  };
  const Case cases[] = {
      {"fewer than ten classic stages won", 9, false},
      {"due", 12, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerData& user = eng::GetService<PlayerData>();
    user.LoadRecord(false);
    user.record().classicStagesWon = c.classicWon;
    auto& pacing = test.engine().services().Put(std::make_shared<InterstitialPacing>());
    for (int g = 0; g < 3; ++g) pacing.CountGameStarted(kClassicMode);
    Parts m = StartOneStraightStage(kClassicMode, 8);
    m.panels.OnLobbyPressed();
    test.Step(2 * eng::desktop::kDeliveryFrames);
    EXPECT_EQ(ShownAd(eng::desktop::kInterstitialObject) != nullptr, c.interstitial);
  }
}

TEST_F(ResultTest, ClosingTheUseAllPipesPanelSendsEveryPieceBack) {
  // Five tees turned to open right, bottom and left still carry the water to the fish,
  // but the stored tees open up, right and left.
  WriteStage(
      3, {{{15, 15, 15, 15, 15, 15, 15}, {13, 7, 7, 7, 7, 7, 14}, {15, 15, 15, 15, 15, 15, 15}}});
  Parts m = Start(kRotationMode, 3);
  TrayEntry& tees = Entry(kTeeTopRightLeft);
  ASSERT_EQ(tees.itemCount, 5);
  Tap(At(tees));
  Tap(At(tees));
  ASSERT_EQ(tees.kind, kTeeRightBottomLeft);
  for (int x = 1; x <= 5; ++x) DragAndSettle(At(tees), DropPoint(Cell(x, 1)));
  ASSERT_EQ(tees.itemCount, 0);
  ResultScreen& r = *m.panels.resultScreen;
  ASSERT_TRUE(r.IsUseAllPipesShown());
  EXPECT_EQ(r.messageLabel->text, Localized(SI_046));
  EXPECT_EQ(m.session.playState, PlayState::Playing);
  r.OnClosePressed();
  EXPECT_FALSE(r.IsUseAllPipesShown());
  test.StepFor(0.5);
  EXPECT_EQ(tees.itemCount, 5);
  for (int x = 1; x <= 5; ++x) EXPECT_EQ(Cell(x, 1).Piece(), nullptr) << x;
}

}  // namespace
}  // namespace ingame_test
