// The editor's content scaled into the safe area, following the banner as it comes.
#include "editor/editor_fit.h"

#include "platform/engine.h"
#include "platform/render.h"
#include "platform/screen_insets.h"

void EditorFit::OnEnable() { Fit(); }

void EditorFit::LateUpdate() {
  const eng::ScreenInsets* insets = eng::FindService<eng::ScreenInsets>();
  if ((insets ? insets->version() : 0) != fittedVersion_) Fit();
}

void EditorFit::Fit() {
  const eng::ScreenInsets* insets = eng::FindService<eng::ScreenInsets>();
  const float top = insets ? insets->top() : 0;
  const float bottom = insets ? insets->bottom() : 0;
  // Scaled evenly, so the cells stay square and every row keeps its place among the others.
  const float scale = (eng::kCanvasHeight - top - bottom) / eng::kCanvasHeight;
  transform().localScale = {scale, scale, 1};
  transform().localPosition = {0, (bottom - top) / 2, 0};
  fittedVersion_ = insets ? insets->version() : 0;
}
