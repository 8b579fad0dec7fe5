// The objects of the game scene, the templates its stages are built from, and the wiring of
// the session to the views, the tray, the gestures, the win and the panels.
#include "ingame/in_game_scene.h"

#include <string>

#include "data/stage_library.h"
#include "ingame/board_cell.h"
#include "ingame/board_framing.h"
#include "ingame/board_view.h"
#include "ingame/carried_layer.h"
#include "ingame/carried_piece.h"
#include "ingame/cloud_drift.h"
#include "ingame/in_game_hud.h"
#include "ingame/in_game_layout.h"
#include "ingame/in_game_panels.h"
#include "ingame/in_game_popup.h"
#include "ingame/keyboard_play.h"
#include "ingame/map_item_view.h"
#include "ingame/piece_mover.h"
#include "ingame/placed_piece.h"
#include "ingame/route_rabbit.h"
#include "ingame/stage_session.h"
#include "ingame/tray_entry.h"
#include "ingame/tray_view.h"
#include "ingame/tutorial_overlay.h"
#include "ingame/undo_control.h"
#include "ingame/win_sequence.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/screen_insets.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "screens/how_to_play_panel.h"
#include "screens/message_popup.h"
#include "screens/scene_names.h"
#include "screens/stage_choice.h"
#include "screens/type_scale.h"
#include "screens/widgets.h"

