// Root_Tutorial: the teaching overlay of the first stages. A finger slides from a tray entry
// to the cell where its piece belongs, or pulses on one target, sometimes with a message
// box; each stage's tutorial starts once per installation ("TOTURIAL_{0}").
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/pipe_types.h"
#include "data/string_idx.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "platform/ui.h"

enum TUTORIAL_TYPE : int32_t { TT_NONE = 0, TT_UI = 1, TT_PIPE = 2, TT_MESSAGE = 3 };

// One step of a tutorial.
class TUTORIAL_DATA {
 public:
  TUTORIAL_TYPE TUTORIAL_TYPE_ = TT_NONE;
  PIPE_TYPE PIPE_TYPE_ = PT_NONE;      // a pipe type: point at its tray entry
  PipePos EndPos_{-1, -1};             // x other than -1: point at this board cell
  STRING_IDX StringNumber_ = SI_NONE;  // 0 or more: the message box shows this text
};

class Root_Tutorial : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> Object_Finger_;  // fingertip on the object's position
  eng::Template Tile_Template_;               // a marker over a target
  eng::Ref<eng::SceneObject> Message_Box_;
  eng::Ref<eng::Image> Panel_Back_;  // covers the screen; catches touches only for messages
  eng::Ref<eng::Text> Text_Message_;
  TUTORIAL_DATA pCurTutorial_;
  std::vector<eng::Ref<eng::SceneObject>> MadeList_;
  int Stage_ = 0;
  int Progress_ = 0;
  bool IsShowing_ = false;
  eng::Tween Tweener_;
  std::map<int, std::vector<TUTORIAL_DATA>> Tutorial_List_;

  // Builds the tables of the mode in play, once.
  void Init();
  // Decides whether `stage` has a tutorial to start, and marks it seen when it has.
  void Check_Tutorial(int stage);
  // Shows the next step when one is due and none is on screen.
  void Process();
  // Takes the step on screen away; the next one waits for the next Process.
  void Hide();
  void OnBTN_Click() { Hide(); }

  // True while the backdrop holds every touch (a message with no tray entry to press).
  bool Catches_Touches() const;

  // Builds the overlay under a canvas (hidden until a step shows).
  static Root_Tutorial& Make(eng::Transform& canvas);

 private:
  void ShowTutorial2();
  // A marker over a board-camera world point, or null when the point cannot be placed.
  eng::SceneObject* Make_Marker(eng::Vec3 boardWorld);
};
