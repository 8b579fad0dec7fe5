// TimeText: the countdown text of the spin wheel.
#pragma once

#include <cstdint>
#include <string>

class TimeText {
 public:
  // "1day 01:01:01" from a day on, "01:00:00" from an hour, "01:05" below, "" for 0 or less.
  static std::string TimeLeft(std::int32_t seconds);
};
