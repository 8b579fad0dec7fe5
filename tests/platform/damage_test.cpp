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

// Feeds draw commands and plain boxes to the damage code and compares the resulting regions with
// boxes worked out by hand. The command helpers give bounds that are easy to predict: a sprite's
// size and position stand directly in its matrix, and text is measured with fixed glyphs. Regions
// are compared as sorted text, so the order of boxes does not matter and a failure prints the
// coordinates. The frame test is a chain in which each list is compared with the one before it;
// the cases of the other tests stand alone.
DrawCommand Sprite(const std::string& name, float x, float y, float w, float h) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Sprite;
  c.sprite = name;
  c.transform = {w, 0, 0, h, x, y};
  c.clip = {0, 0, kCanvasWidth, kCanvasHeight};
  return c;
}

// The lower-left anchor puts the text's box at x and y: "Hi" at 300, 1000 covers 300 to 320 and
// 1000 to 1020.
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
  // Font and size are ignored, so the expected boxes depend on no real font: "Hello" is 50 by 20
  // whatever the font size.
  return {10.0f * static_cast<float>(text.size()), 20};
}

// The expected boxes reach one unit beyond the shape on each side: a sprite from 100 to 150 gives
// 99 to 151. The text box of "Hello" likewise runs from 299 to 351.
PixelBox Bounds(const DrawCommand& c) { return CanvasBounds(c, Measure); }

// The boxes in a fixed order, so two regions compare as sets.
std::string Describe(std::vector<PixelBox> boxes) {
  // Compares all four coordinates, so boxes sharing a corner still get one fixed order.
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
  // The clip ends at 700 while the sprite reaches 750. The box is therefore 649 to 700: the extra
  // unit appears on the left but not beyond the clip.
  clipped.clip = {0, 0, 700, 1280};
  // Same place and size as b with only the alpha changed, so the damage is b's box once.
  DrawCommand faded = b;
  faded.color.a = 0.5f;
  struct Frame {
    const char* what;
    std::vector<DrawCommand> commands;
    Color background = Color::Black();
    std::vector<PixelBox> damage;  // against the frame before
  };
  // Order matters, as each frame's damage is measured from the previous entry. In "a moved far"
  // the old place is the one at x 110, so its box starts at 109, not 99. When the text grows, the
  // old box, 299 to 321, lies inside the new one and adds none of its own.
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
    // The first frame has nothing to be compared with; it only fills the list that the second is
    // measured against.
    if (&f != &frames[0]) {
      EXPECT_EQ(Describe(FindDamage(shown, next, Bounds)), Describe(f.damage)) << f.what;
    }
    shown = next;
  }
}

TEST(DamageTest, RegionKeepsBoxesApartAndJoinsThemWhenItPays) {
  const PixelBox area{0, 0, 1000, 1000};
  struct Case {
    const char* what;
    std::vector<PixelBox> added;
    std::vector<PixelBox> whole;  // steps that must be drawn whole, in order
    std::vector<PixelBox> boxes;
  };
  // Joining depends on the pixels it would add. The corner pair covers 30000 pixels but its
  // bounding box has 40000, so it is cut into pieces instead. The close pair leaves a gap of 5 by
  // 100, only 500 pixels beside 20000, and joins. With a third box standing in that gap the same
  // join is refused, as it would overlap it. A box filling 61 % of the area grows to the whole of
  // it.
  const Case cases[] = {
      {"boxes overlapping much join", {{0, 0, 100, 100}, {20, 0, 120, 100}}, {},
       {{0, 0, 120, 100}}},
      {"a box inside another is no box of its own", {{0, 0, 100, 100}, {20, 20, 50, 50}}, {},
       {{0, 0, 100, 100}}},
      // The second loses the corner the first holds: no pixel is drawn twice.
      {"boxes overlapping at a corner are cut apart", {{0, 0, 100, 100}, {50, 50, 200, 200}}, {},
       {{0, 0, 100, 100}, {50, 100, 200, 200}, {100, 50, 200, 100}}},
      {"boxes in a row that tile their bounding box become one",
       {{0, 0, 100, 100}, {90, 0, 190, 100}, {180, 0, 280, 100}}, {}, {{0, 0, 280, 100}}},
      {"close boxes join when it adds few pixels", {{0, 0, 100, 100}, {105, 0, 205, 100}}, {},
       {{0, 0, 205, 100}}},
      {"boxes far apart stay apart", {{0, 0, 100, 100}, {300, 0, 400, 100}}, {},
       {{0, 0, 100, 100}, {300, 0, 400, 100}}},
      {"a join that would reach a third box is left",
       {{100, 20, 105, 300}, {0, 0, 100, 100}, {105, 0, 205, 100}}, {},
       {{0, 0, 100, 100}, {100, 20, 105, 300}, {105, 0, 205, 100}}},
      {"outside the area is cut off", {{900, 900, 1200, 1200}}, {}, {{900, 900, 1000, 1000}}},
      {"most of the area becomes all of it", {{0, 0, 1000, 610}}, {}, {{0, 0, 1000, 1000}}},
      {"a step cut by a box makes the box hold all of it", {{0, 0, 100, 100}},
       {{50, 50, 300, 300}}, {{0, 0, 300, 300}}},
      {"the boxes that cut a step become one box holding it",
       {{0, 0, 100, 100}, {400, 0, 500, 100}}, {{50, 0, 450, 50}}, {{0, 0, 500, 100}}},
      {"a step inside a box or apart from all leaves them", {{0, 0, 100, 100}},
       {{20, 20, 80, 80}, {500, 500, 600, 600}}, {{0, 0, 100, 100}}},
  };
  for (const Case& c : cases) {
    DamageRegion region(area);
    for (const PixelBox& b : c.added) region.Add(b);
    // Steps come after all boxes, since they are judged against the boxes that cut them. A step
    // only widens such boxes and is no damage itself: the one at 500 to 600, apart from all, adds
    // nothing.
    for (const PixelBox& w : c.whole) region.CoverWhole(w);
    EXPECT_EQ(Describe(region.boxes()), Describe(c.boxes)) << c.what;
  }
}

