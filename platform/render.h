// Drawing: the draw list a frame produces, the Renderer interface the SDL and headless
// backends implement, and the SpriteRenderer component.
// Draw commands are placed in screen points: pixels of the 720 x 1280 canvas, origin at the
// lower-left corner, y up (the same space as Camera::WorldToScreenPoint and pointer events).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace eng {

class Engine;

inline constexpr float kCanvasWidth = 720.0f;
inline constexpr float kCanvasHeight = 1280.0f;

// Which face of which font draws a text. Noto Sans covers Latin and Cyrillic; the CJK faces
// are the Japanese, Korean and Simplified Chinese faces of NotoSansCJK-Regular.ttc.
enum class FontFace : std::uint8_t { Latin, Japanese, Korean, SimplifiedChinese };

enum class TextAlign : std::uint8_t { Left, Center, Right };
// Which point of the text's box lies on the text's position.
enum class TextAnchor : std::uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
// The fraction of the box's width and height (from its lower-left corner) an anchor names.
Vec2 AnchorFraction(TextAnchor anchor);

struct DrawCommand {
  enum class Kind : std::uint8_t {
    Sprite,  // a picture stretched over the unit square
    Text,    // a line (or lines) of text laid out in text space
    Fill,    // a solid quad (camera clears, panels)
  };
  Kind kind = Kind::Sprite;
  // Sprite: maps the unit square (picture space, 0..1, y up) to screen points.
  // Text: maps text space (1 unit = 1 pixel of a glyph at fontSize, origin at the anchor
  // point, y up) to screen points.  Fill: maps the unit square to screen points.
  Affine2D transform;
  Color color;         // multiplies the picture or text (alpha included)
  std::string sprite;  // Sprite: asset path without extension
  bool flipX = false, flipY = false;
  // Sprite: the part of the picture laid over the unit square, in picture space (0..1, y up,
  // before any flip); the whole picture by default.
  Rect source{0, 0, 1, 1};
  // Sprite: the size in screen points of the whole picture this command shows part of, which
  // decides the raster drawn from; {0, 0} means the drawn size divided by the source's share.
  // The parts of one picture (a sliced image's nine) name the same size to share one raster.
  Vec2 pictureSize;
  // Sprite: a tile that meets its neighbours edge to edge (a board cell): it covers exactly
  // the pixels its own edges round to, so tiles side by side leave no seam between them.
  bool pixelEdges = false;
  // Sprite: a backdrop picture (the sky and hills) that a window wider than the canvas
  // continues into its side bars, where it reaches them, and mirrored beside itself.
  bool reachesSideBars = false;
  std::string text;    // Text: UTF-8, lines split at '\n'
  float fontSize = 0;  // Text: em height in text-space units
  FontFace face = FontFace::Latin;
  TextAlign align = TextAlign::Left;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  Rect clip;  // screen-point rectangle outside of which nothing is drawn
  // Sort keys, in this order: camera depth, sorting layer, sorting order, creation.
  float depth = 0;
  int layer = 0;
  int order = 0;
  std::uint64_t sequence = 0;

  bool operator==(const DrawCommand&) const = default;
};

// One frame's commands in drawing order.
struct DrawList {
  Color background = Color::Black();  // outside every camera's clear
  std::vector<DrawCommand> commands;
  bool operator==(const DrawList&) const = default;
};

// Sorts by depth, layer, order, then sequence (stable for equal keys).
void SortDrawCommands(std::vector<DrawCommand>& commands);

// Something besides the cameras that adds commands each frame (the canvas UI: it draws over
// the cameras' pictures). Called in registration order after the cameras are gathered.
using DrawOverlay = std::function<void(DrawList&)>;

// The drawing backend. RenderFrame gathers the frame and hands it to Present only when it
// differs from the last frame drawn (or a redraw was asked for).
class Renderer {
 public:
  virtual ~Renderer() = default;

  // Gathers every camera's view and the overlays, then presents. Returns true when drawn.
  bool RenderFrame(Engine& engine);
  // The list of the last RenderFrame (drawn or not): tests read it, scripts search it.
  const DrawList& lastList() const { return last_; }
  // Forces the next RenderFrame to present (window resized or exposed, screenshot due).
  void RequestRedraw() { redraw_ = true; }

  // Returns an id for RemoveOverlay.
  int AddOverlay(DrawOverlay overlay);
  void RemoveOverlay(int id);

  // The native size of a picture in pixels (its SVG width and height), {0, 0} when missing.
  virtual Vec2 SpriteSize(std::string_view sprite) = 0;
  // The size of a text's box in text-space units (what the backend's font gives).
  virtual Vec2 MeasureText(std::string_view text, FontFace face, float fontSize) = 0;
  // Writes the last presented frame of the canvas to a PNG. False (and a log line) on failure.
  virtual bool SaveScreenshot(const std::string& pngPath) = 0;
  // The size in pixels of what is drawn into (the window's drawable area); the canvas's size
  // where there is no window.
  virtual Vec2 OutputPixels() const { return {kCanvasWidth, kCanvasHeight}; }
  // Draws one list whole. Backends implement this; RenderFrame decides when it is called.
  virtual void Present(const DrawList& list) = 0;
  // Draws a list that follows the last one presented: a backend that keeps its picture
  // draws only where the two differ. By default the whole list.
  virtual void PresentChanged(const DrawList& list) { Present(list); }

  // Gathers the frame without presenting (RenderFrame's first half).
  void CollectFrame(Engine& engine, DrawList& out);

 private:
  DrawList last_;
  DrawList spare_;  // gathered into each frame, then swapped with last_
  bool hasLast_ = false;
  bool redraw_ = true;
  int nextOverlayId_ = 1;
  std::vector<std::pair<int, DrawOverlay>> overlays_;
};

// Draws a picture on an object, centred on its position. Its size is the picture's native
// size in world units unless set. Animation clips set its sprite and fades its colour.
class SpriteRenderer : public Component, public ISpriteTarget, public IColorTarget {
 public:
  std::string sprite;  // asset path without extension; empty draws nothing
  Color color;         // alpha included
  bool flipX = false, flipY = false;
  int sortingOrder = 0;
  bool pixelEdges = false;       // a tile: see DrawCommand::pixelEdges
  bool reachesSideBars = false;  // the backdrop: see DrawCommand::reachesSideBars

  SpriteRenderer();

  // By name from the world's sorting layers; an unknown name is logged and "Default" is used.
  void SetSortingLayer(std::string_view name);
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  int sortingLayer() const { return sortingLayer_; }

  // The drawn size in world units; when never set, the picture's native size.
  void SetSize(Vec2 size) {
    size_ = size;
    hasSize_ = true;
  }
  void ResetSize() { hasSize_ = false; }
  bool hasSize() const { return hasSize_; }
  // The set size, or the native size through the current engine's renderer ({0,0} without).
  Vec2 size() const;

  void SetSprite(std::string path) override { sprite = std::move(path); }
  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }

  // Order of creation, the last sort key.
  std::uint64_t creation() const { return creation_; }

 private:
  std::string sortingLayerName_{kDefaultSortingLayer};
  int sortingLayer_ = kDefaultSortingPlace;
  Vec2 size_;
  bool hasSize_ = false;
  std::uint64_t creation_;
};

// Shared by every drawable: a counter that orders things made in the same layer and order.
std::uint64_t NextDrawSequence();

}  // namespace eng
