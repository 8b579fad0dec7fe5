// The hint as the player pays for it: with a hint item (spent and saved at once) or, with
// none left, from the choice panel by a rewarded video; a video closed early or missing
// gives no hint and says why in the scene's popup. The overlay draws the whole solution.
#include <set>

#include "data/const.h"
#include "ingame/pipe_data_in_map.h"
#include "ingame/root_hint.h"
#include "panels_fixture.h"
#include "platform/engine.h"

namespace ingametest {
namespace {

// Source, three pipe kinds, fish: straight, corner down, corner right, straight, fish.
const StageRows kThreeKinds{{{13, 2, 4, 15}, {15, 15, 6, 14}}};

class HintTest : public PanelsTest {
 public:
  PipeInGameManager& Begin(int hintItems) {
    UserData_Manager& user = eng::GetService<UserData_Manager>();
    user.LoadFile(false);
    user.ZT_sUserInfo_->HintItem_ = hintItems;
    Write_Stage(6, kThreeKinds);
    PipeInGameManager& m = Start(PGT_CLASSIC, 6);
    Start_Ads();
    return m;
  }
  Root_Hint& Hint() { return *manager().Root_Hint_; }
  int Saved_Hints() {
    auto saved = UserData_Manager::Load(test.engine().preferences()->GetString("Save"));
    return saved ? saved->HintItem_ : -1;
  }
  // The types the overlay shows, by cell name.
  std::map<std::string, PIPE_TYPE> Shown_Pieces() {
    std::map<std::string, PIPE_TYPE> shown;
    for (auto& ref : Hint().List_Hint_) {
      if (!ref) continue;
      if (auto* piece = ref->GetComponent<PipeData_InMap>()) shown[ref->name] = piece->PIPE_TYPE_;
    }
    return shown;
  }
  Pipe_InGame_Popup& InGamePopup() { return *manager().Pipe_InGame_Popup_; }
};

TEST_F(HintTest, AHintItemShowsTheWholeSolutionAndIsSavedAtOnce) {
  PipeInGameManager& m = Begin(2);
  m.OnBTN_Hint();
  EXPECT_EQ(Record().HintItem_, 1);
  EXPECT_EQ(Saved_Hints(), 1);
  EXPECT_EQ(m.Text_HintCount_->text, "1");
  ASSERT_TRUE(Hint().IsHintShown());
  EXPECT_TRUE(Hint().Root_Shadow_->activeInHierarchy());
  test.Step(1);
  EXPECT_TRUE(renderer->FindSprite("96_PipeInGame/00_Sprites/ui/dim"));  // the board is dimmed
  // Every cell of the board, as the map has it, on the hint layer above the board.
  const std::map<std::string, PIPE_TYPE> want = {
      {"Grid_0_0", PT_START_WATER}, {"Grid_1_0", PT_R_L},     {"Grid_2_0", PT_B_L},
      {"Grid_3_0", PT_ROCK_01},     {"Grid_0_1", PT_ROCK_01}, {"Grid_1_1", PT_ROCK_01},
      {"Grid_2_1", PT_U_R},         {"Grid_3_1", PT_END_FISH}};
  EXPECT_EQ(Shown_Pieces(), want);
  for (auto& ref : Hint().List_Hint_) {
    EXPECT_EQ(ref->layer, eng::kLayerHint);
    EXPECT_EQ(ref->GetComponent<PipeData_InMap>()->Image_->sortingLayerName(), "SLayer_Hint");
  }
  // The open overlay takes the presses: a second press spends nothing.
  m.OnBTN_Hint();
  EXPECT_EQ(Record().HintItem_, 1);
  // Shown again after closing: only the pieces of the new hint stand under the overlay.
  Hint().OnBTN_Close_Hint();
  EXPECT_FALSE(Hint().IsHintShown());
  EXPECT_FALSE(Hint().Root_Shadow_->activeInHierarchy());
  m.OnBTN_Hint();
  test.Step(1);
  EXPECT_EQ(Record().HintItem_, 0);
  EXPECT_EQ(Hint().Root_Hint_->transform().childCount(), want.size());
}

TEST_F(HintTest, WithNoHintItemsTheChoicePanelOffersAVideo) {
  enum Player { Watch, CloseEarly };
  struct Case {
    const char* name;
    AdFill a, b;
    Player player;
    bool hint;
    STRING_IDX message;  // of the in-game popup; SI_NONE: none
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
    Use_Ads(c.a, c.b);
    PipeInGameManager& m = Begin(0);
    m.OnBTN_Hint();
    ASSERT_TRUE(Hint().IsSelectShown());
    EXPECT_FALSE(Hint().IsHintShown());
    EXPECT_EQ(Record().HintItem_, 0);
    Hint().OnClick_Ad();
    EXPECT_FALSE(Hint().IsSelectShown());
    test.Step(2 * eng::desktop::kDeliveryFrames);
    if (c.player == CloseEarly)
      pointer.Tap({eng::desktop::kCloseX + 360, eng::desktop::kCloseY + 640});
    test.StepFor(eng::desktop::kVideoSeconds + 1);
    EXPECT_EQ(Hint().IsHintShown(), c.hint);
    EXPECT_EQ(Hint().Root_Shadow_->activeInHierarchy(), c.hint);
    EXPECT_EQ(Record().HintItem_, 0);  // a video hint costs no item
    EXPECT_EQ(InGamePopup().IsShow(), c.message != SI_NONE);
    if (c.message != SI_NONE) {
      EXPECT_EQ(InGamePopup().Text_Message_->text, Lang(c.message));
    }
    InGamePopup().OnBTN_Close();
  }
}

TEST_F(HintTest, SingleKindHintsShowEveryKindBeforeOneRepeats) {
  Begin(0);
  std::set<PIPE_TYPE> kinds;
  for (int n = 0; n < 3; ++n) {
    Hint().Make_Map(false);
    std::set<PIPE_TYPE> shown;
    for (const auto& [name, type] : Shown_Pieces()) shown.insert(type);
    ASSERT_EQ(shown.size(), 1u);
    kinds.insert(*shown.begin());
  }
  EXPECT_EQ(kinds, (std::set<PIPE_TYPE>{PT_R_L, PT_B_L, PT_U_R}));
  Hint().Make_Map(false);  // all shown once: the round starts again
  EXPECT_EQ(Hint().ShowedPipe_.size(), 1u);
}

TEST_F(HintTest, HintButtonsWaitOutsideTheGame) {
  PipeInGameManager& m = Begin(3);
  m.PIPEGAME_STATUS_ = PGS_FINISH;
  m.OnBTN_Hint();
  m.OnBTN_Hint_All();
  EXPECT_EQ(Record().HintItem_, 3);
  EXPECT_FALSE(Hint().IsOpen());
}

}  // namespace
}  // namespace ingametest
