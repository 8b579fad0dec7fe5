// The desktop stand-ins on their own: atomic replacement of cloud files, the names that
// may become files, the settings read from the environment, and the notification store
// with its listing and its damaged values.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/atomic_file.h"
#include "platform/desktop/desktop_cloud.h"
#include "platform/desktop/desktop_notifications.h"
#include "platform/desktop/notification_presenter.h"
#include "platform/headless/headless_services.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace {
namespace fs = std::filesystem;
using namespace eng::desktop;
using eng::ReadSmallFile;
using eng::WriteFileAtomically;

// Exercises the desktop platform code against real files and a real preferences store, mostly
// inside throwaway folders. Settings are handed in as FixedEnvironment maps, so each lookup under
// test sees just the variables its case names. Notification tests share a fixture whose scheduler
// finds its store through a callback. They either schedule through Send or plant raw text under
// the storage keys, then compare what Pending, TakeDue and the reminder listing make of it.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp writes the chosen name over the six X characters, so the pattern has to be a
    // writable array and not a pointer to a literal.
    char pattern[] = "/tmp/tovelin-desk-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempFolder() {
    std::error_code ec;
    // Full rights come back first, because entries cannot be removed from a folder without write
    // permission, and a test may end while it is still read-only. Both calls report through ec, so
    // a failed cleanup does not throw out of the destructor.
    fs::permissions(path_, fs::perms::owner_all, ec);
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Binary mode keeps the bytes as stored. A missing file and an empty one both come back as "", so
// a caller that must tell them apart needs another check.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AtomicFileTest, ReplacesWholeOrLeavesTheOldFile) {
  TempFolder dir;
  const fs::path file = dir.path() / "UserData_";
  ASSERT_TRUE(WriteFileAtomically(file, "first"));
  // The second write goes to a path that already exists, which must count as replacing and not as
  // an error.
  ASSERT_TRUE(WriteFileAtomically(file, "second, longer"));
  EXPECT_EQ(Read(file), "second, longer");

  // A folder that takes no new files: the write fails and the old text stays.
  if (::geteuid() != 0) {
    // Runs only for ordinary users, since root ignores permission bits and the write would
    // succeed. Read and execute still allow looking into the folder but not adding a name to it.
    // The file itself stays writable, so code that overwrote it in place would succeed here and
    // fail the test.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(file, "third", &error));
    EXPECT_FALSE(error.empty());
    // Rights are restored before the missing-folder check, so that one fails for its own reason
    // and not for lack of permission.
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(Read(file), "second, longer");
  }
  // A missing folder fails the same way.
  EXPECT_FALSE(WriteFileAtomically(dir.path() / "missing" / "UserData_", "x"));
  // No temporary file is left behind.
  int entries = 0;
  // One entry means just UserData_: neither the failed writes nor the replaced text left a file,
  // and the folder "missing" was not created along the way.
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

// The size limit is inclusive: 100 bytes pass with a limit of 100 and are refused with 99. An
// empty file gives an engaged optional holding "", while a missing file gives no value, so the two
// stay distinguishable.
TEST(AtomicFileTest, ReadsRefuseWhatIsTooLarge) {
  TempFolder dir;
  ASSERT_TRUE(WriteFileAtomically(dir.path() / "a", std::string(100, 'x')));
  ASSERT_TRUE(WriteFileAtomically(dir.path() / "empty", ""));
  EXPECT_EQ(ReadSmallFile(dir.path() / "a", 100).value_or(""), std::string(100, 'x'));
  EXPECT_FALSE(ReadSmallFile(dir.path() / "a", 99));
  EXPECT_EQ(ReadSmallFile(dir.path() / "empty", 10), std::string());
  EXPECT_FALSE(ReadSmallFile(dir.path() / "none", 10));
}

TEST(DesktopCloudTest, OnlyPlainNamesBecomeFiles) {
  struct Case {
    std::string name;
    bool ok;
  };
  // Refusals cover the empty name, path separators, dots anywhere, spaces, bytes outside ASCII and
  // a name of 65 characters. The table does not pin the longest length that is accepted.
  const Case cases[] = {{"UserData_", true},
                        {"a", true},
                        {"", false},
                        {"../escape", false},
                        {"a/b", false},
                        {".hidden", false},
                        {"profile.json", false},
                        {std::string(65, 'a'), false},
                        {"with space", false},
                        {"\xed\x95\x9c", false}};
  for (const Case& c : cases) EXPECT_EQ(IsCloudVariableName(c.name), c.ok) << c.name;

  TempFolder dir;
  DesktopCloud cloud(dir.path() / "cloud", SignInMode::Accept, "Tester");
  eng::ScopedLogCapture log;
  // Joined to the cloud folder, this name would climb two levels, out of the temporary folder and
  // into /tmp. The write must answer false and the read an empty string, with no exception from
  // either.
  EXPECT_FALSE(cloud.SetString("../../prefs.db", "x"));
  EXPECT_EQ(cloud.GetString("../../prefs.db"), "");
}

