// The how-to-play page: F1 opens it over whatever shows, Escape and its close button shut it,
// its texts come in the player's language, and its looping pictures show the pipe moving or
// turning and the water reaching the fish at the right moments.
#include "screens/how_to_play_panel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/player_data.h"
#include "data/strings.h"
#include "platform/engine.h"
#include "platform/headless/playable_engine.h"
#include "screens/how_to_play_demo.h"

namespace {

// Drives the how-to-play page in a headless engine with simulated keys, taps and time, and checks
// what it shows. Each test starts from a loaded record and string table and a page created on a
// fresh canvas, stepped once. The first two tests work on that page, through its keys, its close
// button and its texts; the last builds the looping pictures on their own and asks them for chosen
// moments.
class HowToPlayTest : public ::testing::Test, public eng::headless::PlayableEngine {
 public:
  HowToPlayPanel* page = nullptr;

  void SetUp() override {
    eng::GetService<PlayerData>().LoadRecord(true);
    eng::GetService<Strings>().LoadStringTable();
    eng::SceneObject& canvas = test.world().CreateObject("Canvas");
    canvas.layer = eng::kLayerUI;
    canvas.AddComponent<eng::Canvas>();
    page = &HowToPlayPanel::Create(canvas);
    test.Step();
  }
  void TearDown() override { test.engine().Shutdown(); }
};

TEST_F(HowToPlayTest, F1OpensThePageAndEscapeOrItsCloseButtonShutsIt) {
  EXPECT_FALSE(page->gameObject().activeSelf());
  pointer.Key("F1");
  ASSERT_TRUE(page->gameObject().activeSelf());
  pointer.Key("F1");  // a second F1 keeps it open
  EXPECT_TRUE(page->gameObject().activeSelf());
  pointer.Key("Escape");
  EXPECT_FALSE(page->gameObject().activeSelf());
  pointer.Key("F1");
  test.StepFor(0.6);  // slid in
  eng::Transform* close = page->slidingBody->transform().Find("BTN_Close");
  ASSERT_NE(close, nullptr);
  // The position is read only after the slide, when the button has come to rest. It is measured
  // from the canvas centre while taps are not, so half the canvas is added: a button at (0, 0) is
  // tapped at half the width and half the height.
  const eng::Vec3 at = close->position();
  pointer.Tap({at.x + eng::kCanvasWidth / 2, at.y + eng::kCanvasHeight / 2});
  EXPECT_FALSE(page->gameObject().activeSelf());
}

TEST_F(HowToPlayTest, TextsComeInThePlayersLanguage) {
  // A set keeps equal texts once, so if two languages shared their first paragraph the final size
  // would fall one short of the language count.
  std::set<std::string> rulesSeen;
  for (int k = 0; k < kLanguageCount; ++k) {
    const auto language = static_cast<Language>(k);
    SCOPED_TRACE(k);
    eng::GetService<PlayerData>().record().settings.language = language;
    // The same page serves every language, so Show has to pick up the language set just before it,
    // not the one the page was created with.
    page->Show();
    const Strings& strings = eng::GetService<Strings>();
    EXPECT_EQ(page->titleLabel->text, strings.TextIn(SI_071, language));
    // Stops the test on a wrong count, since the first paragraph is read by index below.
    ASSERT_EQ(page->paragraphs.size(), 5u);
    for (const eng::Ref<eng::Text>& text : page->paragraphs) EXPECT_FALSE(text->text.empty());
    rulesSeen.insert(page->paragraphs[0]->text);
    page->OnClosePressed();
  }
  EXPECT_EQ(rulesSeen.size(), static_cast<size_t>(kLanguageCount)) << "each its own words";
}

TEST_F(HowToPlayTest, TheLoopsShowThePipeComingAndTheWaterRunning) {
  struct Case {
    const char* name;
    bool turns;
    float seconds;
    float pipeY, pipeTurn;
    bool pipeWet, fishWet, fingerDown;
  };
  // The tray height lies 1.4 cells below the gap, which is at 0; a cell of 100 would put the
  // waiting pipe at -140.
  const float tray = -HowToPlayDemo::kCell * 1.4f;
  const std::vector<Case> cases = {
      {"classic: the pipe waits in the tray", false, 0.0f, tray, 90, false, false, false},
      {"classic: the finger lifts it into the gap", false, 1.3f, 0, 90, false, false, true},
      {"classic: the water reaches the pipe", false, 1.8f, 0, 90, true, false, false},
      {"classic: and the fish", false, 2.5f, 0, 90, true, true, false},
      {"rotation: the pipe stands upright", true, 0.0f, 0, 0, false, false, false},
      {"rotation: a tap turns it across", true, 1.3f, 0, -90, false, false, true},
      {"rotation: the water runs through", true, 2.5f, 0, -90, true, true, false},
  };
  eng::SceneObject& parent = test.world().CreateObject("Parent");
  // Both loops are built once and reused by all their cases, so each ShowAt must set the whole
  // picture for its moment, whatever was shown before.
  HowToPlayDemo& classic = HowToPlayDemo::Create(parent, {0, 0}, false);
  HowToPlayDemo& rotation = HowToPlayDemo::Create(parent, {0, 0}, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HowToPlayDemo& demo = c.turns ? rotation : classic;
    demo.ShowAt(c.seconds);
    EXPECT_NEAR(demo.pipe->transform().localPosition.y, c.pipeY, 0.01f);
    // The raw angle is compared, so a quarter turn reported as 270 instead of -90 would fail.
    EXPECT_NEAR(demo.pipe->transform().localEulerAngles.z, c.pipeTurn, 0.01f);
    const bool pipeWet = demo.pipe->sprite.back() == 'g';  // P_001_1g, the wet picture
    EXPECT_EQ(pipeWet, c.pipeWet) << demo.pipe->sprite;
    // Pipe and fish are checked apart because the water gets to them at different times: at 1.8
    // seconds the classic pipe is wet and the fish is not yet.
    EXPECT_EQ(demo.fish->sprite.find("win") != std::string::npos, c.fishWet) << demo.fish->sprite;
    EXPECT_EQ(demo.finger->gameObject().activeSelf(), c.fingerDown);
  }
}

}  // namespace
