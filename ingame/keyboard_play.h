// KeyboardPlay: the game scene played with keys. Arrow keys move a ring over the board cells
// and the tray entries; Return or Space lift, carry and drop a piece, Space turns one in
// rotation mode, Escape closes the top-most panel, H asks for a hint, and Return on the
// result screen goes on to the next stage. Every action is the pointer gesture a finger
// would make at the ring or button, fed through the engine's input queue, so the board and
// tray keep one set of rules for touch, mouse and keys.
#pragma once

#include <string_view>
#include <vector>

#include "ingame/board_framing.h"
#include "ingame/board_view.h"
#include "ingame/carried_layer.h"
#include "ingame/stage_session.h"
#include "ingame/tray_view.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"


class KeyboardPlay : public eng::Component {
 public:
  // The pointer the keys press with: never the mouse (0) nor a finger (1 to 1000000).
  static constexpr int kPointerId = 1000001;
  static constexpr std::string_view kCursorSprite = "96_PipeInGame/00_Sprites/board/tray_selected";
  static constexpr float kCellRing = 148.0f;  // board units, around a 128 cell
  static constexpr float kTrayRing = 160.0f;  // around a tray slot

  enum class Step { Left, Right, Up, Down };

  // Given at scene build: the stage in play, its board and tray, where they lie, and how
  // far above the finger a carried piece floats.
  eng::Ref<StageSession> session;
  eng::Ref<BoardView> boardView;
  eng::Ref<TrayView> trayView;
  eng::Ref<BoardFraming> framing;
  eng::Ref<CarriedLayer> carried;

  // The scene object with its ring, hidden until the first key.
  static KeyboardPlay& Create();

  void Update() override;
  void OnDisable() override;

  // ---- read by tests ----
  bool IsCursorShown() const;
  // The board cell or tray entry under the ring (null before the board is built).
  eng::SceneObject* CursorTarget() const { return target_.get(); }
  bool IsCarrying() const { return held_; }

 private:
  // Every place the ring can stand on: the cells, then the tray entries.
  std::vector<eng::SceneObject*> Places() const;
  eng::SceneObject* NextPlace(const std::vector<eng::SceneObject*>& places,
                              const eng::SceneObject& from, Step step) const;
  void Act(bool turn);
  void LetGo(eng::Vec2 at);
  // Taps the top-most uncovered button the filter accepts; false when there is none.
  bool TapTopButton(bool (*accepts)(const eng::SceneObject&));
  bool MouseUsed(const eng::Input& input);
  bool TouchUsed() const;
  bool InPlay() const;
  void ShowRing();

  eng::Ref<eng::SpriteRenderer> ring_;
  eng::Ref<eng::SpriteRenderer> edge_;
  eng::Ref<eng::SceneObject> target_;
  bool shown_ = false;  // the player is using the keys
  bool held_ = false;   // the keys' pointer is down, carrying a piece
  eng::Vec2 heldAt_;    // where that pointer is
  int framesSinceLetGo_ = 0;
  bool mouseSeen_ = false;
  eng::Vec2 lastMouse_;
};
