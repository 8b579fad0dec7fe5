// Field readers shared by the save text, string table and sound list readers: each reads
// one JSON value leniently (a value of the wrong kind gives the field's empty default).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace json_fields {

// The number a decimal text such as "30" or "-7" stands for (an optional sign, then digits
// only), kept within the 32-bit range; 0 for any other text.
inline int32_t DecimalTextToInt32(const std::string& text) {
  size_t at = text.empty() || (text[0] != '-' && text[0] != '+') ? 0 : 1;
  if (at == text.size()) return 0;
  const bool negative = text[0] == '-';
  int64_t magnitude = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') return 0;
    magnitude = std::min<int64_t>(magnitude * 10 + (text[at] - '0'), int64_t{1} << 32);
  }
  const int64_t value = negative ? -magnitude : magnitude;
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// A number read as an integer: a JSON integer as it is, a fraction truncated toward zero, a
// decimal text as its number, and past the 32-bit range the nearest end of it; anything else
// is 0. `exact` (when given) turns false unless the value was a JSON integer in range, that
// is when writing the result back would store another value than the one that was read.
template <class Json>
int32_t ToInt32(const Json& value, bool* exact = nullptr) {
  const auto inexact = [exact](int32_t result) {
    if (exact != nullptr) *exact = false;
    return result;
  };
  if (value.is_number_unsigned()) {
    const auto number = value.template get<uint64_t>();
    return number <= INT32_MAX ? static_cast<int32_t>(number) : inexact(INT32_MAX);
  }
  if (value.is_number_integer()) {
    const auto number = value.template get<int64_t>();
    if (number > INT32_MAX) return inexact(INT32_MAX);
    if (number < INT32_MIN) return inexact(INT32_MIN);
    return static_cast<int32_t>(number);
  }
  if (value.is_number_float()) {
    const double number = value.template get<double>();
    if (std::isnan(number)) return inexact(0);
    if (number >= 2147483647.0) return inexact(INT32_MAX);
    if (number <= -2147483648.0) return inexact(INT32_MIN);
    return inexact(static_cast<int32_t>(number));
  }
  if (value.is_string()) {
    return inexact(DecimalTextToInt32(value.template get_ref<const std::string&>()));
  }
  return inexact(0);
}

// A volume-like fraction clamped to 0 ... 1; anything not a number gives 0.
template <class Json>
float ToUnitFloat(const Json& value) {
  if (!value.is_number()) return 0.0f;
  const double d = value.template get<double>();
  if (std::isnan(d) || d <= 0.0) return 0.0f;
  if (d >= 1.0) return 1.0f;
  return static_cast<float>(d);
}

// A flag: only a JSON true is true. `exact` (when given) turns false for anything but a
// JSON true or false.
template <class Json>
bool ToBool(const Json& value, bool* exact = nullptr) {
  if (!value.is_boolean() && exact != nullptr) *exact = false;
  return value.is_boolean() && value.template get<bool>();
}

// A text: anything but a JSON string gives the empty text.
template <class Json>
std::string ToString(const Json& value) {
  return value.is_string() ? value.template get<std::string>() : std::string();
}

// The member `key` of an object, or null when absent (or when `object` is no object).
template <class Json>
const Json& Member(const Json& object, const char* key) {
  static const Json kNull;
  if (!object.is_object()) return kNull;
  auto it = object.find(key);
  return it == object.end() ? kNull : *it;
}

}  // namespace json_fields
