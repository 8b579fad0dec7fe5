// The lobby's panels and the game-service screens over it keep clear of the banner: with
// the house banner up and without it, every title, text and control of each lies inside
// the safe area, the service screens close by their buttons, the toast stays off the logo,
// and the language list stands in for the settings instead of stacking on them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lobby/basket_panel.h"
#include "lobby/consent_panel.h"
#include "lobby/language_panel.h"
#include "lobby/settings_panel.h"
#include "lobby/spin_wheel_panel.h"
#include "lobby_fixture.h"
#include "platform/desktop/desktop_service_overlay.h"
#include "platform/screen_insets.h"
#include "platform/ui.h"

namespace {

using eng::desktop::ServiceOverlay;

// An element's box in canvas space (centred, y up); turns are left out, the boxes checked
// here are upright.
eng::Rect CanvasBox(const eng::SceneObject& object) {
  const eng::RectTransform* rect = object.GetComponent<eng::RectTransform>();
  const eng::Vec3 at = object.transform().position();
  const eng::Vec3 scale = object.transform().lossyScale();
  const eng::Rect local = rect ? rect->rect() : eng::Rect{};
  return {at.x + local.x * scale.x, at.y + local.y * scale.y, local.width * scale.x,
          local.height * scale.y};
}

// The first object named `name` at or below `root`, or null.
const eng::SceneObject* FindBelow(const eng::SceneObject& root, std::string_view name) {
  if (root.name == name) return &root;
  for (const eng::Transform* child : root.transform().children()) {
    if (const eng::SceneObject* found = FindBelow(child->gameObject(), name)) return found;
  }
  return nullptr;
}

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

class PanelsBelowTheBanner : public LobbyFixture {
 public:
  // The lobby with the house banner up, or with nothing covering the top (a banner lives
  // through scene loads, so "none" is told to the insets as a banner-less screen would).
  Lobby& OpenLobbyWithBanner(bool banner, bool firstRun = false) {
    if (firstRun) {
      Store().DeleteKey("TERMS_CHECK");
    } else {
      AcceptedEarlier();
    }
    Lobby& lobby = OpenLobby();
    test.StepFor(1.0);  // the banner has come, the panels have slid in
    if (banner) {
      EXPECT_FLOAT_EQ(eng::GetService<eng::ScreenInsets>().top(), 112.0f) << "the banner is up";
    } else {
      eng::GetService<eng::ScreenInsets>().SetTop(0);
      test.Step(2);
    }
    return lobby;
  }

  static eng::Rect SafeBox() {
    const eng::ScreenInsets& insets = eng::GetService<eng::ScreenInsets>();
    return {-eng::kCanvasWidth / 2, -eng::kCanvasHeight / 2 + insets.bottom(), eng::kCanvasWidth,
            eng::kCanvasHeight - insets.top() - insets.bottom()};
  }

  // Every shown text and control under `root` lies inside the safe area (half a pixel
  // of rounding allowed).
  static void ExpectInsideSafeArea(const eng::SceneObject& root) {
    const eng::Rect safe = SafeBox();
    std::vector<const eng::SceneObject*> checked;
    for (const eng::Text* t : root.GetComponentsInChildren<eng::Text>()) {
      checked.push_back(&t->gameObject());
    }
    for (const eng::Selectable* s : root.GetComponentsInChildren<eng::Selectable>()) {
      checked.push_back(&s->gameObject());
    }
    for (const char* name : {"TitleRibbon", "Close", "BTN_Close"}) {
      if (const eng::SceneObject* found = FindBelow(root, name)) checked.push_back(found);
    }
    ASSERT_FALSE(checked.empty());
    for (const eng::SceneObject* object : checked) {
      const eng::Rect box = CanvasBox(*object);
      EXPECT_GE(box.x, safe.x - 0.5f) << object->name;
      EXPECT_LE(box.xMax(), safe.xMax() + 0.5f) << object->name;
      EXPECT_GE(box.y, safe.y - 0.5f) << object->name;
      EXPECT_LE(box.yMax(), safe.yMax() + 0.5f) << object->name << " reaches under the banner";
    }
  }
};

TEST_F(PanelsBelowTheBanner, EveryLobbyPanelLiesInsideTheSafeArea) {
  struct Case {
    const char* name;
    bool firstRun;  // the consent panel shows by itself on a first run
    std::function<eng::SceneObject*(Lobby&)> open;
  };
  const Case cases[] = {
      {"consent", true, [](Lobby& l) { return &l.consentPanel->gameObject(); }},
      {"settings", false,
       [](Lobby& l) {
         l.OnSettingsPressed();
         return &l.settingsPanel->gameObject();
       }},
      {"language list", false,
       [](Lobby& l) {
         l.OnSettingsPressed();
         l.settingsPanel->OnLanguagePressed();
         return l.settingsPanel->languagePanel.get();
       }},
      {"spin wheel", false,
       [](Lobby& l) {
         l.OnSpinWheelPressed();
         return &l.spinWheelPanel->gameObject();
       }},
      {"basket", false,
       [](Lobby& l) {
         l.OnBasketPressed();
         return &l.basketPanel->gameObject();
       }},
  };
  for (bool banner : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (banner ? " with the banner" : " without it"));
      Lobby& lobby = OpenLobbyWithBanner(banner, c.firstRun);
      eng::SceneObject* panel = c.open(lobby);
      test.StepFor(1.0);
      ASSERT_NE(panel, nullptr);
      ASSERT_TRUE(panel->activeInHierarchy());
      ExpectInsideSafeArea(*panel);
    }
  }
}

