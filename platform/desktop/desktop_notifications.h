// The desktop stand-in of the local notification scheduler: channels and scheduled
// notifications are kept in the preference store, so they survive restarts and can be
// listed with `tovelin --list-reminders`. NotificationPresenter shows them when due.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/notifications.h"

namespace eng {
class Preferences;
}

namespace eng::desktop {

// Preference keys of the stand-in.
inline constexpr const char* kNotificationsKey = "DesktopNotifications";
inline constexpr const char* kChannelsKey = "DesktopNotificationChannels";

// The scheduled notifications kept in a store, earliest first, each read field by field; a
// damaged value reads as none and a damaged entry is left out (with a log line).
std::vector<notify::Notification> ReadScheduledNotifications(const Preferences& store);

// "2026-01-02 00:00:00 UTC" for a Unix time.
std::string UtcTimeText(std::int64_t unixSeconds);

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
  // The stored schedule; damaged entries are dropped from the store (and logged) once.
  std::vector<notify::Notification> Schedule(Preferences& store) const;
  bool Write(const std::vector<notify::Notification>& pending);

  std::function<Preferences*()> store_;
  // The schedule text last looked at by TakeDue, and the earliest fire time in it.
  std::string checkedText_;
  std::int64_t checkedEarliest_ = 0;
};

}  // namespace eng::desktop
