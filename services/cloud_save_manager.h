// CloudSaveManager: the game's one gateway to the cloud-save and game-services client:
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

class CloudSaveManager : public eng::Service {
 public:
  static constexpr const char* kCloudVariable = "UserData_";
  // Real seconds after which an unanswered sign-out, save or load reports failure, and an
  // unanswered sign-in (which waits for the player on the service's own card) false.
  static constexpr double kAnswerSeconds = 30.0;
  static constexpr double kSignInAnswerSeconds = 300.0;

  // Signed in, as last reported by the service (or by a sign-in that succeeded).
  bool IsLogIn_ = false;
  // The completion callback of the pending sign-out, cloud save or cloud load.
  std::function<void(bool)> ManualCallBack_;

  // A service of the engine, made on first use: subscribes to the run's cloud service.
  CloudSaveManager();
  ~CloudSaveManager() override;
  // Answers what is due: callbacks kept for a later frame, and operations past their
  // deadline.
  void Update() override;
  bool IsBusy() const override { return !later_.empty() || pendingCount() > 0; }

  // Signs in; `callback` (may be empty) gets true once signed in (at once, a frame later,
  // when the service already is), false when refused, failed or unanswered.
  void LogIn(std::function<void(bool)> callback);
  // Signs out; `callback` gets the signed-in state afterwards (false once signed out).
  void LogOut(std::function<void(bool)> callback);
  // Puts `pData` (a save text) in the cloud; true only once it is stored durably. A text
  // that is no valid save is refused (false), so the cloud copy always loads back.
  void Cloud_Save(std::string_view pData, std::function<void(bool)> callback);
  // Fetches the cloud record and, when it is a valid save, stores it locally and installs
  // it as the current record; true only then. Otherwise the local record stays as it was.
  void Cloud_Load(std::function<void(bool)> callback);
  void Show_Leaderboard();
  void Show_Achievements();

  // The service's notifications.
  void OnSignedInChanged(bool pIsSignedIn);
  void OnCloud_Save_Finish(bool success);
  void OnCloud_Load_Finish(bool success);

  // Operations waiting for the service (sign-ins and the manual one), for tests.
  std::size_t pendingCount() const { return signIns_.size() + (ManualCallBack_ ? 1 : 0); }

 private:
  // What ManualCallBack_ waits for.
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
  eng::Lifetime<CloudSaveManager> lifetime_{this};
};