TEST_F(PanelsBelowTheBanner, LanguageListTakesTheSettingsPlaceAndGivesItBack) {
  Lobby& lobby = OpenLobbyWithBanner(true);
  lobby.OnSettingsPressed();
  test.StepFor(1.0);
  SettingsPanel& settings = *lobby.settingsPanel;
  settings.OnLanguagePressed();
  test.StepFor(1.0);
  auto shownCloseButtons = [&] {
    int shown = 0;
    for (const eng::Button* b : eng::FindObjectsOfType<eng::Button>()) {
      if (b->gameObject().name == "BTN_Close" && b->gameObject().activeInHierarchy()) ++shown;
    }
    return shown;
  };
  EXPECT_EQ(shownCloseButtons(), 1) << "one close button: the list's";
  EXPECT_FALSE(settings.gameObject().activeInHierarchy())
      << "its ribbon is not drawn under the list's";
  settings.languagePanel->GetComponent<LanguagePanel>()->OnClosePressed();
  test.Step(1);
  EXPECT_TRUE(settings.gameObject().activeInHierarchy())
      << "closing the list goes back to the settings";
  EXPECT_EQ(shownCloseButtons(), 1);
}

TEST_F(PanelsBelowTheBanner, ServiceScreensLieInsideTheSafeAreaAndCloseByTheirButtons) {
  struct Case {
    const char* name;
    std::function<void(ServiceOverlay&)> open;
    const char* object;  // the screen's root
    const char* button;  // pressed to close it
    std::function<bool(ServiceOverlay&)> shown;
  };
  std::vector<eng::cloud::Achievement> sixteen(16);
  for (size_t k = 0; k < sixteen.size(); ++k) {
    sixteen[k].title = "Win " + std::to_string(k + 1);
    sixteen[k].goal = static_cast<int>(k + 1);
  }
  std::vector<eng::desktop::LeaderboardRow> nine;
  for (int k = 1; k <= 9; ++k) nine.push_back({k, "Player " + std::to_string(k), 100 - k, k == 4});
  const Case cases[] = {
      {"achievements", [&](ServiceOverlay& o) { o.ShowAchievements(sixteen); },
       eng::desktop::kAchievementsObject, "Close",
       [](ServiceOverlay& o) { return o.screenShown(); }},
      {"leaderboard", [&](ServiceOverlay& o) { o.ShowLeaderboard("World rank", nine); },
       eng::desktop::kLeaderboardObject, "Close",
       [](ServiceOverlay& o) { return o.screenShown(); }},
      {"sign-in card", [](ServiceOverlay& o) { o.ShowSignInDialog("Tester", [](bool) {}); },
       eng::desktop::kSignInObject, "Cancel", [](ServiceOverlay& o) { return o.signInShown(); }},
  };
  for (bool banner : {true, false}) {
    OpenLobbyWithBanner(banner);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (banner ? " with the banner" : " without it"));
      ServiceOverlay& overlay = ServiceOverlay::Get();
      c.open(overlay);
      test.Step(2);
      ASSERT_TRUE(c.shown(overlay));
      const eng::SceneObject* root = test.world().Find(c.object);
      ASSERT_NE(root, nullptr);
      ExpectInsideSafeArea(*root);
      const eng::SceneObject* button = FindBelow(*root, c.button);
      ASSERT_NE(button, nullptr);
      TapOn(*button);
      test.Step(2);
      EXPECT_FALSE(c.shown(overlay)) << "closed by " << c.button;
    }
  }
}

TEST_F(PanelsBelowTheBanner, ReminderToastShowsBelowTheBannerAndOffTheLogo) {
  for (bool banner : {true, false}) {
    SCOPED_TRACE(banner ? "with the banner" : "without it");
    OpenLobbyWithBanner(banner);
    ServiceOverlay::Get().ShowToast("Tovelin", Text(SI_066));
    test.Step(2);
    const eng::SceneObject* toast = test.world().Find(eng::desktop::kToastObject);
    ASSERT_NE(toast, nullptr);
    ExpectInsideSafeArea(*toast);
    const eng::Rect box = CanvasBox(*toast);
    EXPECT_GE(box.y, SafeBox().yMax() - 130) << "it hangs from the top of the safe area";
    if (!banner) {
      const eng::SceneObject* logo = test.world().Find("Logo");
      ASSERT_NE(logo, nullptr);
      EXPECT_FALSE(Overlap(box, CanvasBox(*logo)));
    }
  }
}

}  // namespace
