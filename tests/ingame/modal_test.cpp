// One modal rule in the game scene: whatever panel is up (the hint overlay, the hint choice,
// the settings, the use-all-pipes notice, the popup), the status bar and the round buttons
// behind it are drawn under a dim and a press on them reaches the panel, not the button.
// The hint overlay also keeps its OK button clear of the tray and draws its pipes ghosted.
#include <functional>
#include <string>
#include <string_view>

#include "ingame/hint_panel.h"
#include "ingame/in_game_layout.h"
#include "ingame/placed_piece.h"
#include "panels_fixture.h"
#include "platform/input.h"
#include "platform/screen_insets.h"
#include "platform/ui.h"

namespace ingame_test {
namespace {

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

eng::Vec2 Middle(const eng::SceneObject& object) {
  eng::Affine2D toScreen;
  EXPECT_TRUE(eng::LocalToScreenMatrix(object, toScreen)) << object.name;
  return toScreen.TransformPoint({0, 0});
}

class ModalTest : public PanelsTest {
 public:
  // The drawn command of a picture, and whether a dim is drawn over its middle after it.
  bool DimmedInLastFrame(std::string_view picture, eng::Vec2 at) {
    const auto& commands = renderer->presented().commands;
    int drawnAt = -1;
    for (size_t i = 0; i < commands.size(); ++i) {
      if (commands[i].kind == eng::DrawCommand::Kind::Sprite &&
          EndsWith(commands[i].sprite, picture)) {
        drawnAt = static_cast<int>(i);
      }
    }
    EXPECT_GE(drawnAt, 0) << picture << " is not drawn";
    for (size_t i = drawnAt + 1; i < commands.size(); ++i) {
      const eng::DrawCommand& c = commands[i];
      if (c.kind != eng::DrawCommand::Kind::Sprite || !EndsWith(c.sprite, "ui/dim")) continue;
      const eng::Vec2 p = c.transform.Inverse().TransformPoint(at);
      if (p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1 && c.color.a > 0) return true;
    }
    return false;
  }
};

TEST_F(ModalTest, EveryPanelDimsAndHoldsWhatIsBehindIt) {
  struct Case {
    const char* name;
    int hints;
    std::function<void(Parts&)> open;
  };
  const Case cases[] = {
      {"the hint overlay", 2, [](Parts& m) { m.panels.OnHintPressed(); }},
      {"the hint choice", 0, [](Parts& m) { m.panels.OnHintPressed(); }},
      {"the settings", 2, [](Parts& m) { m.panels.OnSettingsPressed(); }},
      {"the use-all-pipes notice", 2, [](Parts& m) { m.panels.ShowUseAllPipes(); }},
      {"the popup", 2,
       [](Parts& m) { m.panels.inGamePopup->ShowMessage("A notice", nullptr, ""); }},
  };
  const struct Behind {
    const char* object;
    const char* picture;
  } behind[] = {{"BTN_Lobby", "ui/btn_lobby"}, {"BTN_Retry", "ui/btn_retry"},
                {"BTN_Hint", "ui/btn_hint"},   {"BTN_Setting", "ui/btn_settings"},
                {"BTN_Undo", "ui/btn_undo"},   {"Stage", "ingame/hud_pill"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::GetService<PlayerData>().LoadRecord(false);
    eng::GetService<PlayerData>().record().hints = c.hints;
    Parts m = StartOneStraightStage(kClassicMode, 2);
    c.open(m);
    test.StepFor(1);
    for (const Behind& b : behind) {
      SCOPED_TRACE(b.object);
      eng::SceneObject* object = test.world().Find(b.object);
      ASSERT_NE(object, nullptr);
      const eng::Vec2 at = Middle(*object);
      EXPECT_TRUE(DimmedInLastFrame(b.picture, at));
      const eng::Ref<eng::SceneObject> hit = input.RaycastUI(at);
      EXPECT_FALSE(hit && hit->transform().IsChildOf(object->transform())) << "still answers";
    }
  }
}

TEST_F(ModalTest, TheHintOverlayGhostsItsPipesAndKeepsItsButtonOffTheTray) {
  eng::GetService<PlayerData>().LoadRecord(false);
  eng::GetService<PlayerData>().record().hints = 2;
  // A 7 x 7 board with two tray rows: the tray reaches down to the band of the buttons.
  CopyRealStage(999);
  Parts m = Start(kClassicMode, 999);
  StartAds();
  m.panels.OnHintPressed();
  test.Step(2);
  HintPanel& hint = *m.panels.hintPanel;
  ASSERT_TRUE(hint.IsHintShown());
  for (auto& ref : hint.solutionPieces) {
    const PlacedPiece* piece = ref->GetComponent<PlacedPiece>();
    SCOPED_TRACE(ref->name);
    EXPECT_FLOAT_EQ(piece->picture->color.a, IsPipe(piece->kind) ? HintPanel::kGhostAlpha : 1.0f)
        << "pipes ghosted, fixed pieces as on the board";
  }
  // The OK button lies wholly below the tray's shelf.
  eng::Transform* okAt = hint.closeHintLayer->transform().Find("BTN_Close");
  ASSERT_NE(okAt, nullptr);
  eng::SceneObject* ok = &okAt->gameObject();
  eng::Affine2D toScreen;
  ASSERT_TRUE(eng::LocalToScreenMatrix(*ok, toScreen));
  const eng::Rect box = ok->GetComponent<eng::RectTransform>()->rect();
  const float okTop = toScreen.TransformPoint({0, box.yMax()}).y;
  const eng::Rect shelf = m.framing.trayShelf->rectTransform()->rect();
  eng::Affine2D shelfToScreen;
  ASSERT_TRUE(eng::LocalToScreenMatrix(m.framing.trayShelf->gameObject(), shelfToScreen));
  const float shelfBottom = shelfToScreen.TransformPoint({0, shelf.y}).y;
  EXPECT_LT(okTop, shelfBottom);
  // The banner going while the hint shows: the solution stays on the refitted board.
  eng::GetService<eng::ScreenInsets>().SetTop(0);
  test.Step(2);
  EXPECT_EQ(hint.hintCamera->orthographicSize, m.framing.boardCamera->orthographicSize);
  EXPECT_EQ(hint.hintCamera->transform().position(), m.framing.boardCamera->transform().position());
}

}  // namespace
}  // namespace ingame_test
