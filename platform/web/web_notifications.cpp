// Reminders and push messages in the browser: log lines only.
#include "platform/web/web_notifications.h"

#include "platform/log.h"

namespace eng::web {

bool WebReminders::Send(const notify::Notification& notification) {
  LogInfo("reminder \"" + notification.title + "\" for Unix time " +
          std::to_string(notification.fireTime) +
          " not scheduled: the browser edition shows no reminders");
  return false;
}

void WebPush::Start() {
  LogInfo("push messaging: browser stand-in started; no messages come to the page");
}

}  // namespace eng::web
