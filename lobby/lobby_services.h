// The lobby's one doorway to the services of other parts of the game: sign-in and cloud
// save, the game-service screens, analytics, the reminders, and the hand-over of the chosen
// stage to the game scene (whose stage holder lives in a library built on this one, so the
// app installs that hook). Each entry is a replaceable function, so tests watch the calls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct LobbyServices {
  using ResultCallback = std::function<void(bool)>;

  std::function<bool()> IsSignedIn;
  // Calls back with the outcome, later; may not call back when already signed in.
  std::function<void(ResultCallback)> RequestSignIn;
  // Calls back with the signed-in state after the change.
  std::function<void(ResultCallback)> RequestSignOut;
  std::function<void(const std::string& saveText, ResultCallback)> SaveToCloud;
  std::function<void(ResultCallback)> LoadFromCloud;
  std::function<void()> ShowLeaderboard;
  std::function<void()> ShowAchievements;
  // An analytics event with one parameter of the same name.
  std::function<void(const std::string& name, const std::string& value)> SendAnalyticsEvent;
  // (Re)schedules the reminders; `force` skips the throttle.
  std::function<void(bool force)> ScheduleReminders;
  // Writes the stage to play into the game scene's stage holder.
  std::function<void(int32_t stage)> HandStageToGame;

  // The installed set (the defaults until the app or a test installs its own).
  static LobbyServices& Get();
  // The defaults: the game's own service managers.
  static LobbyServices Defaults();
  static void Install(LobbyServices services) { Get() = std::move(services); }
};
