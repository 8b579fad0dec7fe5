// HintPanel: the hint overlay and its choice panel. A hint draws the stage's whole solution
// (every cell of the shown board as the stage map has it), ghosted so it never passes for
// placed pieces, in a layer of its own over the dimmed screen until the player closes it.
// Like every panel of the scene, the choice panel and the overlay dim whatever is behind
// them, board and interface alike, and take its presses. With no hint items left, the
// choice panel offers a rewarded video instead; with no video either, the scene's popup
// says so. An edition without ads offers no video: the popup points to the lucky wheel's
// free daily hints.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "data/string_id.h"
#include "ingame/in_game_popup.h"
#include "platform/camera.h"
#include "platform/ui.h"
#include "screens/sliding_panel.h"

class HintPanel : public SlidingPanel {
 public:
  // Sorting order of the hint pieces on "SLayer_Hint".
  static constexpr int kHintOrder = 1000;
  // The hint pieces are drawn this opaque over their tiles: a ghost of the solution.
  static constexpr float kGhostAlpha = 0.55f;
  // The hint camera draws after the interface's (depth 10), so the solution lies over the
  // dim while the buttons below it are dimmed.
  static constexpr float kHintCameraDepth = 11;

  eng::Ref<eng::SceneObject> solutionRoot;     // the overlay; parent of the hint pieces
  eng::Ref<eng::SceneObject> choicePanel;      // the choice panel
  eng::Ref<eng::SceneObject> choiceBody;       // the part of it that slides in
  eng::Ref<eng::SceneObject> closeHintLayer;   // closes the overlay
  eng::Ref<eng::SceneObject> freeHintButton;   // developer button: the hint without cost
  eng::Ref<eng::SceneObject> videoHintButton;  // the hint for a rewarded video
  eng::Ref<eng::SceneObject> dim;              // dims the board and the interface behind
  eng::Ref<eng::Text> hintExplanationLabel;
  eng::Ref<eng::Text> closeHintCaption;
  eng::Ref<eng::Camera> hintCamera;  // draws the "Hint" layer over the interface and its dim
  // Given at scene build: the board the solution lies over and what its pieces are made of.
  eng::Ref<eng::Camera> boardCamera;
  eng::Ref<eng::SceneObject> boardRoot;
  eng::Template pieceTemplate;
  eng::Ref<InGamePopup> inGamePopup;     // tells why no video hint was given
  std::function<bool()> isInPlay;        // a video hint is shown only on the stage in play
  std::function<bool()> offersFreeHint;  // the developer's free hint button
  std::vector<eng::Ref<eng::SceneObject>> solutionPieces;
  std::vector<int32_t> hintKinds;  // the pipe kinds the stage has, which one-kind hints show
  std::map<int32_t, int32_t> shownKinds;

  void OnEnable() override;
  // The shown solution follows the board when its camera is fitted again (a banner came).
  void LateUpdate() override;

  void ShowChoices();
  void ShowHint(bool whole);
  // Lays the whole solution, or (not whole) the cells of one kind not shown in this round.
  void DrawSolution(bool whole);
  int32_t ListPlaceableKinds();
  // Asks for a rewarded video (network A, then B); a video watched to the end shows the
  // hint, one closed early says no reward was given, none at all says no video is there.
  void OnWatchVideoPressed();
  void OnCloseChoicesPressed();
  void OnCloseHintPressed();
  void OnFreeHintPressed();
  void ForgetShownKinds();

  bool IsChoiceShown() const;
  bool IsHintShown() const;
  // The choice panel or the overlay is up: the hint buttons wait until it closes.
  bool IsOpen() const { return IsChoiceShown() || IsHintShown(); }

  // Builds the dim, the choice panel and the close layer under the interface canvas, and the
  // hint pieces' root and the camera of the hint layer, which draws over the interface.
  static HintPanel& Create(eng::SceneObject& canvasRoot, eng::Camera& boardCamera);

 private:
  // The hint camera follows the board camera's view.
  void FitToBoard();
  // In the player's language, on each show (the strings are read after the scene is built).
  void WriteCaptions();
  std::vector<std::pair<eng::Ref<eng::Text>, StringId>> captions_;
};
