// Field readers shared by the save text, string table and sound list readers: each reads
// one JSON value leniently (a value of the wrong kind gives the field's empty default).
#pragma once

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace json_fields {

// A number as the game has always read it: as a 32-bit float, truncated toward zero.
// NaN, infinite and out-of-range values become 0 (a plain cast would be undefined).
template <class Json>
int32_t ToInt32(const Json& value) {
  if (!value.is_number()) return 0;
  const double d = value.template get<double>();
  if (!std::isfinite(d) || std::fabs(d) > 3.4028234663852886e38) return 0;
  const float f = static_cast<float>(d);
  if (!(f >= -2147483648.0f && f < 2147483648.0f)) return 0;
  return static_cast<int32_t>(f);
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

// A flag: only a JSON true is true.
template <class Json>
bool ToBool(const Json& value) {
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
