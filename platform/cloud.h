// The cloud-save and game-services client as a phone backend provides it: sign-in to the
// player's account, named cloud string variables saved and loaded as a whole, and the
// service's achievement and leaderboard screens. Every notification and completion reaches
// the game on the main thread in a later frame than the call that caused it, never inside
// the call. The desktop stand-in is platform/desktop/desktop_cloud.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::cloud {

// The service's notifications; an empty function is not called.
struct Events {
  std::function<void(bool signedIn)> signedInChanged;
  std::function<void(bool success)> saveComplete;
  std::function<void(bool success)> loadComplete;
};

// One achievement as the service's screen shows it.
struct Achievement {
  std::string id;
  std::string title;
  std::int32_t goal = 0;      // wins needed
  std::int32_t progress = 0;  // wins so far, at most goal
  bool unlocked = false;
};

class CloudService {
 public:
  virtual ~CloudService() = default;

  // Subscribes the handlers of `owner`, replacing any it subscribed before, so that each
  // owner's handlers run once per notification. Unsubscribe before the owner goes.
  virtual void Subscribe(const void* owner, Events events) = 0;
  virtual void Unsubscribe(const void* owner) = 0;

  virtual bool IsSignedIn() const = 0;
  // Starts an interactive sign-in (without loading the cloud data). `onDone` runs exactly
  // once, later, with the outcome; signedInChanged follows a successful sign-in.
  virtual void SignIn(std::function<void(bool)> onDone) = 0;
  // Signs out; signedInChanged(false) follows.
  virtual void SignOut() = 0;

  // The cloud variables as last loaded or set (empty text when never set). Names are
  // letters, digits and '_'; other names are refused with a log line.
  virtual std::string GetString(std::string_view name) const = 0;
  virtual bool SetString(std::string_view name, std::string value) = 0;
  // Uploads the variables; saveComplete(true) only once they are stored durably.
  virtual void Save() = 0;
  // Fetches the variables; loadComplete(success) once they are replaced (or not).
  virtual void Load() = 0;

  // The service's screens, fed with the player's state.
  virtual void ShowAchievements(const std::vector<Achievement>& achievements) = 0;
  virtual void ShowLeaderboard(std::string_view leaderboardId, std::int64_t playerScore) = 0;
};

}  // namespace eng::cloud
