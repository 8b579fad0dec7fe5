// Sign-in, cloud save and load of the player record, and the service screens.
#include "services/cloud_save.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/base64.h"
#include "data/player_data.h"
#include "data/save_text.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "services/achievement_progress.h"
#include "services/game_service_settings.h"
#include "services/game_services.h"

double CloudSave::Now() { return eng::GetTime().realtimeSinceStartup(); }

CloudSave::CloudSave() {
  // The game-services client (push, analytics) is up before the first cloud call.
  eng::GetService<GameServices>();
  service_ = eng::FindSharedService<eng::cloud::CloudService>();
  if (!service_) {
    eng::LogError("there is no cloud service; sign-in and cloud saves fail");
    return;
  }
  // Subscribing replaces an earlier subscription of this manager, so each handler runs once.
  eng::Lifetime<CloudSave>::Handle self = lifetime_.handle();
  service_->Subscribe(this, {
                                [self](bool b) {
                                  if (auto* m = self.get()) m->OnSignedInChanged(b);
                                },
                                [self](bool b) {
                                  if (auto* m = self.get()) m->OnCloudSaveFinished(b);
                                },
                                [self](bool b) {
                                  if (auto* m = self.get()) m->OnCloudLoadFinished(b);
                                },
                            });
  subscribed_ = true;
}

CloudSave::~CloudSave() {
  if (subscribed_ && service_) service_->Unsubscribe(this);
}

void CloudSave::Update() {
  const std::int64_t frame = eng::GetEngine().frameCount();
  std::vector<Later> due;
  for (size_t k = 0; k < later_.size();) {
    if (later_[k].afterFrame < frame) {
      due.push_back(std::move(later_[k]));
      later_.erase(later_.begin() + static_cast<std::ptrdiff_t>(k));
    } else {
      ++k;
    }
  }
  for (Later& call : due) call.callback(call.result);
  const double now = Now();
  for (size_t k = 0; k < signIns_.size();) {
    if (signIns_[k].deadline <= now) {
      eng::LogWarning("the sign-in got no answer in time; it counts as failed");
      AnswerSignIn(signIns_[k].serial, false);
    } else {
      ++k;
    }
  }
  if (manualCallback_ && manualDeadline_ <= now) {
    eng::LogWarning("the game service did not answer in time; the operation counts as failed");
    AnswerManual(manualKind_, FailedResult(manualKind_));
  }
  // The idle frame loop sleeps until someone needs a frame: the next deadline does.
  for (const auto& signIn : signIns_) eng::GetEngine().WakeIn(signIn.deadline - now);
  if (manualCallback_) eng::GetEngine().WakeIn(manualDeadline_ - now);
}

void CloudSave::CallLater(std::function<void(bool)> callback, bool result) {
  if (!callback) return;
  // Never inside the call that asked: the caller shows its wait box after asking.
  later_.push_back({eng::GetEngine().frameCount(), std::move(callback), result});
}

void CloudSave::BeginManual(Manual kind, std::function<void(bool)> callback) {
  if (auto replaced = std::exchange(manualCallback_, nullptr)) {
    eng::LogWarning(
        "a newer cloud operation replaces the one still waiting, which counts as failed");
    CallLater(std::move(replaced), FailedResult(manualKind_));
  }
  manualKind_ = kind;
  manualDeadline_ = Now() + kAnswerSeconds;
  manualCallback_ = std::move(callback);
  // An empty callback still marks the operation, so its answer is not taken for another's.
  if (!manualCallback_) manualCallback_ = [](bool) {};
}

void CloudSave::AnswerManual(Manual kind, bool result) {
  if (!manualCallback_ || manualKind_ != kind) return;
  auto callback = std::exchange(manualCallback_, nullptr);
  manualKind_ = Manual::None;
  callback(result);
}

bool CloudSave::FailedResult(Manual kind) const {
  // A sign-out answers with the signed-in state, which did not change.
  return kind == Manual::SignOut ? isSignedIn_ : false;
}

void CloudSave::FailManualLater(bool result) {
  manualKind_ = Manual::None;
  CallLater(std::exchange(manualCallback_, nullptr), result);
}

void CloudSave::AnswerSignIn(unsigned serial, bool result) {
  auto it = std::find_if(signIns_.begin(), signIns_.end(),
                         [serial](const SignIn& s) { return s.serial == serial; });
  if (it == signIns_.end()) return;  // answered already (or timed out)
  auto callback = std::move(it->callback);
  signIns_.erase(it);
  // The lobby that a successful sign-in reloads reads isSignedIn() at once.
  if (result) ApplySignedIn(true);
  if (callback) callback(result);
}