TEST(DamageTest, SubtractingABoxLeavesWhatLiesOutsideIt) {
  struct Case {
    PixelBox box, hole;
    std::vector<PixelBox> left;
  };
  // The middle hole leaves two bands of full width, 30 and 40 pixels, and two side pieces of 9 and
  // 12: 91 in all, which is 100 less the hole's 9. A hole may reach beyond the box, as the second
  // and third cases show.
  const Case cases[] = {
      {{0, 0, 10, 10}, {20, 20, 30, 30}, {{0, 0, 10, 10}}},       // apart
      {{0, 0, 10, 10}, {-5, -5, 15, 15}, {}},                     // all of it
      {{0, 0, 10, 10}, {0, 5, 10, 20}, {{0, 0, 10, 5}}},          // the lower half
      {{0, 0, 10, 10}, {3, 3, 6, 6},                              // a hole in the middle
       {{0, 0, 10, 3}, {0, 3, 3, 6}, {0, 6, 10, 10}, {6, 3, 10, 6}}},
  };
  for (const Case& c : cases) {
    std::vector<PixelBox> left;
    SubtractBox(c.box, c.hole, left);
    EXPECT_EQ(Describe(left), Describe(c.left)) << Describe({c.box}) << " minus " << Describe({c.hole});
  }
}

TEST(DamageTest, ManyScatteredBoxesAreJoinedToAFewThatStillCoverThem) {
  // Scattered, so joining seldom pays until there are too many; they never overlap.
  const PixelBox area{0, 0, 1000, 1000};
  DamageRegion region(area);
  std::vector<PixelBox> added;
  for (int i = 0; i < 100; ++i) {
    // The remainders stay below 990, so a box ends at 992 at most and none is cut by the area's
    // edge.
    const int x = (i * 97) % 990, y = (i * 61) % 990;
    added.push_back({x, y, x + 3, y + 3});
    region.Add(added.back());
  }
  const std::vector<PixelBox> boxes = region.boxes();
  // A hundred boxes exceed the limit, so some must be joined even where that adds many pixels.
  EXPECT_LE(boxes.size(), DamageRegion::kMaxBoxes);
  std::int64_t drawn = 0;
  for (const PixelBox& b : boxes) drawn += b.area();
  // The plain sum is the true area only if no two boxes overlap, which the loop below checks for
  // each pair.
  EXPECT_EQ(region.area(), drawn);
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << Describe({boxes[i], boxes[j]});
    }
  }
  for (const PixelBox& a : added) {
    bool covered = false;
    // Asks for one box that holds the added one whole; being covered by two boxes together would
    // not count.
    for (const PixelBox& b : boxes) covered = covered || b.Contains(a);
    EXPECT_TRUE(covered) << Describe({a});
  }
}

}  // namespace
}  // namespace eng
