// Matching two frames' steps in order and gathering the changed boxes into a region.
#include "platform/damage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace eng {

// An empty box is skipped so that its coordinates cannot stretch the result towards a place where
// nothing was drawn.
PixelBox PixelBox::Union(const PixelBox& o) const {
  if (empty()) return o;
  if (o.empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

// Boxes that do not meet would give crossed edges, so that result is replaced by the default box.
PixelBox PixelBox::Intersect(const PixelBox& o) const {
  PixelBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  return r.empty() ? PixelBox{} : r;
}

PixelBox PixelBox::Around(float xMin, float yMin, float xMax, float yMax) {
  static constexpr float kLimit = 1 << 24;
  // Converting a float outside the range of int is undefined, so edges are limited first. Up to
  // 2^24 a float still holds every whole number exactly.
  auto clamp = [](float v) { return std::clamp(v, -kLimit, kLimit); };
  if (!(xMin <= xMax) || !(yMin <= yMax)) return {};  // also catches NaN
  // Rounding goes outwards, so partly covered pixels count: 1.2 to 3.1 becomes 1 to 4.
  return {static_cast<int>(std::floor(clamp(xMin))), static_cast<int>(std::floor(clamp(yMin))),
          static_cast<int>(std::ceil(clamp(xMax))), static_cast<int>(std::ceil(clamp(yMax)))};
}

// Bounds the unit square after the transform. All four corners are compared because a turn or a
// flip can make any of them the outermost.
PixelBox PixelBox::AroundQuad(const Affine2D& m, float margin) {
  const Vec2 corners[4] = {m.TransformPoint({0, 0}), m.TransformPoint({1, 0}),
                           m.TransformPoint({0, 1}), m.TransformPoint({1, 1})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& p : corners) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Around(x0 - margin, y0 - margin, x1 + margin, y1 + margin);
}

// Appends what is left of the box as at most four pieces that do not overlap. Box (0,0)-(10,10)
// with hole (4,4)-(6,6) gives bands of 40 and 40 pixels and side pieces of 8 and 8, which is 100
// less the hole's 4.
void SubtractBox(const PixelBox& box, const PixelBox& hole, std::vector<PixelBox>& out) {
  const PixelBox cut = box.Intersect(hole);
  if (cut.empty()) {
    if (!box.empty()) out.push_back(box);
    return;
  }
  // Full-width bands above and below the hole, then the pieces beside it.
  if (box.y0 < cut.y0) out.push_back({box.x0, box.y0, box.x1, cut.y0});
  if (cut.y1 < box.y1) out.push_back({box.x0, cut.y1, box.x1, box.y1});
  // The side pieces span only the rows of the cut, since the bands already hold the corners.
  if (box.x0 < cut.x0) out.push_back({box.x0, cut.y0, cut.x0, cut.y1});
  if (cut.x1 < box.x1) out.push_back({cut.x1, cut.y0, box.x1, cut.y1});
}

void DamageRegion::Add(const PixelBox& box) {
  if (full_) return;
  const PixelBox inside = box.Intersect(area_);
  if (inside.empty()) return;
  // Only the parts no box holds yet: the boxes never overlap, so no pixel is drawn twice.
  std::vector<PixelBox> pieces{inside}, next;
  // Each held box is cut out of the pieces left by the ones before it. When nothing remains, the
  // region already covers the new box and stays as it is.
  for (const PixelBox& b : boxes_) {
    if (!b.Overlaps(inside)) continue;
    next.clear();
    for (const PixelBox& p : pieces) SubtractBox(p, b, next);
    pieces.swap(next);
    if (pieces.empty()) return;
  }
  // The new pieces go at the end, so this index tells Settle where the unsettled boxes begin.
  const size_t fresh = boxes_.size();
  boxes_.insert(boxes_.end(), pieces.begin(), pieces.end());
  Settle(fresh);
}

// Makes one box hold all of the given box where the region touches it, and returns whether the
// region changed. A box that touches nothing is not added.
bool DamageRegion::CoverWhole(const PixelBox& box) {
  if (full_) return false;
  const PixelBox inside = box.Intersect(area_);
  size_t touching = 0;
  bool heldByOne = false;
  for (const PixelBox& b : boxes_) {
    if (!b.Overlaps(inside)) continue;
    ++touching;
    // Each touching box overwrites this flag, so it means something only when exactly one box
    // touches, which is how the test below uses it.
    heldByOne = b.Contains(inside);
  }
  if (touching == 0 || (touching == 1 && heldByOne)) return false;
  // The boxes that touch it become one box holding all of it.
  PixelBox joined = inside;
  std::erase_if(boxes_, [&](const PixelBox& b) {
    if (!b.Overlaps(inside)) return false;
    joined = joined.Union(b);
    return true;
  });
  Place(joined);
  // Place puts its box last, so only that one is new to Settle.
  Settle(boxes_.size() - 1);
  return true;
}

void DamageRegion::Place(PixelBox box) {
  // It takes in every box it overlaps (and then those its growth reaches): no box is cut,
  // so the count only falls.
  for (bool grew = true; grew;) {
    grew = false;
    std::erase_if(boxes_, [&](const PixelBox& b) {
      if (!b.Overlaps(box)) return false;
      box = box.Union(b);
      grew = true;
      return true;
    });
  }
  boxes_.push_back(box);
}

void DamageRegion::Settle(size_t fresh) {
  // Extra pixels the joined box would draw. Two 10 by 10 boxes side by side add 0 when they touch
  // and 20 with a gap of 2 between them.
  auto growth = [this](size_t i, size_t j) {
    return boxes_[i].Union(boxes_[j]).area() - boxes_[i].area() - boxes_[j].area();
  };
  // Join two boxes whose bounding box costs about what the two cost apart (the few pixels
  // it adds are cheaper to draw than one more box, every drawing step set up again), when
  // it reaches no third box. Boxes before `fresh` were settled among themselves already.
  for (size_t j = fresh; j < boxes_.size();) {
    bool joined = false;
    size_t next = j + 1;  // after a join, the first box whose place moved
    for (size_t i = 0; i < boxes_.size() && !joined; ++i) {
      if (i == j || growth(i, j) > kJoinSlack) continue;
      const PixelBox both = boxes_[i].Union(boxes_[j]);
      bool reachesOther = false;
      for (size_t k = 0; k < boxes_.size() && !reachesOther; ++k) {
        reachesOther = k != i && k != j && boxes_[k].Overlaps(both);
      }
      if (reachesOther) continue;
      // The higher index is erased first, so the lower one still points at its box.
      boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(std::max(i, j)));
      boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(std::min(i, j)));
      // Erasing a settled box moves the first unsettled one down by one place.
      if (i < fresh) --fresh;
      boxes_.push_back(both);  // new, so it may join again
      next = std::min(i, j);
      joined = true;
    }
    j = std::max(next, fresh);
  }
  // Too many boxes: join the pair whose bounding box adds the least.
  while (boxes_.size() > kMaxBoxes) {
    size_t bestI = 0, bestJ = 1;
    std::int64_t bestGrowth = std::numeric_limits<std::int64_t>::max();
    for (size_t i = 0; i < boxes_.size(); ++i) {
      for (size_t j = i + 1; j < boxes_.size(); ++j) {
        if (const std::int64_t g = growth(i, j); g < bestGrowth) {
          bestGrowth = g;
          bestI = i;
          bestJ = j;
        }
      }
    }
    const PixelBox both = boxes_[bestI].Union(boxes_[bestJ]);
    boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(bestJ));
    boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(bestI));
    // The joined box may reach further boxes, so it goes through Place to keep the boxes from
    // overlapping. Two boxes leave and one enters, so each round lowers the count.
    Place(both);
  }
  // Once the share is large enough, the region becomes its whole area. The list is no longer
  // needed, as Add, boxes and area check the flag first.
  if (static_cast<double>(area()) >= kFullShare * static_cast<double>(area_.area())) {
    full_ = true;
    boxes_.clear();
  }
}

