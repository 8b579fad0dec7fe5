// Scenery of the game scene: FishAndWaterOverlay, an overlay with a speech bubble and the
// decorations put on it, and FakeBoardSwitch, which shows either the real board root or a
// fake copy of it. The scene decides when to use them; the board plays without them.
#pragma once

#include <vector>

#include "ingame/stage_session.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"


class FishAndWaterOverlay : public eng::Component {
 public:
  eng::Ref<StageSession> session;  // the stage it hands over
  eng::Ref<eng::SceneObject> speechBubble;
  eng::Ref<eng::Image> overlayImage;  // its object is the overlay
  std::vector<eng::Ref<eng::SceneObject>> decorations;

  // Destroys every decoration put on the overlay.
  void Clear();
  // Puts an object on the overlay at scale 1.
  void AddDecoration(eng::SceneObject& decoration);
  void ShowOverlay();
  // Hides the overlay and lets the stage be played, its tutorial included.
  void HandOverToPlayer();
  // Shows the bubble for 3 seconds, then lets the stage be played.
  eng::Routine ShowBubbleThenPlay();

  static constexpr float kBubbleSeconds = 3.0f;
};

class FakeBoardSwitch : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> fakeBoard;
  eng::Ref<eng::SceneObject> realBoard;

  // The real board (this object) or its fake copy, never both.
  void Show(bool showReal);
};
