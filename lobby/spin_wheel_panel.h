// SpinWheelPanel: the lucky wheel. One free spin a day, and once it is taken one more spin
// a day for a rewarded video (an edition without ads has the free spin only). Five slots of
// 20 % each hold 1, 2, 3, 1 and 2 hints; the won prize flies from the wheel to the hint
// counter and is credited to the player record.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "lobby/wheel_slots.h"
#include "platform/routine.h"
#include "platform/ui.h"
#include "screens/sliding_panel.h"

class SpinWheelPanel : public SlidingPanel {
 public:
  static constexpr int kSlots = 5;
  static constexpr float kSlotAngle = 72;      // degrees between two slots
  static constexpr float kSpinDegrees = 3600;  // ten turns before the winner
  static constexpr float kSpinSeconds = 2.5f;
  static constexpr float kFlightSeconds = 1.0f;
  // The analytics event of a spin paid with a rewarded video: the name of the game's own ad
  // network (the house ads) and "SpinWheel".
  static constexpr const char* kVideoSpinEvent = "HouseAd_SpinWheel";

  eng::Ref<eng::SceneObject> freeSpinButton;
  eng::Ref<eng::SceneObject> videoSpinButton;
  eng::Ref<eng::SceneObject> hintIcon;
  eng::Ref<eng::Text> hintCountLabel;
  eng::Ref<eng::SceneObject> videoLock;
  eng::Ref<eng::SceneObject> wheelDisc;
  eng::Ref<eng::SceneObject> prizeGlow;
  std::array<eng::Ref<eng::Image>, kSlots> slotPictures;
  std::array<eng::Ref<eng::Text>, kSlots> slotCountLabels;
  eng::Ref<eng::SceneObject> slidingBody;
  eng::Ref<eng::Text> titleLabel;
  eng::Ref<eng::Text> prizeLabel;     // "Prize: Hint × 3" after a flight
  eng::Ref<eng::Text> spinningLabel;  // "Good luck!" where the spin button was, while it turns
  std::vector<WheelSlot> slots;
  bool spinning = false;
  int32_t freeSpinsLeft = 0;

  // Builds the slot table.
  void Awake() override;
  void OnEnable() override;

  void Show();
  // The hint count, and the spin buttons for the current time.
  void RefreshButtons();
  // The slot pictures and amounts.
  void FillSlots();
  // Both spin buttons: the free spin when offered, else a spin for a rewarded video.
  void OnSpinPressed();
  // Ignored while the wheel turns.
  void OnClosePressed();

  // The slot the last spin won (-1 before the first).
  int lastWinner() const { return lastWinner_; }
  // A video is being shown for a spin; presses wait for its outcome.
  bool waitingForVideo() const { return videoRequest_ != 0; }

  static SpinWheelPanel& Create(eng::SceneObject& canvasRoot);

 private:
  void Spin();
  void SpinForVideo(int request);
  void FlyPrize(int winner);
  void CreditPrize(PrizeKind kind, int32_t count);
  eng::Routine CountDownToVideoSpin();
  void ShowVideoLock(bool shown);

  eng::RoutineHandle countdown_;
  int lastWinner_ = -1;
  int videoRequest_ = 0;  // the pending video's number; 0 when none is pending
  int requestsMade_ = 0;
};
