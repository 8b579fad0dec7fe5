// CloudSave: the game's one gateway to the cloud-save and game-services client:
// sign-in and sign-out, the player record kept in the cloud variable "UserData_" (Base64
// of the save text), and the achievement and leaderboard screens. Every completion
// callback runs exactly once, in a later frame than the call that started it: with the
// outcome, or as a failure (false; a sign-out gives the unchanged signed-in state) when the
// operation was replaced by a newer one or the service did not answer within
// its time, so a wait box shown for it always ends.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/cloud.h"
#include "platform/service.h"

class CloudSave : public eng::Service {
 public:
  static constexpr const char* kCloudVariable = "UserData_";
  // Real seconds after which an unanswered sign-out, save or load reports failure, and an
  // unanswered sign-in (which waits for the player on the service's own card) false.
  static constexpr double kAnswerSeconds = 30.0;
  static constexpr double kSignInAnswerSeconds = 300.0;

  // A service of the engine, made on first use: subscribes to the run's cloud service.
  CloudSave();
  ~CloudSave() override;
  // Answers what is due: callbacks kept for a later frame, and operations past their
  // deadline.
  void Update() override;
  bool IsBusy() const override { return !later_.empty(); }

  // Signed in, as last reported by the service (or by a sign-in that succeeded).
  bool isSignedIn() const { return isSignedIn_; }

  // Signs in; `callback` (may be empty) gets true once signed in (at once, a frame later,
  // when the service already is), false when refused, failed or unanswered.
  void RequestSignIn(std::function<void(bool)> callback);
  // Signs out; `callback` gets the signed-in state afterwards (false once signed out).
  void RequestSignOut(std::function<void(bool)> callback);
  // Puts `saveText` (a save text) in the cloud; true only once it is stored durably. A text
  // that is no valid save is refused (false), so the cloud copy always loads back.
  void SaveToCloud(std::string_view saveText, std::function<void(bool)> callback);
  // Fetches the cloud record and, when it is a valid save, stores it locally and installs
  // it as the current record; true only then. Otherwise the local record stays as it was.
  void LoadFromCloud(std::function<void(bool)> callback);
  void ShowLeaderboard();
  void ShowAchievements();

  // The service's notifications.
  void OnSignedInChanged(bool signedIn);
  void OnCloudSaveFinished(bool success);
  void OnCloudLoadFinished(bool success);

  // Operations waiting for the service (sign-ins and the manual one), for tests.
  std::size_t pendingCount() const { return signIns_.size() + (manualCallback_ ? 1 : 0); }

 private:
  // What manualCallback_ waits for.
  enum class Manual { None, SignOut, Save, Load };
  struct SignIn {
    unsigned serial;
    double deadline;
    std::function<void(bool)> callback;
  };

  // Makes `callback` the manual one; a callback it replaces gets false.
  void BeginManual(Manual kind, std::function<void(bool)> callback);
  // Answers the manual operation when it is of `kind`; other answers are not its own.
  void AnswerManual(Manual kind, bool result);
  // What a manual operation of `kind` answers when it fails without the service's word.
  bool FailedResult(Manual kind) const;
  // Ends the manual operation without the service: its callback gets `result` next frame.
  void FailManualLater(bool result);
  void AnswerSignIn(unsigned serial, bool result);
  // Runs `callback` with `result` in a later frame, never inside the call that asked.
  void CallLater(std::function<void(bool)> callback, bool result);
  // Mirrors the signed-in state into the record, saving it when it changed.
  void ApplySignedIn(bool signedIn);
  bool InstallCloudRecord();
  static double Now();

  std::shared_ptr<eng::cloud::CloudService> service_;
  bool isSignedIn_ = false;
  // The completion callback of the pending sign-out, cloud save or cloud load.
  std::function<void(bool)> manualCallback_;
  Manual manualKind_ = Manual::None;
  double manualDeadline_ = 0;
  std::vector<SignIn> signIns_;
  unsigned nextSerial_ = 1;
  bool subscribed_ = false;
  struct Later {
    std::int64_t afterFrame;
    std::function<void(bool)> callback;
    bool result;
  };
  std::vector<Later> later_;
  eng::Lifetime<CloudSave> lifetime_{this};
};
