// Root_PipeResult: the overlay that closes a stage. The result panel (win picture first,
// then the next-stage and lobby buttons over the native-ad card or the basket display, and
// the rating request after the first win of classic stage 20), and the use-all-pipes panel
// whose close sends every placed piece back to the tray. The win sequence opens it with
// Show_Result(true); the water check opens Show_UseAllPipe().
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "data/string_idx.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "services/native_ad_view.h"

class Root_PipeResult : public eng::Component {
 public:
  // Seconds the win picture stays before the panel opens (two waits of two seconds).
  static constexpr float kWinPictureSeconds = 4.0f;
  // The classic stage whose first win asks for a store rating.
  static constexpr int32_t kRatingStage = 20;

  eng::Template Win_Effect_Template_;  // rays and confetti behind the win picture
  eng::Ref<eng::Text> Text_Message_;   // of the use-all-pipes panel
  eng::Ref<eng::SceneObject> Panel_Result_;
  eng::Ref<eng::SceneObject> Panel_UseAllPipe_;
  eng::Ref<eng::SceneObject> Panel_Win_;                  // dim backdrop of the win picture
  eng::Ref<eng::SceneObject> Fish_Win_;                   // where the win effect is placed
  std::array<eng::Ref<eng::SceneObject>, 3> Rabbit_Win_;  // stage n shows (n - 1) mod 3
  eng::Ref<eng::SceneObject> Root_Native_;
  eng::Ref<eng::SceneObject> Root_Item_;
  eng::Ref<eng::SceneObject> Rot_Circle_;
  eng::Ref<eng::Text> Text_Hint_;
  eng::Ref<eng::Text> Text_Explain_;
  eng::Ref<eng::Text> Text_Count_;
  eng::Ref<eng::Selectable> Slider_Carrot_;  // a Slider, held by its base (see Panel_CarrotBasket)
  eng::Ref<eng::Image> Image_Basket_;
  eng::Ref<eng::Text> Text_Title_;  // "Stage Clear!"
  eng::Ref<eng::Text> Text_Stage_;  // "Stage 12"
  eng::Ref<UI_NativeAds> UI_NativeAds_;
  eng::Ref<eng::SceneObject> BTN_NextStage_;
  eng::Ref<eng::SceneObject> BTN_Exit_;

  // Writes the captions; asks for a native ad for the first result screen, so it is there
  // by the win.
  void Start() override;

  // The board takes no more input (PGS_FINISH) and the result sequence starts. The
  // argument is kept for the callers' sake; every caller passes true.
  void Show_Result(bool IsSucceed);
  // The timed sequence: native card or basket, win sound and picture, four seconds, the
  // panel, the win recorded (progress never goes back) with the rating request, saved.
  eng::Routine Show_Success();
  void Check_Native();
  void Show_Basket();
  void Show_Rabbit_Win(bool isShow);
  void Show_UseAllPipe();
  // Writes "EVALUATION" and opens the store page.
  void Click_Evaluate();

  void OnBTN_NextStage();
  void OnBTN_Exit();
  void OnBTN_Close();

  // Called as each stage is set up: the progress of the mode before this stage is won,
  // which tells a first win from a replay.
  void Remember_Progress();

  bool IsResultShown() const;
  bool IsUseAllPipeShown() const;
  // The result sequence runs or its panel is up.
  bool IsBusy() const { return busy_; }

  // Builds the whole overlay, hidden, under the scene's interface canvas.
  static Root_PipeResult& Create(eng::SceneObject& canvasRoot);

 private:
  // Records the win in the player record; true when the rating request is due.
  bool Record_Win();
  // Fixed captions, written in the player's language once the record and strings are read.
  std::vector<std::pair<eng::Ref<eng::Text>, STRING_IDX>> captions_;
  eng::Ref<eng::SceneObject> effect_;
  eng::RoutineHandle sequence_;
  int32_t progressBefore_ = 0;
  bool busy_ = false;
};
