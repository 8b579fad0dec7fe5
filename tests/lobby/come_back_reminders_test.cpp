// The come-back reminders: three at +24, +48 and +72 hours, the one-hour throttle on
// registrations that are not forced, stored times that must not hold the reminders back,
// and a due reminder shown once as a toast while the game runs.
#include "lobby/come_back_reminders.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/pref_keys.h"
#include "platform/desktop/desktop_analytics.h"
#include "platform/desktop/desktop_cloud.h"
#include "platform/desktop/desktop_notifications.h"
#include "platform/desktop/notification_presenter.h"
#include "platform/desktop/desktop_push.h"
#include "platform/desktop/desktop_service_overlay.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/test_engine.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace {

constexpr std::int64_t kDay = 86400;

// Each test gets its own engine, service registry and scheduler. Time moves through the headless
// system's Unix clock, so a test can cross days without waiting.
class ComeBackRemindersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<eng::headless::TestEngine>();
    services_ = &engine_->Attach<eng::HeadlessServices>(engine_->engine());
    eng::ServiceRegistry& clients = engine_->engine().services();
    clients.Put<eng::cloud::CloudService>(std::make_shared<eng::desktop::DesktopCloud>(
        "", eng::desktop::SignInMode::Refuse, "Tester"));
    // The registry shares the fixture's own scheduler, so what the code under test registers can
    // be read back through FireTimes().
    clients.Put<eng::notify::LocalNotifications>(scheduler_);
    clients.Put<eng::notify::PushMessaging>(std::make_shared<eng::desktop::DesktopPush>());
    clients.Put<eng::analytics::Analytics>(
        std::make_shared<eng::desktop::DesktopAnalytics>("", nullptr));
  }
  void TearDown() override { engine_.reset(); }

  std::int64_t Now() const { return services_->system.UnixTime(); }
  void Advance(std::int64_t seconds) { services_->system.AdvanceUnixTime(seconds); }
  eng::Preferences& Store() { return services_->preferences.store(); }
  // Returns the times in the order Pending() gives them. The comparisons with ThreeDaysFrom()
  // therefore check order and count as well as values.
  std::vector<std::int64_t> FireTimes() {
    std::vector<std::int64_t> times;
    for (const auto& n : scheduler_->Pending()) times.push_back(n.fireTime);
    return times;
  }
  static std::vector<std::int64_t> ThreeDaysFrom(std::int64_t t) {
    return {t + kDay, t + 2 * kDay, t + 3 * kDay};
  }

  // Built with the fixture, before SetUp() puts it in the registry. It is shared, so it stays
  // valid here after TearDown() has destroyed the engine.
  std::shared_ptr<eng::desktop::DesktopNotifications> scheduler_ =
      std::make_shared<eng::desktop::DesktopNotifications>();
  std::unique_ptr<eng::headless::TestEngine> engine_;
  eng::HeadlessServices* services_ = nullptr;
};

TEST_F(ComeBackRemindersTest, FirstRegistrationSchedulesThreeDaysOfReminders) {
  const std::int64_t t0 = Now();
  ComeBackReminders::ScheduleReminders(false);
  EXPECT_EQ(FireTimes(), ThreeDaysFrom(t0));
  for (const auto& reminder : scheduler_->Pending()) {
    EXPECT_EQ(reminder.title, "Tovelin!");
    EXPECT_EQ(reminder.text, "The rabbits miss you! Your free spin is ready.");
    EXPECT_EQ(reminder.channelId, "notification_channel1");
  }
  // The registration time is kept as decimal text in Unix seconds, and later calls measure the
  // throttle from it.
  EXPECT_EQ(Store().GetString(PrefKeys::kRemindersScheduledAt), std::to_string(t0));
}

