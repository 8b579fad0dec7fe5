// The overlay of the desktop game-service stand-ins: one surviving canvas above the game
// (below the house ads) that shows the sign-in dialog, the achievement and leaderboard
// screens and the reminder toasts, and the queue that hands service events to the game a
// few frames after the call that caused them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/cloud.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace eng::desktop {

// Frames between a service call and the event it causes.
inline constexpr int kServiceDeliveryFrames = 3;
// Sorting order of the service canvas: above the game, below the ad canvas.
inline constexpr int kServiceCanvasOrder = 4000;
// Seconds (unscaled) a reminder toast stays fully shown.
inline constexpr float kToastSeconds = 4.0f;

// Names of the objects the overlay shows, for tests and scripts.
inline constexpr const char* kSignInObject = "GameServices_SignIn";
inline constexpr const char* kAchievementsObject = "GameServices_Achievements";
inline constexpr const char* kLeaderboardObject = "GameServices_Leaderboard";
inline constexpr const char* kToastObject = "Reminder_Toast";

struct LeaderboardRow {
  std::int32_t rank = 0;
  std::string name;
  std::int64_t score = 0;
  bool isPlayer = false;
};

class ServiceOverlay : public Component {
 public:
  // The overlay of the current world, made on first use. Needs a current engine.
  static ServiceOverlay& Get();
  // Posts `action` to the current world's overlay; false (and the action dropped, with a log
  // line) when there is no engine.
  static bool PostLater(std::function<void()> action, int frames = kServiceDeliveryFrames);

  // Runs `action` `frames` frames from now (at least one).
  void Post(std::function<void()> action, int frames = kServiceDeliveryFrames);

  // The sign-in card: "Sign in" runs onAnswer(true), "Cancel" onAnswer(false); the card is
  // gone by then. A new dialog replaces an open one, whose answer is then false.
  void ShowSignInDialog(const std::string& playerName, std::function<void(bool)> onAnswer);
  bool signInShown() const { return static_cast<bool>(signIn_); }
  // Answers the open sign-in card as its buttons do (Cancel: false) and takes it away.
  void AnswerSignIn(bool accepted);

  void ShowAchievements(const std::vector<cloud::Achievement>& achievements);
  void ShowLeaderboard(const std::string& title, const std::vector<LeaderboardRow>& rows);
  bool screenShown() const { return static_cast<bool>(screen_); }
  // Closes the achievement or leaderboard screen, as its close button does.
  void CloseScreen();

  // A reminder at the top of the screen, below the banner, fading out after kToastSeconds.
  void ShowToast(const std::string& title, const std::string& text);

 private:
  static Routine FadeToast(Ref<SceneObject> toast);
  SceneObject& BuildScreen(const char* name, const std::string& title);
  // The overlay's own safe area, which the toasts hang from.
  SceneObject& SafeLayer();

  Ref<SceneObject> signIn_;
  std::function<void(bool)> signInAnswer_;
  Ref<SceneObject> screen_;
  Ref<SceneObject> toast_;
  Ref<SceneObject> safeLayer_;
};

}  // namespace eng::desktop
