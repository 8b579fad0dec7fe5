// Reading a whole number from a command-line word for the stage tools: the whole word must
// be a decimal number within the given bounds.
#pragma once

#include <cstdlib>

inline bool ReadNumber(const char* text, long long low, long long high, long long& out) {
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || value < low || value > high) return false;
  out = value;
  return true;
}
