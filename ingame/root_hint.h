// Root_Hint: the hint overlay and its choice panel. A hint draws the stage's whole solution
// (every cell of the shown board as the stage map has it) in a layer of its own over the
// dimmed board until the player closes it. With no hint items left, the choice panel offers
// a rewarded video instead; with no video either, the scene's popup says so.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "data/string_idx.h"
#include "lobby/panel_base.h"
#include "platform/camera.h"
#include "platform/ui.h"

class Root_Hint : public Panel_Base {
 public:
  // Sorting order of the hint pieces on "SLayer_Hint".
  static constexpr int kHintOrder = 1000;

  eng::Ref<eng::SceneObject> Root_Hint_;       // the overlay; parent of the hint pieces
  eng::Ref<eng::SceneObject> Root_Select_;     // the choice panel
  eng::Ref<eng::SceneObject> Select_Body_;     // the part of it that slides in
  eng::Ref<eng::SceneObject> BTN_Close_Hint_;  // closes the overlay
  eng::Ref<eng::SceneObject> BTN_TEST_All_;    // developer button: the hint without cost
  eng::Ref<eng::SceneObject> Root_Shadow_;     // dims the board behind the panel and overlay
  eng::Ref<eng::Text> Text_HintExplain_;
  eng::Ref<eng::Text> Text_CloseButton_;
  eng::Ref<eng::Camera> Hint_Camera_;  // draws the "Hint" layer over the dim
  std::vector<eng::Ref<eng::SceneObject>> List_Hint_;
  std::vector<int32_t> Pipe_List_;
  std::map<int32_t, int32_t> ShowedPipe_;

  void OnEnable() override;

  void Show_Select();
  void Show_Hint(bool IsShowAll);
  void _ShowHint() { Show_Hint(true); }
  void Make_Map(bool isShowAll);
  int32_t Make_Pipe_Use_List();
  // Asks for a rewarded video (network A, then B); a video watched to the end shows the
  // hint, one closed early says no reward was given, none at all says no video is there.
  void OnClick_Ad();
  void OnClick_Hint();
  void OnClick_Exit();
  void OnBTN_Close_Hint();
  void OnBTN_TEST_AllShow();
  void Init_For_ReStart();

  bool IsSelectShown() const;
  bool IsHintShown() const;
  // The choice panel or the overlay is up: the hint buttons wait until it closes.
  bool IsOpen() const { return IsSelectShown() || IsHintShown(); }

  // Builds the choice panel and the close layer under the interface canvas, and the hint
  // pieces' root, the dim and the camera of the hint layer, which draws over the board.
  static Root_Hint& Create(eng::SceneObject& canvasRoot, eng::Camera& boardCamera);

 private:
  // The hint camera and the dim follow the board camera's view.
  void Fit_To_Board();
  // In the player's language, on each show (the strings are read after the scene is built).
  void Write_Captions();
  std::vector<std::pair<eng::Ref<eng::Text>, STRING_IDX>> captions_;
};
