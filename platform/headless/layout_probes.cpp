// The layout probes: one walk over the drawn interface, then a check per kind of fault.
#include "platform/headless/layout_probes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/ui_system.h"
#include "platform/ui_utf8.h"

namespace eng::headless {
namespace {

// Finds layout faults in two stages. TakeSnapshot walks the drawn graphics once and keeps their
// boxes, clips and text measures, taking a later visit to lie in front of an earlier one; the
// probes then read that snapshot and append to one fault list. The snapshot holds plain pointers
// to live texts and controls, so the world must not change until the last probe is done. Boxes and
// drawn sizes are in screen points, but a text's box size and laid-out size stay in its own units
// and are compared only with each other.
constexpr Rect kScreen{0, 0, kCanvasWidth, kCanvasHeight};
// A graphic over this share of the screen is a backdrop: a cover when it takes presses.
constexpr float kFullScreenShare = 0.9f;
// Below this alpha a graphic shows nothing.
constexpr float kVisibleAlpha = 0.05f;
// Screen points a box may pass its limit by (rounding of the measured glyphs).
constexpr float kSlack = 1.0f;

bool Inside(const Rect& inner, const Rect& outer, float slack = kSlack) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.xMax() <= outer.xMax() + slack && inner.yMax() <= outer.yMax() + slack;
}

bool CoversScreen(const Rect& screenBox) {
  // Only the part on screen counts, so a huge graphic lying mostly outside is no backdrop.
  const Rect seen = Intersect(screenBox, kScreen);
  return seen.width * seen.height >= kFullScreenShare * kScreen.width * kScreen.height;
}

bool IsBelow(const SceneObject& object, const SceneObject* ancestor) {
  // Without an ancestor nothing is below it, so the strip owner's filters let everything through
  // when no owner is set. The object itself counts as below.
  if (!ancestor) return false;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (&t->gameObject() == ancestor) return true;
  }
  return false;
}

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
  return text;
}

std::string SizeText(Vec2 size) { return Number(size.x) + "x" + Number(size.y); }

// The holder of a label's role: a caption's button's parent, else the label's parent.
const SceneObject* RoleHolder(const SceneObject& label) {
  const Transform* parent = label.transform().parent();
  if (!parent) return nullptr;
  if (parent->gameObject().GetComponent<Selectable>() && parent->parent()) {
    return &parent->parent()->gameObject();
  }
  return &parent->gameObject();
}

// Whether a line opens with a Chinese character or Japanese kana (U+3040 to U+9FFF).
bool IsHanOrKana(std::string_view line) {
  if (line.size() < 3) return false;
  const auto b0 = static_cast<unsigned char>(line[0]), b1 = static_cast<unsigned char>(line[1]);
  if ((b0 & 0xF0) != 0xE0) return false;  // three-byte characters only
  // Joins the payload bits of the three bytes: E3 81 AE gives 0x3000 + 0x40 + 0x2E = 0x306E, which
  // is in the range.
  const unsigned code = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) |
                        (static_cast<unsigned char>(line[2]) & 0x3Fu);
  return code >= 0x3040 && code <= 0x9FFF;
}

// A small control lying wholly on a larger one (the ad-choice mark on an ad's picture) is
// the larger one's badge: pressing there means the badge.
bool IsBadgeOf(const ScreenSnapshot& shot, const SceneObject& target, const Rect& under) {
  // The target must itself be a control of the snapshot. On a 100x100 control, a 40x40 one (1600
  // of 10000) passes the quarter limit and a 60x60 one (3600) does not.
  constexpr float kBadgeShare = 0.25f;
  for (const ShownControl& other : shot.controls) {
    if (&other.control->gameObject() != &target) continue;
    return Inside(other.box, under) &&
           other.box.width * other.box.height <= kBadgeShare * under.width * under.height;
  }
  return false;
}

}  // namespace

std::string ObjectPath(const SceneObject& object) {
  std::string path = object.name;
  // Names are put in front while climbing, so the root comes first. Siblings of the same name get
  // the same path.
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
    path = t->gameObject().name + "/" + path;
  }
  return path;
}