namespace ingame {
namespace {

// Fills the screen before the backdrop is drawn; the other two cameras of the scene clear no
// colour.
constexpr eng::Color kSky{0.525f, 0.812f, 0.957f, 1};

// The status bar holds four things in the canvas width: the stage pill a little wider than
// the counters' full width (a long caption and a four-digit stage), the carrot and hint
// counters narrower (their numbers are short) and the small undo button at the right.
constexpr eng::Vec2 kStagePillSize{236, 72};
// Across the pill, the icon spans -87 to -37 and the count -35 to 83, inside a half width of 98.
constexpr widgets::CounterLook kCarrotCounterLook{.size = {196, 72},
                                                  .iconAt = {-62, 2},
                                                  .iconSize = 50,
                                                  .countAt = {24, 2},
                                                  .countSize = {118, 56},
                                                  .style = widgets::kHudCounterLook.style};
constexpr widgets::CounterLook kHintCounterLook{.size = {136, 72},
                                                .iconAt = {-36, 2},
                                                .iconSize = 50,
                                                .countAt = {20, 2},
                                                .countSize = {66, 56},
                                                .style = widgets::kHudCounterLook.style};
constexpr float kUndoButtonSize = 84;

// Makes a child object with one picture. The parent's object layer is copied once, at creation, so
// it must be set on the parent before this call for the same camera to see both. `order` sorts the
// picture within its sorting layer. An empty sprite name leaves a slot whose picture has to be set
// later.
eng::SpriteRenderer& AddSprite(eng::SceneObject& parent, const std::string& name,
                               std::string_view sprite, std::string_view sortingLayer, int order,
                               eng::Vec2 size, eng::Vec3 at = {}) {
  eng::SceneObject& object = eng::CreateObject(name, &parent.transform());
  object.layer = parent.layer;
  object.transform().localPosition = at;
  auto& renderer = object.AddComponent<eng::SpriteRenderer>();
  renderer.sprite = std::string(sprite);
  renderer.SetSortingLayer(sortingLayer);
  renderer.sortingOrder = order;
  // A width of zero or less leaves the renderer's size as it is.
  if (size.x > 0) renderer.SetSize(size);
  return renderer;
}

// Builds one board cell. The collider covers the full kCell square, so neighbouring cells leave no
// dead strip between them for a press.
eng::SceneObject& MakeCell(eng::Transform* parent) {
  eng::SceneObject& cell = eng::CreateObject("Grid", parent);
  cell.AddComponent<eng::BoxCollider2D>().size = {kCell, kCell};
  auto& grid = cell.AddComponent<BoardCell>();
  auto& tile = AddSprite(cell, "BackGround", "", kSortBoard, 0, {kCell, kCell});
  tile.pixelEdges = true;  // the cells meet without a seam
  grid.tilePicture = &tile;
  // Order 2 puts the highlight over the tile but still under the pieces, which are on the higher
  // pipe layer.
  auto& selected = AddSprite(cell, "Selected", kSpriteHighlight, kSortBoard, 2, {kCell, kCell});
  selected.gameObject().SetActive(false);
  grid.dropHighlight = &selected;
  return cell;
}

// Builds a piece as a stack on the pipe layer: pipe 0, water 1, fish 2, flash 5, highlight 6, with
// the item on the layer above. BoardView and the hint panel both use this template, so a change
// here shows in both. Only the pipe and the water start active.
eng::SceneObject& MakePiece(eng::Transform* parent) {
  eng::SceneObject& object = eng::CreateObject("Pipe", parent);
  auto& piece = object.AddComponent<PlacedPiece>();
  auto& image = AddSprite(object, "Image", "", kSortPipe, 0, {kCell, kCell});
  // The water is a child of the pipe picture, so it follows any turn or scaling of that picture.
  // It starts transparent instead of inactive, so its alpha has to be raised before it can be
  // seen.
  auto& water = AddSprite(image.gameObject(), "Water", "", kSortPipe, 1, {kCell, kCell});
  water.color.a = 0;
  image.pixelEdges = water.pixelEdges = true;  // pipes meet their neighbours' ends
  auto& fish = AddSprite(object, "Fish", "", kSortPipe, 2, {kCell, kCell});
  fish.gameObject().SetActive(false);
  // The item sits in the lower right corner: 36 + 30 reaches 66, two units past the cell's edge at
  // 64.
  auto& item = AddSprite(object, "Item", "", kSortItem, 1, {60, 60}, {36, -36, 0});
  item.gameObject().SetActive(false);
  auto& flash = AddSprite(object, "Blink", kSpriteFlash, kSortPipe, 5, {kCell, kCell});
  flash.gameObject().SetActive(false);
  auto& selected = AddSprite(object, "Selected", kSpriteHighlight, kSortPipe, 6, {kCell, kCell});
  selected.gameObject().SetActive(false);
  piece.picture = &image;
  piece.waterPicture = &water;
  piece.fishPicture = &fish;
  piece.itemPicture = &item;
  piece.flashPicture = &flash;
  piece.dropHighlight = &selected;
  return object;
}

// Builds a tray entry. Its collider is as large as the slot picture, 144, and with entries 148
// apart that leaves 4 units between neighbours, so one press cannot hit two of them.
eng::SceneObject& MakeTrayEntry(eng::Transform* parent) {
  eng::SceneObject& object = eng::CreateObject("PIPE_USE", parent);
  object.AddComponent<eng::BoxCollider2D>().size = {144, 144};
  auto& entry = object.AddComponent<TrayEntry>();
  AddSprite(object, "Slot", kSpriteTraySlot, kSortBoard, 1, {144, 144});
  // At 160 the ring is larger than the 144 slot and shows 8 units of rim on each side.
  auto& selected = AddSprite(object, "Selected", kSpriteTraySelected, kSortBoard, 2, {160, 160});
  selected.gameObject().SetActive(false);
  auto& pipe = AddSprite(object, "Pipe", "", kSortPipe, 0, {kCell, kCell});
  // The whole object is scaled: 128 * 0.9 is about 115, leaving some 14 units of slot on each
  // side.
  pipe.transform().localScale = eng::Vec3::One() * kTrayPieceScale;
  auto& turn = AddSprite(object, "Rot", kSpriteTurnMarker, kSortItem, 1, {48, 48}, {50, 50, 0});
  auto& badge = AddSprite(object, "Badge", kSpriteCountBadge, kSortItem, 1, {54, 54}, {52, -52, 0});
  // The number is a child of the badge, so it moves and hides with it; order 2 draws it over the
  // badge's 1.
  eng::SceneObject& count = eng::CreateObject("Count", &badge.transform());
  auto& text = count.AddComponent<eng::TextMesh>();
  text.fontSize = 30;
  text.color = eng::Color::White();
  text.SetSortingLayer(kSortItem);
  text.sortingOrder = 2;
  entry.piecePicture = &pipe;
  entry.turnMarker = &turn;
  entry.selectionRing = &selected;
  entry.countLabel = &text;
  entry.countBadge = &badge;
  return object;
}

// Builds the picture of a piece being carried. It has no collider, so it does not get between the
// finger and the cell or tray entry under it.
eng::SceneObject& MakeCarriedPicture(eng::Transform* parent) {
  eng::SceneObject& object = eng::CreateObject("DragObject", parent);
  auto& move = object.AddComponent<CarriedPiece>();
  move.piecePicture = &AddSprite(object, "Pipe", "", kSortPipe, 0, {kCell, kCell});
  return object;
}

// Builds a picture with a count label below its centre. Two templates share it: the board's
// footprint at a full cell and the win's carrot at 80 x 80.
eng::SceneObject& MakeMapItem(eng::Transform* parent, const char* name, eng::Vec2 size) {
  eng::SceneObject& object = eng::CreateObject(name, parent);
  auto& item = object.AddComponent<MapItemView>();
  item.itemPicture = &AddSprite(object, "Image", "", kSortItem, 0, size);
  eng::SceneObject& label = eng::CreateObject("Text", &object.transform());
  label.transform().localPosition = {0, -40, 0};
  auto& text = label.AddComponent<eng::TextMesh>();
  text.fontSize = 30;
  text.color = widgets::kInk;
  text.SetSortingLayer(kSortItem);
  // Far above the picture's own 0, so the count stays readable over other pictures of the item
  // layer with a lower order.
  text.sortingOrder = 1001;
  item.itemCountLabel = &text;
  return object;
}

// The returned template keeps its own copy of the sprite path, since it is used after the loop
// that makes it has ended. The explicit return type matters too: without it the lambda would
// deduce an object by value instead of a reference.
eng::Template CloudTemplate(std::string sprite) {
  return [sprite](eng::Transform* parent) -> eng::SceneObject& {
    eng::SceneObject& cloud = eng::CreateObject("Cloud", parent);
    cloud.layer = kLayerBackdrop;
    auto& renderer = cloud.AddComponent<eng::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.color.a = 0.9f;
    return cloud;
  };
}

// A backdrop picture behind the board, drawn in nine parts; BoardFraming sizes and places it.
eng::Image& BackdropPicture(eng::SceneObject& canvas, std::string name, std::string_view picture,
                            float border) {
  // The position and the size of 100 x 100 are placeholders until BoardFraming sets the real ones.
  // `border` is the width of the edge parts that keep their thickness when the picture is
  // stretched.
  eng::Image& image =
      widgets::SlicedPicture(canvas, std::move(name), picture, {0, 0}, {100, 100}, border);
  image.raycastTarget = false;  // presses go through to the cells in front of it
  return image;
}

// A round button of the bar under the board; what it does is wired once the parts exist.
eng::Button& RoundButton(eng::SceneObject& bar, std::string name, eng::Vec2 at,
                         std::string_view picture) {
  return widgets::PictureButton(bar, std::move(name), picture, at, {112, 112}, nullptr);
}

// Cameras draw in order of `depth`: backdrop -1, board 0, interface 10. `mask` has one bit for
// each object layer the camera sees. With no clear colour, a camera draws over what the earlier
// ones left.
eng::Camera& MakeCamera(const std::string& name, float depth, std::uint32_t mask,
                        std::optional<eng::Color> clear) {
  eng::SceneObject& object = eng::CreateObject(name);
  object.transform().localPosition = {0, 0, -10};
  auto& camera = object.AddComponent<eng::Camera>();
  // The orthographic size is half the visible height, so one world unit equals one canvas
  // reference pixel.
  camera.orthographicSize = eng::kCanvasHeight / 2;
  camera.depth = depth;
  camera.cullingMask = mask;
  camera.clearColor = clear;
  return camera;
}

eng::Canvas& MakeCanvas(const std::string& name, eng::Camera& camera, int order) {
  eng::SceneObject& object = eng::CreateObject(name);
  object.layer = eng::kLayerUI;
  auto& canvas = object.AddComponent<eng::Canvas>();
  canvas.renderMode = eng::CanvasRenderMode::ScreenSpaceCamera;
  canvas.worldCamera = &camera;
  canvas.sortingOrder = order;
  return canvas;
}

}  // namespace

// Works in four steps: the visible objects from back to front, then the components on the session
// object, then the references between them, then the callbacks. Each step uses what the earlier
// ones made, so a new part must exist before the wiring that names it. No stage is built here; the
// session does that.
void BuildInGameScene() {
  // Backdrop: the sky picture and drifting clouds, with the board's frame and shelf drawn
  // on its canvas, all behind the board.
  eng::Camera& backdrop = MakeCamera("Backdrop Camera", -1, 1u << kLayerBackdrop, kSky);
  eng::SceneObject& background = eng::CreateObject("Background");
  // Both this layer and the camera's mask bit are needed for the sky to show; on the default layer
  // the board camera would draw it instead.
  background.layer = kLayerBackdrop;
  auto& backgroundSprite = background.AddComponent<eng::SpriteRenderer>();
  backgroundSprite.sprite = std::string(kSpriteBackground);
  backgroundSprite.SetSortingLayer(GameLayers::kBackground);
  backgroundSprite.SetSize({eng::kCanvasWidth, eng::kCanvasHeight});
  backgroundSprite.reachesSideBars = true;  // the sky and hills go on beside the canvas
  eng::SceneObject& clouds = eng::CreateObject("Root_Cloud");
  clouds.layer = kLayerBackdrop;
  clouds.transform().localPosition = {0, -300, 0};
  eng::Canvas& back = MakeCanvas("Canvas_Back", backdrop, 0);
  eng::Image& frame = BackdropPicture(back.gameObject(), "Image_Guide", kSpriteFrame, 40);
  eng::Image& shadow =
      BackdropPicture(back.gameObject(), "Image_Guide_Shadow", kSpriteFrameShadow, 24);
  eng::Image& shelf = BackdropPicture(back.gameObject(), "Image_Tray", kSpriteTray, 48);

  // The board, the tray and what is carried, seen by the board camera.
  eng::Camera& game = MakeCamera("Game Camera", 0, 1u << eng::kLayerDefault, std::nullopt);
  // Three separate roots, so that the board, the tray and the carried pictures can each be moved,
  // scaled or emptied without touching the others.
  eng::SceneObject& map = eng::CreateObject("Root_PipeMap");
  eng::SceneObject& use = eng::CreateObject("Root_PipeUse");
  eng::SceneObject& drag = eng::CreateObject("Root_DragObject");

  // The interface.
  eng::Camera& ui = MakeCamera("UI Camera", 10, 1u << eng::kLayerUI, std::nullopt);
  eng::Canvas& canvas = MakeCanvas("Canvas", ui, 10);
  eng::SceneObject& hud = canvas.gameObject();
  // The status bar stays below the banner's strip: it hangs from the top of the safe area.
  eng::SceneObject& safe = eng::CreateSafeArea(canvas.transform());
  eng::SceneObject& bar =
      widgets::Element(safe, "StatusBar", {0, 0}, {eng::kCanvasWidth, kTopBand});
  if (auto* rect = bar.GetComponent<eng::RectTransform>()) {
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    // With anchor and pivot both at the top centre, the bar follows the safe area's top edge and
    // grows downwards from it.
    rect->pivot = {0.5f, 1};
    rect->SetAnchoredPosition({0, 0});
  }
  // Centres of the counters, below the bar's top edge (its pivot).
  const float top = -84;
  // The stage pill: the caption and number share its one line (InGameHud::LayOutStagePill).
  eng::Image& stagePill =
      widgets::Picture(bar, "Stage", kSpriteHudPillPlain, {-234, top}, kStagePillSize);
  stagePill.raycastTarget = false;
  const TextStyle counterStyle = widgets::kHudCounterLook.style;
  // The x, width and text size given to these two labels last only until LayOutStagePill runs.
  // Their y of 2 and height of 56 match the constants it uses.
  eng::Text& level =
      widgets::Label(stagePill.gameObject(), "Text", {0, 2}, {120, 56}, counterStyle);
  eng::Text& stage =
      widgets::Label(stagePill.gameObject(), "Number", {62, 2}, {70, 56}, counterStyle);
  // From left to right the bar holds the stage pill from -352 to -116, the carrots from -108 to
  // 88, the hints from 96 to 232 and the undo button from 248 to 332. The canvas ends at 360, so
  // widening one of them means moving its neighbours.
  const widgets::CounterParts carrots = widgets::CounterPill(
      bar, {"Carrots", "Icon", "Text"}, {-10, top}, "203_Carrot", kCarrotCounterLook);
  // The ring is a child of the carrot icon and centred on it, 84 wide round an icon of 50. It
  // starts hidden, and InGameHud::UpdateFullBasketRing decides when it shows.
  eng::Image& ring =
      widgets::Picture(carrots.icon->gameObject(), "Rot_Circle", "ui/ring", {0, 0}, {84, 84});
  ring.raycastTarget = false;
  ring.gameObject().SetActive(false);
  const widgets::CounterParts hints = widgets::CounterPill(
      bar, {"Hints", "Icon", "Text"}, {164, top}, "205_HitItem", kHintCounterLook);
  // No handler yet: the undo control is made further down, and the press is wired at the end.
  eng::Button& undoButton = widgets::PictureButton(bar, "BTN_Undo", "ui/btn_undo", {290, top},
                                                   {kUndoButtonSize, kUndoButtonSize}, nullptr);
  // With a canvas height of 1280 this is -552, the middle of the 176 kept free by kBottomBand. The
  // four buttons are 160 apart and 112 wide, which leaves 48 between them.
  const float bottom = -eng::kCanvasHeight / 2 + 88;
  eng::Button& lobbyButton = RoundButton(hud, "BTN_Lobby", {-240, bottom}, "ui/btn_lobby");
  eng::Button& retryButton = RoundButton(hud, "BTN_Retry", {-80, bottom}, "ui/btn_retry");
  eng::Button& hintButton = RoundButton(hud, "BTN_Hint", {80, bottom}, "ui/btn_hint");
  eng::Button& settingsButton = RoundButton(hud, "BTN_Setting", {240, bottom}, "ui/btn_settings");
  // Made after the buttons and before the panels, so it lies over the former and under the latter.
  TutorialOverlay& tutorial = TutorialOverlay::Make(hud);
  // The panels, above the counters and buttons, the popup last.
  HintPanel& hintPanel = HintPanel::Create(canvas.gameObject(), game);
  InGameSettingsPanel& settings = InGameSettingsPanel::Create(canvas.gameObject());
  ResultScreen& result = ResultScreen::Create(canvas.gameObject());
  InGamePopup& popup = InGamePopup::Create(canvas.gameObject());
  // F1; the page keeps below the banner.
  HowToPlayPanel::Create(eng::CreateSafeArea(canvas.transform(), "HowToPlayArea"));
  MessagePopup::Create();
  KeyboardPlay& keys = KeyboardPlay::Create();  // the same gestures, with the arrow keys

  // The session and the parts it is wired to, on one object; the session comes first, so
  // it builds the stage before the clouds start.
  eng::SceneObject& object = eng::CreateObject(kSessionObject);
  auto& session = object.AddComponent<StageSession>();
  auto& board = object.AddComponent<BoardView>();
  auto& tray = object.AddComponent<TrayView>();
  auto& air = object.AddComponent<CarriedLayer>();
  auto& framing = object.AddComponent<BoardFraming>();
  auto& mover = object.AddComponent<PieceMover>();
  auto& win = object.AddComponent<WinSequence>();
  auto& counters = object.AddComponent<InGameHud>();
  auto& panels = object.AddComponent<InGamePanels>();
  auto& sky = object.AddComponent<CloudDrift>();
  auto& undo = object.AddComponent<UndoControl>();

  // From here on the parts are only joined. A template is a function that is called for each new
  // object, with the parent to put it under.
  board.boardRoot = &map;
  board.cellTemplate = MakeCell;
  board.pieceTemplate = MakePiece;
  // The return type is spelled out because a lambda would otherwise return the object by value.
  board.footprintTemplate = [](eng::Transform* parent) -> eng::SceneObject& {
    return MakeMapItem(parent, "Item", {kCell, kCell});
  };
  board.mover = mover;
  tray.trayRoot = &use;
  tray.trayEntryTemplate = MakeTrayEntry;
  tray.mover = mover;
  air.carriedRoot = &drag;
  // The same root that the tray builds its entries under, so pieces flying home share the tray's
  // space.
  air.homingRoot = &use;
  air.carriedPieceTemplate = MakeCarriedPicture;
  framing.boardCamera = &game;
  framing.boardRoot = &map;
  framing.boardFrame = &frame;
  framing.boardFrameShadow = &shadow;
  framing.trayShelf = &shelf;
  mover.session = session;
  mover.boardView = board;
  mover.trayView = tray;
  mover.carried = air;
  mover.framing = framing;
  mover.tutorial = tutorial;
  // Taken by reference, so the assignment fills the win sequence's own slots and not copies of
  // them.
  for (auto& rabbit : win.rabbitTemplates) rabbit = RouteRabbit::Make;
  win.carrotTemplate = [](eng::Transform* parent) -> eng::SceneObject& {
    return MakeMapItem(parent, "Carrot", {80, 80});
  };
  win.boardView = board;
  win.framing = framing;
  win.hud = counters;
  // The HUD owns none of these objects. It holds references to labels and a ring made above, and
  // skips the work on those that are empty.
  counters.interfaceCanvas = &canvas;
  counters.fullBasketRing = &ring.gameObject();
  counters.stageCaption = &level;
  counters.stageLabel = &stage;
  counters.carrotCounter = carrots.count;
  counters.hintCounter = hints.count;
  panels.settingsPanel = settings;
  panels.hintPanel = hintPanel;
  panels.resultScreen = result;
  panels.inGamePopup = popup;
  panels.hud = counters;
  // One template for each cloud picture; CloudDrift puts what it makes under the root set below.
  for (const char* cloud : {"cloud_01", "cloud_02", "cloud_03"}) {
    sky.cloudTemplates.push_back(CloudTemplate(widgets::PicturePath(cloud)));
  }
  sky.cloudLayer = &clouds;
  session.boardView = board;
  session.trayView = tray;
  session.carried = air;
  session.framing = framing;
  session.winSequence = win;
  session.hud = counters;
  session.panels = panels;
  session.tutorial = tutorial;
  tutorial.trayView = tray;
  tutorial.boardView = board;
  tutorial.framing = framing;
  undo.session = session;
  undo.mover = mover;
  undo.tutorial = tutorial;
  undo.undoButton = undoButton;
  undo.retryButton = retryButton;
  keys.session = session;
  keys.boardView = board;
  keys.trayView = tray;
  keys.framing = framing;
  keys.carried = air;

  // What the panels ask of the board, and what the buttons do.
  const eng::Ref<StageSession> stageRef(session);
  // The callbacks below capture references instead of raw pointers, so one that is called after
  // its component has gone finds an empty reference and does nothing.
  const eng::Ref<WinSequence> winRef(win);
  const eng::Ref<PieceMover> moverRef(mover);
  const eng::Ref<InGamePanels> panelsRef(panels);
  // Shared by the panels and the hint panel, so both answer the same way. Without a session the
  // answer is no.
  const auto inPlay = [stageRef] { return stageRef && stageRef->IsInPlay(); };
  // One action behind three ways in: the retry button, the result screen and the use-all-pipes
  // message.
  const auto sendPiecesBack = eng::Bind(moverRef, &PieceMover::OnRetryPressed);
  // The game starts only when BuildStage succeeds; a stage that cannot be built is not started.
  const auto buildAndStart = [stageRef] {
    if (StageSession* s = stageRef.get(); s && s->BuildStage()) s->StartGame();
  };
  panels.isInPlay = inPlay;
  panels.sendPiecesBack = sendPiecesBack;
  // Used when the panels have no result screen and show the stage-cleared message instead. Without
  // a win it does nothing. Otherwise the number is raised first and the stage built after: from
  // stage 7 the choice becomes 8, then the board is rebuilt.
  panels.buildNextStage = [winRef, buildAndStart] {
    if (!winRef || !winRef->stageWon) return;
    eng::GetService<StageChoice>().stage += 1;
    buildAndStart();
  };
  // The win sequence knows nothing of the panels; it reports the win through this callback, and
  // ShowStageCleared picks the screen or message.
  win.onWon = eng::Bind(panelsRef, &InGamePanels::ShowStageCleared);
  result.stopPlay = [stageRef] {
    if (StageSession* s = stageRef.get()) s->playState = PlayState::Finished;
  };
  // Unlike the panels' callback above, this one neither checks for a win nor raises the stage
  // number, so the number must already be right when the result screen calls it.
  result.buildNextStage = buildAndStart;
  result.sendPiecesBack = sendPiecesBack;
  // The hint panel gets the board's own root and piece template, so the pieces it makes look like
  // the player's.
  hintPanel.boardRoot = &map;
  hintPanel.pieceTemplate = MakePiece;
  hintPanel.inGamePopup = popup;
  hintPanel.isInPlay = inPlay;
  // True only while the session has a developer stage set, that is, a number other than 0.
  hintPanel.offersFreeHint = [stageRef] { return stageRef && stageRef->developerStage != 0; };
  lobbyButton.onClick.AddListener(eng::Bind(panelsRef, &InGamePanels::OnLobbyPressed));
  retryButton.onClick.AddListener(sendPiecesBack);
  const eng::Ref<UndoControl> undoRef(undo);
  // Undo is looked up through the reference at each press; its result, if any, is not used here.
  undoButton.onClick.AddListener([undoRef] {
    if (UndoControl* u = undoRef.get()) u->Undo();
  });
  hintButton.onClick.AddListener(eng::Bind(panelsRef, &InGamePanels::OnHintPressed));
  settingsButton.onClick.AddListener(eng::Bind(panelsRef, &InGamePanels::OnSettingsPressed));
}

// Nothing is built here: the scene's builder is stored under its name for a later load. The
// sorting layers are declared first because the sprites the builder makes refer to them by name.
void RegisterInGameScene(eng::World& world) {
  DeclareGameLayers(world);
  world.RegisterScene(kInGameScene, [] { BuildInGameScene(); });
}

}  // namespace ingame
