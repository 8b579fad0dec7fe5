// System services: seeded random numbers replay exactly and stay in range, the locale
// gives the language, reachability follows the switch and the routing table, and only
// well-formed web and mail addresses are opened.
#include "platform/system.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "platform/headless/headless_system.h"
#include "platform/log.h"

namespace eng {
namespace {

TEST(RandomTest, FixedSeedGivesAFixedSequence) {
  // These values pin the generator and its mappings: a change here breaks replays.
  Random random(42);
  std::vector<std::int32_t> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(random.Range(0, 100));
  EXPECT_EQ(draws, (std::vector<std::int32_t>{42, 2, 9, 93, 76, 84, 54, 7}));
  // This is the ninth draw from the same generator, so its value depends on the eight integer
  // draws before it.
  EXPECT_DOUBLE_EQ(random.Range(0.0, 1.0), 0.76137438100576349);
  Random again(42);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(again.Range(0, 100), draws[i]);
  Random other(43);
  std::vector<std::int32_t> otherDraws;
  for (int i = 0; i < 8; ++i) otherDraws.push_back(other.Range(0, 100));
  EXPECT_NE(draws, otherDraws);
  // Checks the raw 64-bit output on its own, which tells a change in the generator from a change
  // in how Range maps it.
  Random pinned(1);
  EXPECT_EQ(pinned.Next(), 0xb3f2af6d0fc710c5ull);
}

TEST(RandomTest, RangesStayInsideAndReachTheirEnds) {
  struct Case {
    // The upper end is exclusive for integers: {0, 2} gives 0 and 1. The last pair spans more than
    // a 32-bit integer can hold.
    std::int32_t min, max;
  } cases[] = {{0, 2}, {1, 6}, {-500, 500}, {80, 200}, {INT32_MIN, INT32_MAX}};
  Random random(7);
  for (const Case& c : cases) {
    std::set<std::int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
      const std::int32_t value = random.Range(c.min, c.max);
      ASSERT_GE(value, c.min);
      ASSERT_LT(value, c.max);
      seen.insert(value);
    }
    // Widened first, since INT32_MAX - INT32_MIN would overflow. Only {0, 2} and {1, 6} are narrow
    // enough to expect all of their 2 and 5 values within 2000 draws.
    if (static_cast<std::int64_t>(c.max) - c.min <= 10) {
      EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min)) << c.min << ".." << c.max;
    }
  }
  // An empty or reversed range gives the lower argument instead of failing.
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
  for (int i = 0; i < 2000; ++i) {
    const float value = random.Range(630.0f, 880.0f);
    ASSERT_GE(value, 630.0f);
    // Unlike the integer form, the floating-point range may reach its upper end.
    ASSERT_LE(value, 880.0f);
  }
  EXPECT_EQ(random.Range(3.0, 3.0), 3.0);
}

