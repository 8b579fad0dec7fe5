// What a frame damages: the commands of consecutive frames matched in order, and the
// canvas boxes of those that moved, changed, came or went.
#include "platform/damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace eng {
namespace {

DrawCommand Sprite(const std::string& name, float x, float y, float w, float h) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Sprite;
  c.sprite = name;
  c.transform = {w, 0, 0, h, x, y};
  c.clip = {0, 0, kCanvasWidth, kCanvasHeight};
  return c;
}

DrawCommand Text(const std::string& text, float x, float y) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Text;
  c.text = text;
  c.fontSize = 20;
  c.anchor = TextAnchor::LowerLeft;
  c.transform = Affine2D::Translation(x, y);
  c.clip = {0, 0, kCanvasWidth, kCanvasHeight};
  return c;
}

// Every glyph 10 units wide, every line 20 high.
Vec2 Measure(std::string_view text, FontFace, float) {
  return {10.0f * static_cast<float>(text.size()), 20};
}

PixelBox Bounds(const DrawCommand& c) { return CanvasBounds(c, Measure); }

// The boxes in a fixed order, so two regions compare as sets.
std::string Describe(std::vector<PixelBox> boxes) {
  std::sort(boxes.begin(), boxes.end(), [](const PixelBox& p, const PixelBox& q) {
    return std::tie(p.x0, p.y0, p.x1, p.y1) < std::tie(q.x0, q.y0, q.x1, q.y1);
  });
  std::string s;
  for (const PixelBox& b : boxes) {
    s += "[" + std::to_string(b.x0) + "," + std::to_string(b.y0) + " - " + std::to_string(b.x1) +
         "," + std::to_string(b.y1) + "] ";
  }
  return s.empty() ? "none" : s;
}

TEST(DamageTest, EachFrameDamagesWhatMovedChangedCameOrWent) {
  const DrawCommand a = Sprite("a", 100, 100, 50, 50);
  const DrawCommand b = Sprite("b", 400, 600, 100, 100);
  const DrawCommand hi = Text("Hi", 300, 1000);
  DrawCommand clipped = Sprite("c", 650, 10, 100, 100);
  clipped.clip = {0, 0, 700, 1280};
  DrawCommand faded = b;
  faded.color.a = 0.5f;
  struct Frame {
    const char* what;
    std::vector<DrawCommand> commands;
    Color background = Color::Black();
    std::vector<PixelBox> damage;  // against the frame before
  };
  const Frame frames[] = {
      {"the first frame", {a, b, hi}, Color::Black(), {}},
      {"nothing changed", {a, b, hi}, Color::Black(), {}},
      {"a moved a little: old and new place in one box",
       {Sprite("a", 110, 100, 50, 50), b, hi}, Color::Black(), {{99, 99, 161, 151}}},
      {"a moved far: two boxes",
       {Sprite("a", 600, 1100, 50, 50), b, hi}, Color::Black(),
       {{109, 99, 161, 151}, {599, 1099, 651, 1151}}},
      {"a picture came on top of b",
       {Sprite("a", 600, 1100, 50, 50), b, Sprite("c", 420, 620, 10, 10), hi}, Color::Black(),
       {{419, 619, 431, 631}}},
      {"b went", {Sprite("a", 600, 1100, 50, 50), Sprite("c", 420, 620, 10, 10), hi},
       Color::Black(), {{399, 599, 501, 701}}},
      {"the text grew", {Sprite("a", 600, 1100, 50, 50), Sprite("c", 420, 620, 10, 10), Text("Hello", 300, 1000)},
       Color::Black(), {{299, 999, 351, 1021}}},
      // One of the two keeps its place among the rest; the other's box holds their overlap.
      {"two pictures changed places in the order",
       {Sprite("c", 420, 620, 10, 10), Sprite("a", 600, 1100, 50, 50), Text("Hello", 300, 1000)},
       Color::Black(), {{599, 1099, 651, 1151}}},
      {"a picture faded", {Sprite("c", 420, 620, 10, 10), Sprite("a", 600, 1100, 50, 50), faded,
                            Text("Hello", 300, 1000)},
       Color::Black(), {{399, 599, 501, 701}}},
      {"the background colour changed", {Sprite("c", 420, 620, 10, 10), Sprite("a", 600, 1100, 50, 50),
                                          faded, Text("Hello", 300, 1000)},
       Color::White(), {{0, 0, 720, 1280}}},
      {"a picture came, cut by its clip", {Sprite("c", 420, 620, 10, 10),
                                           Sprite("a", 600, 1100, 50, 50), faded,
                                           Text("Hello", 300, 1000), clipped},
       Color::White(), {{649, 9, 700, 111}}},
  };
  DrawList shown;
  for (const Frame& f : frames) {
    DrawList next;
    next.background = f.background;
    next.commands = f.commands;
    if (&f != &frames[0]) {
      EXPECT_EQ(Describe(FindDamage(shown, next, Bounds)), Describe(f.damage)) << f.what;
    }
    shown = next;
  }
}

