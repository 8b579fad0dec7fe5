// The phone-service clients of this run: cloud save and game services, local
// notifications, push messaging and analytics. The game's managers reach them here; a
// plain run gets the desktop stand-ins (made on first use from the process environment),
// and tests put in their own with ScopedServiceClients.
#pragma once

#include <memory>

#include "platform/analytics.h"
#include "platform/cloud.h"
#include "platform/notifications.h"

struct ServiceClients {
  std::shared_ptr<eng::cloud::CloudService> cloud;
  std::shared_ptr<eng::notify::LocalNotifications> notifications;
  std::shared_ptr<eng::notify::PushMessaging> push;
  std::shared_ptr<eng::analytics::Analytics> analytics;

  // The clients of the run; every empty one is filled with its desktop stand-in.
  static ServiceClients& Get();
};

// Puts `clients` in place for its lifetime (empty members get stand-ins on use) and puts
// back the earlier ones after.
class ScopedServiceClients {
 public:
  explicit ScopedServiceClients(ServiceClients clients);
  ~ScopedServiceClients();
  ScopedServiceClients(const ScopedServiceClients&) = delete;
  ScopedServiceClients& operator=(const ScopedServiceClients&) = delete;

 private:
  ServiceClients previous_;
};
