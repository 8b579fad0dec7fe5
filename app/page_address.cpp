// Reading the page address's query: split at '&' and '=', decoded, each value checked.
#include "app/page_address.h"

#include <algorithm>
#include <charconv>

namespace app {
namespace {

// -1 marks a character that is no hexadecimal digit, since 0 is a valid result.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The ranges are spelled out so that the locale has no say. With '/' and '.' left out, a name can
// never be a path or carry a file ending.
bool IsScriptName(std::string_view name) {
  return !name.empty() && name.size() <= kMaxPageScriptName &&
         std::all_of(name.begin(), name.end(), [](unsigned char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_';
         });
}

// Nothing comes back for an empty text, a sign, a space or a number beyond 64 bits:
// 18446744073709551615 is read, one more is out of range for from_chars.
std::optional<std::uint64_t> ReadSeed(std::string_view text) {
  std::uint64_t seed = 0;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (text.empty() || !std::all_of(text.begin(), text.end(), digit)) return std::nullopt;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return seed;
}

}  // namespace

// The result is plain bytes: "%00" becomes a NUL and the text is not checked as UTF-8, so callers
// judge the content themselves.
std::optional<std::string> PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c != '%') {
      out.push_back(c);
    } else {
      // Both digits must lie inside the text. For "%41" at i = 0 the last index is 2 and the size
      // 3, so it passes; "%4" has size 2 and is refused.
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      // "%41" gives 4 * 16 + 1 = 65, the letter A. The two digits are skipped below, the '%' by
      // the loop itself.
      out.push_back(static_cast<char>(high * 16 + low));
      i += 2;
    }
  }
  return out;
}

// A bad parameter never fails the whole query: it adds a sentence to problems and leaves its field
// at the default, while the others are still read. Only a query that is too long is dropped
// entirely.
PageRequest ReadPageQuery(std::string_view query) {
  PageRequest request;
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  if (query.size() > kMaxPageQueryBytes) {
    request.problems.push_back("the page address is longer than " +
                               std::to_string(kMaxPageQueryBytes) + " bytes; none of it is used");
    return request;
  }
  std::vector<std::string> seen;
  std::size_t start = 0;
  // The last part ends at query.size(), which sets start one past it and ends the loop. A trailing
  // '&' gives one more, empty part, which is skipped.
  while (start <= query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string_view::npos) end = query.size();
    const std::string_view part = query.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    const std::size_t equals = part.find('=');
    // Only the first '=' splits, so a value may hold more of them. Names are decoded before they
    // are compared, so "%73eed=7" sets the seed. Without '=' the whole part is the name and the
    // value is empty.
    const auto key = PercentDecode(part.substr(0, equals));
    const auto value = PercentDecode(equals == std::string_view::npos ? std::string_view()
                                                                      : part.substr(equals + 1));
    if (!key) continue;  // not ours to judge
    const bool ours = *key == "script" || *key == "script-text" || *key == "seed" ||
                      *key == "renderer" || *key == "signin";
    // Comes before the value is looked at, so a badly encoded value of a foreign parameter is not
    // reported.
    if (!ours) continue;
    if (!value) {
      request.problems.push_back("the value of " + *key + " is not percent-encoded properly");
      continue;
    }
    if (std::find(seen.begin(), seen.end(), *key) != seen.end()) {
      request.problems.push_back(*key + " is given more than once; the first is used");
      continue;
    }
    // Noted before the value is checked, so a refused first value still counts: "seed=x&seed=7"
    // leaves the seed unset with two problems. A value that could not be decoded is not noted, so
    // "seed=%zz&seed=7" gives 7.
    seen.push_back(*key);
    if (*key == "script") {
      if (IsScriptName(*value)) {
        request.scriptName = *value;
      } else {
        // The name is cut to its longest allowed length, so a huge value does not fill the
        // message.
        request.problems.push_back("\"" + value->substr(0, kMaxPageScriptName) +
                                   "\" is not the name of a script the page carries");
      }
    } else if (*key == "script-text") {
      // Measured after decoding: "%41" counts as one byte here but as three towards the limit on
      // the query.
      if (value->size() > kMaxPageScriptBytes) {
        request.problems.push_back("the script text is longer than " +
                                   std::to_string(kMaxPageScriptBytes) + " bytes");
      } else if (value->empty()) {
        request.problems.push_back("the script text is empty");
      } else {
        request.scriptText = *value;
      }
    } else if (*key == "seed") {
      request.seed = ReadSeed(*value);
      if (!request.seed) request.problems.push_back("the seed must be a whole number");
    } else if (*key == "renderer") {
      if (*value == "software") {
        request.renderer = PageRequest::Renderer::Software;
      } else if (*value == "webgl") {
        request.renderer = PageRequest::Renderer::WebGl;
      } else if (*value != "auto") {
        request.problems.push_back("the renderer must be auto, software or webgl");
      }
    } else if (*key == "signin") {
      if (*value == "ask" || *value == "accept" || *value == "refuse" || *value == "fail") {
        request.signIn = *value;
      } else {
        request.problems.push_back("signin must be ask, accept, refuse or fail");
      }
    }
  }
  // Looks at the values that were kept, so a refused script name does not stop a good script-text
  // from being played.
  if (!request.scriptName.empty() && !request.scriptText.empty()) {
    request.problems.push_back("script and script-text cannot both be played; neither is");
    request.scriptName.clear();
    request.scriptText.clear();
  }
  return request;
}

}  // namespace app
