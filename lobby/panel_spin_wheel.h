// Panel_SpinWheel: the lucky wheel. One free spin a day, and once it is taken one more spin
// a day for a rewarded video. Five slots of 20 % each hold 1, 2, 3, 1 and 2 hints; the won
// prize flies from the wheel to the hint counter and is credited to the player record.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "lobby/panel_base.h"
#include "lobby/roulette_data.h"
#include "platform/routine.h"
#include "platform/ui.h"

class Panel_SpinWheel : public Panel_Base {
 public:
  static constexpr int kSlots = 5;
  static constexpr float kSlotAngle = 72;    // degrees between two slots
  static constexpr float kSpinTurns = 3600;  // ten turns before the winner
  static constexpr float kSpinSeconds = 2.5f;
  static constexpr float kFlightSeconds = 1.0f;
  // The analytics event of a spin paid with a rewarded video.
  static constexpr const char* kSpinEvent = "RewardedAd_SpinWheel";

  eng::Ref<eng::SceneObject> BTN_FreeSpin_;
  eng::Ref<eng::SceneObject> BTN_AdsSpin_;
  eng::Ref<eng::SceneObject> Object_HintItem_;
  eng::Ref<eng::Text> Label_HintItem_;
  eng::Ref<eng::SceneObject> Object_Lock_;
  eng::Ref<eng::SceneObject> Spin_;
  eng::Ref<eng::SceneObject> Effect_;
  std::array<eng::Ref<eng::Image>, kSlots> RewardSprite_;
  std::array<eng::Ref<eng::Text>, kSlots> RewardCount_;
  eng::Ref<eng::SceneObject> BackGround_;
  eng::Ref<eng::Text> Text_Title_;
  eng::Ref<eng::Text> Text_Prize_;  // "Prize: Hint × 3" after a flight
  std::vector<ROULETTE_DATA> REWARD_DATA_LIST_;
  bool Init_ = false;
  bool Spinning_ = false;
  int32_t LeftSpinCount_ = 0;

  void Awake() override { Init(); }
  void OnEnable() override;
  // Builds the slot table once.
  void Init();

  void Show();
  // The hint count, and the spin buttons for the current time.
  void UISet();
  // The slot pictures and amounts.
  void FirstSet();
  // Both spin buttons: the free spin when offered, else a spin for a rewarded video.
  void OnBTN_Spin();
  // Ignored while the wheel turns.
  void OnBTN_Close();

  // The slot the last spin won (-1 before the first).
  int lastWinner() const { return lastWinner_; }
  // A video is being shown for a spin; presses wait for its outcome.
  bool waitingForVideo() const { return videoRequest_ != 0; }

  static Panel_SpinWheel& Create(eng::SceneObject& canvasRoot);

 private:
  void Spin();
  void Video_Spin(int request);
  void Prize_Flight(int winner);
  void _UpItem(ITEM_TYPE ItemType, int32_t Count);
  eng::Routine Show_LeftTime(int64_t leftsec);
  void Set_Shown(const eng::Ref<eng::SceneObject>& object, bool shown);
  std::int64_t Now() const;

  eng::RoutineHandle countdown_;
  int lastWinner_ = -1;
  int videoRequest_ = 0;  // the pending video's number; 0 when none is pending
  int requestsMade_ = 0;
};
