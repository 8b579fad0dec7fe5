// Scheduled notifications in the preference store, and their presentation when due.
#include "platform/desktop/desktop_notifications.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/desktop/desktop_service_overlay.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/system.h"

namespace eng::desktop {
namespace {

Preferences* CurrentStore() {
  Engine* engine = CurrentEngine();
  return engine ? engine->preferences() : nullptr;
}

std::string Dump(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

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

bool HasChannel(const Preferences& store, const std::string& id) {
  for (const auto& c : ReadArray(store, kChannelsKey)) {
    if (c.is_object() && c.value("id", "") == id) return true;
  }
  return false;
}

std::string UtcText(std::int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &tm);
  return text;
}

std::string DelayText(std::int64_t seconds) {
  if (seconds <= 0) return "due";
  const std::int64_t minutes = (seconds + 59) / 60;
  return "in " + std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
}

}  // namespace

std::vector<notify::Notification> ReadScheduledNotifications(const Preferences& store) {
  std::vector<notify::Notification> pending;
  for (const auto& n : ReadArray(store, kNotificationsKey)) {
    if (!n.is_object() || !n.value("fireTime", nlohmann::json()).is_number_integer()) {
      LogWarning("a stored notification is damaged and is left out");
      continue;
    }
    pending.push_back({n.value("channel", ""), n.value("title", ""), n.value("text", ""),
                       n["fireTime"].get<std::int64_t>()});
  }
  std::stable_sort(pending.begin(), pending.end(),
                   [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
  return pending;
}

std::string FormatScheduledNotifications(const std::vector<notify::Notification>& pending,
                                         std::int64_t now) {
  if (pending.empty()) return "No reminders are scheduled.\n";
  std::string out;
  for (const auto& n : pending) {
    out += UtcText(n.fireTime) + "  (" + DelayText(n.fireTime - now) + ")  " + n.title + ": " +
           n.text + "\n";
  }
  return out;
}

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

bool DesktopNotifications::Write(const std::vector<notify::Notification>& pending) {
  Preferences* store = Store();
  if (store == nullptr) return false;
  nlohmann::json list = nlohmann::json::array();
  for (const auto& n : pending) {
    list.push_back(
        {{"channel", n.channelId}, {"title", n.title}, {"text", n.text}, {"fireTime", n.fireTime}});
  }
  return store->SetString(kNotificationsKey, Dump(list));
}

void DesktopNotifications::CancelAll() {
  if (Preferences* store = Store(); store && store->HasKey(kNotificationsKey)) {
    store->DeleteKey(kNotificationsKey);
  }
}

void DesktopNotifications::RegisterChannel(const notify::Channel& channel) {
  Preferences* store = Store();
  if (store == nullptr) return;
  nlohmann::json channels = nlohmann::json::array();
  for (const auto& c : ReadArray(*store, kChannelsKey)) {
    if (c.is_object() && c.value("id", "") != channel.id) channels.push_back(c);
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
  auto pending = ReadScheduledNotifications(*store);
  pending.push_back(notification);
  // A frame soon, so the presenter sees the new schedule and wakes the loop at its time.
  if (Engine* engine = CurrentEngine()) engine->WakeIn(0);
  return Write(pending);
}

std::vector<notify::Notification> DesktopNotifications::Pending() const {
  Preferences* store = Store();
  return store ? ReadScheduledNotifications(*store) : std::vector<notify::Notification>{};
}

std::vector<notify::Notification> DesktopNotifications::TakeDue(std::int64_t now) {
  Preferences* store = Store();
  if (store == nullptr || !store->HasKey(kNotificationsKey)) return {};
  // Asked every frame: the schedule is read again only when its text changed or its
  // earliest reminder may be due.
  std::string text = store->GetString(kNotificationsKey);
  if (text == checkedText_ && now < checkedEarliest_) return {};
  std::vector<notify::Notification> due, later;
  for (auto& n : ReadScheduledNotifications(*store)) (n.fireTime <= now ? due : later).push_back(n);
  if (!due.empty()) {
    Write(later);
    text = store->GetString(kNotificationsKey);
  }
  checkedText_ = std::move(text);
  checkedEarliest_ = later.empty() ? INT64_MAX : later.front().fireTime;
  return due;
}

bool SystemNotificationsWanted(const EnvLookup& env) {
  if (env("TOVELIN_NOTIFY_SEND").value_or("") == "0") return false;
  const std::string driver = env("SDL_VIDEODRIVER").value_or("");
  if (driver == "offscreen" || driver == "dummy") return false;
  return env("DISPLAY").has_value() || env("WAYLAND_DISPLAY").has_value();
}

bool RunNotifySend(const std::string& title, const std::string& text, const EnvLookup& env) {
  std::string program;
  const std::string path = env("PATH").value_or("/usr/bin:/bin");
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    const std::string dir = path.substr(start, end - start);
    const std::string candidate = (dir.empty() ? "." : dir) + "/notify-send";
    if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) {
      program = candidate;
      break;
    }
    start = end + 1;
  }
  if (program.empty()) return false;
  // Everything the child needs is made before the fork: after it only exec and _exit run.
  std::string appName = "--app-name=Tovelin";
  std::string separator = "--";  // a title starting with '-' is still a title
  std::vector<char*> argv{program.data(),
                          appName.data(),
                          separator.data(),
                          const_cast<char*>(title.c_str()),
                          const_cast<char*>(text.c_str()),
                          nullptr};
  const pid_t child = ::fork();
  if (child < 0) {
    LogWarning("notify-send cannot be started; the reminder shows in the game only");
    return false;
  }
  if (child == 0) {
    // The grandchild runs the program, so the game never waits for it and leaves no zombie.
    const pid_t grandchild = ::fork();
    if (grandchild == 0) {
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    ::_exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

NotificationPresenter& NotificationPresenter::Install(
    std::shared_ptr<DesktopNotifications> scheduler) {
  for (NotificationPresenter* existing : FindObjectsOfType<NotificationPresenter>(true)) {
    if (!existing->destroyPending()) {
      existing->scheduler_ = std::move(scheduler);
      return *existing;
    }
  }
  SceneObject& object = CreateObject("NotificationPresenter");
  DontDestroyOnLoad(object);
  NotificationPresenter& presenter = object.AddComponent<NotificationPresenter>();
  presenter.scheduler_ = std::move(scheduler);
  EnvLookup env = ProcessEnvironment();
  if (SystemNotificationsWanted(env)) {
    presenter.systemNotifier = [env](const notify::Notification& n) {
      RunNotifySend(n.title, n.text, env);
    };
  }
  return presenter;
}

void NotificationPresenter::Update() {
  System* system = GetEngine().system();
  if (system == nullptr || !scheduler_) return;
  const std::int64_t now = system->UnixTime();
  const auto due = scheduler_->TakeDue(now);
  // The idle frame loop sleeps until someone needs a frame: the next reminder does.
  if (const std::int64_t next = scheduler_->NextFireTime(); next > now && next != INT64_MAX) {
    GetEngine().WakeIn(static_cast<double>(next - now));
  }
  if (due.empty()) return;
  // Reminders that fell due while the game was closed are not shown one after another:
  // the latest stands for them all.
  for (size_t k = 0; k + 1 < due.size(); ++k) {
    LogInfo("the reminder \"" + due[k].title + "\" of " + UtcText(due[k].fireTime) +
            " fell due while the game was closed");
  }
  const notify::Notification& shown = due.back();
  LogInfo("the reminder \"" + shown.title + "\" is shown: " + shown.text);
  ServiceOverlay::Get().ShowToast(shown.title, shown.text);
  if (systemNotifier) systemNotifier(shown);
}

}  // namespace eng::desktop