std::vector<PixelBox> DamageRegion::boxes() const {
  if (full_) return {area_};
  return boxes_;
}

std::int64_t DamageRegion::area() const {
  if (full_) return area_.area();
  std::int64_t total = 0;
  // A plain sum counts no pixel twice because the boxes do not overlap.
  for (const PixelBox& b : boxes_) total += b.area();
  return total;
}

// Reports every index of both lists once, as kept, removed or added, with kept pairs rising in
// both lists. The matching is greedy, not the longest possible: from A B C to C A B it keeps C,
// then adds and removes both A and B.
void MatchInOrder(std::span<const std::uint64_t> hashBefore,
                  std::span<const std::uint64_t> hashAfter,
                  const std::function<bool(std::size_t, std::size_t)>& equal,
                  const std::function<void(std::size_t)>& removed,
                  const std::function<void(std::size_t)>& added,
                  const std::function<void(std::size_t, std::size_t)>& kept) {
  const size_t n = hashBefore.size(), m = hashAfter.size();
  // The common start and end, the usual case, without any lookup.
  size_t head = 0;
  while (head < n && head < m && hashBefore[head] == hashAfter[head] && equal(head, head)) {
    kept(head, head);
    ++head;
  }
  size_t tail = 0;
  // The limits leave out what the head took, so no entry is paired twice. From A to A A, the head
  // takes the only old entry and the second A is added.
  while (tail < n - head && tail < m - head && hashBefore[n - 1 - tail] == hashAfter[m - 1 - tail] &&
         equal(n - 1 - tail, m - 1 - tail)) {
    ++tail;
  }
  const size_t beforeEnd = n - tail, afterEnd = m - tail;
  std::unordered_map<std::uint64_t, std::vector<size_t>> byHash;
  // Indexes are stored in rising order, so among duplicates the earliest one still allowed is
  // paired first.
  for (size_t i = head; i < beforeEnd; ++i) byHash[hashBefore[i]].push_back(i);
  std::vector<bool> paired(n, false);
  size_t last = head;  // pairs must come after this index of `before`
  // Until a first pair exists, `last` is only a starting value, and without this flag the entry at
  // `head` itself could never be paired.
  bool any = false;
  for (size_t j = head; j < afterEnd; ++j) {
    auto it = byHash.find(hashAfter[j]);
    bool found = false;
    if (it != byHash.end()) {
      for (size_t i : it->second) {
        // The hash only proposes candidates; `equal` decides, so two different entries with the
        // same hash are not taken as kept.
        if (paired[i] || (any && i <= last) || !equal(i, j)) continue;
        paired[i] = true;
        last = i;
        any = true;
        found = true;
        kept(i, j);
        break;
      }
    }
    if (!found) added(j);
  }
  for (size_t i = head; i < beforeEnd; ++i) {
    if (!paired[i]) removed(i);
  }
  for (size_t k = 0; k < tail; ++k) kept(beforeEnd + k, afterEnd + k);
}

