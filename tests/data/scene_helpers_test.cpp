// The small scene components: the camera letterbox for three screen shapes, the sorting
// layer applied to a text mesh, and the counter text.
#include <gtest/gtest.h>

#include "data/count_text.h"
#include "data/letterbox_camera.h"
#include "data/text_mesh_sorting.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/headless/test_engine.h"
#include "platform/log.h"
#include "platform/text.h"

namespace {

TEST(LetterboxCameraTest, ThreeScreenShapes) {
  struct Case {
    float width, height;
    eng::Rect expected;
  } cases[] = {
      {1080, 1920, {0, 0, 1, 1}},           // exactly 9:16: whole
      {1080, 2400, {0, 0.1f, 1, 0.8f}},     // taller: bars above and below
      {1536, 2048, {0.125f, 0, 0.75f, 1}},  // wider: bars left and right
      {0, 1920, {0, 0, 1, 1}},              // no screen yet: unchanged
  };
  for (const Case& c : cases) {
    const eng::Rect r = LetterboxCamera::FitViewport({0, 0, 1, 1}, c.width, c.height);
    EXPECT_NEAR(r.x, c.expected.x, 1e-5f) << c.width << "x" << c.height;
    EXPECT_NEAR(r.y, c.expected.y, 1e-5f) << c.width << "x" << c.height;
    EXPECT_NEAR(r.width, c.expected.width, 1e-5f) << c.width << "x" << c.height;
    EXPECT_NEAR(r.height, c.expected.height, 1e-5f) << c.width << "x" << c.height;
  }
  // The untouched pair keeps what the camera had.
  const eng::Rect kept = LetterboxCamera::FitViewport({0.2f, 0.3f, 0.5f, 0.6f}, 1080, 2400);
  EXPECT_FLOAT_EQ(kept.x, 0.2f);
  EXPECT_FLOAT_EQ(kept.width, 0.5f);
}

TEST(LetterboxCameraTest, AppliedToTheCameraWhenCreated) {
  eng::headless::TestEngine fixture;
  eng::SceneObject& object = eng::CreateObject("Main Camera");
  eng::Camera& camera = object.AddComponent<eng::Camera>();
  camera.rect = {0, 0, 1, 1};
  object.AddComponent<LetterboxCamera>();
  // The game's canvas is 9:16 already.
  EXPECT_FLOAT_EQ(camera.rect.width, 1.0f);
  EXPECT_FLOAT_EQ(camera.rect.height, 1.0f);
  eng::ScopedLogCapture log;
  eng::CreateObject("No camera").AddComponent<LetterboxCamera>();
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(TextMeshSortingTest, SetsOnlyWhatIsGiven) {
  eng::headless::TestEngine fixture;
  struct Case {
    const char* layerName;
    int order;
    const char* expectedLayer;
    int expectedOrder;
  } cases[] = {
      {"UI", 5, "UI", 5},
      {"", 5, "Default", 5},
      {"UI", 0, "UI", 3},
      {"", -2, "Default", 3},
  };
  for (const Case& c : cases) {
    eng::SceneObject& object = eng::CreateObject("Label");
    object.SetActive(false);
    auto& mesh = object.AddComponent<eng::TextMesh>();
    mesh.sortingOrder = 3;
    auto& sorter = object.AddComponent<TextMeshSorting>();
    sorter.sortingLayerName = c.layerName;
    sorter.sortingOrder = c.order;
    object.SetActive(true);
    EXPECT_EQ(mesh.sortingLayerName(), c.expectedLayer) << c.layerName << " " << c.order;
    EXPECT_EQ(mesh.sortingOrder, c.expectedOrder) << c.layerName << " " << c.order;
  }
  eng::CreateObject("Bare").AddComponent<TextMeshSorting>();  // no mesh: nothing
}

TEST(CountTextTest, CountShownOnTheTextMesh) {
  eng::headless::TestEngine fixture;
  eng::SceneObject& object = eng::CreateObject("Count");
  auto& mesh = object.AddComponent<eng::TextMesh>();
  auto& counter = object.AddComponent<CountText>();
  counter.Set(12);
  EXPECT_EQ(mesh.text, "12");
  counter.Add(-15);
  EXPECT_EQ(counter.count, -3);
  EXPECT_EQ(mesh.text, "-3");
  counter.Set(2147483647);
  counter.Add(1);  // stays at the top instead of turning negative
  EXPECT_EQ(mesh.text, "2147483647");

  eng::ScopedLogCapture log;
  auto& bare = eng::CreateObject("Bare").AddComponent<CountText>();
  bare.Add(2);
  EXPECT_EQ(bare.count, 2);
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
