// When the spin wheel may turn again: the stored times of the last free and video spins
// ("FreeSpinUnixTime", "AdSpinUnixTime", decimal Unix seconds) against the current time.
// A stored time that is no number, or lies more than a day ahead (the clock was set back),
// counts as absent, so a damaged value or a clock change never locks the wheel for good.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {
class Preferences;
}

// The stored spin time under `key`, or none (absent, unreadable or too far ahead of `now`).
std::optional<std::int64_t> ReadSpinTime(const eng::Preferences& store, std::string_view key,
                                         std::int64_t now);
// The whole decimal number a text holds (an optional '-' and digits, nothing else), or none.
std::optional<std::int64_t> ParseUnixTime(std::string_view text);

// A free spin is offered when none was taken or more than a day has passed since.
bool IsFreeSpinReady(std::optional<std::int64_t> lastFreeSpin, std::int64_t now);
// Seconds until the video spin is offered again (0 or less: offered now); a video spin never
// taken counts as taken at time 0.
std::int64_t SecondsUntilVideoSpin(std::optional<std::int64_t> lastAdSpin, std::int64_t now);
