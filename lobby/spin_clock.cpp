// The spin wheel's daily windows.
#include "lobby/spin_clock.h"

#include <charconv>
#include <string>

#include "data/game_constants.h"
#include "platform/log.h"
#include "platform/preferences.h"

// from_chars stops at the first character that does not fit, so the end check turns away "12x"; a
// leading space or '+' and a value too large for 64 bits fail as well.
std::optional<std::int64_t> ParseUnixTime(std::string_view text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<std::int64_t> ReadSpinTime(const eng::Preferences& store, std::string_view key,
                                         std::int64_t now) {
  if (!store.HasKey(key)) return std::nullopt;
  const std::string text = store.GetString(key);
  const std::optional<std::int64_t> value = ParseUnixTime(text);
  if (!value) {
    eng::LogWarning("the spin wheel's stored time \"" + text + "\" under " + std::string(key) +
                    " is no number; counted as never spun");
    return std::nullopt;
  }
  // A time exactly one wait ahead is still accepted, so after a clock change the free spin can
  // stay away for up to two waits.
  if (*value - now > GameConstants::kFreeSpinWaitSeconds) {
    eng::LogWarning("the spin wheel's stored time " + text + " under " + std::string(key) +
                    " lies more than a day ahead (the clock was set back); counted as never spun");
    return std::nullopt;
  }
  return value;
}

// The comparison is strict: after exactly the wait the spin is not ready, one second later it is.
bool IsFreeSpinReady(std::optional<std::int64_t> lastFreeSpin, std::int64_t now) {
  return !lastFreeSpin || now - *lastFreeSpin > GameConstants::kFreeSpinWaitSeconds;
}

// At exactly the wait this gives 0, which already means offered. With no stored time the result is
// the wait minus now, far below 0 on a clock showing today's date.
std::int64_t SecondsUntilVideoSpin(std::optional<std::int64_t> lastAdSpin, std::int64_t now) {
  return lastAdSpin.value_or(0) + GameConstants::kAdSpinWaitSeconds - now;
}
