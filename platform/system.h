// The operating-system services the game asks for: the Unix clock, seeded random numbers,
// the system language, internet reachability and opening an address in the system's
// browser or mail program. OpenURL is the one part each backend supplies.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/environment.h"

namespace eng {

// A small, fast generator whose output, and every range mapping below, is the same on every
// standard library, so a fixed seed replays exactly.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint64_t Next();
  // An integer in [min, max); min when the range is empty (max <= min).
  std::int32_t Range(std::int32_t min, std::int32_t max);
  // A real number in [min, max], both ends included; min when max <= min.
  double Range(double min, double max);
  float Range(float min, float max) { return static_cast<float>(Range(double{min}, double{max})); }

 private:
  std::uint64_t state_[4];
};

// "ko_KR.UTF-8" -> "ko_KR", "de_DE@euro" -> "de_DE", "ja" -> "ja"; "C", "POSIX" and "" -> "".
std::string LanguageFromLocale(std::string_view locale);

// The user's languages, most wanted first, from the environment as gettext reads it: the
// LANGUAGE list ("ko:en"), then the first set of LC_ALL, LC_MESSAGES and LANG. Each through
// LanguageFromLocale, without empty entries and repeats.
std::vector<std::string> LanguagesFromEnvironment(const EnvLookup& env);

// Whether a /proc/net/route table lists a default route on an interface that is up.
bool HasDefaultRoute(std::string_view routeTable);

class System {
 public:
  // The environment is read for the languages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) and for
  // TOVELIN_OFFLINE ("1": never reachable, "0": always). The random generator starts from
  // the Unix time unless $TOVELIN_SEED holds a number.
  explicit System(EnvLookup env = ProcessEnvironment());
  virtual ~System() = default;
  System(const System&) = delete;
  System& operator=(const System&) = delete;

  // Seconds since 1970-01-01 UTC; from the system clock unless a test put in its own.
  std::int64_t UnixTime() const;
  void SetUnixClock(std::function<std::int64_t()> clock) { unixClock_ = std::move(clock); }

  // Random numbers from the one game generator.
  void SetRandomSeed(std::uint64_t seed) { random_.Seed(seed); }
  std::int32_t RandomInt(std::int32_t min, std::int32_t max) { return random_.Range(min, max); }
  float RandomFloat(float min, float max) { return random_.Range(min, max); }
  Random& random() { return random_; }

  // The user's preferred languages with their regions ("ko_KR", "zh_TW", "en"), most wanted
  // first; this one reads the environment, a backend may ask its platform instead.
  virtual std::vector<std::string> PreferredLanguages() const;
  // The first of them, "" when none is known.
  std::string SystemLanguage() const;

  // Whether the internet can be reached: the TOVELIN_OFFLINE switch, else a default route in
  // the kernel's routing table (reachable when the table cannot be read).
  bool IsInternetReachable() const;
  void SetRouteTableForTesting(std::filesystem::path file) { routeTable_ = std::move(file); }

  // Opens a web or mail address in the system's program for it, never through a shell.
  // Only http, https and mailto addresses are opened, and they must come percent-encoded
  // (spaces and control characters are refused); false when refused or failed.
  virtual bool OpenURL(std::string_view address) = 0;

  // The address schemes OpenURL accepts, checked before a backend is asked.
  static bool IsOpenableAddress(std::string_view address);

 protected:
  const EnvLookup& env() const { return env_; }

 private:
  EnvLookup env_;
  std::function<std::int64_t()> unixClock_;
  std::filesystem::path routeTable_ = "/proc/net/route";
  Random random_;
};

}  // namespace eng
