// HowToPlayDemo: a small looping picture of play on the how-to-play page, drawn with the
// board's own pictures. In the classic loop a pipe rises from the tray into the gap between
// the tap and the fish; in the rotation loop the pipe already lies there and turns into
// place. Then the water runs: the tap, the pipe, the fish, and the loop starts again.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

class HowToPlayDemo : public eng::Component {
 public:
  static constexpr float kLoopSeconds = 4.0f;
  static constexpr float kCell = 72;  // canvas units of one board cell in the picture

  bool turns = false;  // the rotation loop
  eng::Ref<eng::Image> pipe;
  eng::Ref<eng::Image> fish;
  eng::Ref<eng::Image> finger;  // the player's finger, dragging or tapping the pipe

  void OnEnable() override;
  void Update() override;
  // Shows the loop at `seconds` after its start (0 ... kLoopSeconds).
  void ShowAt(float seconds);

  // A demonstration under `parent`, centred at `at`: three cells and, for classic, the tray
  // spot below the middle one.
  static HowToPlayDemo& Create(eng::SceneObject& parent, eng::Vec2 at, bool turning);

 private:
  float seconds_ = 0;
};
