// Headless drawing for tests: a Renderer that keeps the draw lists it is given instead of
// drawing them. Picture sizes come from the SVG files (or are set by the test); text boxes
// are estimated from the character count.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.h"
#include "platform/render.h"

namespace eng::headless {

class TestEngine;

class RecordingRenderer : public Renderer {
 public:
  explicit RecordingRenderer(const Assets* assets = nullptr) : assets_(assets) {}

  Vec2 SpriteSize(std::string_view sprite) override;
  // Half an em per character of the longest line, 1.2 em per line.
  Vec2 MeasureText(std::string_view text, FontFace face, float fontSize) override;
  // Headless frames have no pixels: always false, with a log line.
  bool SaveScreenshot(const std::string& pngPath) override;
  void Present(const DrawList& list) override;
  Vec2 OutputPixels() const override { return outputPixels; }

  // The window a test pretends to draw into, in pixels.
  Vec2 outputPixels{kCanvasWidth, kCanvasHeight};

  // Gives a picture a size without a file.
  void SetSpriteSize(std::string sprite, Vec2 size) { sizes_[std::move(sprite)] = size; }
  int presentCount() const { return presented_; }
  const DrawList& presented() const { return presentedList_; }

  // The first command of the last collected list drawing this picture / holding this text.
  const DrawCommand* FindSprite(std::string_view sprite) const;
  const DrawCommand* FindText(std::string_view fragment) const;

 private:
  const Assets* assets_;
  std::map<std::string, Vec2, std::less<>> sizes_;
  int presented_ = 0;
  DrawList presentedList_;
};

// Makes a RecordingRenderer the test engine's renderer and drawing step.
RecordingRenderer& AttachRecordingRenderer(TestEngine& test, const Assets* assets = nullptr);

// The centre of a command's unit square in screen points.
Vec2 CommandCentre(const DrawCommand& command);

}  // namespace eng::headless