TEST(DesktopCloudTest, SettingsComeFromTheEnvironment) {
  struct ModeCase {
    std::optional<std::string> value;
    SignInMode mode;
  };
  // Case is ignored, as "REFUSE" shows. An unset variable and an unknown word both end at Ask, so
  // a typing mistake does not sign anyone in.
  const ModeCase modes[] = {{std::nullopt, SignInMode::Ask},
                            {"accept", SignInMode::Accept},
                            {"REFUSE", SignInMode::Refuse},
                            {"fail", SignInMode::Fail},
                            {"yes please", SignInMode::Ask}};
  eng::ScopedLogCapture log;
  for (const auto& c : modes) EXPECT_EQ(ParseSignInMode(c.value), c.mode);

  // TOVELIN_CLOUD_DIR is used as it stands and wins over TOVELIN_HOME, which gets "/cloud"
  // appended.
  EXPECT_EQ(ResolveCloudFolder(eng::FixedEnvironment(
                {{"TOVELIN_CLOUD_DIR", "/sync/tovelin"}, {"TOVELIN_HOME", "/home/p/t"}})),
            "/sync/tovelin");
  EXPECT_EQ(ResolveCloudFolder(eng::FixedEnvironment({{"TOVELIN_HOME", "/home/p/t"}})),
            "/home/p/t/cloud");
  EXPECT_EQ(LocalPlayerName(eng::FixedEnvironment({{"USER", "mira"}})), "mira");
  EXPECT_EQ(LocalPlayerName(eng::FixedEnvironment({})), "Player");

  struct NotifyCase {
    std::map<std::string, std::string> env;
    bool wanted;
  };
  // Either display variable is enough to want system notifications. The offscreen video driver and
  // TOVELIN_NOTIFY_SEND set to 0 each override a display that is present.
  const NotifyCase notify[] = {
      {{{"DISPLAY", ":0"}}, true},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
      {{}, false},
      {{{"DISPLAY", ":0"}, {"SDL_VIDEODRIVER", "offscreen"}}, false},
      {{{"DISPLAY", ":0"}, {"TOVELIN_NOTIFY_SEND", "0"}}, false},
  };
  for (const auto& c : notify)
    EXPECT_EQ(SystemNotificationsWanted(eng::FixedEnvironment(c.env)), c.wanted);
  // Without the program on PATH nothing is started.
  TempFolder empty;
  // PATH names one empty folder, so the lookup finds no program and the call answers false, with
  // no popup on the desktop of whoever runs the tests.
  EXPECT_FALSE(RunNotifySend("Tovelin!", "text", eng::FixedEnvironment({{"PATH", empty.path()}})));
}

class NotificationStoreTest : public ::testing::Test {
 protected:
  eng::TemporaryPreferences prefs_;
  // The callback asks prefs_ for its store on every call and keeps no pointer of its own, so the
  // scheduler follows a Reopen. prefs_ is declared first and therefore outlives the scheduler.
  DesktopNotifications scheduler_{[this] { return &prefs_.store(); }};
  const eng::notify::Channel channel_{"notification_channel1", "this is title", "this is message",
                                      eng::notify::Importance::High};
};

TEST_F(NotificationStoreTest, KeepsTheScheduleAcrossRestartsAndHandsOutWhatIsDue) {
  eng::ScopedLogCapture log;
  EXPECT_FALSE(scheduler_.Send({"notification_channel1", "Tovelin!", "early", 100}))
      << "no channel yet";
  scheduler_.RegisterChannel(channel_);
  scheduler_.RegisterChannel(channel_);  // again: allowed
  // Sent in the order 300, 100, 200, so that the sorted result below cannot be the order of
  // insertion.
  ASSERT_TRUE(scheduler_.Send({"notification_channel1", "Tovelin!", "third", 300}));
  ASSERT_TRUE(scheduler_.Send({"notification_channel1", "Tovelin!", "first", 100}));
  ASSERT_TRUE(scheduler_.Send({"notification_channel1", "Tovelin!", "second", 200}));

  // The store is reopened while scheduler_ stays the same object, so the reads that follow go
  // through the reopened store.
  prefs_.Reopen();
  auto pending = scheduler_.Pending();
  ASSERT_EQ(pending.size(), 3u);
  EXPECT_EQ(pending[0].text, "first");
  EXPECT_EQ(pending[2].fireTime, 300);

  // The time limit is inclusive and taking removes: 99 yields nothing, 200 yields the entries for
  // 100 and 200, and the one for 300 is all that stays pending.
  EXPECT_TRUE(scheduler_.TakeDue(99).empty());
  auto due = scheduler_.TakeDue(200);
  ASSERT_EQ(due.size(), 2u);
  EXPECT_EQ(due[1].text, "second");
  EXPECT_EQ(scheduler_.Pending().size(), 1u);
  scheduler_.CancelAll();
  EXPECT_TRUE(scheduler_.Pending().empty());
}

