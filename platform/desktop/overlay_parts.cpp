// The building blocks the desktop stand-in canvases share: canvas, cover, pictures, texts
// and delayed delivery.
#include "platform/desktop/overlay_parts.h"

#include <utility>

#include "platform/engine.h"

namespace eng::desktop {

// Assembles UI objects from scene components and returns references that callers fill or adjust. A
// canvas is made without a parent and survives scene loads, while covers and texts hang from the
// transform they are given.
SceneObject& CreateOverlayCanvas(const char* name, int sortingOrder) {
  SceneObject& object = CreateObject(name);
  object.layer = kLayerUI;
  object.AddComponent<Canvas>().sortingOrder = sortingOrder;
  DontDestroyOnLoad(object);
  return object;
}

SceneObject& CreateCover(const char* name, Transform& parent, CoverBackdrop backdrop) {
  SceneObject& root = CreateUiObject(name, &parent);
  root.GetComponent<RectTransform>()->Stretch();
  SceneObject& dim = CreateUiObject("Backdrop", &root.transform());
  dim.GetComponent<RectTransform>()->Stretch();
  if (backdrop == CoverBackdrop::Dim) {
    AddOverlayImage(dim, "ui/dim");
  } else {
    AddOverlayImage(dim, nullptr).color = kOverlayNight;
  }
  return root;
}

Image& AddOverlayImage(SceneObject& object, const char* picture) {
  auto& image = object.AddComponent<Image>();
  // "ui/dim" becomes "96_PipeInGame/00_Sprites/ui/dim"; null leaves the sprite unset.
  if (picture != nullptr) image.sprite = std::string(kOverlaySprites) + picture;
  return image;
}

Text& AddOverlayText(Transform& parent, const char* name, Vec2 at, Vec2 size, float fontSize,
                     Color color, const std::string& value, TextAnchor alignment) {
  SceneObject& object = CreateUiObject(name, &parent, size);
  object.transform().localPosition = {at.x, at.y, 0};
  auto& text = object.AddComponent<Text>();
  text.text = value;
  text.fontSize = fontSize;
  text.bestFit = true;
  text.minFontSize = 14;
  text.color = color;
  text.alignment = alignment;
  return text;
}

// Parameters are taken by value, so the coroutine keeps its own action while suspended. With 3
// frames it suspends three times before the call; zero or less adds no wait.
Routine DeliverAfter(int frames, std::function<void()> action) {
  for (int k = 0; k < frames; ++k) co_await NextFrame();
  // Calling an empty std::function would throw, so an empty action just ends the routine.
  if (action) action();
}

}  // namespace eng::desktop
