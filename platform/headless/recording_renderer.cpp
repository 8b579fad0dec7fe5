// The recording renderer and its attachment to the test engine.
#include "platform/headless/recording_renderer.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/headless/test_engine.h"
#include "platform/log.h"
#include "platform/svg_size.h"

namespace eng::headless {

Vec2 RecordingRenderer::SpriteSize(std::string_view sprite) {
  // A size given through SetSpriteSize sits in the same map, so it wins over the file.
  if (auto it = sizes_.find(sprite); it != sizes_.end()) return it->second;
  // A picture with no assets, no file or a file that is not SVG keeps this default, and that
  // answer is cached too.
  Vec2 size;
  if (assets_) {
    if (auto file = assets_->SpriteFile(sprite); file && file->extension() == ".svg") {
      size = SvgSizeFromFile(*file);
    }
  }
  sizes_[std::string(sprite)] = size;  // read once, as the SDL backend does
  return size;
}

Vec2 RecordingRenderer::MeasureText(std::string_view text, FontFace, float fontSize) {
  size_t lines = 1, longest = 0, current = 0;
  for (unsigned char ch : text) {
    if (ch == '\n') {
      ++lines;
      current = 0;
    } else if ((ch & 0xC0) != 0x80) {  // count code points, not bytes
      // For "ab\ncde" at size 20 the longest line is 3 and there are 2 lines, giving 30 by 48. An
      // empty text is 0 wide but still one line high.
      longest = std::max(longest, ++current);
    }
  }
  return {0.5f * fontSize * static_cast<float>(longest),
          1.2f * fontSize * static_cast<float>(lines)};
}

bool RecordingRenderer::SaveScreenshot(const std::string& pngPath) {
  LogError("the headless renderer has no pixels; no screenshot written to " + pngPath);
  return false;
}

void RecordingRenderer::Present(const DrawList& list) {
  // A copy, so tests can read it after the caller's list has changed.
  presentedList_ = list;
  ++presented_;
}

// Searches the last collected list, not the presented copy. The pointer leads into that list, so
// use it before another frame is collected.
const DrawCommand* RecordingRenderer::FindSprite(std::string_view sprite) const {
  for (const DrawCommand& c : lastList().commands) {
    if (c.kind == DrawCommand::Kind::Sprite && c.sprite == sprite) return &c;
  }
  return nullptr;
}

// Matches a part of the text, case and all; an empty fragment finds the first text command.
const DrawCommand* RecordingRenderer::FindText(std::string_view fragment) const {
  for (const DrawCommand& c : lastList().commands) {
    if (c.kind == DrawCommand::Kind::Text && c.text.find(fragment) != std::string::npos) return &c;
  }
  return nullptr;
}

RecordingRenderer& AttachRecordingRenderer(TestEngine& test, const Assets* assets) {
  RecordingRenderer& renderer = test.Attach<RecordingRenderer>(assets);
  Engine& engine = test.engine();
  engine.SetRenderer(&renderer);
  engine.SetDrawHook([&renderer, &engine] { renderer.RenderFrame(engine); });
  return renderer;
}

Vec2 CommandCentre(const DrawCommand& command) {
  // The command's transform maps a unit square to the screen, so its middle is (0.5, 0.5) whatever
  // the size or rotation.
  return command.transform.TransformPoint({0.5f, 0.5f});
}

}  // namespace eng::headless
