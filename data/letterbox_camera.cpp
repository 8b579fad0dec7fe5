// Viewport letterboxing for the 9:16 target.
#include "data/letterbox_camera.h"

#include "platform/camera.h"
#include "platform/log.h"
#include "platform/render.h"

eng::Rect LetterboxCamera::FitViewport(eng::Rect rect, float screenWidth, float screenHeight) {
  if (!(screenWidth > 0) || !(screenHeight > 0)) return rect;
  const float a = (screenWidth / screenHeight) / kTargetAspect;
  if (a < 1.0f) {
    rect.height = a;
    rect.y = (1.0f - a) * 0.5f;
  } else {
    rect.width = 1.0f / a;
    rect.x = (1.0f - 1.0f / a) * 0.5f;
  }
  return rect;
}

void LetterboxCamera::Awake() {
  eng::Camera* camera = GetComponent<eng::Camera>();
  if (camera == nullptr) {
    eng::LogError("CameraResolution: no camera on " + gameObject().name);
    return;
  }
  // The game draws on its canvas, which the window shows letterboxed: that is its screen.
  camera->rect = FitViewport(camera->rect, eng::kCanvasWidth, eng::kCanvasHeight);
}
