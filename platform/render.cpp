// Gathering the frame's draw list from the cameras, sorting it, and deciding whether it
// needs presenting; the SpriteRenderer component and its sorting layer.
#include "platform/render.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <set>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/text.h"

namespace eng {

// Turns the world's cameras, sprites and texts into one ordered list of draw commands and presents
// it only when it differs from the last one drawn. RenderFrame drives the rest: CollectFrame fills
// the spare list camera by camera, sorts each camera's block, and lets the overlays append on top.
// The finished list is then compared with the last one, presented if needed, and the two lists
// trade places. Components contribute their sort keys, among them a creation number from a counter
// that sprites and texts share, which settles ties.
Vec2 AnchorFraction(TextAnchor anchor) {
  int i = static_cast<int>(anchor);
  // The enum runs row by row from the upper left, so the remainder gives the column and the
  // quotient the row. MiddleRight is 5: column 2 gives x 1.0, row 1 gives y 0.5. Reordering
  // TextAnchor breaks this.
  float fx = static_cast<float>(i % 3) * 0.5f;
  float fy = 1.0f - static_cast<float>(i / 3) * 0.5f;
  return {fx, fy};
}

// Starts at 1, so 0 stays with commands that never took a number, such as camera clears.
std::uint64_t NextDrawSequence() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

namespace {
bool DrawsEarlier(const DrawCommand& p, const DrawCommand& q) {
  if (p.depth != q.depth) return p.depth < q.depth;
  if (p.layer != q.layer) return p.layer < q.layer;
  if (p.order != q.order) return p.order < q.order;
  return p.sequence < q.sequence;
}
}  // namespace

void SortDrawCommands(std::vector<DrawCommand>& commands) {
  std::stable_sort(commands.begin(), commands.end(), DrawsEarlier);
}

namespace {

// The place of a sorting layer of `world`, with one log line per unknown name; the layer's
// name (or "Default" for an unknown one) goes to `layerName`.
int ResolveLayer(const World& world, std::string_view name, std::string& layerName) {
  if (std::optional<int> place = world.sortingLayers().PlaceOf(name)) {
    layerName = std::string(name);
    return *place;
  }
  // Shared by all worlds and kept for the whole run, so a misspelt name is logged once however
  // many objects use it.
  static std::set<std::string, std::less<>> reported;
  if (reported.insert(std::string(name)).second) {
    LogWarning("unknown sorting layer \"" + std::string(name) + "\"; drawing it on \"Default\"");
  }
  layerName = std::string(kDefaultSortingLayer);
  return kDefaultSortingPlace;
}

// Tests the bounding box of the transformed unit square, so a rotated quad may pass though only
// its box meets the rectangle; the command's clip cuts what lies outside. Touching edges count as
// overlap.
bool Overlaps(const Affine2D& m, const Rect& r) {
  Vec2 corners[4] = {m.TransformPoint({0, 0}), m.TransformPoint({1, 0}), m.TransformPoint({0, 1}),
                     m.TransformPoint({1, 1})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return maxX >= r.x && minX <= r.xMax() && maxY >= r.y && minY <= r.yMax();
}

}  // namespace

SpriteRenderer::SpriteRenderer() : creation_(NextDrawSequence()) {}

void SpriteRenderer::SetSortingLayer(std::string_view name) {
  sortingLayer_ = ResolveLayer(world(), name, sortingLayerName_);
}

Vec2 SpriteRenderer::size() const {
  if (hasSize_) return size_;
  Engine* engine = CurrentEngine();
  // A zero size makes CollectFrame skip the sprite.
  if (!engine || !engine->renderer() || sprite.empty()) return {};
  return engine->renderer()->SpriteSize(sprite);
}

TextMesh::TextMesh() : creation_(NextDrawSequence()) {}

void TextMesh::SetSortingLayer(std::string_view name) {
  sortingLayer_ = ResolveLayer(world(), name, sortingLayerName_);
}

// Ids count up and are not reused, so a stale id cannot remove a later overlay.
int Renderer::AddOverlay(DrawOverlay overlay) {
  int id = nextOverlayId_++;
  overlays_.emplace_back(id, std::move(overlay));
  return id;
}

// An unknown id does nothing. Must not be called from inside an overlay, since CollectFrame is
// then iterating over this vector.
void Renderer::RemoveOverlay(int id) {
  std::erase_if(overlays_, [id](const auto& entry) { return entry.first == id; });
}

namespace {
// A command slot of `out` as new, reusing what a frame before left there: its strings keep
// their storage, so gathering a frame allocates little.
DrawCommand& NextCommand(DrawList& out, size_t& used) {
  // The returned reference holds only until the next call, because growing the vector may move its
  // commands.
  if (used == out.commands.size()) {
    out.commands.emplace_back();
    return out.commands[used++];
  }
  DrawCommand& c = out.commands[used++];
  std::string sprite = std::move(c.sprite), text = std::move(c.text);
  c = DrawCommand{};
  sprite.clear();
  text.clear();
  c.sprite = std::move(sprite);
  c.text = std::move(text);
  return c;
}
}  // namespace

void Renderer::CollectFrame(Engine& engine, DrawList& out) {
  size_t used = 0;
  World& world = engine.world();
  std::vector<Camera*> cameras = world.FindObjectsOfType<Camera>();
  std::erase_if(cameras, [](Camera* c) { return !c->isActiveAndEnabled(); });
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* p, const Camera* q) { return p->depth < q->depth; });
  // Overlays still draw without a camera, on an emptied list.
  if (cameras.empty()) {
    out.commands.clear();
    for (auto& [id, overlay] : overlays_) overlay(out);
    return;
  }
  std::vector<SpriteRenderer*> sprites = world.FindObjectsOfType<SpriteRenderer>();
  std::vector<TextMesh*> texts = world.FindObjectsOfType<TextMesh>();

