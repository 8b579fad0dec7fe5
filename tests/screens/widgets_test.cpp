// The shared widgets as the scenes rely on them: where a picture name leads, the one font rule
// (and that its Latin face draws exactly what choosing by the characters draws), labels that
// take their style and face, and caption buttons laid out by their look.
#include "screens/widgets.h"

#include <gtest/gtest.h>

#include "data/player_data.h"
#include "platform/engine.h"
#include "platform/headless/test_engine.h"

namespace {

// A slash alone does not make an asset path: "ui/dim" still gets the sprite folder in front, while
// a name that already starts with 96_PipeInGame comes back unchanged. An empty name stays empty
// instead of turning into the bare folder.
TEST(Widgets, PictureNamesLeadUnderTheSpriteFolderUnlessTheyAreAssetPaths) {
  struct Case {
    const char* name;
    const char* path;
  };
  const Case cases[] = {
      {"", ""},
      {"ui/dim", "96_PipeInGame/00_Sprites/ui/dim"},
      {"205_HitItem", "96_PipeInGame/00_Sprites/205_HitItem"},
      {"96_PipeInGame/set_Button_Save", "96_PipeInGame/set_Button_Save"},
  };
  for (const Case& c : cases) EXPECT_EQ(widgets::PicturePath(c.name), c.path) << c.name;
}

TEST(Widgets, TheFontRuleGivesEachLanguageItsFaceAndLatinDrawsAsTheCharactersChoose) {
  const char* texts[] = {"OK", "Spielen", "Играть", "확인", "プレイ", "次へ", "开始", "1000/1000"};
  struct Case {
    Language language;
    eng::FontFace latinTextFace;  // the face of "OK" in that language
  };
  // "OK" holds only Latin letters, so a Korean, Japanese or Chinese face here can come only from
  // the language. Russian shares the Latin face.
  const Case cases[] = {
      {kEnglish, eng::FontFace::Latin},    {kGerman, eng::FontFace::Latin},
      {kRussian, eng::FontFace::Latin},     {kKorean, eng::FontFace::Korean},
      {kJapanese, eng::FontFace::Japanese}, {kChineseSimplified, eng::FontFace::SimplifiedChinese},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    const eng::TextLanguage rule = widgets::TextLanguageOf(c.language);
    EXPECT_EQ(eng::ChooseFontFace("OK", rule), c.latinTextFace);
    // The comparison below cannot hold for the other languages: by its characters "OK" takes the
    // Latin face, but the Korean rule gives it the Korean one.
    if (c.latinTextFace != eng::FontFace::Latin) continue;
    // A Latin-script language draws every text as the characters alone would choose, so a
    // screen that still picks by the characters looks the same under the rule.
    for (const char* text : texts) {
      EXPECT_EQ(eng::ChooseFontFace(text, rule), eng::ChooseFontFace(text, eng::TextLanguage::Auto))
          << text;
    }
  }
}

class WidgetsInScene : public ::testing::Test {
 public:
  eng::headless::TestEngine test;
  // A bare object serves as parent, since these tests read component values and never step a
  // frame. It is built from test, so it has to be declared after it.
  eng::SceneObject& canvas = test.world().CreateObject("Canvas");
  void TearDown() override { test.engine().Shutdown(); }
};

TEST_F(WidgetsInScene, LabelsTakeTheirStyleAndTheFaceOfWhoseLanguageTheyAreIn) {
  struct Case {
    Language player;
    widgets::LabelFace face;
    eng::TextLanguage expected;
  };
  // The two Japanese rows differ only in the face asked for, which shows that OwnCharacters
  // ignores the player's language.
  const Case cases[] = {
      {kJapanese, widgets::LabelFace::PlayerLanguage, eng::TextLanguage::Japanese},
      {kGerman, widgets::LabelFace::PlayerLanguage, eng::TextLanguage::Latin},
      {kJapanese, widgets::LabelFace::OwnCharacters, eng::TextLanguage::Auto},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.player);
    // Label is not handed a language; it reads the player's from the record, so this has to be set
    // before the label is made.
    eng::GetService<PlayerData>().record().settings.language = c.player;
    eng::Text& label = widgets::Label(canvas, "Label", {10, 20}, {200, 50}, type_scale::kNote,
                                      widgets::kWhite, c.face);
    EXPECT_EQ(label.language, c.expected);
    // Written as a number, so a change to the size of kNote shows up here.
    EXPECT_EQ(label.fontSize, 26);
    EXPECT_EQ(label.minFontSize, type_scale::kMinSize);
    EXPECT_TRUE(label.bestFit);
    EXPECT_EQ(label.color, widgets::kWhite);
    EXPECT_EQ(label.transform().localPosition, (eng::Vec3{10, 20, 0}));
  }
}

TEST_F(WidgetsInScene, CaptionButtonsAreLaidOutByTheirLook) {
  struct Case {
    const char* name;
    widgets::CaptionLook look;
  };
  const Case cases[] = {
      {"pill", widgets::kPillLook},
      {"video pill", widgets::kVideoPillLook},
      {"a smaller look of its own",
       {.size = {140, 64},
        .captionAt = {0, 0},
        .captionSize = {120, 52},
        .style = type_scale::kSmall.WithMinSize(type_scale::kToolMinSize),
        .pressedScale = 0.9f,
        .face = widgets::LabelFace::OwnCharacters}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int presses = 0;
    // The callback counts into a local of this pass, so the button may be invoked only within the
    // same pass.
    eng::Text& caption = widgets::CaptionButton(
        canvas, "Button", "ui/btn_wide_green", {0, -100}, [&presses] { ++presses; }, c.look);
    // CaptionButton returns the caption; the button itself is the caption's parent object.
    eng::SceneObject& object = caption.transform().parent()->gameObject();
    const eng::Button* button = object.GetComponent<eng::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->pressedScale, c.look.pressedScale);
    EXPECT_EQ(object.GetComponent<eng::RectTransform>()->size(), c.look.size);
    EXPECT_EQ(caption.rectTransform()->size(), c.look.captionSize);
    // The caption's place is relative to its button, so the button's own {0, -100} does not appear
    // in it.
    EXPECT_EQ(caption.transform().localPosition,
              (eng::Vec3{c.look.captionAt.x, c.look.captionAt.y, 0}));
    EXPECT_EQ(caption.fontSize, c.look.style.size);
    EXPECT_EQ(caption.minFontSize, c.look.style.minSize);
    EXPECT_EQ(caption.color, widgets::kWhite);
    EXPECT_EQ(widgets::FirstText(object), &caption);
    // Invoking the event directly runs the callback without a pointer, a canvas or a frame.
    button->onClick.Invoke();
    EXPECT_EQ(presses, 1);
  }
}

}  // namespace
