// The lobby's services as the game ships them: the cloud gateway, the analytics client and
// the reminders. The stage hand-over has no default: the app installs it.
#include "lobby/lobby_services.h"

#include "lobby/local_push.h"
#include "platform/engine.h"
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
    CloudSaveManager& cloud = eng::GetService<CloudSaveManager>();
    return cloud.IsLogIn_;
  };
  s.LogIn = [](ResultCallBack callback) {
    eng::GetService<CloudSaveManager>().LogIn(std::move(callback));
  };
  s.LogOut = [](ResultCallBack callback) {
    eng::GetService<CloudSaveManager>().LogOut(std::move(callback));
  };
  s.Cloud_Save = [](const std::string& text, ResultCallBack callback) {
    eng::GetService<CloudSaveManager>().Cloud_Save(text, std::move(callback));
  };
  s.Cloud_Load = [](ResultCallBack callback) {
    eng::GetService<CloudSaveManager>().Cloud_Load(std::move(callback));
  };
  s.Show_Leaderboard = [] { eng::GetService<CloudSaveManager>().Show_Leaderboard(); };
  s.Show_Achievements = [] { eng::GetService<CloudSaveManager>().Show_Achievements(); };
  s.AnalyticsEventSend = [](const std::string& name, const std::string& value) {
    eng::GetService<GameServices>().AnalyticsEventSend(name, value);
  };
  s.RegisterLocalPush = [](bool isForce) { LocalPush::RegisterLocalPush(isForce); };
  s.SetCurStage = [](int32_t stage) {
    eng::LogError("lobby: no stage holder installed; stage " + std::to_string(stage) +
                  " is not handed to the game scene");
  };
  return s;
}
