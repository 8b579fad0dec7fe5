// Shared set-up of the canvas UI tests: a headless engine with the recording renderer and
// pointer injection, and helpers that build canvases and elements at canvas positions.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/headless/pointer_injector.h"
#include "platform/headless/recording_renderer.h"
#include "platform/headless/test_engine.h"
#include "platform/input.h"
#include "platform/ui.h"

namespace eng::uitest {

// Canvas point (origin at the centre) to screen point (origin at the lower-left corner).
inline Vec2 Screen(Vec2 canvasPoint) { return canvasPoint + Vec2{360, 640}; }

class UiTest : public ::testing::Test {
 public:  // the case tables build through these
  headless::TestEngine test;
  headless::RecordingRenderer& renderer = headless::AttachRecordingRenderer(test);
  Input& input = headless::AttachInput(test);
  headless::PointerInjector pointer{test, input};

  // Objects go (with their end-edit and value callbacks) while the test's records still live.
  void TearDown() override { test.engine().Shutdown(); }

  Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    SceneObject& object = test.world().CreateObject(name);
    object.layer = kLayerUI;
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
  }

  // An element with an Image, centred at a canvas position.
  SceneObject& MakeImage(const std::string& name, Transform& parent, Vec2 at, Vec2 size) {
    SceneObject& object = CreateUiObject(name, &parent, size);
    object.transform().localPosition = {at.x, at.y, 0};
    object.AddComponent<Image>();
    return object;
  }

  template <class T>
  T& MakeControl(const std::string& name, Transform& parent, Vec2 at, Vec2 size) {
    SceneObject& object = MakeImage(name, parent, at, size);
    return object.AddComponent<T>();
  }

  // Name of the object a press at a canvas point goes to ("" for none).
  std::string HitName(Vec2 canvasPoint) {
    Ref<SceneObject> hit = input.RaycastUI(Screen(canvasPoint));
    return hit ? hit->name : "";
  }

  std::vector<const DrawCommand*> UiCommands() const {
    std::vector<const DrawCommand*> out;
    for (const DrawCommand& c : renderer.lastList().commands) {
      if (c.layer == kUiSortingPlace) out.push_back(&c);
    }
    return out;
  }
};

}  // namespace eng::uitest