ScreenSnapshot TakeSnapshot(World& world, Renderer* renderer) {
  ScreenSnapshot shot;
  struct Drawn {
    std::size_t index;
    ShownText text;
  };
  struct Control {
    std::size_t index;
    ShownControl control;
  };
  // Texts and controls wait here with their visit index, because a cover met later in the walk
  // decides whether they are in front.
  std::vector<Drawn> texts;
  std::vector<Control> controls;
  std::vector<std::size_t> dims;  // visible full-screen graphics
  std::size_t topCover = 0;
  bool anyCover = false;
  const SceneObject* lastControlObject = nullptr;
  std::size_t index = 0;
  VisitUiGraphics(world, renderer, [&](const UiGraphicVisit& v) {
    ++index;
    const Graphic& graphic = v.graphic;
    const SceneObject& object = graphic.gameObject();
    const Affine2D& m = v.context.toScreen;
    const Rect box = ScreenBounds(m, graphic.rect());
    const bool visible = graphic.drawnColor(v.context.alpha).a > kVisibleAlpha;
    // A full-screen graphic can play two parts: a visible one dims what lies behind it, and one
    // that takes presses covers it. An invisible press-taker covers without dimming, which
    // ProbeControls looks for. The last cover visited wins, along with its path and its
    // see-through flag.
    if (CoversScreen(box)) {
      if (visible) dims.push_back(index);
      if (graphic.raycastTarget && v.blocksRaycasts) {
        anyCover = true;
        topCover = index;
        shot.coverSeeThrough = !visible;
        shot.coverPath = ObjectPath(object);
      }
    }
    // Further graphics on the same object add no second entry; the first visible one supplies the
    // control's box.
    if (const auto* control = object.GetComponent<Selectable>();
        control && control->isActiveAndEnabled() && visible && &object != lastControlObject) {
      lastControlObject = &object;
      controls.push_back({index, {control, ObjectPath(object), box, v.context.clip}});
    }
    const auto* text = dynamic_cast<const Text*>(&graphic);
    if (!text || text->text.empty() || !visible) return;
    const Text::Layout& layout = text->layout(renderer);
    if (layout.lines.empty()) return;
    const Rect r = text->rect();
    const Vec2 f = AnchorFraction(text->alignment);
    // Spare room is shared out by the anchor: a block 120 wide in a box 200 wide at x 10, with
    // fraction 0.5, starts at 10 + 0.5 * 80 = 50.
    const Rect block{r.x + f.x * (r.width - layout.size.x), r.y + f.y * (r.height - layout.size.y),
                     layout.size.x, layout.size.y};
    // The determinant is the change in area, so its root is the change in length, whatever the
    // rotation: doubling both axes gives 4, then 2, and a font of 24 counts as 48 on screen.
    const float scale = std::sqrt(std::fabs(m.Determinant()));
    ShownText shown;
    shown.text = text;
    shown.path = ObjectPath(object);
    shown.box = box;
    shown.drawn = ScreenBounds(m, block);
    shown.clip = v.context.clip;
    shown.boxSize = {r.width, r.height};
    shown.laidOut = layout.size;
    shown.size = layout.fontSize * scale;
    shown.nominal = text->fontSize * scale;
    shown.lines = layout.lines;
    shown.laidOutSize = layout.fontSize;
    shown.face = layout.face;
    // Only texts that may shrink are grouped. Those under the same holder with equally large boxes
    // are expected to come out at one size, which ProbeTextSizes checks.
    if (text->bestFit) {
      const SceneObject* holder = RoleHolder(object);
      shown.group = (holder ? ObjectPath(*holder) : std::string()) + " in " +
                    SizeText(shown.boxSize);
    }
    texts.push_back({index, std::move(shown)});
  });
  for (Drawn& d : texts) {
    // Texts behind the topmost cover are dropped here, so no text probe sees them.
    if (!anyCover || d.index > topCover) shot.texts.push_back(std::move(d.text));
  }
  for (Control& c : controls) {
    // Controls behind the cover are kept and only marked, because ProbeControls still has to judge
    // whether they look pressable.
    c.control.inFront = !anyCover || c.index > topCover;
    c.control.dimmed = std::any_of(dims.begin(), dims.end(),
                                   [&](std::size_t dim) { return dim > c.index; });
    shot.controls.push_back(std::move(c.control));
  }
  if (!anyCover) shot.coverSeeThrough = false;
  return shot;
}

