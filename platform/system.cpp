// System services shared by every backend: the Unix clock, the game's random generator
// (xoshiro256** seeded through splitmix64, with range mappings of our own so a seed replays
// the same on any standard library), the locale's language and a reachability check.
#include "platform/system.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "platform/log.h"

namespace eng {

namespace {

// Advances `x` in place, so repeated calls on the same variable give successive words of one
// sequence.
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// `k` must lie between 1 and 63: a shift by 64 is undefined.
std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Accepts decimal digits only; a sign, a space or any other character gives nothing, and the
// constructor then seeds from the clocks. Values past 64 bits wrap around.
std::optional<std::uint64_t> ParseSeed(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : *text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

}  // namespace

// `seed` is a local copy that SplitMix moves on with each word, so the four words differ and the
// state can't be all zero, from which Next would return zeros forever.
void Random::Seed(std::uint64_t seed) {
  for (std::uint64_t& word : state_) word = SplitMix(seed);
}

// The result is taken from the state before it changes. The order of the steps below matters,
// since later ones use words that earlier ones have already altered; reordering them would change
// what every seed replays.
std::uint64_t Random::Next() {
  const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 45);
  return result;
}

// `max` itself is never returned. An empty or reversed range gives `min` without a draw, so the
// sequence doesn't advance.
std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
  if (max <= min) return min;
  // Subtracted in 64 bits, because the distance between two 32-bit values can overflow 32 bits.
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
  // Rejection keeps every value equally likely: draws from the short top slice are redrawn.
  const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  // With a span of 10, UINT64_MAX % 10 is 5, so the top six values are redrawn and each remainder
  // is equally frequent. For Range(5, 15), a draw of 23 leaves 3 and gives 8.
  std::uint64_t draw;
  do {
    draw = Next();
  } while (draw >= limit);
  return static_cast<std::int32_t>(static_cast<std::int64_t>(min) +
                                   static_cast<std::int64_t>(draw % span));
}

double Random::Range(double min, double max) {
  // Written as a negation so that a NaN bound also returns `min`.
  if (!(max > min)) return min;
  // 53 random bits over 2^53 - 1 reach both 0 and 1, so both ends can come up.
  const double unit = static_cast<double>(Next() >> 11) / static_cast<double>((1ull << 53) - 1);
  const double value = min + (max - min) * unit;
  // Rounding in the line above may land just past `max`.
  return value > max ? max : value;
}

// Drops the encoding and modifier: "pt_BR.UTF-8" gives "pt_BR", "en-US" gives "en_US", and
// "C.UTF-8" gives an empty string, which names no language.
std::string LanguageFromLocale(std::string_view locale) {
  const size_t cut = locale.find_first_of(".@");
  std::string_view code = locale.substr(0, cut);
  if (code == "C" || code == "POSIX") return {};
  std::string result(code);
  for (char& c : result) {
    if (c == '-') c = '_';
  }
  return result;
}

// The LANGUAGE list comes first, then one locale variable, without repeats: "de:en" with LANG
// "en_US.UTF-8" gives de, en, en_US.
std::vector<std::string> LanguagesFromEnvironment(const EnvLookup& env) {
  std::vector<std::string> languages;
  auto add = [&](std::string_view locale) {
    std::string language = LanguageFromLocale(locale);
    if (language.empty()) return;
    if (std::find(languages.begin(), languages.end(), language) == languages.end())
      languages.push_back(std::move(language));
  };
  if (auto list = env("LANGUAGE"); list && !list->empty()) {
    std::string_view rest = *list;
    while (!rest.empty()) {
      const size_t colon = rest.find(':');
      add(rest.substr(0, colon));
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  // The POSIX order: LC_ALL overrides LC_MESSAGES, which overrides LANG; empty means unset.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (auto value = env(name); value && !value->empty()) {
      add(*value);
      break;
    }
  }
  return languages;
}

bool HasDefaultRoute(std::string_view routeTable) {
  // Columns: Iface Destination Gateway Flags ...; a default route has destination 0 and the
  // "up" flag (1) set.
  std::istringstream lines{std::string(routeTable)};
  std::string line;
  std::getline(lines, line);  // the heading
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway, flags;
    if (!(fields >> iface >> destination >> gateway >> flags)) continue;
    if (destination != "00000000") continue;
    unsigned long flagBits = 0;
    // std::stoul throws on text that isn't a number or is too large; such a row is skipped and the
    // search goes on.
    try {
      flagBits = std::stoul(flags, nullptr, 16);
    } catch (...) {
      continue;
    }
    if (flagBits & 1ul) return true;
  }
  return false;
}

// The body must use `env_`, as `env` has been moved from. A seed in the environment makes the run
// repeatable; otherwise both clocks are mixed.
System::System(EnvLookup env) : env_(std::move(env)) {
  if (auto seed = ParseSeed(env_("TOVELIN_SEED"))) {
    random_.Seed(*seed);
  } else {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    random_.Seed(static_cast<std::uint64_t>(now) ^ static_cast<std::uint64_t>(UnixTime()));
  }
}

// A clock set in `unixClock_` takes the place of the system's.
std::int64_t System::UnixTime() const {
  if (unixClock_) return unixClock_();
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::vector<std::string> System::PreferredLanguages() const {
  return LanguagesFromEnvironment(env_);
}

std::string System::SystemLanguage() const {
  const std::vector<std::string> languages = PreferredLanguages();
  return languages.empty() ? std::string() : languages.front();
}

bool System::IsInternetReachable() const {
  // Only "1" and "0" decide here; any other value falls through to the route table.
  if (auto offline = env_("TOVELIN_OFFLINE"); offline && !offline->empty()) {
    if (*offline == "1") return false;
    if (*offline == "0") return true;
  }
  std::ifstream in(routeTable_);
  // Without a readable table nothing can be ruled out, so the network counts as reachable.
  if (!in.is_open()) return true;
  std::ostringstream table;
  table << in.rdbuf();
  return HasDefaultRoute(table.str());
}

bool System::IsOpenableAddress(std::string_view address) {
  if (address.empty()) return false;
  for (const char c : address) {
    // The cast keeps bytes from 0x80 up from turning negative where char is signed, which would
    // refuse them as control characters.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  }
  const auto lowerStarts = [&](std::string_view prefix) {
    if (address.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      char c = address[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != prefix[i]) return false;
    }
    return true;
  };
  return lowerStarts("https://") || lowerStarts("http://") || lowerStarts("mailto:");
}

}  // namespace eng
