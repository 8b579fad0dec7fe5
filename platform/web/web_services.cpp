// Wiring of the browser's stand-ins into an engine's services.
#include "platform/web/web_services.h"

#include <memory>

#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/cloud.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/desktop/desktop_analytics.h"
#include "platform/desktop/desktop_cloud.h"
#include "platform/notifications.h"
#include "platform/web/data_folder.h"
#include "platform/web/web_cloud.h"
#include "platform/web/web_notifications.h"

namespace eng::web {

// Fills the engine's service registry, one Put per interface, so the game finds these objects by
// interface alone. The cloud save and push messaging go in whatever `choice` says; ads, analytics
// and reminders each depend on their flag in it, and `env` is handed on to the desktop factories.
void InstallWebServices(Engine& engine, const EnvLookup& env,
                        const desktop::StandInChoice& choice) {
  ServiceRegistry& services = engine.services();
  if (choice.ads) {
    services.Put<ads::NetworkA>(desktop::MakeDesktopNetworkA(env));
    services.Put<ads::NetworkB>(desktop::MakeDesktopNetworkB(env, choice.rewardedPlacementB));
  }
  // The desktop cloud does the file work; the lambda gives WebCloud its second step, whose `done`
  // reports whether the browser stored the files.
  services.Put<cloud::CloudService>(std::make_shared<WebCloud>(
      desktop::MakeDesktopCloud(env),
      [](std::function<void(bool)> done) { SaveToBrowserStorage(std::move(done)); }));
  services.Put<notify::PushMessaging>(std::make_shared<WebPush>());
  if (choice.analytics) services.Put<analytics::Analytics>(desktop::MakeDesktopAnalytics(env));
  if (choice.reminders) services.Put<notify::LocalNotifications>(std::make_shared<WebReminders>());
}

}  // namespace eng::web