// Makes two separate checks, and one text can fail both: the layout against the text's own box,
// then the drawn block against the clip on screen.
void ProbeTextBoxes(const ScreenSnapshot& shot, std::vector<LayoutFault>& out) {
  for (const ShownText& t : shot.texts) {
    if (t.laidOut.x > t.boxSize.x + kSlack || t.laidOut.y > t.boxSize.y + kSlack) {
      out.push_back({fault::kTextOutsideBox, t.path,
                     "laid out " + SizeText(t.laidOut) + " at " + Number(t.size) + " px in a " +
                         SizeText(t.boxSize) + " box"});
    }
    // A box scrolled partly out of its list is the list's business, not the text's.
    const bool masked = !Inside(kScreen, t.clip, 0.5f);
    // A clip that does not hold the whole screen means a mask is at work. What remains after this
    // line has its box in view, so a cut is due to glyphs reaching past the box.
    if (masked && !Inside(t.box, t.clip)) continue;
    if (!Inside(t.drawn, t.clip)) {
      const Rect seen = Intersect(t.drawn, t.clip);
      out.push_back({fault::kTextClipped, t.path,
                     "drawn " + SizeText({t.drawn.width, t.drawn.height}) + ", " +
                         SizeText({seen.width, seen.height}) + " of it shows"});
    }
  }
}

void ProbeTextSizes(const ScreenSnapshot& shot, const LayoutRules& rules,
                    std::vector<LayoutFault>& out) {
  std::map<std::string, std::vector<const ShownText*>> groups;
  for (const ShownText& t : shot.texts) {
    // The 0.01 keeps float rounding from reporting a text that sits exactly on the floor.
    if (t.size < rules.sizeFloor - 0.01f) {
      out.push_back({fault::kTextBelowFloor, t.path,
                     "drawn at " + Number(t.size) + " px (asked " + Number(t.nominal) +
                         ", floor " + Number(rules.sizeFloor) + ")"});
    }
    // Asks for at least the floor, so a text gets the floor fault or this one, never both. With a
    // shrink limit of 0.7 and a nominal size of 40, a text drawn at 27 is reported and one at 28
    // is not.
    if (t.size >= rules.sizeFloor - 0.01f && t.size < rules.shrinkLimit * t.nominal - 0.01f) {
      out.push_back({fault::kTextShrunkFar, t.path,
                     "drawn at " + Number(t.size) + " px, asked " + Number(t.nominal)});
    }
    if (!t.group.empty()) groups[t.group].push_back(&t);
  }
  for (const auto& [group, members] : groups) {
    // A group of one has nothing to differ from.
    if (members.size() < 2) continue;
    const auto [small, large] = std::minmax_element(
        members.begin(), members.end(),
        [](const ShownText* p, const ShownText* q) { return p->size < q->size; });
    // Sizes of 24 and 25.5 still pass as equal; 24 and 26 are reported once for the group, on the
    // smallest text.
    if ((*large)->size - (*small)->size <= 1.5f) continue;
    out.push_back({fault::kTextSizesDiffer, (*small)->path,
                   Number((*small)->size) + " px beside " + Number((*large)->size) + " px of " +
                       (*large)->path});
  }
}

void ProbeTextOverlaps(const ScreenSnapshot& shot, const LayoutRules& rules,
                       std::vector<LayoutFault>& out) {
  // The ink of a line is about one em high in a line box that is taller: compare inks.
  auto ink = [](const ShownText& t) {
    // Estimates the line count from a line height of 1.3 em: a block 62.4 high at size 24 gives
    // 62.4 / 31.2 = 2 lines. The ink is then 48 high, leaving 7.2 to trim at the top and at the
    // bottom.
    const float lines = std::max(1.0f, std::round(t.drawn.height / (t.size * 1.3f)));
    const float spare = std::max(0.0f, t.drawn.height - lines * t.size) / 2;
    return Rect{t.drawn.x + 1, t.drawn.y + spare, std::max(0.0f, t.drawn.width - 2),
                t.drawn.height - 2 * spare};
  };
  // The banner's own texts over the game's are the strip's probe's finding, not this one's.
  auto banner = [&](const ShownText& t) { return IsBelow(t.text->gameObject(), rules.keepFreeOwner); };
  for (std::size_t i = 0; i < shot.texts.size(); ++i) {
    for (std::size_t j = i + 1; j < shot.texts.size(); ++j) {
      // Compares banner texts with each other and the other texts with each other, but not across.
      if (banner(shot.texts[i]) != banner(shot.texts[j])) continue;
      const Rect both = Intersect(ink(shot.texts[i]), ink(shot.texts[j]));
      // An overlap of 2 points or less in either direction is taken as touching.
      if (both.width <= 2 || both.height <= 2) continue;
      out.push_back({fault::kTextsOverlap, shot.texts[j].path,
                     "over " + shot.texts[i].path + " by " + SizeText({both.width, both.height})});
    }
  }
}

