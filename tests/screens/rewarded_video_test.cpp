// A press on a video button as the player meets it on the house ads: the reward once when
// watched, and otherwise the popup's message (no video, or no reward), never nothing.
#include "screens/rewarded_video.h"

#include <gtest/gtest.h>

#include "data/strings.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/engine.h"
#include "screens/message_popup.h"
#include "services/network_b_ads.h"
#include "tests/services/ad_fixture.h"

namespace {

using eng::desktop::AdFill;

// The advertising fixture of the service tests, with the desktop house ads.
class RewardedVideoButton : public adtest::AdTest {};

TEST_F(RewardedVideoButton, EndsInTheRewardOrAMessage) {
  enum Player { Watch, CloseEarly };
  struct Case {
    const char* name;
    AdFill a, b;
    Player player;
    int rewards;
    StringId message;  // SI_NONE: no message
  };
  const std::vector<Case> cases = {
      {"watched", AdFill::Fill, AdFill::Fill, Watch, 1, SI_NONE},
      {"closed early", AdFill::Fill, AdFill::Fill, CloseEarly, 0, SI_034},
      {"only B fills, watched", AdFill::NoFill, AdFill::Fill, Watch, 1, SI_NONE},
      {"no fill anywhere", AdFill::NoFill, AdFill::NoFill, Watch, 0, SI_023},
      {"A fails to show", AdFill::Fail, AdFill::NoFill, Watch, 0, SI_023},
      {"B fails to show", AdFill::NoFill, AdFill::Fail, Watch, 0, SI_023},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessagePopup& popup = MessagePopup::Create();
    eng::Ref<MessagePopup> popupRef = popup;
    UseHouseAds(c.a, c.b);
    int rewards = 0, others = 0;
    RewardedVideo::Show([&] { ++rewards; }, [&] { ++others; });
    test.Step(2 * eng::desktop::kDeliveryFrames);
    if (c.player == CloseEarly) TapClose();
    test.StepFor(eng::desktop::kVideoSeconds + 1);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(others, c.message == SI_NONE ? 0 : 1);
    ASSERT_TRUE(popupRef);
    EXPECT_EQ(popup.IsShown(), c.message != SI_NONE);
    if (c.message != SI_NONE) {
      EXPECT_EQ(popup.messageLabel->text, eng::GetService<Strings>().Text(c.message));
    }
    test.engine().Shutdown();
  }
}

}  // namespace
