// Layout of the intro and lobby scenes. The lobby's world is a little round planet under a
// camera that films the rabbits (and tilts when the lobby opens), in front of a sky, clouds
// and hills filmed by a fixed camera behind it; the interface lies over both.
#include "lobby/lobby_scenes.h"

#include <cmath>
#include <string>

#include "core/picture_catalogue.h"
#include "data/player_data.h"
#include "data/strings.h"
#include "lobby/basket_panel.h"
#include "lobby/consent_panel.h"
#include "lobby/hopping_rabbit.h"
#include "lobby/intro_screen.h"
#include "lobby/language_panel.h"
#include "lobby/loading_spinner.h"
#include "lobby/lobby.h"
#include "lobby/lobby_backdrop.h"
#include "lobby/settings_panel.h"
#include "lobby/spin_wheel_panel.h"
#include "lobby/walking_rabbit.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/screen_insets.h"
#include "screens/message_popup.h"
#include "screens/scene_names.h"
#include "screens/widgets.h"

namespace {

constexpr int kLayerCharacters = 9;
constexpr float kCharacterCameraSize = 1150;  // wide enough for the rabbit's walk bounds
constexpr float kGroundRadius = 1000;         // world units; the picture is 1600 wide
constexpr float kGroundTopY = -593;           // the walking line, where the rabbits stand

eng::SpriteRenderer& AddSprite(eng::SceneObject& object, const std::string& path, eng::Vec2 size,
                               int order) {
  auto& sprite = object.AddComponent<eng::SpriteRenderer>();
  sprite.sprite = path;
  sprite.SetSize(size);
  sprite.sortingOrder = order;
  return sprite;
}

eng::SceneObject& CharacterObject(std::string name, eng::Transform* parent = nullptr) {
  eng::SceneObject& object = eng::CreateObject(std::move(name), parent);
  object.layer = kLayerCharacters;
  return object;
}

// Keeps a rabbit's feet on the round ground wherever along the walking line it stands:
// its picture is lowered to the curve and leans with it. Only the drawing moves; the
// rabbit's own position stays on the line it walks.
class GroundStand : public eng::Component {
 public:
  void LateUpdate() override {
    eng::Transform* parent = transform().parent();
    if (parent == nullptr) return;
    const float x = std::fmin(std::fabs(parent->position().x), kGroundRadius * 0.95f);
    const float drop = kGroundRadius - std::sqrt(kGroundRadius * kGroundRadius - x * x);
    const float lean = std::asin(x / kGroundRadius) * 180.0f / 3.14159265f;
    const float scale = parent->lossyScale().y;
    transform().localPosition = {0, scale > 0 ? -drop / scale : 0, 0};
    transform().localEulerAngles.z = parent->position().x >= 0 ? -lean : lean;
  }
};

// Keeps a picture upright under a turning parent. The ground's disc is drawn unturned (a
// large turned picture seen through the tilted camera would be drawn as a sheared quad,
// which the software renderer clips badly); the carrots planted round it show the turn.
class KeepUpright : public eng::Component {
 public:
  void LateUpdate() override {
    if (eng::Transform* parent = transform().parent()) {
      transform().localEulerAngles.z = -parent->localEulerAngles.z;
    }
  }
};

eng::Template CloudTemplate(const std::string& path, eng::Vec2 size) {
  return [path, size](eng::Transform* parent) -> eng::SceneObject& {
    eng::SceneObject& cloud = eng::CreateObject("Cloud", parent);
    auto& sprite = AddSprite(cloud, path, size * 0.75f, 1);
    sprite.color = {1, 1, 1, 0.95f};
    return cloud;
  };
}

void BuildBackdrop(LobbyBackdrop& backdrop) {
  eng::SceneObject& backCamera = eng::CreateObject("Camera_Back");
  backCamera.transform().localPosition = {0, 0, -10};
  auto& back = backCamera.AddComponent<eng::Camera>();
  back.orthographicSize = eng::kCanvasHeight / 2;
  back.depth = -1;
  back.clearColor = widgets::kSkyColor;
  back.cullingMask = 1u << eng::kLayerDefault;

  // The sky and hills go on into the side bars of a wide window.
  AddSprite(eng::CreateObject("Sky"), widgets::PicturePath("lobby/sky"), {720, 1280}, 0)
      .reachesSideBars = true;
  eng::SceneObject& clouds = eng::CreateObject("Root_Cloud");
  clouds.transform().localPosition = {0, -200, 0};
  backdrop.cloudLayer = clouds;
  const eng::Vec2 cloudSizes[] = {{240, 120}, {320, 140}, {180, 96}};
  int made = 0;
  for (const ExtraPictureEntry& entry : ExtraPictureCatalogue()) {
    if (entry.index == ExtraPicture::HintItemIcon || entry.index == ExtraPicture::SI_NONE) {
      continue;
    }
    backdrop.cloudTemplates.push_back(CloudTemplate(entry.path, cloudSizes[made++ % 3]));
  }
  eng::SceneObject& far = eng::CreateObject("Hills_Far");
  far.transform().localPosition = {0, -250, 0};
  AddSprite(far, widgets::PicturePath("lobby/hills_far"), {1440, 420}, 2).reachesSideBars = true;
  eng::SceneObject& near = eng::CreateObject("Hills_Near");
  near.transform().localPosition = {0, -420, 0};
  AddSprite(near, widgets::PicturePath("lobby/hills_near"), {1440, 360}, 3).reachesSideBars =
      true;

  eng::SceneObject& characterCamera = eng::CreateObject("Camera_Character");
  characterCamera.transform().localPosition = {0, 0, -10};
  auto& camera = characterCamera.AddComponent<eng::Camera>();
  camera.orthographicSize = kCharacterCameraSize;
  camera.clearColor = std::nullopt;
  camera.cullingMask = 1u << kLayerCharacters;
  backdrop.characterCamera = camera;

  eng::SceneObject& ground = CharacterObject("Ground");
  // The picture's grass edge lies a little inside its square: lift it to the walking line.
  ground.transform().localPosition = {0, kGroundTopY - kGroundRadius + 50, 0};
  eng::SceneObject& disc = CharacterObject("Disc", &ground.transform());
  AddSprite(disc, widgets::PicturePath("lobby/ground"), {2 * kGroundRadius, 2 * kGroundRadius}, 0);
  disc.AddComponent<KeepUpright>();
  constexpr int kCarrots = 12;
  for (int i = 0; i < kCarrots; ++i) {
    const float degrees = 360.0f * static_cast<float>(i) / kCarrots;
    const float radians = degrees * 3.14159265f / 180.0f;
    const float radius = kGroundRadius - 10;
    eng::SceneObject& carrot = CharacterObject("Carrot", &ground.transform());
    carrot.transform().localPosition = {-std::sin(radians) * radius, std::cos(radians) * radius, 0};
    // Leaves outwards (the picture leans 30 degrees to the left).
    carrot.transform().localEulerAngles = {0, 0, degrees - 30};
    AddSprite(carrot, widgets::PicturePath("203_Carrot"), {100, 100}, 1);
  }
  backdrop.planet = ground;

  // The walking rabbit: root on the walking line, a stand that follows the curve, and the
  // picture that faces left or right (its feet at the stand's origin).
  eng::SceneObject& rabbitObject = CharacterObject("RabbitCharacter");
  rabbitObject.transform().localPosition = {0, kGroundTopY, 0};
  rabbitObject.transform().localScale = {1.15f, 1.15f, 1};
  eng::SceneObject& stand = CharacterObject("Stand", &rabbitObject.transform());
  stand.AddComponent<GroundStand>();
  eng::SceneObject& picture = CharacterObject("Character", &stand.transform());
  eng::SceneObject& art = CharacterObject("Art", &picture.transform());
  art.transform().localPosition = {0, 102, 0};
  AddSprite(art, widgets::PicturePath("rabbit/lobby_walk_0_right"), {200, 240}, 5);
  auto& walk = art.AddComponent<eng::Animation>();
  walk.AddClip(WalkingRabbit::MakeWalkClip());
  auto& rabbit = rabbitObject.AddComponent<WalkingRabbit>();
  rabbit.facingPart = picture;
  rabbit.clipPlayer = walk;
  rabbit.PlaceAt(rabbitObject.transform().localPosition);
  auto& hit = rabbitObject.AddComponent<eng::BoxCollider2D>();
  hit.size = {160, 220};
  hit.offset = {0, 110};
  backdrop.walkingRabbit = rabbit;

  // The game's rabbit hopping in place on the right of the planet.
  eng::SceneObject& hopper = CharacterObject("Rabbit3D_Lobby");
  hopper.transform().localPosition = {430, kGroundTopY, 0};
  hopper.transform().localScale = {1.3f, 1.3f, 1};
  eng::SceneObject& hopperStand = CharacterObject("Stand", &hopper.transform());
  hopperStand.AddComponent<GroundStand>();
  eng::SceneObject& hopperArt = CharacterObject("Art", &hopperStand.transform());
  hopperArt.transform().localPosition = {0, 68, 0};
  AddSprite(hopperArt, widgets::PicturePath("rabbit/game_walk_0_right"), {128, 160}, 4);
  auto& hop = hopperArt.AddComponent<eng::Animation>();
  hop.AddClip(HoppingRabbit::MakeWalkClip());
  hopper.AddComponent<HoppingRabbit>().clipPlayer = hop;
}

void BuildInterface(Lobby& lobby) {
  eng::SceneObject& canvasObject = eng::CreateObject("Canvas");
  canvasObject.layer = eng::kLayerUI;
  canvasObject.AddComponent<eng::Canvas>().sortingOrder = 10;

  widgets::Picture(canvasObject, "Logo", "lobby/logo", {0, 395}, {515, 221}).raycastTarget = false;

  struct StartButtonSpec {
    const char* name;
    const char* picture;
    float y;
    void (Lobby::*handler)();
    eng::Ref<eng::Text> Lobby::*caption;
    eng::Ref<eng::Text> Lobby::*stage;
  };
  const StartButtonSpec starts[] = {
      {"BTN_Start_Classic", "ui/btn_start_classic", 150, &Lobby::OnClassicStartPressed,
       &Lobby::classicCaption, &Lobby::classicStageLabel},
      {"BTN_Start_Rotation", "ui/btn_start_rotation", -5, &Lobby::OnRotationStartPressed,
       &Lobby::rotationCaption, &Lobby::rotationStageLabel},
  };
  for (const StartButtonSpec& s : starts) {
    eng::Button& button = widgets::PictureButton(canvasObject, s.name, s.picture, {0, s.y},
                                                 {320, 132}, eng::Bind(&lobby, s.handler));
    lobby.*s.caption = widgets::Label(button.gameObject(), "Caption", {62, 24}, {184, 46},
                                      type_scale::kButton, widgets::kWhite);
    lobby.*s.stage = widgets::Label(button.gameObject(), "Stage", {62, -22}, {184, 52},
                                    type_scale::kHeadline, widgets::kWhite);
  }

  eng::Text& mapCaption = widgets::CaptionButton(canvasObject, "BTN_StageMap", "ui/btn_wide_blue",
                                                 {0, -150}, eng::Bind(&lobby, &Lobby::OnStageMapPressed));
  lobby.stageMapCaption = mapCaption;
  lobby.stageMapButton = *mapCaption.transform().parent()->gameObject().GetComponent<eng::Button>();

  eng::SceneObject& anchor = widgets::Element(canvasObject, "Bottom_Anchor", {0, -640}, {720, 0});
  eng::SceneObject& row = widgets::Element(anchor, "Bottom_Buttons", {0, 0}, {720, 200});
  lobby.bottomButtons = row;
  widgets::PictureButton(row, "BTN_Setting", "ui/btn_settings", {-200, 90}, {124, 124},
                         eng::Bind(&lobby, &Lobby::OnSettingsPressed));
  widgets::PictureButton(row, "BTN_SpinWheel", "ui/btn_spin", {0, 90}, {124, 124},
                         eng::Bind(&lobby, &Lobby::OnSpinWheelPressed));
  lobby.fullBasketRing =
      widgets::TurningRing(row, "Rot_Circle", {200, 90}, {190, 190}).gameObject();
  widgets::PictureButton(row, "BTN_BankChest", "ui/btn_basket", {200, 90}, {124, 124},
                         eng::Bind(&lobby, &Lobby::OnBasketPressed));

  // The panels lie over the screen's safe area: their ribbons and close buttons stay below
  // the banner, which may arrive after the lobby was built.
  eng::SceneObject& panels = eng::CreateSafeArea(canvasObject.transform(), "Panels");
  lobby.basketPanel = BasketPanel::Create(panels);
  lobby.spinWheelPanel = SpinWheelPanel::Create(panels);
  SettingsPanel& settings = SettingsPanel::Create(panels, LanguagePanel::Create(panels));
  lobby.settingsPanel = settings;
  // The language list opens over the settings panel.
  if (LanguagePanel* language = settings.languagePanel
                                    ? settings.languagePanel->GetComponent<LanguagePanel>()
                                    : nullptr) {
    language->transform().SetAsLastSibling();
  }
  // The how-to-play page opens over the settings (and with F1 over anything).
  settings.howToPlay = HowToPlayPanel::Create(panels);
  ConsentPanel& consent = ConsentPanel::Create(panels);
  consent.onAccepted = eng::Bind(&lobby, &Lobby::BringInButtons);
  lobby.consentPanel = consent;
}

}  // namespace