namespace {

struct Hasher {
  std::uint64_t h = 1469598103934665603ull;
  void Mix(std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 1099511628211ull;
  }
  // 0.0 and -0.0 compare equal but differ in their bits, so both are mixed as 0 to give the same
  // hash.
  void Float(float f) { Mix(f == 0 ? 0 : std::bit_cast<std::uint32_t>(f)); }
  void Text(std::string_view s) { Mix(std::hash<std::string_view>{}(s)); }
};

}  // namespace

// Commands that compare equal must hash equal, or an unchanged one would be reported as removed
// and added. A collision costs only an extra comparison.
std::uint64_t HashDrawCommand(const DrawCommand& c) {
  Hasher h;
  h.Mix(static_cast<std::uint64_t>(c.kind));
  for (float f : {c.transform.a, c.transform.b, c.transform.c, c.transform.d, c.transform.tx,
                  c.transform.ty, c.color.r, c.color.g, c.color.b, c.color.a, c.source.x,
                  c.source.y, c.source.width, c.source.height, c.pictureSize.x, c.pictureSize.y,
                  c.fontSize, c.clip.x, c.clip.y, c.clip.width, c.clip.height}) {
    h.Float(f);
  }
  h.Text(c.sprite);
  h.Text(c.text);
  // Small fields share one word: the flips in bits 0 and 1, face from bit 2, align from bit 5 and
  // anchor from bit 8.
  h.Mix((c.flipX ? 1u : 0u) | (c.flipY ? 2u : 0u) | (static_cast<unsigned>(c.face) << 2) |
        (static_cast<unsigned>(c.align) << 5) | (static_cast<unsigned>(c.anchor) << 8));
  return h.h;
}

PixelBox CanvasBounds(const DrawCommand& command,
                      const std::function<Vec2(std::string_view, FontFace, float)>& measure) {
  Affine2D m = command.transform;
  if (command.kind == DrawCommand::Kind::Text) {
    const Vec2 size = measure ? measure(command.text, command.face, command.fontSize) : Vec2{};
    const Vec2 f = AnchorFraction(command.anchor);
    // Stretches the unit square to the measured text and shifts it by the anchor. For a 100 by 20
    // text with fractions 0.5 and 0.5, the corners land at (-50,-10) and (50,10) before the
    // command's own transform.
    m = m * Affine2D{size.x, 0, 0, size.y, -f.x * size.x, -f.y * size.y};
  }
  // A pixel of margin: drawing rounds to whole pixels and filters across edges.
  const PixelBox box = PixelBox::AroundQuad(m, 1);
  const Rect& c = command.clip;
  return box.Intersect(PixelBox::Around(c.x, c.y, c.xMax(), c.yMax()));
}

std::vector<PixelBox> FindDamage(const DrawList& before, const DrawList& after,
                                 const std::function<PixelBox(const DrawCommand&)>& bounds) {
  const PixelBox canvas{0, 0, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight)};
  DamageRegion region(canvas);
  // The background shows wherever no command covers it, so a change there redraws the whole canvas
  // without any matching.
  if (!(before.background == after.background)) return {canvas};
  std::vector<std::uint64_t> hb, ha;
  hb.reserve(before.commands.size());
  ha.reserve(after.commands.size());
  for (const DrawCommand& c : before.commands) hb.push_back(HashDrawCommand(c));
  for (const DrawCommand& c : after.commands) ha.push_back(HashDrawCommand(c));
  // A changed or moved command counts as removed and added, so both its old and its new place are
  // redrawn. Kept commands add nothing.
  MatchInOrder(
      hb, ha, [&](size_t i, size_t j) { return before.commands[i] == after.commands[j]; },
      [&](size_t i) { region.Add(bounds(before.commands[i])); },
      [&](size_t j) { region.Add(bounds(after.commands[j])); }, [](size_t, size_t) {});
  return region.boxes();
}

}  // namespace eng
