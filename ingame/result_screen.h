// ResultScreen: the overlay that closes a stage. The result panel (win picture first,
// then the next-stage and lobby buttons over the native-ad card or the basket display, and
// the rating request at each win of classic stage 20 until the player accepts it), and the
// use-all-pipes panel whose close sends every placed piece back to the tray. The win sequence opens
// it with ShowStageResult(true); the water check opens ShowUseAllPipes().
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "data/string_id.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "services/native_ad_card.h"

class ResultScreen : public eng::Component {
 public:
  // Seconds the win picture stays before the panel opens (two waits of two seconds).
  static constexpr float kWinPictureSeconds = 4.0f;
  // The classic stage whose wins ask for a store rating, until the player accepts once.
  static constexpr int32_t kRatingStage = 20;

  eng::Template winEffectTemplate;   // rays and confetti behind the win picture
  eng::Ref<eng::Text> messageLabel;  // of the use-all-pipes panel
  eng::Ref<eng::SceneObject> resultPanel;
  eng::Ref<eng::SceneObject> useAllPipesPanel;
  eng::Ref<eng::SceneObject> winBackdrop;                 // dim backdrop of the win picture
  eng::Ref<eng::SceneObject> winEffectSpot;               // where the win effect is placed
  std::array<eng::Ref<eng::SceneObject>, 3> winPictures;  // stage n shows (n - 1) mod 3
  eng::Ref<eng::SceneObject> nativeAdArea;
  eng::Ref<eng::SceneObject> basketArea;
  eng::Ref<eng::SceneObject> fullBasketRing;
  eng::Ref<eng::Text> hintCountLabel;
  eng::Ref<eng::Text> explanationLabel;
  eng::Ref<eng::Text> countLabel;
  eng::Ref<eng::Selectable> carrotBar;  // a Slider, held by its base (see BasketPanel)
  eng::Ref<eng::Image> basketPicture;
  eng::Ref<eng::Text> titleLabel;  // "Stage Clear!"
  eng::Ref<eng::Text> stageLabel;  // "Stage 12"
  eng::Ref<NativeAdCard> nativeAdView;
  eng::Ref<eng::SceneObject> nextStageButton;
  eng::Ref<eng::SceneObject> lobbyButton;
  // Given at scene build: what the board does when the result opens (it takes no more
  // input), when the next stage is asked for, and when the use-all-pipes panel closes.
  std::function<void()> stopPlay;
  std::function<void()> buildNextStage;
  std::function<void()> sendPiecesBack;

  // Writes the captions; asks for a native ad for the first result screen, so it is there
  // by the win.
  void Start() override;

  // The board takes no more input (PlayState::Finished) and the result sequence starts. The
  // argument is kept for the callers' sake; every caller passes true.
  void ShowStageResult(bool won);
  void ShowUseAllPipes();

  void OnNextStagePressed();
  void OnLobbyPressed();
  void OnClosePressed();

  bool IsResultShown() const;
  bool IsUseAllPipesShown() const;
  // The result sequence runs or its panel is up.
  bool IsBusy() const { return busy_; }

  // Builds the whole overlay, hidden, under the scene's interface canvas.
  static ResultScreen& Create(eng::SceneObject& canvasRoot);

 private:
  // The timed sequence: native card or basket, win sound and picture, four seconds, the
  // panel, the win recorded (progress never goes back) with the rating request, saved.
  eng::Routine PlayResultSequence();
  void TryShowNativeAd();
  void ShowBasket();
  void ShowWinPicture(bool visible);
  // Records the win in the player record; true when the rating request is due.
  bool RecordWin();
  // Fixed captions, written in the player's language once the record and strings are read.
  std::vector<std::pair<eng::Ref<eng::Text>, StringId>> captions_;
  eng::Ref<eng::SceneObject> effect_;
  eng::RoutineHandle sequence_;
  bool busy_ = false;
};
