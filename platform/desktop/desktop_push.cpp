// Push messaging that only logs.
#include "platform/desktop/desktop_push.h"

#include "platform/log.h"

namespace eng::desktop {

void DesktopPush::Start() {
  LogInfo("push messaging is a desktop stand-in: no messages come to a desktop");
}

std::shared_ptr<notify::PushMessaging> MakeDesktopPush() { return std::make_shared<DesktopPush>(); }

}  // namespace eng::desktop
