// The lobby's services as the game ships them: the cloud gateway, the analytics client and
// the reminders.
#include "lobby/lobby_services.h"

#include <memory>

#include "lobby/come_back_reminders.h"
#include "platform/engine.h"
#include "services/cloud_save.h"
#include "services/game_services.h"

// The first call with no set installed stores the defaults in the engine's registry, so later
// calls find that same set instead of building another. An earlier Install wins because the lookup
// comes first.
LobbyServices& LobbyServices::Get() {
  eng::ServiceRegistry& services = eng::GetEngine().services();
  if (LobbyServices* installed = services.Find<LobbyServices>()) return *installed;
  return services.Put(std::make_shared<LobbyServices>(Defaults()));
}

// The given set is stored whole and nothing is merged with the defaults: an entry left unset stays
// an empty function. To replace just one entry, start from Defaults() and change that.
void LobbyServices::Install(LobbyServices services) {
  eng::GetEngine().services().Put(std::make_shared<LobbyServices>(std::move(services)));
}

// Each entry captures nothing and looks its service up when called, so building the set touches no
// service and a copy of it holds no reference to one.
LobbyServices LobbyServices::Defaults() {
  LobbyServices s;
  s.IsSignedIn = [] {
    CloudSave& cloud = eng::GetService<CloudSave>();
    return cloud.isSignedIn();
  };
  s.RequestSignIn = [](ResultCallback callback) {
    eng::GetService<CloudSave>().RequestSignIn(std::move(callback));
  };
  s.RequestSignOut = [](ResultCallback callback) {
    eng::GetService<CloudSave>().RequestSignOut(std::move(callback));
  };
  s.SaveToCloud = [](const std::string& text, ResultCallback callback) {
    eng::GetService<CloudSave>().SaveToCloud(text, std::move(callback));
  };
  s.LoadFromCloud = [](ResultCallback callback) {
    eng::GetService<CloudSave>().LoadFromCloud(std::move(callback));
  };
  s.ShowLeaderboard = [] { eng::GetService<CloudSave>().ShowLeaderboard(); };
  s.ShowAchievements = [] { eng::GetService<CloudSave>().ShowAchievements(); };
  s.SendAnalyticsEvent = [](const std::string& name, const std::string& value) {
    eng::GetService<GameServices>().SendAnalyticsEvent(name, value);
  };
  s.ScheduleReminders = [](bool force) { ComeBackReminders::ScheduleReminders(force); };
  return s;
}
