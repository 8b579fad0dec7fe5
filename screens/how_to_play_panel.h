// HowToPlayPanel: the page that tells how the game is played: the rules of both modes beside a
// looping picture of each, the controls for mouse and keyboard, and what the lucky wheel, the
// carrot basket and hints do. The lobby's settings open it, and F1 in any scene that made one.
#pragma once

#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"
#include "screens/sliding_panel.h"

class HowToPlayPanel : public SlidingPanel {
 public:
  eng::Ref<eng::SceneObject> slidingBody;
  eng::Ref<eng::Text> titleLabel;
  std::vector<eng::Ref<eng::Text>> paragraphs;  // the page's texts, top to bottom

  // Fills the texts in the player's language and slides the page in.
  void Show();
  void OnClosePressed();

  // The page under `canvasRoot` (hidden; a safe area keeps it clear of the banner), and the
  // F1 key that opens it.
  static HowToPlayPanel& Create(eng::SceneObject& canvasRoot);
};

// Opens its page with F1 while nothing it could not cover is showing (it sits on an object
// that stays active; the page itself is inactive while closed).
class HowToPlayKey : public eng::Component {
 public:
  eng::Ref<HowToPlayPanel> panel;
  void Update() override;
};
