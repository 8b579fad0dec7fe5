// Sign-in, cloud save and load of the player record, and the service screens.
#include "services/cloud_save_manager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/const_functions.h"
#include "data/find_or_create.h"
#include "data/user_data_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "services/achievement_progress.h"
#include "services/game_service_settings.h"
#include "services/game_services.h"
#include "services/service_clients.h"

eng::Ref<CloudSaveManager> CloudSaveManager::sInstance;

CloudSaveManager* CloudSaveManager::Instance() {
  return FindOrCreateInstance(sInstance, "CloudSaveManager");
}

double CloudSaveManager::Now() { return eng::GetTime().realtimeSinceStartup(); }

void CloudSaveManager::Awake() {
  if (!KeepFirstInstance(sInstance, *this)) return;
  // The game-services client (push, analytics, the desktop's reminder presenter) is up
  // before the first cloud call.
  GameServices::Instance();
  service_ = ServiceClients::Get().cloud;
  if (!service_) eng::LogError("CloudSaveManager: no cloud service; every operation fails");
}

void CloudSaveManager::OnEnable() {
  if (sInstance.get() != this || !service_) return;
  // Subscribing replaces an earlier subscription of this manager, so each handler runs once.
  eng::Ref<CloudSaveManager> self = *this;
  service_->Subscribe(this, {
                                [self](bool b) {
                                  if (auto* m = self.get()) m->OnSignedInChanged(b);
                                },
                                [self](bool b) {
                                  if (auto* m = self.get()) m->OnCloud_Save_Finish(b);
                                },
                                [self](bool b) {
                                  if (auto* m = self.get()) m->OnCloud_Load_Finish(b);
                                },
                            });
  subscribed_ = true;
}

void CloudSaveManager::OnDestroy() {
  if (subscribed_ && service_) service_->Unsubscribe(this);
  subscribed_ = false;
}

void CloudSaveManager::Update() {
  const double now = Now();
  for (size_t k = 0; k < signIns_.size();) {
    if (signIns_[k].deadline <= now) {
      eng::LogError("CloudSaveManager: the sign-in got no answer; reported as failed");
      AnswerSignIn(signIns_[k].serial, false);
    } else {
      ++k;
    }
  }
  if (ManualCallBack_ && manualDeadline_ <= now) {
    eng::LogError("CloudSaveManager: the game service did not answer; reported as failed");
    AnswerManual(manualKind_, FailedResult(manualKind_));
  }
  // The idle frame loop sleeps until someone needs a frame: the next deadline does.
  for (const auto& signIn : signIns_) eng::GetEngine().WakeIn(signIn.deadline - now);
  if (ManualCallBack_) eng::GetEngine().WakeIn(manualDeadline_ - now);
}

eng::Routine CloudSaveManager::CallNextFrame(std::function<void(bool)> callback, bool result) {
  co_await eng::NextFrame();
  callback(result);
}

void CloudSaveManager::CallLater(std::function<void(bool)> callback, bool result) {
  if (!callback) return;
  // Never inside the call that asked: the caller shows its wait box after asking.
  if (!StartRoutine(CallNextFrame(callback, result))) callback(result);
}

void CloudSaveManager::BeginManual(Manual kind, std::function<void(bool)> callback) {
  if (auto replaced = std::exchange(ManualCallBack_, nullptr)) {
    eng::LogWarning("CloudSaveManager: a newer operation replaces the pending one");
    CallLater(std::move(replaced), FailedResult(manualKind_));
  }
  manualKind_ = kind;
  manualDeadline_ = Now() + kAnswerSeconds;
  ManualCallBack_ = std::move(callback);
  // An empty callback still marks the operation, so its answer is not taken for another's.
  if (!ManualCallBack_) ManualCallBack_ = [](bool) {};
}

void CloudSaveManager::AnswerManual(Manual kind, bool result) {
  if (!ManualCallBack_ || manualKind_ != kind) return;
  auto callback = std::exchange(ManualCallBack_, nullptr);
  manualKind_ = Manual::None;
  callback(result);
}

bool CloudSaveManager::FailedResult(Manual kind) const {
  // A sign-out answers with the signed-in state, which did not change.
  return kind == Manual::SignOut ? IsLogIn_ : false;
}

void CloudSaveManager::FailManualLater(bool result) {
  manualKind_ = Manual::None;
  CallLater(std::exchange(ManualCallBack_, nullptr), result);
}

void CloudSaveManager::AnswerSignIn(unsigned serial, bool result) {
  auto it = std::find_if(signIns_.begin(), signIns_.end(),
                         [serial](const SignIn& s) { return s.serial == serial; });
  if (it == signIns_.end()) return;  // answered already (or timed out)
  auto callback = std::move(it->callback);
  signIns_.erase(it);
  // The lobby that a successful sign-in reloads reads IsLogIn_ at once.
  if (result) ApplySignedIn(true);
  if (callback) callback(result);
}

