// The lucky wheel: the draw's 20 % slots over a fixed seed, the free and video spin
// windows (with stored times that are damaged or lie ahead), a whole free spin from press
// to credited prize, and the video spin that grants exactly once.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "data/pref_keys.h"
#include "lobby/spin_wheel_panel.h"
#include "lobby/wheel_slots.h"
#include "lobby_fixture.h"
#include "platform/system.h"
#include "screens/message_popup.h"
#include "services/game_edition.h"

namespace {

constexpr std::int64_t kDay = 86400;

TEST(SpinDraw, FiveSlotsOfTwentyPercentOverAFixedSeed) {
  const std::vector<WheelSlot> table = MakeWheelSlots();
  ASSERT_EQ(table.size(), 5u);
  const int32_t counts[] = {1, 2, 3, 1, 2};
  int32_t rates = 0;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(table[i].itemCount, counts[i]);
    EXPECT_EQ(table[i].prizeKind, PrizeKind::Hint);
    rates += table[i].weight;
  }
  EXPECT_EQ(rates, 100);

  struct Case {
    int32_t draw;
    int slot;
  };
  const Case edges[] = {{0, 0},  {19, 0}, {20, 1}, {39, 1}, {40, 2},   {59, 2},
                        {60, 3}, {79, 3}, {80, 4}, {99, 4}, {100, -1}, {-1, -1}};
  for (const Case& c : edges) EXPECT_EQ(PickWheelSlot(table, c.draw), c.slot) << c.draw;

  // The wheel draws from the game's generator; with a fixed seed each slot wins about a
  // fifth of the time (10000 draws: 2000 each, three standard deviations are 120).
  eng::Random random(20260101);
  std::array<int, 5> wins{};
  for (int i = 0; i < 10000; ++i) ++wins[PickWheelSlot(table, random.Range(0, 100))];
  for (int slot = 0; slot < 5; ++slot) {
    EXPECT_NEAR(wins[slot], 2000, 150) << "slot " << slot;
  }
}

class SpinWheel : public LobbyFixture {
 public:
  SpinWheelPanel& OpenWheel() {
    AcceptedEarlier();
    Lobby& lobby = OpenLobby();
    lobby.OnSpinWheelPressed();
    test.Step(1);
    return *lobby.spinWheelPanel;
  }
  std::int64_t Now() { return services.system.UnixTime(); }
  bool Shown(const eng::Ref<eng::SceneObject>& object) { return object->activeSelf(); }
  static std::string LockText(SpinWheelPanel& wheel) {
    eng::Text* text = wheel.videoLock->GetComponentInChildren<eng::Text>(true);
    return text ? text->text : "";
  }
  // Runs a spin to its end: 2.5 s of turning and 1 s of flight.
  void FinishSpin() {
    test.StepFor(SpinWheelPanel::kSpinSeconds + SpinWheelPanel::kFlightSeconds + 0.1);
  }
};

