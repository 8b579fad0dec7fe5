// The run's service clients, defaulting to the desktop stand-ins.
#include "services/service_clients.h"

#include <utility>

#include "platform/desktop/desktop_analytics.h"
#include "platform/desktop/desktop_cloud.h"
#include "platform/desktop/desktop_notifications.h"
#include "platform/desktop/desktop_service_stage.h"

namespace {

// Holds one set of service clients for the whole process, which Get completes on demand and
// ScopedServiceClients swaps out and back.
ServiceClients& Current() {
  static ServiceClients clients;
  return clients;
}

}  // namespace

ServiceClients& ServiceClients::Get() {
  ServiceClients& c = Current();
  const eng::EnvLookup env = eng::ProcessEnvironment();
  if (!c.cloud) c.cloud = eng::desktop::MakeDesktopCloud(env);
  if (!c.notifications) c.notifications = std::make_shared<eng::desktop::DesktopNotifications>();
  if (!c.push) c.push = eng::desktop::MakeDesktopPush();
  if (!c.analytics) c.analytics = eng::desktop::MakeDesktopAnalytics(env);
  return c;
}

ScopedServiceClients::ScopedServiceClients(ServiceClients clients)
    : previous_(std::exchange(Current(), std::move(clients))) {}

ScopedServiceClients::~ScopedServiceClients() { Current() = std::move(previous_); }
