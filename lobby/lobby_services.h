// The lobby's one doorway to the services of other parts of the game: sign-in and cloud
// save, the game-service screens, analytics, the reminders, and the hand-over of the chosen
// stage to the game scene (whose stage holder lives in a library built on this one, so the
// app installs that hook). Each entry is a replaceable function, so tests watch the calls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct Lobby_Services {
  using ResultCallBack = std::function<void(bool)>;

  std::function<bool()> IsLogIn;
  // Calls back with the outcome, later; may not call back when already signed in.
  std::function<void(ResultCallBack)> LogIn;
  // Calls back with the signed-in state after the change.
  std::function<void(ResultCallBack)> LogOut;
  std::function<void(const std::string& saveText, ResultCallBack)> Cloud_Save;
  std::function<void(ResultCallBack)> Cloud_Load;
  std::function<void()> Show_Leaderboard;
  std::function<void()> Show_Achievements;
  // An analytics event with one parameter of the same name.
  std::function<void(const std::string& name, const std::string& value)> AnalyticsEventSend;
  // (Re)schedules the reminders; `isForce` skips the throttle.
  std::function<void(bool isForce)> RegisterLocalPush;
  // Writes the stage to play into the game scene's stage holder.
  std::function<void(int32_t stage)> SetCurStage;

  // The installed set (the defaults until the app or a test installs its own).
  static Lobby_Services& Get();
  // The defaults: the game's own service managers.
  static Lobby_Services Defaults();
  static void Install(Lobby_Services services) { Get() = std::move(services); }
};
