// The countdown formatter.
#include "data/time_text.h"

#include <cstdio>

// Splits a number of seconds into days, hours, minutes and seconds and prints the shortest fitting
// form.
std::string TimeText::TimeLeft(std::int32_t seconds) {
  const std::int32_t d = seconds / 86400;
  const std::int32_t r = seconds % 86400;
  const std::int32_t h = r / 3600;
  const std::int32_t m = (r % 3600) / 60;
  const std::int32_t s = r % 60;
  char text[40];
  if (seconds >= 86400) {
    std::snprintf(text, sizeof text, "%dday %02d:%02d:%02d", d, h, m, s);
  } else if (r >= 3600) {
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
  } else if (m > 0 || s >= 1) {
    std::snprintf(text, sizeof text, "%02d:%02d", m, s);
  } else {
    // Negative input also ends here, since remainders keep the sign: -5 gives m 0 and s -5.
    return {};
  }
  return text;
}
