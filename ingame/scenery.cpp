// The fish-and-water overlay and the board root's real-or-fake switch.
#include "ingame/scenery.h"

#include "ingame/stage_session.h"
#include "platform/engine.h"

void FishAndWaterOverlay::Clear() {
  for (auto& made : decorations) eng::Destroy(made.get());
  decorations.clear();
}

void FishAndWaterOverlay::AddDecoration(eng::SceneObject& decoration) {
  eng::Image* overlay = overlayImage.get();
  // Without an overlay the object keeps its parent and is not recorded, so Clear will not destroy
  // it.
  if (!overlay) return;
  decoration.transform().SetParent(&overlay->transform());
  decoration.transform().localScale = {1, 1, 1};
  decorations.emplace_back(&decoration);
}

void FishAndWaterOverlay::ShowOverlay() {
  if (eng::Image* overlay = overlayImage.get()) overlay->gameObject().SetActive(true);
}

// StartGame also clears the tray selection and shows the stage's due tutorial step, unlike
// ShowBubbleThenPlay, which only sets the play state.
void FishAndWaterOverlay::HandOverToPlayer() {
  if (eng::Image* overlay = overlayImage.get()) overlay->gameObject().SetActive(false);
  if (StageSession* stage = session.get()) stage->StartGame();
}

eng::Routine FishAndWaterOverlay::ShowBubbleThenPlay() {
  if (eng::SceneObject* bubble = speechBubble.get()) bubble->SetActive(true);
  co_await eng::Wait(kBubbleSeconds);
  // The bubble and the stage are looked up again because either may have gone during the wait.
  if (eng::SceneObject* bubble = speechBubble.get()) bubble->SetActive(false);
  if (StageSession* stage = session.get()) stage->playState = PlayState::Playing;
}

// The two boards get opposite states in one call, so a missing fake leaves nothing shown when
// showReal is false.
void FakeBoardSwitch::Show(bool showReal) {
  gameObject().SetActive(showReal);
  if (eng::SceneObject* fake = fakeBoard.get()) fake->SetActive(!showReal);
}