TEST_F(NotificationStoreTest, ADamagedScheduleReadsAsEmpty) {
  // Four kinds of damage: text that is not JSON, an object where a list belongs, an entry without
  // a fire time, and a list element that is not an object.
  for (const char* stored : {"not json", "{\"a\":1}", "[{\"title\":\"no time\"}]", "[7]"}) {
    prefs_.store().SetString(kNotificationsKey, stored);
    eng::ScopedLogCapture log;
    EXPECT_TRUE(scheduler_.Pending().empty()) << stored;
    // 1LL << 40 lies far beyond the fire times used here, so an empty answer cannot mean that an
    // entry is merely not due yet.
    EXPECT_TRUE(scheduler_.TakeDue(1LL << 40).empty()) << stored;
    EXPECT_FALSE(log.lines().empty());
  }
}

// One bad entry beside good ones: the good ones are read field by field, the bad one is
// dropped from the schedule and logged once, however often the schedule is asked for.
TEST_F(NotificationStoreTest, ABadEntryIsDroppedOnceAndTheOthersStay) {
  const std::string good = R"({"channel":"notification_channel1","title":"Tovelin!",)"
                           R"("text":"kept","fireTime":500})";
  // Each entry has one field of the wrong type: a numeric title, a list as channel, an object as
  // text, and a fire time given as a string or a fraction.
  const char* bad[] = {
      R"({"channel":"notification_channel1","title":7,"text":"x","fireTime":100})",
      R"({"channel":["c"],"title":"t","text":"x","fireTime":100})",
      R"({"channel":"c","title":"t","text":{"a":1},"fireTime":100})",
      R"({"channel":"c","title":"t","text":"x","fireTime":"100"})",
      R"({"channel":"c","title":"t","text":"x","fireTime":1.5})",
  };
  for (const char* entry : bad) {
    // The bad entry stands first, so a reader that gave up at the first error would lose the good
    // one as well.
    prefs_.store().SetString(kNotificationsKey, std::string("[") + entry + "," + good + "]");
    eng::ScopedLogCapture log;
    std::vector<eng::notify::Notification> pending;
    ASSERT_NO_THROW(pending = scheduler_.Pending()) << entry;
    ASSERT_EQ(pending.size(), 1u) << entry;
    EXPECT_EQ(pending[0].text, "kept");
    // Times 200 to 204 are past the 100 of the first three bad entries and short of the good
    // entry's 500. A bad entry that was kept would be handed out here.
    for (int frame = 0; frame < 5; ++frame) {
      ASSERT_NO_THROW(EXPECT_TRUE(scheduler_.TakeDue(200 + frame).empty())) << entry;
    }
    EXPECT_EQ(scheduler_.Pending().size(), 1u);
    const std::string stored = prefs_.store().GetString(kNotificationsKey);
    EXPECT_EQ(stored.find("fireTime\":100"), std::string::npos) << "dropped: " << stored;
    // Seven reads came before this, two of Pending and five of TakeDue, and they may log one line
    // between them.
    EXPECT_EQ(log.lines().size(), 1u) << entry;
  }
  // A channel list whose id is a number does not stop a send on a good channel.
  prefs_.store().SetString(kChannelsKey, R"([{"id":5},{"id":"notification_channel1"}])");
  EXPECT_NO_THROW(EXPECT_TRUE(scheduler_.Send({"notification_channel1", "Tovelin!", "new", 900})));
}

// --list-reminders over a store holding a bad entry lists the rest instead of stopping.
TEST(NotificationListTest, ListingSkipsABadEntry) {
  TempFolder home;
  {
    // The inner scope closes this store before the listing opens the file of the same name under
    // TOVELIN_HOME.
    eng::Preferences store(home.path() / eng::Preferences::kFileName);
    ASSERT_TRUE(store.SetString(
        kNotificationsKey,
        R"([{"channel":"c","title":12,"text":"x","fireTime":1},)"
        R"({"channel":"c","title":"Tovelin!","text":"Come back","fireTime":1767312000}])"));
  }
  std::string list;
  ASSERT_NO_THROW(list = ListScheduledReminders(
                      eng::FixedEnvironment({{"TOVELIN_HOME", home.path().string()}}), 1767225600));
  // 1767312000 - 1767225600 = 86400 seconds, hence 24 h 0 min.
  EXPECT_EQ(list, "2026-01-02 00:00:00 UTC  (in 24 h 0 min)  Tovelin!: Come back\n");
}

TEST(NotificationListTest, ListsEachReminderWithItsTimeAndDelay) {
  const std::int64_t now = 1767225600;  // 2026-01-01 00:00:00 UTC
  EXPECT_EQ(FormatScheduledNotifications({}, now), "No reminders are scheduled.\n");
  // Lines keep the order they were given in: the late reminder comes second although its time is
  // earlier. At now - 5 the date falls back to the previous day, and "(due)" takes the place of a
  // delay.
  EXPECT_EQ(
      FormatScheduledNotifications(
          {{"c", "Tovelin!", "Come back", now + 86400}, {"c", "Tovelin!", "Late", now - 5}}, now),
      "2026-01-02 00:00:00 UTC  (in 24 h 0 min)  Tovelin!: Come back\n"
      "2025-12-31 23:59:55 UTC  (due)  Tovelin!: Late\n");
}

}  // namespace
