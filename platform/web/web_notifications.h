// The browser's stand-ins for notifications. A page cannot show a reminder once its tab is
// closed, so the reminders the game schedules are not kept: each is refused with a log line.
// Push messages never come to the page.
#pragma once

#include "platform/notifications.h"

namespace eng::web {

class WebReminders : public notify::LocalNotifications {
 public:
  void CancelAll() override {}
  void RegisterChannel(const notify::Channel& /*channel*/) override {}
  bool Send(const notify::Notification& notification) override;
  std::vector<notify::Notification> Pending() const override { return {}; }
};

class WebPush : public notify::PushMessaging {
 public:
  void Start() override;
};

}  // namespace eng::web