TEST_F(ComeBackRemindersTest, ALaterRegistrationWaitsOutTheThrottleUnlessForced) {
  struct Case {
    const char* name;
    std::int64_t later;
    bool force;
    bool rescheduled;
  };
  // The hour is inclusive: at exactly 3600 s an unforced call is still held back, and at 3601 s it
  // goes through. A forced call ignores the elapsed time, even when it is 0.
  const Case cases[] = {
      {"paused again 3600 s later", 3600, false, false},
      {"paused again 3601 s later", 3601, false, true},
      {"free spin 10 minutes later", 600, true, true},
      {"free spin at once", 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both resets are needed for every case. With the previous case's stored time left in place,
    // the first unforced call could be throttled and the reminders would not start from this t0.
    scheduler_->CancelAll();
    Store().DeleteKey(PrefKeys::kRemindersScheduledAt);
    const std::int64_t t0 = Now();
    ComeBackReminders::ScheduleReminders(false);
    Advance(c.later);
    ComeBackReminders::ScheduleReminders(c.force);
    // For 3601 s the expected base is t0 + 3601, for 3600 s it stays t0. A throttled call must
    // leave both the pending times and the stored time untouched.
    const std::int64_t expected = c.rescheduled ? t0 + c.later : t0;
    // Exactly three times are expected even after a second registration, so a new one replaces the
    // pending set instead of adding to it.
    EXPECT_EQ(FireTimes(), ThreeDaysFrom(expected));
    EXPECT_EQ(Store().GetString(PrefKeys::kRemindersScheduledAt), std::to_string(expected));
  }
}

TEST_F(ComeBackRemindersTest, AStoredTimeThatIsNoUsableTimeHoldsNothingBack) {
  struct Case {
    const char* name;
    std::string stored;
  };
  // Read once for all cases, since nothing in this test advances the clock.
  const std::int64_t now = Now();
  const Case cases[] = {
      {"not a number", "yesterday"},
      {"number with trailing text", std::to_string(now) + "s"},
      {"empty", ""},
      {"a year ahead (clock set back)", std::to_string(now + 365 * kDay)},
      {"one second ahead", std::to_string(now + 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scheduler_->CancelAll();
    // A time in the future gives a negative elapsed time, which a plain "less than an hour" test
    // would take for throttled. One a year ahead would then silence the reminders for over a year.
    Store().SetString(PrefKeys::kRemindersScheduledAt, c.stored);
    eng::ScopedLogCapture log;
    ComeBackReminders::ScheduleReminders(false);
    EXPECT_EQ(FireTimes(), ThreeDaysFrom(now));
    EXPECT_EQ(Store().GetString(PrefKeys::kRemindersScheduledAt), std::to_string(now));
  }
  // A stored time equal to now is usable: the throttle holds.
  scheduler_->CancelAll();
  // The last case left the store holding exactly now, so the elapsed time is 0. With the queue
  // just cancelled, an empty list proves that this call registered nothing.
  ComeBackReminders::ScheduleReminders(false);
  EXPECT_TRUE(FireTimes().empty());
}

TEST_F(ComeBackRemindersTest, ADueReminderIsShownOnceWhileTheGameRuns) {
  int systemShown = 0;
  auto* presenter = &eng::desktop::NotificationPresenter::Install(scheduler_);
  ComeBackReminders::ScheduleReminders(true);
  presenter->systemNotifier = [&](const eng::notify::Notification& n) {
    EXPECT_EQ(n.title, "Tovelin!");
    ++systemShown;
  };
  engine_->Step(2);
  // Stops at 86399 s, one second before the first reminder is due, to show that nothing appears
  // early.
  Advance(kDay - 1);
  engine_->Step(2);
  EXPECT_EQ(engine_->world().Find(eng::desktop::kToastObject), nullptr);

  // Reaches +86400 s exactly: a reminder counts as due at its fire time, not only after it.
  Advance(1);
  engine_->Step(2);
  auto* toast = engine_->world().Find(eng::desktop::kToastObject);
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(engine_->world().Find("Text")->GetComponent<eng::Text>()->text,
            "The rabbits miss you! Your free spin is ready.");
  EXPECT_EQ(systemShown, 1);
  // The shown reminder has left the queue, and those for +48 and +72 hours remain.
  EXPECT_EQ(FireTimes().size(), 2u);

  // The toast fades away by itself and the same reminder never comes again.
  Advance(1);
  engine_->StepFor(eng::desktop::kToastSeconds + 1);
  EXPECT_EQ(engine_->world().Find(eng::desktop::kToastObject), nullptr);
  EXPECT_EQ(systemShown, 1);

  // After three days away all that is left falls due at once: one toast stands for them.
  Advance(3 * kDay);
  // The clock now stands one second past four days, beyond both remaining fire times. The system
  // count rises only from 1 to 2, yet both entries leave the queue.
  engine_->Step(2);
  EXPECT_EQ(systemShown, 2);
  EXPECT_TRUE(FireTimes().empty());
}

}  // namespace
