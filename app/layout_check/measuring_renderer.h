// The layout check's renderer: it draws nothing and keeps each frame's list, as the tests'
// recording renderer does, but measures texts with the game's own fonts (the faces and the
// rounding the SDL backend draws with), so the probes see the text sizes a player sees. The
// fonts are shared by the renderers of many tours, so each face is opened once.
#pragma once

#include "platform/headless/recording_renderer.h"
#include "platform/sdl/font_library.h"

namespace layout_check {

class MeasuringRenderer : public eng::headless::RecordingRenderer {
 public:
  MeasuringRenderer(const eng::Assets* assets, eng::sdl::FontLibrary& fonts)
      : RecordingRenderer(assets), fonts_(fonts) {}

  eng::Vec2 MeasureText(std::string_view text, eng::FontFace face, float fontSize) override {
    return fonts_.MeasureAtSize(text, face, fontSize);
  }

 private:
  eng::sdl::FontLibrary& fonts_;
};

}  // namespace layout_check
