// Reads the size attributes of an SVG's root element.
#include "platform/svg_size.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <string>

#include "platform/log.h"

namespace eng {
namespace {

// The value of attribute `name` within the tag text, or empty.
std::string_view Attribute(std::string_view tag, std::string_view name) {
  size_t pos = 0;
  while ((pos = tag.find(name, pos)) != std::string_view::npos) {
    bool startsWord = pos > 0 && (tag[pos - 1] == ' ' || tag[pos - 1] == '\n' ||
                                  tag[pos - 1] == '\t' || tag[pos - 1] == '\r');
    size_t after = pos + name.size();
    while (after < tag.size() && tag[after] == ' ') ++after;
    if (startsWord && after < tag.size() && tag[after] == '=') {
      size_t q = after + 1;
      while (q < tag.size() && tag[q] == ' ') ++q;
      if (q < tag.size() && (tag[q] == '"' || tag[q] == '\'')) {
        size_t close = tag.find(tag[q], q + 1);
        if (close != std::string_view::npos) return tag.substr(q + 1, close - q - 1);
      }
      return {};
    }
    pos = after;
  }
  return {};
}

// A length in user units: plain numbers and "px"; percentages and other units say nothing.
float Length(std::string_view value) {
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  float number = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (ec != std::errc() || !std::isfinite(number) || number <= 0) return 0;
  std::string_view unit(end, static_cast<size_t>(value.data() + value.size() - end));
  while (!unit.empty() && unit.back() == ' ') unit.remove_suffix(1);
  return unit.empty() || unit == "px" ? number : 0;
}

}  // namespace

Vec2 SvgSizeFromText(std::string_view svg) {
  size_t open = svg.find("<svg");
  if (open == std::string_view::npos) return {};
  size_t close = svg.find('>', open);
  if (close == std::string_view::npos) return {};
  std::string_view tag = svg.substr(open, close - open);
  float width = Length(Attribute(tag, "width"));
  float height = Length(Attribute(tag, "height"));
  if (width > 0 && height > 0) return {width, height};
  // viewBox="minX minY width height", separated by spaces or commas.
  std::string box(Attribute(tag, "viewBox"));
  for (char& ch : box) {
    if (ch == ',') ch = ' ';
  }
  float values[4] = {};
  const char* p = box.data();
  const char* last = box.data() + box.size();
  for (float& v : values) {
    while (p < last && *p == ' ') ++p;
    auto [end, ec] = std::from_chars(p, last, v);
    if (ec != std::errc()) return {};
    p = end;
  }
  if (values[2] > 0 && values[3] > 0 && std::isfinite(values[2]) && std::isfinite(values[3])) {
    return {values[2], values[3]};
  }
  return {};
}

Vec2 SvgSizeFromFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    LogError("cannot read picture " + file.string());
    return {};
  }
  // The root element sits near the top; a few kilobytes hold it even after comments.
  std::string head(8192, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  Vec2 size = SvgSizeFromText(head);
  if (size.x <= 0) LogError("picture without a size: " + file.string());
  return size;
}

}  // namespace eng
