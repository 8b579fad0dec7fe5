// The message popup as the player uses it: the standard caption, which callback each
// button runs, the backdrop that keeps presses from the scene behind, a message shown from
// inside a callback, one popup per scene, and the popup made on demand.
#include "screens/message_popup.h"

#include <gtest/gtest.h>

#include "data/player_data.h"
#include "data/strings.h"
#include "platform/engine.h"
#include "platform/headless/playable_engine.h"
#include "platform/log.h"

namespace {

// Canvas points of the popup's parts, as screen points.
const eng::Vec2 kAction{360, 640 - 150};
const eng::Vec2 kClose{360 + 270, 640 + 200};
const eng::Vec2 kBehind{360, 1100};

class MessagePopupTest : public ::testing::Test, public eng::headless::PlayableEngine {
 public:
  eng::ScopedLogCapture log;
  MessagePopup* popup = nullptr;
  int behindPresses = 0;

  void SetUp() override {
    eng::GetService<PlayerData>().LoadRecord(true);
    eng::GetService<Strings>().LoadStringTable();
    // A scene button under the popup, covering the screen.
    eng::SceneObject& scene = test.world().CreateObject("Scene");
    scene.layer = eng::kLayerUI;
    scene.AddComponent<eng::Canvas>();
    eng::SceneObject& button = eng::CreateUiObject("Behind", &scene.transform(), {720, 1280});
    button.AddComponent<eng::Image>();
    button.AddComponent<eng::Button>().onClick.AddListener([this] { ++behindPresses; });
    popup = &MessagePopup::Create();
    test.Step();
  }
  void TearDown() override { test.engine().Shutdown(); }
};

TEST_F(MessagePopupTest, ButtonsRunTheirOwnCallbackThenHide) {
  struct Case {
    const char* name;
    bool withAction, withClose;
    std::string caption;
    eng::Vec2 press;
    int actions, closes;
    const char* textAfter;
    std::string captionShown;
  };
  const std::string ok = eng::GetService<Strings>().Text(SI_005);
  ASSERT_FALSE(ok.empty());
  const std::vector<Case> cases = {
      {"notice, action button", false, false, "", kAction, 0, 0, "Hello", ok},
      {"notice, close button empties the text", false, false, "", kClose, 0, 0, "", ok},
      {"question, action runs only its callback", true, true, "Load", kAction, 1, 0, "Hello",
       "Load"},
      {"question, close runs only its callback", true, true, "", kClose, 0, 1, "", ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int actions = 0, closes = 0;
    std::function<void()> action, close;
    if (c.withAction) action = [&] { ++actions; };
    if (c.withClose) close = [&] { ++closes; };
    popup->ShowMessage("Hello", action, c.caption, close);
    test.Step();
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->actionLabel->text, c.captionShown);
    EXPECT_TRUE(renderer.FindText("Hello") != nullptr);
    pointer.Tap(c.press);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(actions, c.actions);
    EXPECT_EQ(closes, c.closes);
    EXPECT_EQ(popup->messageLabel->text, c.textAfter);
    EXPECT_TRUE(log.Contains("Hello")) << "every message is written to the log";
  }
  EXPECT_EQ(behindPresses, 0);
}

TEST_F(MessagePopupTest, BackdropKeepsPressesFromTheSceneBehind) {
  pointer.Tap(kBehind);
  EXPECT_EQ(behindPresses, 1) << "hidden, the popup takes nothing";
  popup->ShowMessage("Modal", nullptr, "", nullptr);
  test.Step();
  pointer.Tap(kBehind);
  pointer.Tap({10, 10});
  EXPECT_EQ(behindPresses, 1);
  EXPECT_TRUE(popup->IsShown());
}

TEST_F(MessagePopupTest, SecondMessageReplacesTheFirstAndOneShownByACallbackStays) {
  int first = 0, second = 0;
  popup->ShowMessage(
      "First", [&] { ++first; }, "", nullptr);
  popup->ShowMessage(
      "Second", [&] { ++second; }, "", nullptr);
  EXPECT_EQ(popup->messageLabel->text, "Second");
  popup->OnActionPressed();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  // The action asks a follow-up question: it must stay up for the player to answer.
  int followUps = 0;
  popup->ShowMessage(
      "Save?",
      [&] {
        popup->ShowMessage(
            "Saved.", [&] { ++followUps; }, "", nullptr);
      },
      "", nullptr);
  popup->OnActionPressed();
  EXPECT_TRUE(popup->IsShown());
  EXPECT_EQ(popup->messageLabel->text, "Saved.");
  popup->OnActionPressed();
  EXPECT_EQ(followUps, 1);
  EXPECT_FALSE(popup->IsShown());
}

TEST_F(MessagePopupTest, OnePopupPerSceneAndOneMadeWhenASceneHasNone) {
  EXPECT_EQ(MessagePopup::OfScene(), popup);
  MessagePopup& extra = MessagePopup::Create();
  EXPECT_TRUE(extra.destroyPending()) << "a second popup in a scene removes itself";
  test.Step();
  EXPECT_EQ(MessagePopup::OfScene(), popup);
  EXPECT_EQ(eng::FindObjectsOfType<MessagePopup>(true).size(), 1u);
  eng::Ref<MessagePopup> old = popup;

  // A new scene without a popup: the accessor makes a complete one, so the message shows.
  test.world().RegisterScene("Next", [] {});
  eng::LoadScene("Next");
  test.Step();
  MessagePopup* made = MessagePopup::OfScene();
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(old) << "the popup went with its scene";
  made->ShowMessage("Still shown", nullptr, "", nullptr);
  test.Step();
  EXPECT_TRUE(made->IsShown());
  EXPECT_TRUE(renderer.FindText("Still shown") != nullptr);
}

}  // namespace
