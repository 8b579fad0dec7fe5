// The spin wheel's daily windows.
#include "lobby/spin_clock.h"

#include <charconv>
#include <string>

#include "data/const.h"
#include "platform/log.h"
#include "platform/preferences.h"

std::optional<std::int64_t> Parse_Unix_Time(std::string_view text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<std::int64_t> Read_Spin_Time(const eng::Preferences& store, std::string_view key,
                                           std::int64_t now) {
  if (!store.HasKey(key)) return std::nullopt;
  const std::string text = store.GetString(key);
  const std::optional<std::int64_t> value = Parse_Unix_Time(text);
  if (!value) {
    eng::LogError("spin wheel: stored time \"" + text + "\" under " + std::string(key) +
                  " is no number; treated as never spun");
    return std::nullopt;
  }
  if (*value - now > Const::WAIT_SEC_FOR_VIDEO_ROULETTE_FREE) {
    eng::LogError("spin wheel: stored time " + text + " under " + std::string(key) +
                  " lies more than a day ahead (clock set back); treated as never spun");
    return std::nullopt;
  }
  return value;
}

bool Is_Free_Spin_Ready(std::optional<std::int64_t> lastFreeSpin, std::int64_t now) {
  return !lastFreeSpin || now - *lastFreeSpin > Const::WAIT_SEC_FOR_VIDEO_ROULETTE_FREE;
}

std::int64_t Ad_Spin_Left(std::optional<std::int64_t> lastAdSpin, std::int64_t now) {
  return lastAdSpin.value_or(0) + Const::WAIT_SEC_FOR_VIDEO_ROULETTE_AD - now;
}