  for (Camera* camera : cameras) {
    const Rect viewport = camera->pixelRect();
    if (viewport.width <= 0 || viewport.height <= 0) continue;
    const Affine2D view = camera->WorldToScreenMatrix();
    const size_t blockStart = used;
    if (camera->clearColor) {
      DrawCommand& clear = NextCommand(out, used);
      clear.kind = DrawCommand::Kind::Fill;
      clear.transform = {viewport.width, 0, 0, viewport.height, viewport.x, viewport.y};
      clear.color = *camera->clearColor;
      clear.clip = viewport;
      clear.depth = camera->depth;
      // With the lowest layer and order, and sequence 0, the clear sorts ahead of everything else
      // in its camera's block.
      clear.layer = INT_MIN;
      clear.order = INT_MIN;
    }
    for (SpriteRenderer* sr : sprites) {
      if (!sr->isActiveAndEnabled() || sr->sprite.empty() || sr->color.a <= 0) continue;
      SceneObject& object = sr->gameObject();
      if (!camera->Shows(object.layer)) continue;
      Vec2 size = sr->size();
      if (size.x <= 0 || size.y <= 0) continue;
      // Centres the unit square on the object before scaling: a size of 2 by 1 puts its corners at
      // (-1, -0.5) and (1, 0.5).
      Affine2D m = view * object.transform().localToWorldMatrix() *
                   Affine2D{size.x, 0, 0, size.y, -size.x / 2, -size.y / 2};
      // Turned edge-on (a quarter turn about x or y) or off the viewport: nothing to draw.
      if (std::fabs(m.Determinant()) < 1e-3f || !Overlaps(m, viewport)) continue;
      // A slot is claimed only after every check has passed, as there is no way to give one back.
      DrawCommand& cmd = NextCommand(out, used);
      cmd.kind = DrawCommand::Kind::Sprite;
      cmd.transform = m;
      cmd.color = sr->color;
      cmd.sprite = sr->sprite;
      cmd.flipX = sr->flipX;
      cmd.flipY = sr->flipY;
      cmd.pixelEdges = sr->pixelEdges;
      cmd.reachesSideBars = sr->reachesSideBars;
      cmd.clip = viewport;
      cmd.depth = camera->depth;
      cmd.layer = sr->sortingLayer();
      cmd.order = sr->sortingOrder;
      cmd.sequence = sr->creation();
    }
    for (TextMesh* tm : texts) {
      if (!tm->isActiveAndEnabled() || tm->text.empty() || tm->color.a <= 0 || tm->fontSize <= 0) {
        continue;
      }
      SceneObject& object = tm->gameObject();
      if (!camera->Shows(object.layer)) continue;
      DrawCommand& cmd = NextCommand(out, used);
      cmd.kind = DrawCommand::Kind::Text;
      // Unlike sprites, texts are not tested against the viewport, since their box is not measured
      // here; the clip alone bounds them.
      cmd.transform = view * object.transform().localToWorldMatrix();
      cmd.color = tm->color;
      cmd.text = tm->text;
      cmd.fontSize = tm->fontSize;
      cmd.face = ChooseFontFace(tm->text, tm->language);
      cmd.align = tm->alignment;
      cmd.anchor = tm->anchor;
      cmd.clip = viewport;
      cmd.depth = camera->depth;
      cmd.layer = tm->sortingLayer();
      cmd.order = tm->sortingOrder;
      cmd.sequence = tm->creation();
    }
    // Each camera's commands stay together, in camera-depth order.
    std::stable_sort(out.commands.begin() + static_cast<std::ptrdiff_t>(blockStart),
                     out.commands.begin() + static_cast<std::ptrdiff_t>(used), DrawsEarlier);
  }
  // Drops commands left over from a longer earlier frame. This has to precede the overlays, which
  // append at the end and so stay unsorted above all cameras.
  out.commands.resize(used);
  for (auto& [id, overlay] : overlays_) overlay(out);
}

bool Renderer::RenderFrame(Engine& engine) {
  // The list before last is gathered into again, so its vectors keep their storage.
  DrawList& current = spare_;
  // The background takes part in the comparison below and CollectFrame does not set it itself, so
  // the spare list's older value could otherwise force a needless present.
  current.background = last_.background;
  CollectFrame(engine, current);
  if (hasLast_ && !redraw_ && current == last_) return false;
  if (hasLast_ && !redraw_) {
    // Until the swap below, last_ still holds the previously presented list, so a backend can
    // compare the two.
    PresentChanged(current);
  } else {
    Present(current);
  }
  std::swap(last_, current);
  hasLast_ = true;
  redraw_ = false;
  return true;
}

}  // namespace eng
