// The layout probes find each kind of fault on a small screen built for it, and nothing on
// a screen that is right: texts out of their box, below the floor, at different sizes in one
// row; controls under the banner's strip, covered, or dead behind a see-through cover.
#include <algorithm>
#include <functional>

#include "platform/headless/layout_probes.h"
#include "tests/ui/ui_fixture.h"

namespace eng::uitest {
namespace {

// Builds small UI trees, or hand-made records of laid-out text, runs the probes on them and
// compares the faults with a table. In the first test each case fills a fresh world and its own
// rules, a frame runs, and ProbeLayout looks at the result. The second goes round layout: it
// writes the lines itself into a ScreenSnapshot and calls ProbeLineBreaks alone. Both pass their
// faults through Found, which reduces them to short sorted strings. Positions are canvas units
// from the centre of a 720 x 1280 screen.
class LayoutProbes : public UiTest {
 public:
  Text& MakeText(const std::string& name, Transform& parent, Vec2 at, Vec2 size,
                 const std::string& words, float fontSize, bool bestFit) {
    SceneObject& object = CreateUiObject(name, &parent, size);
    object.transform().localPosition = {at.x, at.y, 0};
    Text& text = object.AddComponent<Text>();
    text.text = words;
    text.fontSize = fontSize;
    text.bestFit = bestFit;
    // Best fit may go down to 10, lower than the sizeFloor of 20 some cases set, so a text can
    // shrink past that floor and be reported.
    text.minFontSize = 10;
    // Without wrapping a text stays on one line, so its width is simply characters x half the font
    // size, which the cases' numbers rely on.
    text.wrap = false;
    return text;
  }
};

// "kind element-name" for each fault, the element by its own name.
std::vector<std::string> Found(const std::vector<headless::LayoutFault>& faults) {
  std::vector<std::string> out;
  for (const headless::LayoutFault& f : faults) {
    // Keeps what follows the last slash: "Canvas/Message" becomes "Message". With no slash rfind
    // gives npos, and npos + 1 wraps to 0, so the whole name stays.
    out.push_back(f.kind + " " + f.element.substr(f.element.rfind('/') + 1));
  }
  // Sorted so that the order in which the probes report does not matter; a case expecting several
  // faults must list them in sorted order.
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(LayoutProbes, FindEachKindOfFaultAndNothingOnARightScreen) {
  struct Case {
    const char* name;
    // Gets the fixture as an argument, so the lambdas need no capture, and may change the rules
    // before the probe runs.
    std::function<void(LayoutProbes&, headless::LayoutRules&)> build;
    std::vector<std::string> expected;
  };
  // The recording renderer measures half an em per character, 1.2 em per line.
  const std::vector<Case> cases = {
      {"labels and a button that fit, nothing over them",
       [](LayoutProbes& t, headless::LayoutRules&) {
         Canvas& c = t.MakeCanvas();
         t.MakeText("Title", c.transform(), {0, 300}, {400, 60}, "Settings", 40, true);
         t.MakeControl<Button>("Ok", c.transform(), {0, 0}, {200, 80});
       },
       {}},
      {"a fixed-size text longer than its box",
       [](LayoutProbes& t, headless::LayoutRules&) {
         Canvas& c = t.MakeCanvas();
         // 19 characters at 30 px take 19 x 15 = 285 units, far over the 100 of the box, and
         // without best fit the size cannot give way.
         t.MakeText("Long", c.transform(), {0, 0}, {100, 60}, "a text far too long", 30, false);
       },
       {"text-outside-box Long"}},
      {"best fit shrinking below the floor",
       [](LayoutProbes& t, headless::LayoutRules& rules) {
         rules.sizeFloor = 20;
         Canvas& c = t.MakeCanvas();
         // 24 characters in 200 units: 16 px at most.
         t.MakeText("Tiny", c.transform(), {0, 0}, {200, 60}, "twenty-four characters!!", 30, true);
       },
       {"text-below-floor Tiny"}},
      {"best fit taking a title far below its size, though above the floor",
       [](LayoutProbes& t, headless::LayoutRules& rules) {
         rules.sizeFloor = 20;
         Canvas& c = t.MakeCanvas();
         // 32 characters in 380 units: 23 px at most of the 40 asked.
         t.MakeText("Title", c.transform(), {0, 0}, {380, 60}, "a title of thirty-two characters", 40, true);
       },
       {"text-shrunk-far Title"}},
      {"two labels of one row at different sizes",
       [](LayoutProbes& t, headless::LayoutRules& rules) {
         // A low floor keeps the shrunk label from being reported for its size alone, so only the
         // difference within the row is left to find.
         rules.sizeFloor = 10;
         Canvas& c = t.MakeCanvas();
         SceneObject& row = t.MakeImage("Row", c.transform(), {0, 0}, {600, 100});
         t.MakeText("Short", row.transform(), {-150, 0}, {240, 60}, "Save", 30, true);
         // 17 characters at 30 px need 255 units but have 240, so best fit goes down to about 28,
         // while "Save" needs only 60 and stays at 30.
         t.MakeText("Longer", row.transform(), {150, 0}, {240, 60}, "Achievements list", 30, true);
       },
       {"text-sizes-differ Longer"}},
      {"a close button under the banner's strip",
       [](LayoutProbes& t, headless::LayoutRules& rules) {
         Canvas& c = t.MakeCanvas();
         t.MakeControl<Button>("Close", c.transform(), {300, 590}, {80, 80});
         Canvas& ads = t.MakeCanvas("Ads", 10);
         SceneObject& banner = t.MakeImage("Banner", ads.transform(), {0, 584}, {720, 112});
         // The strip is in screen units from the lower-left corner: the banner's canvas y 528 to
         // 640 is screen y 1168 to 1280. The button, at canvas y 550 to 630, lies wholly inside
         // it.
         rules.keepFree = Rect{0, 1168, 720, 112};
         rules.keepFreeOwner = &banner;
       },
       {"control-under-banner Close"}},
      {"a button half under a picture that takes presses",
       [](LayoutProbes& t, headless::LayoutRules&) {
         Canvas& c = t.MakeCanvas();
         t.MakeControl<Button>("Play", c.transform(), {0, 0}, {200, 80});
         // Covers x 30 to 100 of a button that spans -100 to 100, over its full height. The
         // button's centre stays free, so the fault must be found from a partial cover.
         t.MakeImage("Sticker", c.transform(), {80, 0}, {100, 100});
       },
       {"control-covered Play"}},
      {"a small button wholly on a larger one is its badge, not a cover",
       [](LayoutProbes& t, headless::LayoutRules&) {
         Canvas& c = t.MakeCanvas();
         t.MakeControl<Button>("Card", c.transform(), {0, 0}, {400, 300});
         // Spans x 170 to 200 and y 120 to 150, flush with the card's top right corner but nowhere
         // beyond it.
         t.MakeControl<Button>("Choice", c.transform(), {185, 135}, {30, 30});
       },
       {}},
      {"a bright button behind a see-through cover that takes its presses",
       [](LayoutProbes& t, headless::LayoutRules&) {
         Canvas& c = t.MakeCanvas();
         t.MakeControl<Button>("Retry", c.transform(), {0, -500}, {200, 80});
         SceneObject& cover = t.MakeImage("Cover", c.transform(), {0, 0}, {720, 1280});
         // Alpha 0 makes the cover invisible, yet it still takes presses; the next case differs
         // only in its alpha of 0.5, which is enough to clear the fault.
         cover.GetComponent<Image>()->color = Color{0, 0, 0, 0};
       },
       {"control-blocked-undimmed Retry"}},
      {"a button behind a visible dim is fine",
       [](LayoutProbes& t, headless::LayoutRules&) {
         Canvas& c = t.MakeCanvas();
         t.MakeControl<Button>("Retry", c.transform(), {0, -500}, {200, 80});
         SceneObject& cover = t.MakeImage("Dim", c.transform(), {0, 0}, {720, 1280});
         cover.GetComponent<Image>()->color = Color{0, 0, 0, 0.5f};
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's canvases first, or their faults would show up in this one.
    test.world().DestroyAll();
    // New rules for each case: a floor or strip must not carry over, and keepFreeOwner would point
    // at an object already destroyed.
    headless::LayoutRules rules;
    c.build(*this, rules);
    test.Step();
    EXPECT_EQ(Found(headless::ProbeLayout(test.world(), &renderer, rules)), c.expected);
  }
}

// The line probes judge the lines as laid out, whoever broke them: the cases give the lines.
TEST_F(LayoutProbes, FindLineBreaksAReaderTripsOn) {
  struct Case {
    const char* name;
    const char* text;   // as written
    // A character is 10 units wide here. In the early-break case the first line holds 30 units, so
    // the space and the next kana would still fit; in the case of ten kana before the space the
    // line is already full at 100.
    const char* lines;  // as laid out in a 100-unit box at 20 px (ten kana a line)
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"balanced lines", "あいうえおかきくけこさしすせそ", "あいうえおかき\nくけこさしすせそ", {}},
      {"a line opening with a full stop", "あいうえおかきくけこ。さしすせ",
       "あいうえおかきくけこ\n。さしすせ", {"break-before-punctuation Message"}},
      {"one character alone under a full line", "あいうえおかきくけこさ", "あいうえおかきくけこ\nさ",
       {"widow-line Message"}},
      {"broken at a space though the next kana fits", "あいう えおかきくけこさし",
       "あいう\nえおかきくけこさし", {"early-break Message"}},
      {"a break written into the text is meant", "あいう\nえおかきくけこさし",
       "あいう\nえおかきくけこさし", {}},
      {"at a space where the next kana would not fit", "あいうえおかきくけこ さしす",
       "あいうえおかきくけこ\nさしす", {}},
      {"Latin words break at spaces", "Tap the pipe then drag it", "Tap the pipe\nthen drag it", {}},
  };
  Canvas& canvas = MakeCanvas();
  Text& text = MakeText("Message", canvas.transform(), {0, 0}, {100, 200}, "", 20, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The probe reaches the text as written through shown.text, which is how a line end the writer
    // put in can be told from one made by wrapping.
    text.text = c.text;
    headless::ShownText shown;
    shown.text = &text;
    shown.path = "Canvas/Message";
    shown.boxSize = {100, 200};
    shown.lines = c.lines;
    shown.laidOutSize = 20;
    shown.face = FontFace::Japanese;
    headless::ScreenSnapshot shot;
    shot.texts.push_back(shown);
    std::vector<headless::LayoutFault> faults;
    headless::ProbeLineBreaks(shot, &renderer, faults);
    EXPECT_EQ(Found(faults), c.expected);
  }
}

}  // namespace
}  // namespace eng::uitest