void CloudSaveManager::ApplySignedIn(bool signedIn) {
  IsLogIn_ = signedIn;
  UserData_Manager* data = UserData_Manager::Instance();
  if (data == nullptr) return;
  // Saving a record that was never loaded would write the defaults over the player's save.
  data->LoadFile(false);
  if (data->ZT_sUserInfo_->bGoogleLogin_ == IsLogIn_) return;
  data->ZT_sUserInfo_->bGoogleLogin_ = IsLogIn_;
  data->SaveFile();
}

void CloudSaveManager::LogIn(std::function<void(bool)> callback) {
  if (service_ && service_->IsSignedIn()) {
    ApplySignedIn(true);
    CallLater(std::move(callback), true);
    return;
  }
  IsLogIn_ = false;
  if (!service_) {
    CallLater(std::move(callback), false);
    return;
  }
  const unsigned serial = nextSerial_++;
  signIns_.push_back({serial, Now() + kSignInAnswerSeconds, std::move(callback)});
  eng::Ref<CloudSaveManager> self = *this;
  service_->SignIn([self, serial](bool result) {
    if (auto* m = self.get()) m->AnswerSignIn(serial, result);
  });
}

void CloudSaveManager::LogOut(std::function<void(bool)> callback) {
  BeginManual(Manual::SignOut, std::move(callback));
  if (!service_) {
    FailManualLater(IsLogIn_);
    return;
  }
  service_->SignOut();
}

void CloudSaveManager::Cloud_Save(std::string_view pData, std::function<void(bool)> callback) {
  BeginManual(Manual::Save, std::move(callback));
  // A text that would not load back must not replace a good cloud copy.
  if (!UserData_Manager::Load(pData)) {
    eng::LogError("CloudSaveManager: the text to save is no valid save; the cloud copy stays");
    FailManualLater(false);
    return;
  }
  if (!service_ || !service_->SetString(kCloudVariable, ConstFunctions::EncodeBase64(pData))) {
    FailManualLater(false);
    return;
  }
  service_->Save();
}

void CloudSaveManager::Cloud_Load(std::function<void(bool)> callback) {
  BeginManual(Manual::Load, std::move(callback));
  if (!service_) {
    FailManualLater(false);
    return;
  }
  service_->Load();
}

void CloudSaveManager::Show_Leaderboard() {
  UserData_Manager* data = UserData_Manager::Instance();
  if (!service_ || data == nullptr) return;
  data->LoadFile(false);
  service_->ShowLeaderboard(GameService_Settings::leaderboard_world_rank,
                            Wins_Of_Record(*data->ZT_sUserInfo_));
}

void CloudSaveManager::Show_Achievements() {
  UserData_Manager* data = UserData_Manager::Instance();
  if (!service_ || data == nullptr) return;
  data->LoadFile(false);
  service_->ShowAchievements(Make_Achievements(*data->ZT_sUserInfo_));
}

void CloudSaveManager::OnSignedInChanged(bool pIsSignedIn) {
  ApplySignedIn(pIsSignedIn);
  AnswerManual(Manual::SignOut, IsLogIn_);
}

void CloudSaveManager::OnCloud_Save_Finish(bool success) { AnswerManual(Manual::Save, success); }

void CloudSaveManager::OnCloud_Load_Finish(bool success) {
  // Only a load the game asked for installs anything, and only one that succeeded: the
  // variable's old value is not newer progress.
  if (!ManualCallBack_ || manualKind_ != Manual::Load) return;
  if (!success) eng::LogError("CloudSaveManager: the cloud load failed");
  AnswerManual(Manual::Load, success && InstallCloudRecord());
}

bool CloudSaveManager::InstallCloudRecord() {
  const std::string stored = service_->GetString(kCloudVariable);
  if (stored.empty()) {
    eng::LogError("CloudSaveManager: nothing is saved in the cloud yet");
    return false;
  }
  std::optional<std::string> text = ConstFunctions::DecodeBase64(stored);
  if (!text) return false;  // DecodeBase64 logs why
  std::unique_ptr<ZT_sUserInfo> record = UserData_Manager::Load(*text);
  if (!record) {
    eng::LogError("CloudSaveManager: the cloud text is no valid save; the record stays");
    return false;
  }
  UserData_Manager* data = UserData_Manager::Instance();
  if (data == nullptr) return false;
  // The record came from another device: this one's sign-in state is what holds here.
  record->bGoogleLogin_ = IsLogIn_;
  // Stored first, installed after: a failed write leaves both the store and the game as
  // they were.
  if (!data->SaveFile(UserData_Manager::Make_JsonObject(*record))) {
    eng::LogError("CloudSaveManager: the cloud record could not be stored; the record stays");
    return false;
  }
  data->ZT_sUserInfo_ = std::move(record);
  data->IsLoaded_ = true;
  eng::LogInfo("CloudSaveManager: the cloud record is installed");
  return true;
}
