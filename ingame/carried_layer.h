// CarriedLayer: what is in the air over the board: the pictures carried from the tray or
// flying home to it, one lift above the finger, and the flights that take pieces and
// pictures from one place to another.
#pragma once

#include <functional>

#include "core/piece_kinds.h"
#include "ingame/carried_piece.h"
#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"

class CarriedLayer : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> carriedRoot;
  eng::Ref<eng::SceneObject> homingRoot;  // pieces sent back fly home under the tray's root
  eng::Template carriedPieceTemplate;

  // How far above the finger a carried piece is drawn: fixed as the scene starts, from the
  // height in pixels of the window the game is drawn into (the canvas's before that).
  eng::Vec3 LiftOffset() const { return lift_; }
  // The lift for a screen of any height (in pixels).
  static eng::Vec3 LiftOffsetFor(float screenHeight);
  // The lift of `layer`; the canvas's while there is none.
  static eng::Vec3 LiftOf(const CarriedLayer* layer) {
    return layer ? layer->LiftOffset() : LiftOffsetFor(eng::kCanvasHeight);
  }
  void Start() override;

  CarriedPiece* MakeCarriedPiece(PieceKind kind);
  eng::Transform* Root() const { return carriedRoot ? &carriedRoot->transform() : nullptr; }
  eng::Transform* HomingRoot() const { return homingRoot ? &homingRoot->transform() : nullptr; }
  // Moves `flyer` to `to` over `seconds`, easing in and out, then runs `arrived`.
  static void Fly(eng::Transform& flyer, eng::Vec3 to, float seconds,
                  std::function<void()> arrived);
  static void FlyThenDestroy(eng::SceneObject& flyer, eng::Vec3 to, float seconds);
  // Everything still carried or flying belongs to the stage that is going.
  void Clear();

 private:
  eng::Vec3 lift_ = LiftOffsetFor(eng::kCanvasHeight);
};
