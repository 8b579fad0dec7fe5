// The lobby's services as the game ships them: the cloud gateway, the analytics client and
// the reminders. The stage hand-over has no default: the app installs it.
#include "lobby/lobby_services.h"

#include "lobby/local_push.h"
#include "platform/log.h"
#include "services/cloud_save_manager.h"
#include "services/game_services.h"

Lobby_Services& Lobby_Services::Get() {
  static Lobby_Services installed = Defaults();
  return installed;
}

Lobby_Services Lobby_Services::Defaults() {
  Lobby_Services s;
  s.IsLogIn = [] {
    CloudSaveManager* cloud = CloudSaveManager::Instance();
    return cloud != nullptr && cloud->IsLogIn_;
  };
  s.LogIn = [](ResultCallBack callback) {
    if (CloudSaveManager* cloud = CloudSaveManager::Instance()) cloud->LogIn(std::move(callback));
  };
  s.LogOut = [](ResultCallBack callback) {
    if (CloudSaveManager* cloud = CloudSaveManager::Instance()) cloud->LogOut(std::move(callback));
  };
  s.Cloud_Save = [](const std::string& text, ResultCallBack callback) {
    if (CloudSaveManager* cloud = CloudSaveManager::Instance()) {
      cloud->Cloud_Save(text, std::move(callback));
    }
  };
  s.Cloud_Load = [](ResultCallBack callback) {
    if (CloudSaveManager* cloud = CloudSaveManager::Instance())
      cloud->Cloud_Load(std::move(callback));
  };
  s.Show_Leaderboard = [] {
    if (CloudSaveManager* cloud = CloudSaveManager::Instance()) cloud->Show_Leaderboard();
  };
  s.Show_Achievements = [] {
    if (CloudSaveManager* cloud = CloudSaveManager::Instance()) cloud->Show_Achievements();
  };
  s.AnalyticsEventSend = [](const std::string& name, const std::string& value) {
    if (GameServices* services = GameServices::Instance())
      services->AnalyticsEventSend(name, value);
  };
  s.RegisterLocalPush = [](bool isForce) { LocalPush::RegisterLocalPush(isForce); };
  s.SetCurStage = [](int32_t stage) {
    eng::LogError("lobby: no stage holder installed; stage " + std::to_string(stage) +
                  " is not handed to the game scene");
  };
  return s;
}
