// Scenery of the game scene: Root_FishAndWater, an overlay with a speech bubble and the
// decorations put on it, and Root_PipeMap, which shows either the real board root or a
// fake copy of it. The scene decides when to use them; the board plays without them.
#pragma once

#include <vector>

#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

class Root_FishAndWater : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> TextBubble_;
  eng::Ref<eng::Image> Root_Image_;  // its object is the overlay
  std::vector<eng::Ref<eng::SceneObject>> List_Make_;

  // Destroys every decoration put on the overlay.
  void Clear();
  // Puts an object on the overlay at scale 1.
  void Add_Make(eng::SceneObject& pObject);
  void SetStart();
  // Hides the overlay and lets the stage be played, its tutorial included.
  void Ready_Game();
  // Shows the bubble for 3 seconds, then lets the stage be played.
  eng::Routine End_Bubble();

  static constexpr float kBubbleSeconds = 3.0f;
};

class Root_PipeMap : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> Root_Fake_;
  eng::Ref<eng::SceneObject> Root_Real_;

  // The real board (this object) or its fake copy, never both.
  void Show(bool IsReal);
};
