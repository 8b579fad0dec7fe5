// Layout probes: small checks of what a screen shows right now, as a player would meet it.
// A snapshot gathers the front of the screen once (the texts and controls above the top-most
// cover, with their boxes on screen as the frame draws them); each probe then looks for one
// kind of fault: a text outside its box or clipped, a line break a reader trips on, a text below the readable size or shrunk
// far below its role's size, labels of one role at different sizes, texts on top of each other, something under the strip a banner
// keeps, a control that a press at its centre or corners does not reach.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace eng::headless {

// One thing wrong with a screen. `kind` and `element` name it (they are what a list of known
// faults matches); `detail` has the figures for people.
struct LayoutFault {
  std::string kind;
  std::string element;
  std::string detail;
};

// The kinds of fault, as reports and lists of known faults spell them.
namespace fault {
inline constexpr const char* kTextOutsideBox = "text-outside-box";
inline constexpr const char* kTextClipped = "text-clipped";
inline constexpr const char* kTextBelowFloor = "text-below-floor";
inline constexpr const char* kTextShrunkFar = "text-shrunk-far";
inline constexpr const char* kTextSizesDiffer = "text-sizes-differ";
inline constexpr const char* kTextsOverlap = "texts-overlap";
inline constexpr const char* kBreakBeforePunctuation = "break-before-punctuation";
inline constexpr const char* kWidowLine = "widow-line";
inline constexpr const char* kEarlyBreak = "early-break";
inline constexpr const char* kTextUnderStrip = "text-under-banner";
inline constexpr const char* kControlUnderStrip = "control-under-banner";
inline constexpr const char* kControlCovered = "control-covered";
inline constexpr const char* kControlOffScreen = "control-off-screen";
inline constexpr const char* kControlBlockedUndimmed = "control-blocked-undimmed";
}  // namespace fault

struct ShownText {
  const Text* text = nullptr;
  std::string path;
  Rect box;      // the element's rectangle on screen
  Rect drawn;    // the laid-out text on screen, placed in the box by its alignment
  Rect clip;     // what the screen shows of its canvas and masks
  Vec2 boxSize;  // in the element's own units, and the laid-out size in the same units
  Vec2 laidOut;
  float size = 0;     // the drawn size in screen points
  float nominal = 0;  // the size asked for before best fit, in screen points
  std::string lines;  // the text as laid out, '\n' where it breaks
  float laidOutSize = 0;  // the size it is laid out at, in the element's own units
  FontFace face = FontFace::Latin;
  std::string group;  // labels of one role in one place (see TakeSnapshot)
};

struct ShownControl {
  const Selectable* control = nullptr;
  std::string path;
  Rect box;
  Rect clip;
  bool inFront = true;  // above the top-most cover
  bool dimmed = false;  // behind it, with a visible dim drawn over it
};

struct ScreenSnapshot {
  std::vector<ShownText> texts;        // in front only
  std::vector<ShownControl> controls;  // in front and behind
  bool coverSeeThrough = false;        // the top-most cover draws nothing
  std::string coverPath;
};

// What a probe holds a screen to.
struct LayoutRules {
  float sizeFloor = 20;  // the smallest text a player can read on the 720 x 1280 canvas
  // Best fit taking a text below this share of the size it asks for makes it read as
  // another role (a title smaller than the lines under it).
  float shrinkLimit = 0.75f;
  // The strip a banner keeps for itself (screen points) and the banner's own object, which
  // the strip's probes leave out; none while no banner shows.
  std::optional<Rect> keepFree;
  const SceneObject* keepFreeOwner = nullptr;
};

// The names from the root object down to this one, joined by '/'.
std::string ObjectPath(const SceneObject& object);

// Gathers the front of the screen. A cover is a graphic that takes presses over nearly the
// whole screen (a panel's dim, a full-screen card's backdrop): what lies before it in the
// drawing order is behind the panel. Labels of one role are best-fit texts in boxes of one
// size under the same holder (a caption's button's parent, else the text's parent): the
// buttons of a row, the entries of a list.
ScreenSnapshot TakeSnapshot(World& world, Renderer* renderer);

// The probes; each appends what it finds.
void ProbeTextBoxes(const ScreenSnapshot& shot, std::vector<LayoutFault>& out);
void ProbeTextSizes(const ScreenSnapshot& shot, const LayoutRules& rules,
                    std::vector<LayoutFault>& out);
void ProbeTextOverlaps(const ScreenSnapshot& shot, const LayoutRules& rules,
                       std::vector<LayoutFault>& out);
// Line breaks as a reader minds them: a line opening with closing punctuation ("。", "！",
// ","), a last line of one or two characters under a full one ("す！", "存"), and Chinese
// or Japanese broken at a space where the next line's first character would still have
// fitted ("喜欢 Tovelin | 吗？").
void ProbeLineBreaks(const ScreenSnapshot& shot, Renderer* renderer,
                     std::vector<LayoutFault>& out);
void ProbeKeepFreeStrip(const ScreenSnapshot& shot, const LayoutRules& rules,
                        std::vector<LayoutFault>& out);
// Presses (hit tests) at the centre and the corners of each control in front, as a pointer
// would; and finds controls behind a see-through cover that look pressable but are not.
void ProbeControls(World& world, const ScreenSnapshot& shot, const LayoutRules& rules,
                   std::vector<LayoutFault>& out);

// Every probe above, in order.
std::vector<LayoutFault> ProbeLayout(World& world, Renderer* renderer, const LayoutRules& rules);

}  // namespace eng::headless
