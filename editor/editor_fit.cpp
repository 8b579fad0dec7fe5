// The editor's content scaled into the safe area, following the banner as it comes.
#include "editor/editor_fit.h"

#include "platform/render.h"

void EditorFit::Fit(float top, float bottom) {
  // Scaled evenly, so the cells stay square and every row keeps its place among the others.
  const float scale = (eng::kCanvasHeight - top - bottom) / eng::kCanvasHeight;
  transform().localScale = {scale, scale, 1};
  transform().localPosition = {0, (bottom - top) / 2, 0};
}
