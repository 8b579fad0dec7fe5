// The SDL2 drawing backend: a resizable window showing the 720 x 1280 canvas scaled to fit
// and letterboxed, drawn with SDL_Renderer (accelerated when available, else software).
// Screenshots draw the last frame once more into a canvas-sized texture and save it as PNG.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/assets.h"
#include "platform/render.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/texture_cache.h"

namespace eng::sdl {

struct WindowOptions {
  std::string title = "Tovelin";
  bool software = false;  // force the software renderer (always so on the offscreen driver)
  bool hidden = false;    // benchmarks and tests that never show the window
};

class SdlRenderer : public Renderer {
 public:
  // Null (and a log line) when SDL's video or a renderer cannot start. Calls SDL_Init for
  // video if nobody did.
  static std::unique_ptr<SdlRenderer> Create(const Assets* assets, const WindowOptions& options);
  ~SdlRenderer() override;

  Vec2 SpriteSize(std::string_view sprite) override;
  Vec2 MeasureText(std::string_view text, FontFace face, float fontSize) override;
  bool SaveScreenshot(const std::string& pngPath) override;
  void Present(const DrawList& list) override;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* sdlRenderer() const { return renderer_; }
  bool software() const { return software_; }
  // The canvas placement in window coordinates (what mouse events use).
  Letterbox WindowLetterbox() const;
  // Window pixels (y down, SDL's mouse coordinates) to screen points.
  Vec2 WindowToScreen(Vec2 window) const { return WindowLetterbox().WindowToScreen(window); }
  void ToggleFullscreen();
  TextureCache& textures() { return *cache_; }
  int presentedFrames() const { return presented_; }

 private:
  SdlRenderer() = default;
  void DrawList_(const DrawList& list, const Letterbox& box);
  // Draws the texture (or a fill when null) over the unit square mapped by toWindow;
  // `source` is the part of the texture shown, in its pixels (null: all of it).
  void DrawQuad(SDL_Texture* texture, const Affine2D& toWindow, Color color, bool flipX, bool flipY,
                const SDL_Rect* source);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TextureCache> cache_;
  const Assets* assets_ = nullptr;
  bool software_ = false;
  bool ownsVideo_ = false;
  int presented_ = 0;
  DrawList presentedList_;  // what the screen shows, for screenshots
  std::unordered_map<std::string, Vec2> sizes_;
};

}  // namespace eng::sdl
