// Which parts of the picture a new frame changes. Two frames' drawing steps are matched in
// order (an unchanged step keeps its place among the others); the boxes of the steps that
// differ, in both frames, are gathered into a few disjoint rectangles, and only those are
// drawn again and shown. Backends match whatever their steps are (the SDL backend matches
// its resolved blits); FindDamage does it for draw lists, in canvas pixels, for tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/render.h"

namespace eng {

// A rectangle of whole pixels, [x0, x1) x [y0, y1).
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool operator==(const PixelBox&) const = default;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  std::int64_t area() const {
    return empty() ? 0 : static_cast<std::int64_t>(x1 - x0) * (y1 - y0);
  }
  bool Overlaps(const PixelBox& o) const {
    return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  bool Contains(const PixelBox& o) const {
    return o.empty() || (x0 <= o.x0 && o.x1 <= x1 && y0 <= o.y0 && o.y1 <= y1);
  }
  PixelBox Union(const PixelBox& o) const;
  PixelBox Intersect(const PixelBox& o) const;
  // The whole pixels that a rectangle of real coordinates touches.
  static PixelBox Around(float xMin, float yMin, float xMax, float yMax);
  // The whole pixels the unit square mapped by `m` touches, `margin` more on every side.
  static PixelBox AroundQuad(const Affine2D& m, float margin);
};

// Adds to `out` the parts of `box` outside `hole`: up to four boxes, none when it holds all.
void SubtractBox(const PixelBox& box, const PixelBox& hole, std::vector<PixelBox>& out);

// The changed part of a picture: a few boxes inside the drawable area that never overlap.
// Boxes that nearly fill their bounding box together are joined (one box costs less to set
// up than two); past a few dozen they are joined pairwise, and past most of the area the
// region becomes the whole area (one full redraw is then cheaper).
class DamageRegion {
 public:
  static constexpr std::size_t kMaxBoxes = 48;
  static constexpr double kFullShare = 0.6;
  // Pixels a join may add: about what setting up one more box costs.
  static constexpr std::int64_t kJoinSlack = 1024;

  explicit DamageRegion(PixelBox area) : area_(area) {}

  void Add(const PixelBox& box);
  void AddAll() { full_ = true; }
  // A step that must be drawn whole or not at all (its pixels depend on where it is cut):
  // the boxes that cover part of it become one box holding all of it. True when the
  // boxes changed.
  bool CoverWhole(const PixelBox& box);

  bool full() const { return full_; }
  bool empty() const { return !full_ && boxes_.empty(); }
  // The boxes; the whole area when full.
  std::vector<PixelBox> boxes() const;
  std::int64_t area() const;

 private:
  // Joins boxes where it pays (the boxes from `fresh` on are new), falls back to full when
  // that pays.
  void Settle(size_t fresh);
  void Place(PixelBox box);  // adds a box, taking in the boxes it overlaps
  PixelBox area_;
  std::vector<PixelBox> boxes_;
  bool full_ = false;
};

// Pairs the steps of two frames in order: each step of `after` takes the first equal step
// of `before` that comes later than the one paired before it. Calls `removed(i)` for each
// step of `before` left unpaired, `added(j)` for each of `after`, `kept(i, j)` for pairs.
// `hashBefore`/`hashAfter` give each step's hash; `equal(i, j)` compares two steps.
void MatchInOrder(std::span<const std::uint64_t> hashBefore,
                  std::span<const std::uint64_t> hashAfter,
                  const std::function<bool(std::size_t, std::size_t)>& equal,
                  const std::function<void(std::size_t)>& removed,
                  const std::function<void(std::size_t)>& added,
                  const std::function<void(std::size_t, std::size_t)>& kept);

// A draw command's hash over every field that decides its pixels.
std::uint64_t HashDrawCommand(const DrawCommand& command);

// The canvas box (screen points, y up, pixels of the 720 x 1280 canvas) a command may
// touch, inside its clip. Texts are measured through `measure` (a Renderer's MeasureText).
PixelBox CanvasBounds(const DrawCommand& command,
                      const std::function<Vec2(std::string_view, FontFace, float)>& measure);

// The canvas boxes that differ between two frames' lists; a changed background is all of it.
std::vector<PixelBox> FindDamage(const DrawList& before, const DrawList& after,
                                 const std::function<PixelBox(const DrawCommand&)>& bounds);

}  // namespace eng
