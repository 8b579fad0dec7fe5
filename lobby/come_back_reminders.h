// The three reminders that call an absent player back, one, two and three days after the
// player last left the lobby or took the daily free spin. The lobby's pause handler and the
// free spin ask for them through the lobby's services; the scheduler is the run's local
// notification client.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class ComeBackReminders {
 public:
  static constexpr const char* kChannelId = "notification_channel1";
  static constexpr const char* kChannelName = "this is title";
  static constexpr const char* kChannelDescription = "this is message";
  static constexpr const char* kTitle = "Tovelin!";
  static constexpr std::int64_t kHoursAhead[] = {24, 48, 72};
  // A registration that is not forced is skipped while the last one is younger than this.
  static constexpr std::int64_t kThrottleSeconds = 3601;

  // Cancels the pending reminders and schedules the three anew from now, unless `force`
  // is false and the last registration is less than kThrottleSeconds old.
  static void ScheduleReminders(bool force);

  // The stored registration time, when it is a whole number of seconds not in the future:
  // a damaged value, or one ahead of the clock (the clock was set back), counts as none, so
  // it can never hold the reminders back.
  static std::optional<std::int64_t> LastRegistration(std::string_view stored, std::int64_t now);
};
