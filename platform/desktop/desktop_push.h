// The desktop stand-in of the push-messaging client: no messages come to a desktop, and it
// says so in the log when it starts.
#pragma once

#include <memory>

#include "platform/notifications.h"

namespace eng::desktop {

class DesktopPush : public notify::PushMessaging {
 public:
  void Start() override;
};

std::shared_ptr<notify::PushMessaging> MakeDesktopPush();

}  // namespace eng::desktop
