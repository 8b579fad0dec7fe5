// The SDL2 drawing backend: a resizable window showing the 720 x 1280 canvas scaled to fit
// and letterboxed, drawn with SDL_Renderer (accelerated when a GPU draws it, else software).
// Only what changed is drawn: each frame's plan of blits is compared with the last shown,
// and only the changed rectangles are drawn again and shown (in software straight into the
// window, accelerated into a kept canvas texture that is then copied to the window).
// Screenshots draw the last frame once more into a canvas-sized texture and save it as PNG.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets.h"
#include "platform/render.h"
#include "platform/sdl/draw_plan.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/settled_backdrop.h"
#include "platform/sdl/texture_cache.h"

namespace eng::sdl {

struct WindowOptions {
  std::string title = "Tovelin";
  bool software = false;  // force the software renderer (always so on the offscreen driver)
  bool hidden = false;    // benchmarks and tests that never show the window
  // The window's owner sets its size in device pixels (the browser's page): SDL neither
  // resizes it nor scales it for high-density screens, so both renderers draw every pixel.
  bool sizedByOwner = false;
  // Where rasterised pictures are kept between runs (PictureCacheFolder()); none when empty.
  std::filesystem::path pictureCache;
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
  Vec2 OutputPixels() const override;
  void Present(const DrawList& list) override;

  // Draws only the rectangles in which the frame differs from the last one shown.
  void PresentChanged(const DrawList& list) override;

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
  // Window pixels drawn and shown in all presented frames, and in the last one.
  std::int64_t updatedPixels() const { return updatedPixels_; }
  std::int64_t lastUpdatedPixels() const { return lastUpdatedPixels_; }
  // The pixels the last presented frame was drawn at (the window's drawable size).
  int shownWidth() const { return shownWidth_; }
  int shownHeight() const { return shownHeight_; }
  // The rectangles (window pixels) the last presented frame drew and showed.
  const std::vector<PixelBox>& lastDamage() const { return lastDamage_; }
  // The still part of the picture, kept to draw changed boxes from.
  const SettledBackdrop& settledBackdrop() const { return *backdrop_; }

 private:
  SdlRenderer() = default;
  // Plans the list and draws the changed part of it (all of it when `full`), then shows it.
  void Draw(const DrawList& list, bool full);
  // Makes the kept canvas texture of an accelerated renderer match the window's size;
  // false when it is new (everything must be drawn) or cannot be made.
  bool KeepCanvas(int width, int height);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TextureCache> cache_;
  std::unique_ptr<DrawPlanner> planner_;
  const Assets* assets_ = nullptr;
  bool software_ = false;
  bool ownsVideo_ = false;
  int presented_ = 0;
  DrawList presentedList_;       // what the screen shows, for screenshots
  DrawPlan shownPlan_;  // the blits that made it
  DrawPlan plan_;       // this frame's
  std::vector<PixelBox> visible_;  // scratch: the seen parts of a changed blit
  std::vector<std::uint64_t> shownHashes_, hashes_;
  std::vector<std::uint32_t> shownStillFor_, stillFor_;  // frames each blit came unchanged
  std::unique_ptr<SettledBackdrop> backdrop_;
  int shownWidth_ = 0, shownHeight_ = 0;  // the output size the shown plan was drawn for
  SDL_Texture* canvas_ = nullptr;         // accelerated: the kept picture of the window
  std::int64_t updatedPixels_ = 0, lastUpdatedPixels_ = 0;
  std::vector<PixelBox> lastDamage_;
};

}  // namespace eng::sdl