void ProbeLineBreaks(const ScreenSnapshot& shot, Renderer* renderer,
                     std::vector<LayoutFault>& out) {
  // Marks that close what comes before them: never the first thing on a line.
  static constexpr std::string_view kClosing[] = {"、", "。", "，", "．", "！", "？", "：", "；",
                                                  "）", "」", "』", "】", "〉", "》", "…", "ー",
                                                  "!",  "?",  ",",  ".",  ":",  ";",  ")"};
  auto length = [](std::string_view line) {
    std::size_t n = 0;
    // Steps by whole characters, not bytes, and leaves spaces out, so the widow limits below hold
    // for any script.
    for (std::size_t i = 0; i < line.size(); i = utf8::Next(line, i)) n += line[i] != ' ';
    return n;
  };
  for (const ShownText& t : shot.texts) {
    // The views point into the snapshot's own string, which outlives them. The piece after the
    // last line feed is added below the loop, so a text without one gives a single line and is
    // passed over.
    std::vector<std::string_view> lines;
    std::string_view rest = t.lines;
    for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos;) {
      lines.push_back(rest.substr(0, end));
      rest.remove_prefix(end + 1);
    }
    lines.push_back(rest);
    if (lines.size() < 2) continue;
    // Starts at the second line, since the first does not follow a break.
    for (std::size_t k = 1; k < lines.size(); ++k) {
      for (std::string_view mark : kClosing) {
        if (!lines[k].starts_with(mark)) continue;
        out.push_back({fault::kBreakBeforePunctuation, t.path,
                       "line " + std::to_string(k + 1) + " opens with \"" + std::string(mark) +
                           "\""});
        break;
      }
    }
    // A space in Chinese or Japanese text is no place to break while the next character
    // still fits: the phrase around it reads as one.
    for (std::size_t k = 0; t.text && k + 1 < lines.size() && IsHanOrKana(lines[k + 1]); ++k) {
      const std::string_view next = lines[k + 1];
      const std::string first(next.substr(0, utf8::Next(next, 0)));
      // The laid-out lines are searched for in the source text with the space put back: if line,
      // space and next character occur there together, the break fell on that space.
      const bool atSpace =
          t.text->text.find(std::string(lines[k]) + " " + first) != std::string::npos;
      const std::string joined = std::string(lines[k]) + first;
      // Measures at the laid-out size in the text's own units, to match boxSize, which is not
      // scaled to the screen.
      if (atSpace && MeasureUiText(renderer, joined, t.face, t.laidOutSize).x <= t.boxSize.x) {
        out.push_back({fault::kEarlyBreak, t.path,
                       "line " + std::to_string(k + 1) + " \"" + std::string(lines[k]) +
                           "\" ends early: \"" + std::string(next) + "\" follows"});
        // One early break per text is enough; later ones often follow from the first.
        break;
      }
    }
    const std::size_t last = length(lines.back()), before = length(lines[lines.size() - 2]);
    // One or two characters under a line of at least four make a widow. Under a line of three the
    // two lengths are close enough to pass, and an empty last line does not count.
    if (last > 0 && last <= 2 && before >= 4) {
      out.push_back({fault::kWidowLine, t.path,
                     "\"" + std::string(lines.back()) + "\" alone under \"" +
                         std::string(lines[lines.size() - 2]) + "\""});
    }
  }
}