// LANGUAGE comes first, then LC_ALL, LC_MESSAGES and LANG. An empty variable counts as unset,
// encoding and modifier are cut off at "." or "@", and C and POSIX name no language.
TEST(LanguageTest, LocaleVariablesInOrder) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* expected;
  } cases[] = {
      {{{"LANG", "ko_KR.UTF-8"}}, "ko_KR"},
      {{{"LANG", "de_DE@euro"}}, "de_DE"},
      {{{"LANG", "ja"}}, "ja"},
      {{{"LANG", "zh_TW.Big5"}}, "zh_TW"},
      {{{"LANG", "C.UTF-8"}}, ""},
      {{{"LANG", "POSIX"}}, ""},
      {{{"LC_MESSAGES", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "ru_RU"},
      {{{"LC_ALL", "zh_CN.UTF-8"}, {"LC_MESSAGES", "ru_RU"}, {"LANG", "en_US"}}, "zh_CN"},
      {{{"LC_ALL", ""}, {"LANG", "ja_JP.UTF-8"}}, "ja_JP"},
      {{{"LANGUAGE", "ko:en"}, {"LANG", "de_DE.UTF-8"}}, "ko"},
      {{{"LANGUAGE", ""}, {"LANG", "de_DE.UTF-8"}}, "de_DE"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    // The variables come from the row alone, so the result does not depend on the machine that
    // runs the test.
    HeadlessSystem system(FixedEnvironment(c.env));
    EXPECT_EQ(system.SystemLanguage(), c.expected);
  }
}

// LANGUAGE entries keep their order and the locale follows them. Empty entries, repeats and C are
// dropped, so "ja::ja:C" with the locale "ja" leaves just "ja".
TEST(LanguageTest, TheLanguageListComesBeforeTheLocaleWithoutRepeats) {
  struct Case {
    std::map<std::string, std::string> env;
    std::vector<std::string> expected;
  } cases[] = {
      {{{"LANGUAGE", "ru:de_AT:en"}, {"LANG", "en_US.UTF-8"}}, {"ru", "de_AT", "en", "en_US"}},
      {{{"LANGUAGE", "ja::ja:C"}, {"LC_MESSAGES", "ja"}}, {"ja"}},
      {{{"LANGUAGE", "zh_CN"}, {"LC_ALL", "C"}}, {"zh_CN"}},
      {{{"LC_ALL", "POSIX"}}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguagesFromEnvironment(FixedEnvironment(c.env)), c.expected);
  }
}

TEST(ReachabilityTest, SwitchThenRoutingTable) {
  // The tables follow the layout of Linux's /proc/net/route: columns split by tabs, numbers in
  // hexadecimal. A heading alone means no route.
  const std::string heading =
      "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
  // A destination of all zeros is the default route. Flags 0003 join "up" (1) and "gateway" (2);
  // the next row has only the 2 and so is down.
  const std::string defaultUp = "eth0\t00000000\t0100A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
  const std::string defaultDown = "eth0\t00000000\t0100A8C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n";
  const std::string localOnly = "eth0\t0000A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
  const std::string routeFile = ::testing::TempDir() + "/tovelin-route";
  struct Case {
    // The switch wins over the table both ways: "1" means offline despite a working route, "0"
    // means online with only a local one.
    const char* offline;  // nullptr: unset
    std::string table;    // "-": no table at all
    bool expected;
  } cases[] = {
      {"1", heading + defaultUp, false},
      {"0", heading + localOnly, true},
      {nullptr, heading + defaultUp, true},
      {nullptr, heading + defaultDown, false},
      {nullptr, heading + localOnly, false},
      {nullptr, heading, false},
      {nullptr, "-", true},
  };
  for (const Case& c : cases) {
    std::map<std::string, std::string> env;
    if (c.offline) env["TOVELIN_OFFLINE"] = c.offline;
    HeadlessSystem system(FixedEnvironment(env));
    if (c.table == "-") {
      // Nothing writes a file of this name, so there is no table to read. That counts as
      // reachable, since nothing shows the opposite.
      system.SetRouteTableForTesting(routeFile + "-missing");
    } else {
      // The temporary stream is closed at the end of this statement, so the table is fully on disk
      // before the system reads it.
      std::ofstream(routeFile) << c.table;
      system.SetRouteTableForTesting(routeFile);
    }
    EXPECT_EQ(system.IsInternetReachable(), c.expected) << (c.offline ? c.offline : "-") << "\n"
                                                        << c.table;
  }
}

// The scheme may be in capitals, but it must be web or mail and something must follow it. Spaces
// and line breaks have to arrive percent-encoded, or the address is refused.
TEST(OpenUrlTest, OnlyEncodedWebAndMailAddresses) {
  struct Case {
    const char* address;
    bool opened;
  } cases[] = {
      {"https://play.example.com/store/apps/details?id=tovelin", true},
      {"HTTP://example.com", true},
      {"mailto:help@example.com?subject=Tovelin%20%ED%95%9C&body=v1.0", true},
      {"mailto:help@example.com?subject=two words", false},
      {"https://example.com/\n; rm -rf ~", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"", false},
  };
  HeadlessSystem system;
  ScopedLogCapture log;
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    EXPECT_EQ(system.OpenURL(c.address), c.opened) << c.address;
    if (c.opened) expected.emplace_back(c.address);
  }
  // Accepted addresses are recorded unchanged and in the order of the calls; refused ones leave no
  // trace except their log line.
  EXPECT_EQ(system.openedAddresses(), expected);
  EXPECT_EQ(log.Count("refused address"), 6u);
}

TEST(HeadlessSystemTest, ClockAndSeedAreFixed) {
  HeadlessSystem a, b;
  EXPECT_EQ(a.UnixTime(), HeadlessSystem::kStartUnixTime);
  // Time moves only when told to, here by one day of 86400 seconds. The two random sequences must
  // still agree afterwards, so they do not depend on the clock.
  a.AdvanceUnixTime(86400);
  EXPECT_EQ(a.UnixTime(), HeadlessSystem::kStartUnixTime + 86400);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(a.RandomInt(0, 1000), b.RandomInt(0, 1000));
}

}  // namespace
}  // namespace eng
