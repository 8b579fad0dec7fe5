// The presenter of the desktop notifications: while the game runs it shows each scheduled
// notification when it falls due, as a toast on the game's canvas, a log line, and a system
// notification through notify-send where there is one.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/desktop/desktop_notifications.h"
#include "platform/environment.h"
#include "platform/notifications.h"
#include "platform/scene.h"

namespace eng::desktop {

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