TEST_F(SpinWheel, FreeSpinComesBackOnlyMoreThanADayLater) {
  struct Case {
    const char* name;
    const char* stored;  // nullptr: absent; else a text, "{now-N}" written below
    std::int64_t agoSeconds;
    bool free;
  };
  const Case cases[] = {
      {"never spun", nullptr, 0, true},
      {"86399 s ago", "", 86399, false},
      {"86400 s ago", "", 86400, false},
      {"86401 s ago", "", 86401, true},
      {"an hour ahead (clock set back a little)", "", -3600, false},
      {"two days ahead (clock set back far)", "", -2 * kDay, true},
      {"not a number", "soon", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store().DeleteKey(PrefKeys::kFreeSpinTakenAt);
    if (c.stored) {
      Store().SetString(PrefKeys::kFreeSpinTakenAt,
                        *c.stored ? c.stored : std::to_string(Now() - c.agoSeconds));
    }
    SpinWheelPanel& wheel = OpenWheel();
    EXPECT_EQ(Shown(wheel.freeSpinButton), c.free);
    EXPECT_EQ(Shown(wheel.videoSpinButton), !c.free);
    EXPECT_EQ(wheel.freeSpinsLeft, c.free ? 1 : 0);
    if (c.free) {
      EXPECT_FALSE(Shown(wheel.videoLock));
    }
  }
}

TEST_F(SpinWheel, VideoSpinIsOfferedAgainExactlyADayLater) {
  struct Case {
    const char* name;
    const char* stored;
    std::int64_t agoSeconds;
    bool locked;
    const char* countdown;
  };
  const Case cases[] = {
      {"never", nullptr, 0, false, ""},        {"86399 s ago", "", 86399, true, "00:01"},
      {"4 s ago", "", 4, true, "23:59:56"},    {"86400 s ago", "", 86400, false, ""},
      {"not a number", "12:00", 0, false, ""}, {"two days ahead", "", -2 * kDay, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store().SetString(PrefKeys::kFreeSpinTakenAt,
                      std::to_string(Now()));  // today's free spin is taken
    Store().DeleteKey(PrefKeys::kAdSpinTakenAt);
    if (c.stored) {
      Store().SetString(PrefKeys::kAdSpinTakenAt,
                        *c.stored ? c.stored : std::to_string(Now() - c.agoSeconds));
    }
    SpinWheelPanel& wheel = OpenWheel();
    EXPECT_TRUE(Shown(wheel.videoSpinButton));
    EXPECT_EQ(Shown(wheel.videoLock), c.locked);
    // The locked button is out of use for the focus ring too, not only covered.
    EXPECT_EQ(wheel.videoSpinButton->GetComponent<eng::Selectable>()->interactable, !c.locked);
    if (c.locked) {
      EXPECT_NE(LockText(wheel).find(c.countdown), std::string::npos) << LockText(wheel);
      // The lock hides the video button's caption and play mark: opaque, drawn over it.
      const eng::Transform* cover = wheel.videoLock->transform().Find("Cover");
      ASSERT_NE(cover, nullptr);
      EXPECT_FLOAT_EQ(cover->gameObject().GetComponent<eng::Image>()->color.a, 1.0f);
      EXPECT_GT(wheel.videoLock->transform().GetSiblingIndex(),
                wheel.videoSpinButton->transform().GetSiblingIndex());
    }
  }
}

TEST_F(SpinWheel, CountdownEndsInAnOpenVideoButton) {
  Store().SetString(PrefKeys::kFreeSpinTakenAt, std::to_string(Now()));
  Store().SetString(PrefKeys::kAdSpinTakenAt, std::to_string(Now() - kDay + 2));
  SpinWheelPanel& wheel = OpenWheel();
  EXPECT_NE(LockText(wheel).find("00:02"), std::string::npos) << "[" << LockText(wheel) << "]";
  services.system.AdvanceUnixTime(1);
  test.StepFor(1.0);
  EXPECT_NE(LockText(wheel).find("00:01"), std::string::npos);
  services.system.AdvanceUnixTime(1);
  test.StepFor(1.0);
  EXPECT_FALSE(Shown(wheel.videoLock));
  EXPECT_TRUE(Shown(wheel.videoSpinButton));
  EXPECT_TRUE(wheel.videoSpinButton->GetComponent<eng::Selectable>()->interactable);
}

TEST_F(SpinWheel, FreeSpinTurnsTenTimesCreditsThePrizeAndReschedulesTheReminders) {
  User().LoadRecord(false);
  Record().hints = 5;
  SpinWheelPanel& wheel = OpenWheel();
  const std::int64_t pressedAt = Now();
  wheel.OnSpinPressed();
  ASSERT_TRUE(wheel.spinning);
  const int winner = wheel.lastWinner();
  ASSERT_GE(winner, 0);
  const int32_t prize = wheel.slots[winner].itemCount;
  EXPECT_EQ(Store().GetString(PrefKeys::kFreeSpinTakenAt), std::to_string(pressedAt));
  EXPECT_EQ(calls.reminderSchedules,
            std::vector<bool>{true});  // forced, whatever the throttle says
  EXPECT_FALSE(Shown(wheel.freeSpinButton));
  EXPECT_FALSE(Shown(wheel.videoSpinButton));
  // The button row is not left empty while it turns.
  EXPECT_TRUE(wheel.spinningLabel->gameObject().activeSelf());
  EXPECT_EQ(wheel.spinningLabel->text, Text(SI_067));

  wheel.OnClosePressed();  // ignored while the wheel turns
  wheel.OnSpinPressed();   // and so is another press
  EXPECT_TRUE(wheel.gameObject().activeSelf());
  test.StepFor(SpinWheelPanel::kSpinSeconds + 0.05);
  EXPECT_FLOAT_EQ(wheel.wheelDisc->transform().localEulerAngles.z, 3600.0f + 72.0f * winner);
  EXPECT_TRUE(Shown(wheel.prizeGlow));
  // The glow lights the won slot from below: drawn before (under) its prize, not over it.
  const eng::Transform& prizePicture = wheel.slotPictures[winner]->transform();
  ASSERT_EQ(wheel.prizeGlow->transform().parent(), prizePicture.parent());
  EXPECT_LT(wheel.prizeGlow->transform().GetSiblingIndex(), prizePicture.GetSiblingIndex());
  EXPECT_EQ(Record().hints, 5);  // credited when the prize arrives
  FinishSpin();
  EXPECT_FALSE(wheel.spinning);
  EXPECT_FALSE(wheel.spinningLabel->gameObject().activeSelf());
  EXPECT_EQ(Record().hints, 5 + prize);
  EXPECT_EQ(wheel.hintCountLabel->text, std::to_string(5 + prize));
  EXPECT_NE(Store().GetString("Save").find("\"HintItem_\":" + std::to_string(5 + prize)),
            std::string::npos);
  EXPECT_TRUE(Shown(wheel.videoSpinButton));  // next: a spin for a video, not locked yet
  EXPECT_FALSE(Shown(wheel.videoLock));
  wheel.OnClosePressed();
  EXPECT_FALSE(wheel.gameObject().activeSelf());
}

TEST_F(SpinWheel, RewardedSpinGrantsOnceAndThenLocksForADay) {
  Store().SetString(PrefKeys::kFreeSpinTakenAt, std::to_string(Now()));
  User().LoadRecord(false);
  Record().hints = 0;
  SpinWheelPanel& wheel = OpenWheel();
  test.Step(4 * eng::desktop::kDeliveryFrames);  // the house ad has loaded
  wheel.OnSpinPressed();
  EXPECT_TRUE(wheel.waitingForVideo());
  wheel.OnSpinPressed();  // a second press while the video plays asks for nothing more
  test.Step(2 * eng::desktop::kDeliveryFrames);
  test.StepFor(eng::desktop::kVideoSeconds + 1);
  // Named after the game's own ad network, the house ads: the network's name and "SpinWheel".
  ASSERT_EQ(calls.events, std::vector<std::string>{"HouseAd_SpinWheel=1"});
  const std::string adTime = Store().GetString(PrefKeys::kAdSpinTakenAt);
  EXPECT_FALSE(adTime.empty());
  FinishSpin();
  const int32_t after = Record().hints;
  EXPECT_EQ(after, wheel.slots[wheel.lastWinner()].itemCount);
  EXPECT_TRUE(Shown(wheel.videoLock));

  // Locked: a press that reaches the handler starts no video and grants nothing.
  wheel.OnSpinPressed();
  EXPECT_FALSE(wheel.waitingForVideo());
  test.StepFor(eng::desktop::kVideoSeconds + 2);
  EXPECT_EQ(Record().hints, after);
  EXPECT_EQ(calls.events.size(), 1u);
  EXPECT_EQ(Store().GetString(PrefKeys::kAdSpinTakenAt), adTime);
}

TEST_F(SpinWheel, WithoutAdsTheFreeSpinIsTheDaysOnlyOne) {
  eng::GetEngine().services().Put(std::make_shared<GameEdition>(GameEdition::Distribution()));
  Store().SetString(PrefKeys::kFreeSpinTakenAt, std::to_string(Now()));
  SpinWheelPanel& wheel = OpenWheel();
  EXPECT_FALSE(Shown(wheel.freeSpinButton));
  EXPECT_FALSE(Shown(wheel.videoSpinButton));
  EXPECT_TRUE(Shown(wheel.videoLock));
  EXPECT_EQ(LockText(wheel), Text(SI_029));
  const int32_t hints = Record().hints;
  wheel.OnSpinPressed();
  FinishSpin();
  EXPECT_FALSE(wheel.waitingForVideo());
  EXPECT_EQ(Record().hints, hints);
  EXPECT_FALSE(Store().HasKey(PrefKeys::kAdSpinTakenAt));
}

TEST_F(SpinWheel, NoVideoAnywhereSaysSoAndStoresNothing) {
  eng::GetEngine().services().Put<eng::ads::NetworkA>(
      eng::desktop::MakeDesktopNetworkA(eng::desktop::AdFill::NoFill));
  eng::GetEngine().services().Put<eng::ads::NetworkB>(
      eng::desktop::MakeDesktopNetworkB(eng::desktop::AdFill::NoFill));
  Store().SetString(PrefKeys::kFreeSpinTakenAt, std::to_string(Now()));
  SpinWheelPanel& wheel = OpenWheel();
  test.Step(4 * eng::desktop::kDeliveryFrames);
  wheel.OnSpinPressed();
  test.Step(2 * eng::desktop::kDeliveryFrames);
  MessagePopup* popup = MessagePopup::OfScene();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsShown());
  EXPECT_EQ(popup->messageLabel->text, Text(SI_023));
  EXPECT_FALSE(Store().HasKey(PrefKeys::kAdSpinTakenAt));
  EXPECT_FALSE(wheel.waitingForVideo());  // the button answers again
  EXPECT_TRUE(calls.events.empty());
}

}  // namespace