TEST(DamageTest, RegionJoinsBoxesWhenItPaysAndFallsBackToAll) {
  const PixelBox area{0, 0, 100, 100};
  struct Case {
    const char* what;
    std::vector<PixelBox> added;
    std::vector<PixelBox> whole;  // steps that must be drawn whole, in order
    std::vector<PixelBox> boxes;
  };
  const Case cases[] = {
      {"boxes overlapping much join", {{0, 0, 10, 10}, {2, 0, 12, 10}}, {}, {{0, 0, 12, 10}}},
      {"a box inside another is no box of its own", {{0, 0, 10, 10}, {2, 2, 5, 5}}, {},
       {{0, 0, 10, 10}}},
      {"boxes overlapping at a corner stay two", {{0, 0, 10, 10}, {5, 5, 20, 20}}, {},
       {{0, 0, 10, 10}, {5, 5, 20, 20}}},
      {"a join reaching a third box joins it too",
       {{0, 0, 10, 10}, {9, 0, 19, 10}, {18, 0, 28, 10}}, {}, {{0, 0, 28, 10}}},
      {"boxes that only touch stay apart", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {},
       {{0, 0, 10, 10}, {10, 0, 20, 10}}},
      {"outside the area is cut off", {{90, 90, 120, 120}}, {}, {{90, 90, 100, 100}}},
      {"most of the area becomes all of it", {{0, 0, 100, 61}}, {}, {{0, 0, 100, 100}}},
      {"a step cut by a box makes the box hold all of it", {{0, 0, 10, 10}}, {{5, 5, 30, 30}},
       {{0, 0, 30, 30}}},
      // Both grow to hold it, and then overlap so much that they join.
      {"every box that cuts it grows", {{0, 0, 10, 10}, {40, 0, 50, 10}}, {{5, 0, 45, 5}},
       {{0, 0, 50, 10}}},
      {"a step inside a box or apart from all leaves them", {{0, 0, 10, 10}},
       {{2, 2, 8, 8}, {50, 50, 60, 60}}, {{0, 0, 10, 10}}},
  };
  for (const Case& c : cases) {
    DamageRegion region(area);
    for (const PixelBox& b : c.added) region.Add(b);
    for (const PixelBox& w : c.whole) region.CoverWhole(w);
    EXPECT_EQ(Describe(region.boxes()), Describe(c.boxes)) << c.what;
  }
}

TEST(DamageTest, ManyScatteredBoxesAreJoinedToAFewThatStillCoverThem) {
  // Far apart, so joining never pays until there are too many.
  const PixelBox area{0, 0, 1000, 1000};
  DamageRegion region(area);
  std::vector<PixelBox> added;
  for (int i = 0; i < 100; ++i) {
    const int x = (i * 97) % 990, y = (i * 61) % 990;
    added.push_back({x, y, x + 3, y + 3});
    region.Add(added.back());
  }
  const std::vector<PixelBox> boxes = region.boxes();
  EXPECT_LE(boxes.size(), DamageRegion::kMaxBoxes);
  for (const PixelBox& a : added) {
    bool covered = false;
    for (const PixelBox& b : boxes) covered = covered || b.Contains(a);
    EXPECT_TRUE(covered) << Describe({a});
  }
}

}  // namespace
}  // namespace eng
