// The lobby's one doorway to the services of other parts of the game: sign-in and cloud
// save, the game-service screens, analytics and the reminders. Each entry is a replaceable
// function, so tests watch the calls. One set per run, owned by the engine like every
// service and reached through Get(): the game's own until a test or a benchmark installs
// another (a set made empty answers nothing).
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

  // The set of the current engine's run: the one installed, else the defaults.
  static LobbyServices& Get();
  // The defaults: the game's own cloud gateway, game services and reminders.
  static LobbyServices Defaults();
  // Puts `services` in for the rest of the run.
  static void Install(LobbyServices services);
};
