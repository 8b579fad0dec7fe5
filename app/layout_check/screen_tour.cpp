// The headless game of a screen tour: the test engine with its services, the desktop stand-ins
// at the tour's ad fill, every scene of the game, and the taps and waits of a row.
#include "app/layout_check/screen_tour.h"

#include <cmath>
#include <map>

#include "app/house_ad_wording.h"
#include "app/scene_registry.h"
#include "data/player_data.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/desktop/desktop_services.h"
#include "platform/engine.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/layout_probes.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "screens/scene_names.h"
#include "screens/stage_choice.h"

namespace layout_check {
namespace {

// Indexed by the Language value in both directions, so the order has to follow that enum; a
// swapped pair would walk one language under the other's name.
constexpr const char* kCodes[kLanguageCount] = {"en", "ko", "zh", "ja", "de", "ru"};

// The game is stepped at 60 frames a second: 0.5 gives 30 frames. The floor of 1 means that even a
// wait of 0 lets the game take one step.
int Frames(double seconds) {
  return std::max(1, static_cast<int>(std::lround(seconds * 60)));
}

// Whether a "/"-separated path ends in the names of `element`.
bool EndsIn(std::string_view path, std::string_view element) {
  if (path.size() < element.size() || path.substr(path.size() - element.size()) != element) {
    return false;
  }
  // The match must begin at a whole name: "Canvas/BTN_Hint" ends in "BTN_Hint", but
  // "Canvas/MyBTN_Hint" does not. Equal lengths are tested first, as the index before the match
  // would wrap below zero.
  return path.size() == element.size() || path[path.size() - element.size() - 1] == '/';
}

// Whether some object on the path (itself or an ancestor) ends in `element`.
bool PassesThrough(std::string_view path, std::string_view element) {
  // Cuts the path back one name at a time. For "Panel_Setting" in "Canvas/Panel_Setting/Root/Text"
  // it tries the whole path, then the path up to Root, then "Canvas/Panel_Setting", which matches.
  std::size_t end = path.size();
  while (true) {
    if (EndsIn(path.substr(0, end), element)) return true;
    // Guards the `end - 1` below, which would wrap round once a path with a leading slash is cut
    // down to nothing.
    if (end == 0) return false;
    const std::size_t slash = path.rfind('/', end - 1);
    if (slash == std::string_view::npos) return false;
    end = slash;
  }
}

}  // namespace

const char* LanguageCode(Language language) {
  return language >= 0 && language < kLanguageCount ? kCodes[language] : "??";
}

Language LanguageOfCode(std::string_view code) {
  for (int k = 0; k < kLanguageCount; ++k) {
    if (code == kCodes[k]) return static_cast<Language>(k);
  }
  // The count doubles as "no such language"; callers must test for it before using the value.
  return kLanguageCount;
}

struct ScreenTour::Parts {
  // Stays the first member: the ones below are attached to it as they are initialized, and are
  // destroyed before it.
  eng::headless::TestEngine test;
  eng::HeadlessServices& services = test.Attach<eng::HeadlessServices>(test.engine());
  eng::Input& input = eng::headless::AttachInput(test);
  eng::headless::PointerInjector pointer{test, input};
};

ScreenTour::ScreenTour(const TourSettings& settings, std::unique_ptr<eng::Renderer> renderer)
    : settings_(settings), renderer_(std::move(renderer)), parts_(std::make_unique<Parts>()) {
  eng::Engine& engine = parts_->test.engine();
  engine.SetRenderer(renderer_.get());
  // The hook holds this tour's address, so the tour must stay in place for as long as the engine
  // can draw.
  engine.SetDrawHook([this] { renderer_->RenderFrame(parts_->test.engine()); });
  // Ads need the internet: it counts as reachable whatever this machine's routes say.
  parts_->services.system.SetRouteTableForTesting("/nonexistent");
  const char* fill = settings.adsFill ? "fill" : "nofill";
  eng::desktop::InstallDesktopServices(
      engine, eng::FixedEnvironment({{"TOVELIN_ADS_A", fill},
                                     {"TOVELIN_ADS_B", fill},
                                     {"TOVELIN_HOME", parts_->services.preferences.folder()},
                                     {"TOVELIN_NOTIFY_SEND", "0"},
                                     {"USER", "player"}}));
  // The ads speak the player's language, as in the game.
  app::InstallHouseAdWording(engine);
  // Scenes have to be registered before a row can open one by name.
  app::RegisterScenes(engine.world());
  // Saved before any scene opens, so that the first one already comes up in the tour's language.
  Record().settings.language = settings.language;
  SaveRecord();
}

ScreenTour::~ScreenTour() {
  // Shut down while the services and the renderer still exist.
  parts_->test.engine().Shutdown();
  parts_.reset();  // the engine goes before its renderer
}

// Loads before it returns, so a change has to be followed by SaveRecord before the next call.
PlayerRecord& ScreenTour::Record() {
  PlayerData& user = eng::GetService<PlayerData>();
  user.LoadRecord(false);
  return user.record();
}

void ScreenTour::SaveRecord() { eng::GetService<PlayerData>().SaveRecord(); }

eng::Preferences& ScreenTour::Store() { return parts_->services.preferences.store(); }

void ScreenTour::AcceptedTermsEarlier() { Store().SetString("TERMS_CHECK", "ok"); }

void ScreenTour::Open(const std::string& scene, double seconds) {
  world().LoadScene(scene);
  parts_->test.Step(Frames(seconds));
}

void ScreenTour::Play(GameMode mode, int stage, double seconds) {
  // The choice is made first, for the game scene to find when it loads.
  eng::GetService<StageChoice>().Choose(mode, stage);
  Open(kInGameScene, seconds);
}

bool ScreenTour::Tap(std::string_view element, double seconds) {
  std::optional<eng::Vec2> at;
  eng::VisitUiGraphics(world(), &renderer(), [&](const eng::UiGraphicVisit& v) {
    const std::string path = eng::headless::ObjectPath(v.graphic.gameObject());
    // Only a graphic whose own path ends in the element will do, unlike in Shows, where a child
    // counts for its parent. When several match, the last one visited is tapped.
    if (!EndsIn(path, element)) return;
    const eng::Rect r = v.graphic.rect();
    at = v.context.toScreen.TransformPoint(r.center());
  });
  if (!at) {
    // A missed tap still lets the time pass. The table's rows ignore the false, and CheckRow
    // notices by the screen that is not there.
    Wait(seconds);
    return false;
  }
  parts_->pointer.Tap(*at);
  Wait(seconds);
  return true;
}

void ScreenTour::TapAt(float x, float y, double seconds) {
  // Here y counts down from the top while the pointer's counts up, so y = 0 lands on
  // kCanvasHeight.
  parts_->pointer.Tap({x, eng::kCanvasHeight - y});
  Wait(seconds);
}

void ScreenTour::Key(std::string_view name, double seconds) {
  parts_->pointer.Key(name);
  Wait(seconds);
}

void ScreenTour::Wait(double seconds) { parts_->test.Step(Frames(seconds)); }

void ScreenTour::PassTime(std::int64_t seconds) { parts_->services.system.AdvanceUnixTime(seconds); }

bool ScreenTour::Shows(std::string_view element) {
  bool shown = false;
  eng::VisitUiGraphics(world(), &renderer(), [&](const eng::UiGraphicVisit& v) {
    // Graphics at or below 0.05 alpha count as gone, so a panel that has faded out but still
    // exists is not taken as shown.
    if (shown || v.graphic.drawnColor(v.context.alpha).a <= 0.05f) return;
    shown = PassesThrough(eng::headless::ObjectPath(v.graphic.gameObject()), element);
  });
  return shown;
}

// Empty when the banner is missing, has no screen position or has no rectangle; `owner` is written
// only on success.
std::optional<eng::Rect> ScreenTour::BannerStrip(const eng::SceneObject** owner) {
  eng::SceneObject* banner = world().Find(eng::desktop::kBannerObject);
  eng::Affine2D toScreen;
  if (!banner || !eng::LocalToScreenMatrix(*banner, toScreen)) return std::nullopt;
  const auto* rt = banner->GetComponent<eng::RectTransform>();
  if (!rt) return std::nullopt;
  const eng::Rect r = rt->rect();
  const eng::Vec2 a = toScreen.TransformPoint({r.x, r.y});
  const eng::Vec2 b = toScreen.TransformPoint({r.xMax(), r.yMax()});
  if (owner) *owner = banner;
  // The corners may swap order on the way to the screen, so they are sorted: (0, 100) and (320,
  // 50) give a strip at (0, 50), 320 wide and 50 high.
  return eng::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                   std::fabs(b.y - a.y)};
}

eng::World& ScreenTour::world() { return parts_->test.world(); }
eng::Renderer& ScreenTour::renderer() { return *renderer_; }
eng::headless::TestEngine& ScreenTour::test() { return parts_->test; }

}  // namespace layout_check
