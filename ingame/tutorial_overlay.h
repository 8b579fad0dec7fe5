// TutorialOverlay: the teaching overlay of the first stages. A finger slides from a tray entry
// to the cell where its piece belongs, or pulses on one target, sometimes with a message
// box; each stage's tutorial starts once per installation ("TOTURIAL_{0}").
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/piece_kinds.h"
#include "data/string_id.h"
#include "ingame/board_framing.h"
#include "ingame/board_view.h"
#include "ingame/tray_view.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "platform/ui.h"


// One step of a tutorial.
class TutorialStep {
 public:
  PieceKind kind = kNoPiece;     // a pipe: point at its tray entry
  CellPos targetCell{-1, -1};    // x other than -1: point at this board cell
  StringId messageId = SI_NONE;  // 0 or more: the message box shows this text
};

class TutorialOverlay : public eng::Component {
 public:
  // Where the targets are: the tray's entries and the board's cells, seen by the board camera.
  eng::Ref<TrayView> trayView;
  eng::Ref<BoardView> boardView;
  eng::Ref<BoardFraming> framing;
  eng::Ref<eng::SceneObject> fingerObject;  // fingertip on the object's position
  eng::Template markerTemplate;             // a marker over a target
  eng::Ref<eng::SceneObject> messageBox;
  eng::Ref<eng::Image> backdrop;  // covers the screen; catches touches only for messages
  eng::Ref<eng::Text> messageLabel;
  TutorialStep currentStep;
  std::vector<eng::Ref<eng::SceneObject>> markers;
  int stageNumber = 0;
  int nextStep = 0;
  bool isShowing = false;
  eng::Tween runningTween;
  std::map<int, std::vector<TutorialStep>> stepsByStage;

  // Builds the tables of the mode in play, once.
  void Init();
  // Decides whether `stage` has a tutorial to start, and marks it seen when it has.
  void PrepareForStage(int stage);
  // Shows the next step when one is due and none is on screen.
  void ShowDueStep();
  // Takes the step on screen away; the next one waits for the next ShowDueStep.
  void Hide();
  // The board is back as the stage began (every move undone): a tutorial running on this
  // play starts again from its first step.
  void StartAgain();
  void OnPressed() { Hide(); }

  // True while the backdrop holds every touch (a message with no tray entry to press).
  bool CatchesTouches() const;

  // Builds the overlay under a canvas (hidden until a step shows).
  static TutorialOverlay& Make(eng::SceneObject& canvas);

 private:
  void ShowCurrentStep();
  // A marker over a board-camera world point, or null when the point cannot be placed.
  eng::SceneObject* MakeMarker(eng::Vec3 boardWorld);
};
