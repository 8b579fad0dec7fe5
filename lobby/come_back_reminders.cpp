// Scheduling of the three come-back reminders.
#include "lobby/come_back_reminders.h"

#include <charconv>
#include <string>

#include "data/player_data.h"
#include "data/pref_keys.h"
#include "data/strings.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/system.h"
#include "services/game_services.h"

namespace {

// Used when the string table has no reminder text.
constexpr const char* kFallbackText = "The rabbits miss you! Your free spin is ready.";

// Replaces the pending reminders with a fresh set counted from the present time, unless a recent
// registration makes that needless. The time of the last registration is kept as text in the
// preferences, so the limit also holds across runs of the game. ScheduleReminders reads it through
// LastRegistration, and writes the new time only after the scheduling step.
std::string ReminderText() {
  Strings& strings = eng::GetService<Strings>();
  strings.LoadStringTable();
  eng::GetService<PlayerData>().LoadRecord(false);
  std::string text = strings.Text(SI_066);
  return text.empty() ? kFallbackText : text;
}

}  // namespace

// The whole text must be one number: "12x" stops the parse early and an oversized number sets an
// error, so both give none. With now at 1000, "1000" is accepted and "1001" is not.
std::optional<std::int64_t> ComeBackReminders::LastRegistration(std::string_view stored,
                                                                std::int64_t now) {
  std::int64_t value = 0;
  const char* end = stored.data() + stored.size();
  auto [ptr, ec] = std::from_chars(stored.data(), end, value);
  if (stored.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  if (value > now) return std::nullopt;
  return value;
}

void ComeBackReminders::ScheduleReminders(bool force) {
  eng::Engine* engine = eng::CurrentEngine();
  eng::Preferences* store = engine ? engine->preferences() : nullptr;
  eng::System* system = engine ? engine->system() : nullptr;
  if (store == nullptr || system == nullptr) {
    eng::LogWarning("the reminders are not scheduled: there is no preference store or clock");
    return;
  }
  const std::int64_t now = system->UnixTime();
  // A forced call skips the stored time altogether, and a missing key goes straight on to
  // scheduling without a warning.
  if (!force && store->HasKey(PrefKeys::kRemindersScheduledAt)) {
    const std::string stored = store->GetString(PrefKeys::kRemindersScheduledAt);
    const auto last = LastRegistration(stored, now);
    // The difference cannot be negative, as LastRegistration refuses later times. With a last time
    // of 10000, a call at 13600 is skipped (3600 is below 3601) and one at 13601 goes on. A
    // skipped call leaves the stored time alone, so repeated calls do not prolong the wait.
    if (!last) {
      eng::LogWarning("the reminders' stored time \"" + stored +
                      "\" is no usable time; they are scheduled anew");
    } else if (now - *last < kThrottleSeconds) {
      return;
    }
  }
  // Registering starts the presenter that shows due reminders while the game runs.
  eng::GetService<GameServices>();
  auto scheduler = eng::FindSharedService<eng::notify::LocalNotifications>();
  if (!scheduler) {
    eng::LogWarning("the reminders are not scheduled: there is no notification service");
  } else {
    // Cancelling comes first; after the sends it would remove the new reminders too, and without
    // it each registration would add three more.
    scheduler->CancelAll();
    scheduler->RegisterChannel(
        {kChannelId, kChannelName, kChannelDescription, eng::notify::Importance::High});
    const std::string text = ReminderText();
    for (std::int64_t hours : kHoursAhead) {
      // Hours become seconds to match the clock: 24 gives now + 86400, and 72 gives now + 259200.
      scheduler->Send({kChannelId, kTitle, text, now + hours * 3600});
    }
  }
  // Stored even when the scheduler failed: its failures are not observed.
  store->SetString(PrefKeys::kRemindersScheduledAt, std::to_string(now));
  if (scheduler) {
    eng::LogInfo("three come-back reminders scheduled, the first one day from now");
  }
}