void CloudSave::ApplySignedIn(bool signedIn) {
  isSignedIn_ = signedIn;
  PlayerData& data = eng::GetService<PlayerData>();
  // Saving a record that was never loaded would write the defaults over the player's save.
  data.LoadRecord(false);
  if (data.record().signedIn == isSignedIn_) return;
  data.record().signedIn = isSignedIn_;
  data.SaveRecord();
}

void CloudSave::RequestSignIn(std::function<void(bool)> callback) {
  if (service_ && service_->IsSignedIn()) {
    ApplySignedIn(true);
    CallLater(std::move(callback), true);
    return;
  }
  isSignedIn_ = false;
  if (!service_) {
    CallLater(std::move(callback), false);
    return;
  }
  const unsigned serial = nextSerial_++;
  signIns_.push_back({serial, Now() + kSignInAnswerSeconds, std::move(callback)});
  eng::Lifetime<CloudSave>::Handle self = lifetime_.handle();
  service_->SignIn([self, serial](bool result) {
    if (auto* m = self.get()) m->AnswerSignIn(serial, result);
  });
}

void CloudSave::RequestSignOut(std::function<void(bool)> callback) {
  BeginManual(Manual::SignOut, std::move(callback));
  if (!service_) {
    FailManualLater(isSignedIn_);
    return;
  }
  service_->SignOut();
}

void CloudSave::SaveToCloud(std::string_view saveText, std::function<void(bool)> callback) {
  BeginManual(Manual::Save, std::move(callback));
  // A text that would not load back must not replace a good cloud copy.
  std::string reason;
  if (!ReadSaveText(saveText, &reason)) {
    eng::LogError("the record to save in the cloud is no valid save (" + reason +
                  "); the cloud copy stays");
    FailManualLater(false);
    return;
  }
  if (!service_ || !service_->SetString(kCloudVariable, EncodeBase64(saveText))) {
    FailManualLater(false);
    return;
  }
  service_->Save();
}

void CloudSave::LoadFromCloud(std::function<void(bool)> callback) {
  BeginManual(Manual::Load, std::move(callback));
  if (!service_) {
    FailManualLater(false);
    return;
  }
  service_->Load();
}

void CloudSave::ShowLeaderboard() {
  PlayerData& data = eng::GetService<PlayerData>();
  if (!service_) return;
  data.LoadRecord(false);
  service_->ShowLeaderboard(GameServiceSettings::kWorldRankLeaderboard, WinsOf(data.record()));
}

void CloudSave::ShowAchievements() {
  PlayerData& data = eng::GetService<PlayerData>();
  if (!service_) return;
  data.LoadRecord(false);
  service_->ShowAchievements(AchievementsOf(data.record()));
}

void CloudSave::OnSignedInChanged(bool signedIn) {
  ApplySignedIn(signedIn);
  AnswerManual(Manual::SignOut, isSignedIn_);
}

void CloudSave::OnCloudSaveFinished(bool success) { AnswerManual(Manual::Save, success); }

void CloudSave::OnCloudLoadFinished(bool success) {
  // Only a load the game asked for installs anything, and only one that succeeded: the
  // variable's old value is not newer progress.
  if (!manualCallback_ || manualKind_ != Manual::Load) return;
  if (!success) eng::LogWarning("the cloud load failed; the record stays");
  AnswerManual(Manual::Load, success && InstallCloudRecord());
}

bool CloudSave::InstallCloudRecord() {
  const std::string stored = service_->GetString(kCloudVariable);
  if (stored.empty()) {
    eng::LogWarning("nothing is saved in the cloud yet; the record stays");
    return false;
  }
  std::string reason;
  std::optional<std::string> text = DecodeBase64(stored, &reason);
  if (!text) {
    eng::LogWarning("the cloud text is not Base64 (" + reason + "); the record stays");
    return false;
  }
  std::unique_ptr<PlayerRecord> record = ReadSaveText(*text, &reason);
  if (!record) {
    eng::LogWarning("the cloud copy is no valid save (" + reason + "); the record stays");
    return false;
  }
  PlayerData& data = eng::GetService<PlayerData>();
  // The record came from another device: this one's sign-in state is what holds here.
  record->signedIn = isSignedIn_;
  // Stored first, installed after: a failed write leaves both the store and the game as
  // they were.
  if (!data.InstallRecord(std::move(record))) {
    eng::LogError("the record from the cloud could not be saved here; the record stays");
    return false;
  }
  eng::LogInfo("the record from the cloud replaces the one on this device");
  return true;
}
