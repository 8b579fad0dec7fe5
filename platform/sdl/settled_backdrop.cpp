// Drawing the still part of the picture once, and changed boxes from it.
#include "platform/sdl/settled_backdrop.h"

#include <string>

#include "platform/log.h"

namespace eng::sdl {
namespace {

// Keeps one texture of the blits that have stood still, so that a changed box can be copied from
// it. Update must run before a frame's boxes: it mixes the still blits' hashes into a key and
// redraws the texture once a new key has held. DrawBox then needs the same plan and stillFor, and
// returns false when the order of the layers rules the copy out.
std::uint64_t Mix(std::uint64_t seed, std::uint64_t value) {
  std::uint64_t z = seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

constexpr size_t kNone = static_cast<size_t>(-1);

}  // namespace

SettledBackdrop::~SettledBackdrop() {
  if (picture_) SDL_DestroyTexture(picture_);
}

void SettledBackdrop::Forget() {
  key_ = builtKey_ = 0;
  steadyFor_ = 0;
}

void SettledBackdrop::Update(const DrawPlan& plan, std::span<const std::uint64_t> hashes,
                             std::span<const std::uint32_t> stillFor, int width, int height,
                             SDL_Texture* target) {
  if (width != width_ || height != height_) {
    if (picture_) SDL_DestroyTexture(picture_);
    picture_ = nullptr;
    width_ = width;
    height_ = height;
    Forget();
  }
  std::uint64_t key = 0;
  std::uint64_t still = 0;
  for (size_t i = 0; i < plan.blits.size(); ++i) {
    if (!Still(stillFor[i])) continue;
    key = Mix(key, hashes[i]);
    ++still;
  }
  // Zero is kept for a frame without still blits. The mix depends on order, so the same blits
  // stacked differently give another key.
  key = still == 0 ? 0 : Mix(key, still);
  // The frame that brings a new key counts as 0, so the picture is drawn on the tenth frame after
  // it.
  steadyFor_ = key == key_ ? steadyFor_ + 1 : 0;
  key_ = key;
  if (key_ == 0 || key_ == builtKey_ || steadyFor_ < kSteadyFrames) return;

  if (!picture_) {
    picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 width, height);
    if (!picture_) {
      // Every box is then drawn layer by layer, as it would be without the picture.
      LogWarning(std::string("the still part of the picture cannot be kept: ") + SDL_GetError());
      // The next frame's key then looks new, so the texture is tried again only after another
      // steady spell, not every frame.
      builtKey_ = key_ = 0;
      return;
    }
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
  }
  SDL_SetRenderTarget(renderer_, picture_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const PixelBox all{0, 0, width, height};
  for (size_t i = 0; i < plan.blits.size(); ++i) {
    if (Still(stillFor[i])) DrawBlit(renderer_, plan.blits[i], all);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderTarget(renderer_, target);
  builtKey_ = key_;
  ++timesDrawn_;
}

bool SettledBackdrop::DrawBox(const DrawPlan& plan, std::span<const std::uint32_t> stillFor,
                              const PixelBox& box, size_t first) const {
  if (!ready()) return false;
  // From the box's last opaque cover up, the still blits must all come before the moving
  // ones.
  size_t lastStill = kNone, firstMoving = kNone;
  for (size_t i = first; i < plan.blits.size(); ++i) {
    const Blit& b = plan.blits[i];
    if (!b.bounds.Overlaps(box) || b.clip.Intersect(box).empty()) continue;
    if (Still(stillFor[i])) {
      // A still hill in front of a moving cloud, say: the hill is already in the picture, and the
      // cloud would land on top of it.
      if (firstMoving != kNone) return false;
      lastStill = i;
    } else if (firstMoving == kNone) {
      firstMoving = i;
    }
  }
  if (lastStill == kNone) return false;
  const SDL_Rect rect{box.x0, box.y0, box.width(), box.height()};
  SDL_RenderSetClipRect(renderer_, &rect);
  SDL_RenderCopy(renderer_, picture_, &rect, &rect);
  ++boxesDrawn_;
  if (firstMoving == kNone) return true;
  // Still blits met from here on miss the box, or the scan would have returned false.
  for (size_t i = firstMoving; i < plan.blits.size(); ++i) DrawBlit(renderer_, plan.blits[i], box);
  return true;
}

}  // namespace eng::sdl
