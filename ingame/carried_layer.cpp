// Carried pictures and flights.
#include "ingame/carried_layer.h"

#include <vector>

#include "platform/engine.h"
#include "platform/tween.h"

// Makes the pictures that travel above the board, moves them with tweens and sweeps away those
// left under its two roots. The lift is worked out once here from the output height and stays
// fixed, so a later change of window size does not alter it.
void CarriedLayer::Start() {
  const eng::Renderer* renderer = eng::GetEngine().renderer();
  lift_ = LiftOffsetFor(renderer ? renderer->OutputPixels().y : eng::kCanvasHeight);
}

eng::Vec3 CarriedLayer::LiftOffsetFor(float screenHeight) {
  // The lift is in proportion to the height: 120 units at 1270 pixels, 60 at 635.
  return {0.0f, screenHeight / 1270.0f * 120.0f, 0.0f};
}

CarriedPiece* CarriedLayer::MakeCarriedPiece(PieceKind kind) {
  if (!carriedPieceTemplate) return nullptr;
  // The picture is made without a parent, so the caller has to hang it under a root for Clear to
  // find it.
  eng::SceneObject& object = eng::Instantiate(carriedPieceTemplate, nullptr);
  CarriedPiece* image = object.GetComponent<CarriedPiece>();
  if (image) image->ShowKind(kind);
  return image;
}

void CarriedLayer::Fly(eng::Transform& flyer, eng::Vec3 to, float seconds,
                       std::function<void()> arrived) {
  eng::Tweens()
      .Move(flyer, to, seconds)
      .SetEase(eng::Ease::InOutCubic)
      .OnComplete(std::move(arrived));
}

void CarriedLayer::FlyThenDestroy(eng::SceneObject& flyer, eng::Vec3 to, float seconds) {
  // The callback holds a Ref because the flyer may be destroyed before the flight ends.
  eng::Ref<eng::SceneObject> moving(&flyer);
  Fly(flyer.transform(), to, seconds, [moving] { eng::Destroy(moving.get()); });
}

void CarriedLayer::Clear() {
  for (eng::SceneObject* root : {carriedRoot.get(), homingRoot.get()}) {
    if (!root) continue;
    // The children are copied out first, so destroying them cannot disturb the list being walked.
    std::vector<eng::Ref<eng::SceneObject>> children;
    for (eng::Transform* child : root->transform().children()) {
      children.emplace_back(&child->gameObject());
    }
    for (auto& child : children) eng::Destroy(child.get());
  }
}