void BuildIntroScene() {
  eng::SceneObject& canvasObject = widgets::SkyCanvas();
  widgets::Picture(canvasObject, "Logo", "lobby/logo", {0, 120}, {560, 240});
  eng::Image& spinner =
      widgets::Picture(canvasObject, "Spinner", "ui/spinner", {0, -260}, {96, 96});
  auto& loading = spinner.gameObject().AddComponent<LoadingSpinner>();
  loading.image = spinner.gameObject();
  eng::CreateObject("Intro_Manager").AddComponent<IntroScreen>();
}

void BuildLobbyScene() {
  // The labels take the font of the player's language as they are made.
  eng::GetService<PlayerData>().LoadRecord(false);
  eng::GetService<Strings>().LoadStringTable();
  eng::SceneObject& managerObject = eng::CreateObject("Lobby_Manager");
  Lobby& lobby = managerObject.AddComponent<Lobby>();
  LobbyBackdrop& backdrop = managerObject.AddComponent<LobbyBackdrop>();
  lobby.backdrop = backdrop;
  BuildBackdrop(backdrop);
  BuildInterface(lobby);
  MessagePopup::Create();
}

void RegisterLobbyScenes(eng::World& world) {
  world.RegisterScene(kIntroScene, [] { BuildIntroScene(); });
  world.RegisterScene(kLobbyScene, [] { BuildLobbyScene(); });
}
