// The result screen as the player meets it: the win picture of the stage, then the panel
// over the native card or the basket display; the win recorded without taking progress
// back; the rating request only at the first win of classic stage 20; the next stage with
// its interstitial; the use-all-pipes panel sending every piece back to the tray.
#include "data/pp_key.h"
#include "ingame/root_pipe_result.h"
#include "panels_fixture.h"
#include "platform/engine.h"
#include "platform/headless/headless_system.h"

namespace ingametest {
namespace {

class ResultTest : public PanelsTest {
 public:
  // Opens the result screen on a stage being played and runs it until its panel is up.
  Root_PipeResult& Show(PipeInGameManager& m) {
    Root_PipeResult& r = *m.Root_PipeResult_;
    r.Show_Result(true);
    test.StepFor(Root_PipeResult::kWinPictureSeconds + 0.1);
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
    PipeInGameManager& m = Start_Row(PGT_CLASSIC, c.stage);
    Root_PipeResult& r = *m.Root_PipeResult_;
    r.Show_Result(true);
    EXPECT_EQ(m.PIPEGAME_STATUS_, PGS_FINISH);
    test.Step(2);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Shown(r.Rabbit_Win_[k]), k == c.picture) << k;
    EXPECT_TRUE(renderer->FindSprite("96_PipeInGame/00_Sprites/result/win_effect"));
    EXPECT_FALSE(r.IsResultShown());
    test.StepFor(Root_PipeResult::kWinPictureSeconds - 0.2);
    EXPECT_FALSE(r.IsResultShown());
    test.StepFor(0.3);
    EXPECT_TRUE(r.IsResultShown());
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(Shown(r.Rabbit_Win_[k]));
    // The effect went with the picture.
    EXPECT_FALSE(renderer->FindSprite("96_PipeInGame/00_Sprites/result/win_effect"));
    EXPECT_EQ(r.Text_Stage_->text, "Stage " + std::to_string(c.stage));
    EXPECT_EQ(Record().Pipe_Stage_, c.stage);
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
    Use_Ads(c.a, AdFill::Fill);
    PipeInGameManager& m = Start_Row(PGT_CLASSIC, 7);
    eng::GetService<UserData_Manager>().ZT_sUserInfo_->CarrotBasketCount_ = c.carrots;
    eng::GetService<UserData_Manager>().ZT_sUserInfo_->HintItem_ = 4;
    Root_PipeResult& r = Show(m);
    EXPECT_EQ(Shown(r.Root_Native_), c.native);
    EXPECT_EQ(Shown(r.Root_Item_), !c.native);
    if (!c.native) {
      EXPECT_EQ(r.Text_Count_->text, c.count);
      EXPECT_FLOAT_EQ(dynamic_cast<eng::Slider&>(*r.Slider_Carrot_).value(), c.fill);
      EXPECT_EQ(Shown(r.Rot_Circle_), c.ring);
      EXPECT_EQ(r.Text_Hint_->text, "4");
      EXPECT_EQ(r.Text_Explain_->text, Lang(SI_036));
    } else {
      EXPECT_FALSE(r.UI_NativeAds_->Text_NativeGame_HeadLine_->text.empty());
    }
  }
}

TEST_F(ResultTest, RatingRequestOnlyAtTheFirstWinOfClassicStageTwenty) {
  struct Case {
    const char* name;
    PIPEGAME_TYPE mode;
    int stage;
    int wonBefore;  // of the mode, when the stage starts
    bool rated;     // "EVALUATION" already written
    bool asks;
    int wonAfter;
  };
  const Case cases[] = {
      {"first win of classic 20", PGT_CLASSIC, 20, 19, false, true, 20},
      {"classic 20 won again", PGT_CLASSIC, 20, 20, false, false, 20},
      {"classic 20 after rating", PGT_CLASSIC, 20, 19, true, false, 20},
      {"rotation 20", PGT_ROTATION, 20, 19, false, false, 20},
      {"an earlier stage replayed", PGT_CLASSIC, 5, 20, false, false, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserData_Manager& user = eng::GetService<UserData_Manager>();
    user.LoadFile(false);
    int32_t& won = c.mode == PGT_ROTATION ? user.ZT_sUserInfo_->Pipe_Stage_R_
                                          : user.ZT_sUserInfo_->Pipe_Stage_;
    won = c.wonBefore;
    eng::Preferences& store = *test.engine().preferences();
    if (c.rated) store.SetString(PP_KEY::EVALUATION, "");
    PipeInGameManager& m = Start_Row(c.mode, c.stage);
    Show(m);
    EXPECT_EQ(Popup_Shows(Lang(SI_010)), c.asks);
    EXPECT_EQ(won, c.wonAfter);
    auto saved = UserData_Manager::Load(store.GetString("Save"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(c.mode == PGT_ROTATION ? saved->Pipe_Stage_R_ : saved->Pipe_Stage_, c.wonAfter);
    if (c.asks) {
      // Accepting writes the key and opens the store page.
      Popup()->OnBTN_CallBack();
      EXPECT_TRUE(store.HasKey(PP_KEY::EVALUATION));
      auto& system = static_cast<eng::HeadlessSystem&>(*test.engine().system());
      ASSERT_FALSE(system.openedAddresses().empty());
      EXPECT_EQ(system.openedAddresses().back(), Const::STORE_URL_);
    } else {
      EXPECT_EQ(store.HasKey(PP_KEY::EVALUATION), c.rated);
    }
    store.DeleteKey(PP_KEY::EVALUATION);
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
    UserData_Manager& user = eng::GetService<UserData_Manager>();
    user.LoadFile(false);
    user.ZT_sUserInfo_->Pipe_Stage_ = c.classicWon;
    user.ZT_sUserInfo_->HintItem_ = 2;
    user.GamePlayCount_Normal_ = c.gamesBefore;
    user.AdsShowCount_ = 0;
    Write_Stage(9, {{{13, 1, 14}}});
    PipeInGameManager& m = Start_Row(PGT_CLASSIC, 8);
    Root_PipeResult& r = Show(m);
    r.OnBTN_NextStage();
    EXPECT_FALSE(r.IsResultShown());
    EXPECT_TRUE(m.Is_Playing());
    EXPECT_EQ(eng::GetService<PipeDataManager>().Cur_Stage_, 9);
    EXPECT_EQ(eng::GetService<PipeDataManager>().Hint_Count_, 2);
    EXPECT_EQ(m.Text_Stage_->text, "9");
    test.Step(2 * eng::desktop::kDeliveryFrames);
    EXPECT_EQ(Shown_Ad(eng::desktop::kInterstitialObject) != nullptr, c.interstitial);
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
    UserData_Manager& user = eng::GetService<UserData_Manager>();
    user.LoadFile(false);
    user.ZT_sUserInfo_->Pipe_Stage_ = c.classicWon;
    user.GamePlayCount_Normal_ = 3;
    user.AdsShowCount_ = 0;
    PipeInGameManager& m = Start_Row(PGT_CLASSIC, 8);
    m.OnBTN_Lobby();
    test.Step(2 * eng::desktop::kDeliveryFrames);
    EXPECT_EQ(Shown_Ad(eng::desktop::kInterstitialObject) != nullptr, c.interstitial);
  }
}

TEST_F(ResultTest, ClosingTheUseAllPipesPanelSendsEveryPieceBack) {
  // Five tees turned to open right, bottom and left still carry the water to the fish,
  // but the stored tees open up, right and left.
  Write_Stage(
      3, {{{15, 15, 15, 15, 15, 15, 15}, {13, 7, 7, 7, 7, 7, 14}, {15, 15, 15, 15, 15, 15, 15}}});
  PipeInGameManager& m = Start(PGT_ROTATION, 3);
  PipeData_Use& tees = Entry(PT_U_R_L);
  ASSERT_EQ(tees.ItemCount_, 5);
  Tap(At(tees));
  Tap(At(tees));
  ASSERT_EQ(tees.PIPE_TYPE_, PT_R_B_L);
  for (int x = 1; x <= 5; ++x) Drag_And_Settle(At(tees), Drop_Point(Cell(x, 1)));
  ASSERT_EQ(tees.ItemCount_, 0);
  Root_PipeResult& r = *m.Root_PipeResult_;
  ASSERT_TRUE(r.IsUseAllPipeShown());
  EXPECT_EQ(r.Text_Message_->text, Lang(SI_046));
  EXPECT_EQ(m.PIPEGAME_STATUS_, PGS_GAME);
  r.OnBTN_Close();
  EXPECT_FALSE(r.IsUseAllPipeShown());
  test.StepFor(0.5);
  EXPECT_EQ(tees.ItemCount_, 5);
  for (int x = 1; x <= 5; ++x) EXPECT_EQ(Cell(x, 1).Piece(), nullptr) << x;
}

}  // namespace
}  // namespace ingametest
