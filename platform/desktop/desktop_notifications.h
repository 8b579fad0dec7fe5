// The desktop stand-in of the local notification scheduler: channels and scheduled
// notifications are kept in the preference store (so they survive restarts and can be
// listed with `tovelin --list-reminders`), and a presenter shows each one when it falls due
// while the game runs: a toast on the game's canvas, a log line, and a system
// notification through notify-send where there is one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/notifications.h"
#include "platform/scene.h"

namespace eng {
class Preferences;
}

namespace eng::desktop {

// Preference keys of the stand-in.
inline constexpr const char* kNotificationsKey = "DesktopNotifications";
inline constexpr const char* kChannelsKey = "DesktopNotificationChannels";

// The scheduled notifications kept in a store, earliest first; a damaged value reads as
// none (with a log line).
std::vector<notify::Notification> ReadScheduledNotifications(const Preferences& store);

// One line per notification: "2026-01-02 00:00:00 UTC  (in 23 h 59 min)  Title: text".
std::string FormatScheduledNotifications(const std::vector<notify::Notification>& pending,
                                         std::int64_t now);

// The reminders scheduled in the data folder's store of `env`, formatted as above.
std::string ListScheduledReminders(const EnvLookup& env, std::int64_t now);

class DesktopNotifications : public notify::LocalNotifications {
 public:
  // Keeps everything in the store `store` returns when called (the current engine's by
  // default); without a store every call is refused with a log line.
  explicit DesktopNotifications(std::function<Preferences*()> store = nullptr);

  void CancelAll() override;
  void RegisterChannel(const notify::Channel& channel) override;
  bool Send(const notify::Notification& notification) override;
  std::vector<notify::Notification> Pending() const override;

  // Removes the notifications due at `now` from the schedule and returns them, earliest first.
  std::vector<notify::Notification> TakeDue(std::int64_t now);
  // The fire time of the earliest reminder left after the last TakeDue (INT64_MAX: none).
  std::int64_t NextFireTime() const { return checkedEarliest_; }

 private:
  Preferences* Store() const;
  bool Write(const std::vector<notify::Notification>& pending);

  std::function<Preferences*()> store_;
  // The schedule text last looked at by TakeDue, and the earliest fire time in it.
  std::string checkedText_;
  std::int64_t checkedEarliest_ = 0;
};

// Runs `notify-send` with the title and text as arguments (fork and exec, never a shell)
// when it is on PATH; false when it is not there or could not start.
bool RunNotifySend(const std::string& title, const std::string& text, const EnvLookup& env);

// Whether system notifications suit this run: a display is set, the video driver draws
// on it (not "offscreen" or "dummy"), and TOVELIN_NOTIFY_SEND is not "0".
bool SystemNotificationsWanted(const EnvLookup& env);

// Shows due notifications while the game runs; lives on a surviving object. The schedule
// is looked at every frame (a key lookup in memory while nothing is scheduled).
class NotificationPresenter : public Component {
 public:
  // Called for each shown notification besides the toast (the system notification by
  // default, when wanted).
  std::function<void(const notify::Notification&)> systemNotifier;

  // The presenter of the current world, made (on a surviving object) on first use.
  static NotificationPresenter& Install(std::shared_ptr<DesktopNotifications> scheduler);

  void Update() override;

 private:
  std::shared_ptr<DesktopNotifications> scheduler_;
};

}  // namespace eng::desktop
