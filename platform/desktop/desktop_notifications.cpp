// Scheduled notifications in the preference store.
#include "platform/desktop/desktop_notifications.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace eng::desktop {
namespace {

// Keeps channels and scheduled notifications as two JSON arrays in the preference store and hands
// out those whose time has come. A channel must be registered before Send accepts a notification
// for it; Send appends to the stored schedule, and TakeDue later splits that schedule into what is
// due and what stays. Reading goes through ReadSchedule, which checks and sorts the entries, so
// the order in the store does not matter. The store is asked for at each call, and a missing one
// makes the call do nothing.
Preferences* CurrentStore() {
  Engine* engine = CurrentEngine();
  return engine ? engine->preferences() : nullptr;
}

// Texts that are not valid UTF-8 get substitute characters; the default handler would throw out of
// the call that stores them.
std::string Dump(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The result is an array whatever the store holds, so callers can loop over it without a test.
// Parsing is told not to throw; broken text then gives a discarded value, which fails the array
// test like any other wrong kind.
nlohmann::json ReadArray(const Preferences& store, const char* key) {
  if (!store.HasKey(key)) return nlohmann::json::array();
  auto value = nlohmann::json::parse(store.GetString(key), nullptr, false);
  if (!value.is_array()) {
    LogWarning(std::string("the stored notifications under \"") + key +
               "\" are damaged; they are read as none");
    return nlohmann::json::array();
  }
  return value;
}

// A text field of a stored entry: absent gives `fallback`; present but not a text, nothing.
std::optional<std::string> TextField(const nlohmann::json& entry, const char* key,
                                     const char* fallback = "") {
  const auto it = entry.find(key);
  if (it == entry.end()) return std::string(fallback);
  if (!it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::string ChannelId(const nlohmann::json& channel) {
  if (!channel.is_object()) return {};
  return TextField(channel, "id").value_or("");
}

bool HasChannel(const Preferences& store, const std::string& id) {
  for (const auto& c : ReadArray(store, kChannelsKey)) {
    if (ChannelId(c) == id) return true;
  }
  return false;
}

// One stored notification read field by field, or nothing when a field has the wrong kind
// (a number for a title, a text for the time): such an entry cannot be shown as it was meant.
std::optional<notify::Notification> ReadEntry(const nlohmann::json& entry) {
  if (!entry.is_object()) return std::nullopt;
  const auto fireTime = entry.find("fireTime");
  // The time is the one field that must be present: a missing text reads as empty, but without a
  // time there is no moment to show the entry. A fraction such as 1.5 is refused as well.
  if (fireTime == entry.end() || !fireTime->is_number_integer()) return std::nullopt;
  auto channel = TextField(entry, "channel");
  auto title = TextField(entry, "title");
  auto text = TextField(entry, "text");
  if (!channel || !title || !text) return std::nullopt;
  return notify::Notification{std::move(*channel), std::move(*title), std::move(*text),
                              fireTime->get<std::int64_t>()};
}

// The schedule, earliest first, and how many damaged entries were left out.
std::vector<notify::Notification> ReadSchedule(const Preferences& store, std::size_t* leftOut) {
  std::vector<notify::Notification> pending;
  *leftOut = 0;
  for (const auto& n : ReadArray(store, kNotificationsKey)) {
    if (auto entry = ReadEntry(n)) {
      pending.push_back(std::move(*entry));
    } else {
      ++*leftOut;
    }
  }
  // The sort is stable, so notifications with the same time keep the order in which they were
  // stored.
  std::stable_sort(pending.begin(), pending.end(),
                   [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
  return pending;
}

void LogLeftOut(std::size_t leftOut, const char* what) {
  if (leftOut == 0) return;
  LogWarning(std::to_string(leftOut) + " stored reminder" + (leftOut == 1 ? " is" : "s are") +
             " damaged and " + what);
}

nlohmann::json EntryJson(const notify::Notification& n) {
  return {{"channel", n.channelId}, {"title", n.title}, {"text", n.text}, {"fireTime", n.fireTime}};
}

// Part minutes are rounded up, so a reminder still ahead never reads as 0 min: 1 second gives 60 /
// 60 = 1 minute, and 61 seconds give 120 / 60 = 2. 86399 seconds become 1440 minutes, shown as "in
// 24 h 0 min".
std::string DelayText(std::int64_t seconds) {
  if (seconds <= 0) return "due";
  const std::int64_t minutes = (seconds + 59) / 60;
  return "in " + std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
}

}  // namespace

std::string UtcTimeText(std::int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  // A date with a four-digit year takes 23 characters and the terminator.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &tm);
  return text;
}

// The store is const here, so damaged entries are skipped but stay in it;
// DesktopNotifications::Schedule is the reader that removes them.
std::vector<notify::Notification> ReadScheduledNotifications(const Preferences& store) {
  std::size_t leftOut = 0;
  std::vector<notify::Notification> pending = ReadSchedule(store, &leftOut);
  LogLeftOut(leftOut, "left out");
  return pending;
}

std::string FormatScheduledNotifications(const std::vector<notify::Notification>& pending,
                                         std::int64_t now) {
  if (pending.empty()) return "No reminders are scheduled.\n";
  std::string out;
  for (const auto& n : pending) {
    out += UtcTimeText(n.fireTime) + "  (" + DelayText(n.fireTime - now) + ")  " + n.title + ": " +
           n.text + "\n";
  }
  return out;
}

// Opens the store from the environment instead of asking an engine, so the list can be printed
// without starting one.
std::string ListScheduledReminders(const EnvLookup& env, std::int64_t now) {
  const std::unique_ptr<Preferences> store = Preferences::OpenDefault(env);
  return FormatScheduledNotifications(ReadScheduledNotifications(*store), now);
}

DesktopNotifications::DesktopNotifications(std::function<Preferences*()> store)
    : store_(store ? std::move(store) : CurrentStore) {}

Preferences* DesktopNotifications::Store() const {
  Preferences* store = store_();
  if (store == nullptr) LogError("there is no preference store; no notification is scheduled");
  return store;
}

// Replaces the whole stored schedule, so callers must pass everything that is to remain, not only
// what is new.
bool DesktopNotifications::Write(const std::vector<notify::Notification>& pending) {
  Preferences* store = Store();
  if (store == nullptr) return false;
  nlohmann::json list = nlohmann::json::array();
  for (const auto& n : pending) list.push_back(EntryJson(n));
  return store->SetString(kNotificationsKey, Dump(list));
}

void DesktopNotifications::CancelAll() {
  if (Preferences* store = Store(); store && store->HasKey(kNotificationsKey)) {
    store->DeleteKey(kNotificationsKey);
  }
}

// A channel with the same id is dropped and the new one added at the end, so registering at each
// start updates the name or importance without piling up copies. The other channels are written
// back as they were read.
void DesktopNotifications::RegisterChannel(const notify::Channel& channel) {
  Preferences* store = Store();
  if (store == nullptr) return;
  nlohmann::json channels = nlohmann::json::array();
  for (const auto& c : ReadArray(*store, kChannelsKey)) {
    if (ChannelId(c) != channel.id) channels.push_back(c);
  }
  channels.push_back({{"id", channel.id},
                      {"name", channel.name},
                      {"description", channel.description},
                      {"importance", static_cast<int>(channel.importance)}});
  store->SetString(kChannelsKey, Dump(channels));
}

bool DesktopNotifications::Send(const notify::Notification& notification) {
  Preferences* store = Store();
  if (store == nullptr) return false;
  if (!HasChannel(*store, notification.channelId)) {
    LogError("a notification for the unknown channel \"" + notification.channelId +
             "\" is not scheduled");
    return false;
  }
  // The new entry goes at the end, out of order if need be, because readers sort. Equal
  // notifications are not merged: sending one twice schedules it twice.
  auto pending = Schedule(*store);
  pending.push_back(notification);
  // A frame soon, so the presenter sees the new schedule and wakes the loop at its time.
  if (Engine* engine = CurrentEngine()) engine->WakeIn(0);
  return Write(pending);
}

// Although const, this may write to the store: when entries were left out, the sorted remainder
// replaces the stored text. Pending, Send and TakeDue all read through it.
std::vector<notify::Notification> DesktopNotifications::Schedule(Preferences& store) const {
  std::size_t leftOut = 0;
  std::vector<notify::Notification> pending = ReadSchedule(store, &leftOut);
  if (leftOut > 0) {
    // Dropped from the store at once, so the entry is told of once and never read again.
    LogLeftOut(leftOut, "dropped from the schedule");
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : pending) list.push_back(EntryJson(n));
    store.SetString(kNotificationsKey, Dump(list));
  }
  return pending;
}

std::vector<notify::Notification> DesktopNotifications::Pending() const {
  Preferences* store = Store();
  return store ? Schedule(*store) : std::vector<notify::Notification>{};
}

std::vector<notify::Notification> DesktopNotifications::TakeDue(std::int64_t now) {
  Preferences* store = Store();
  if (store == nullptr || !store->HasKey(kNotificationsKey)) return {};
  // Asked every frame: the schedule is read again only when its text changed or its
  // earliest reminder may be due.
  std::string text = store->GetString(kNotificationsKey);
  // Both halves are needed: the text shows changes made by Send or CancelAll, the time shows that
  // waiting is over. At first the text is empty and the time 0, so a stored schedule is read on
  // the first call.
  if (text == checkedText_ && now < checkedEarliest_) return {};
  std::vector<notify::Notification> due, later;
  // A time equal to `now` is due. With now = 100 and times 90, 100 and 130, the first two are
  // returned and 130 stays, becoming the next fire time.
  for (auto& n : Schedule(*store)) (n.fireTime <= now ? due : later).push_back(n);
  // The remainder is stored before the due ones are returned, so the next call does not find them
  // again. The text is then read back, since comparing with the old one would force a needless
  // parse next time.
  if (!due.empty()) {
    Write(later);
    text = store->GetString(kNotificationsKey);
  }
  checkedText_ = std::move(text);
  // Schedule returns the entries sorted and the split keeps their order, so the first one left is
  // the earliest.
  checkedEarliest_ = later.empty() ? INT64_MAX : later.front().fireTime;
  return due;
}

}  // namespace eng::desktop