void ProbeKeepFreeStrip(const ScreenSnapshot& shot, const LayoutRules& rules,
                        std::vector<LayoutFault>& out) {
  if (!rules.keepFree) return;
  for (const ShownText& t : shot.texts) {
    if (IsBelow(t.text->gameObject(), rules.keepFreeOwner)) continue;
    const Rect under = Intersect(t.drawn, *rules.keepFree);
    // Takes a sliver of up to 2 points under the strip as rounding, as the overlap probe does.
    if (under.width <= 2 || under.height <= 2) continue;
    out.push_back({fault::kTextUnderStrip, t.path,
                   SizeText({under.width, under.height}) + " of " +
                       SizeText({t.drawn.width, t.drawn.height}) + " under the banner"});
  }
}

void ProbeControls(World& world, const ScreenSnapshot& shot, const LayoutRules& rules,
                   std::vector<LayoutFault>& out) {
  for (const ShownControl& c : shot.controls) {
    const SceneObject& object = c.control->gameObject();
    // A control that cannot be pressed has no presses to lose, and one filling the screen is a
    // backdrop that others are meant to lie on.
    if (!c.control->IsInteractable() || CoversScreen(c.box)) continue;
    if (IsBelow(object, rules.keepFreeOwner)) continue;
    if (!c.inFront) {
      // Being behind a cover is normal for a dialog. It is a fault only when the cover is
      // invisible and no visible full-screen graphic lies over the control, because the player
      // then sees no reason why it does not react.
      if (shot.coverSeeThrough && !c.dimmed) {
        out.push_back({fault::kControlBlockedUndimmed, c.path,
                       "looks pressable, but " + shot.coverPath + " takes its presses"});
      }
      continue;
    }
    // Moves the corner points inside the edge by 4 points, or a tenth of the shorter side if that
    // is less: a 100x20 button uses 2. Exactly on the edge, a hit could go to a neighbour.
    const float inset = std::min({4.0f, c.box.width * 0.1f, c.box.height * 0.1f});
    const struct {
      const char* name;
      Vec2 at;
    } points[] = {
        {"centre", c.box.center()},
        {"lower left", {c.box.x + inset, c.box.y + inset}},
        {"lower right", {c.box.xMax() - inset, c.box.y + inset}},
        {"upper left", {c.box.x + inset, c.box.yMax() - inset}},
        {"upper right", {c.box.xMax() - inset, c.box.yMax() - inset}},
    };
    // Collecting by kind gives a control at most one fault of each kind, with all its failing
    // points in one text.
    std::map<std::string, std::string> found;  // kind -> the points and what took them
    auto note = [&](const char* kind, const std::string& what) {
      std::string& list = found[kind];
      list += list.empty() ? what : ", " + what;
    };
    for (const auto& p : points) {
      // Comes before the clip test, so a point off the screen is reported even when a mask would
      // hide it too.
      if (!kScreen.Contains(p.at)) {
        note(fault::kControlOffScreen, p.name);
        continue;
      }
      if (!c.clip.Contains(p.at)) continue;  // scrolled out of its list
      Ref<SceneObject> hit = RaycastUI(world, p.at);
      SceneObject* target = hit.get();
      // A hit on the control or on anything inside it, such as its caption, counts as reaching it.
      if (target && IsBelow(*target, &object)) continue;
      if (target && IsBadgeOf(shot, *target, c.box)) continue;
      if (target && IsBelow(*target, rules.keepFreeOwner)) {
        note(fault::kControlUnderStrip, p.name);
      } else {
        // An empty hit is a fault as well: the control is shown, yet nothing takes a press at that
        // point.
        note(fault::kControlCovered,
             std::string(p.name) + " by " + (target ? ObjectPath(*target) : "nothing"));
      }
    }
    for (const auto& [kind, where] : found) out.push_back({kind, c.path, where});
  }
}

// All probes share one snapshot, so they judge the same moment. Faults come out grouped by probe,
// not by object, and one object can appear several times.
std::vector<LayoutFault> ProbeLayout(World& world, Renderer* renderer, const LayoutRules& rules) {
  const ScreenSnapshot shot = TakeSnapshot(world, renderer);
  std::vector<LayoutFault> faults;
  ProbeTextBoxes(shot, faults);
  ProbeTextSizes(shot, rules, faults);
  ProbeTextOverlaps(shot, rules, faults);
  ProbeLineBreaks(shot, renderer, faults);
  ProbeKeepFreeStrip(shot, rules, faults);
  ProbeControls(world, shot, rules, faults);
  return faults;
}

}  // namespace eng::headless
