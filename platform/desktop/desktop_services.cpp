// Wiring of the desktop stand-ins into an engine's services.
#include "platform/desktop/desktop_services.h"

#include <memory>

#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/cloud.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/desktop/desktop_analytics.h"
#include "platform/desktop/desktop_cloud.h"
#include "platform/desktop/desktop_notifications.h"
#include "platform/desktop/notification_presenter.h"
#include "platform/desktop/desktop_push.h"
#include "platform/notifications.h"

namespace eng::desktop {

void InstallDesktopServices(Engine& engine, const EnvLookup& env, const StandInChoice& choice) {
  ServiceRegistry& services = engine.services();
  if (choice.ads) {
    services.Put<ads::NetworkA>(MakeDesktopNetworkA(env));
    services.Put<ads::NetworkB>(MakeDesktopNetworkB(env, choice.rewardedPlacementB));
  }
  services.Put<cloud::CloudService>(MakeDesktopCloud(env));
  services.Put<notify::PushMessaging>(MakeDesktopPush());
  if (choice.analytics) services.Put<analytics::Analytics>(MakeDesktopAnalytics(env));
  if (choice.reminders) {
    // Registry and presenter share this one scheduler, so reminders scheduled through the service
    // are those the presenter takes.
    auto reminders = std::make_shared<DesktopNotifications>();
    services.Put<notify::LocalNotifications>(reminders);
    // The desktop shows due reminders itself while the game runs.
    NotificationPresenter::Install(reminders);
  }
}

}  // namespace eng::desktop
