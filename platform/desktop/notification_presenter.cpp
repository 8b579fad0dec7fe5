// Due notifications shown while the game runs: a toast, a log line and, where there is
// one, a system notification through notify-send.
#include "platform/desktop/notification_presenter.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/desktop/desktop_service_overlay.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/system.h"

namespace eng::desktop {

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
    LogInfo("the reminder \"" + due[k].title + "\" of " + UtcTimeText(due[k].fireTime) +
            " fell due while the game was closed");
  }
  const notify::Notification& shown = due.back();
  LogInfo("the reminder \"" + shown.title + "\" is shown: " + shown.text);
  ServiceOverlay::Get().ShowToast(shown.title, shown.text);
  if (systemNotifier) systemNotifier(shown);
}

}  // namespace eng::desktop
