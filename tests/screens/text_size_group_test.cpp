// Labels of one row share one size: the smallest their own best fits reach, sized again when
// a text changes (a new language), and labels outside the group keep their own size.
#include "screens/text_size_group.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/headless/recording_renderer.h"
#include "platform/headless/test_engine.h"
#include "platform/ui.h"

namespace {

struct Row {
  eng::headless::TestEngine test;
  eng::headless::RecordingRenderer& renderer = eng::headless::AttachRecordingRenderer(test);
  eng::SceneObject& canvas = test.world().CreateObject("Canvas");
  TextSizeGroup* group = nullptr;

  Row() {
    canvas.layer = eng::kLayerUI;
    canvas.AddComponent<eng::Canvas>();
    group = &canvas.AddComponent<TextSizeGroup>();
  }
  ~Row() { test.engine().Shutdown(); }

  // A one-line best-fit label asked at 30 in a 200 x 60 box; the recording renderer gives
  // half an em per character, so n characters fit at 400 / n at most.
  eng::Text& Label(const char* words, bool grouped) {
    eng::SceneObject& object = eng::CreateUiObject(words, &canvas.transform(), {200, 60});
    eng::Text& text = object.AddComponent<eng::Text>();
    text.text = words;
    text.fontSize = 30;
    text.bestFit = true;
    text.minFontSize = 10;
    text.wrap = false;
    if (grouped) group->Add(text);
    return text;
  }
  float Drawn(const eng::Text& text) { return text.layout(&renderer).fontSize; }
};

TEST(TextSizeGroup, LabelsOfARowShareTheSmallestFitAndFollowTheirTexts) {
  struct Case {
    const char* name;
    const char* longest;   // the third label's text
    float grouped;         // the size all three grouped labels are drawn at
  };
  const Case cases[] = {
      {"all fit at the asked size", "Sound", 30},
      {"one long caption sets the row's size", "Achievements list", 23},  // 17 chars
      {"the floor holds for the whole row", "a caption of forty characters, far too long", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Row row;
    eng::Text& save = row.Label("Save", true);
    eng::Text& board = row.Label("Leaderboard", true);
    eng::Text& third = row.Label(c.longest, true);
    eng::Text& alone = row.Label("Music", false);
    row.test.Step();
    EXPECT_EQ(row.Drawn(save), c.grouped);
    EXPECT_EQ(row.Drawn(board), c.grouped);
    EXPECT_EQ(row.Drawn(third), c.grouped);
    EXPECT_EQ(row.Drawn(alone), 30);
    // Another language: a short word throughout gives the row its asked size back.
    third.text = "Go";
    row.test.Step();
    EXPECT_EQ(row.Drawn(save), 30);
    EXPECT_EQ(row.Drawn(third), 30);
  }
}

}  // namespace
