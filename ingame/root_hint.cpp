// The hint overlay: the solution pieces, the choice panel with its rewarded video, and the
// layout of both.
#include "ingame/root_hint.h"

#include <algorithm>
#include <string>

#include "data/const_functions.h"
#include "ingame/in_game_layout.h"
#include "ingame/pipe_data_in_map.h"
#include "ingame/pipe_data_manager.h"
#include "ingame/pipe_in_game_manager.h"
#include "ingame/pipe_in_game_popup.h"
#include "lobby/lobby_ui.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/system.h"
#include "services/ad_placement.h"

namespace {

void Set_Shown(const eng::Ref<eng::SceneObject>& object, bool shown) {
  if (eng::SceneObject* o = object.get()) o->SetActive(shown);
}

bool Is_Shown(const eng::Ref<eng::SceneObject>& object) {
  const eng::SceneObject* o = object.get();
  return o != nullptr && o->activeInHierarchy();
}

// The in-game popup with a plain notice.
void Tell(const std::string& text) {
  PipeInGameManager* manager = PipeInGameManager::Instance();
  Pipe_InGame_Popup* popup = manager ? manager->Pipe_InGame_Popup_.get() : nullptr;
  // A notice must not vanish silently: with no manager or no popup it goes to the log.
  if (popup) {
    popup->Show_Message(text, nullptr, "");
  } else {
    eng::LogError("no in-game popup for: " + text);
  }
}

// Every picture of a hint piece goes onto the hint's sorting layer, keeping their order
// among themselves (pipe pictures under items), above the tile laid under each piece.
void Move_To_Hint_Layer(eng::SceneObject& piece) {
  for (eng::SpriteRenderer* r : piece.GetComponentsInChildren<eng::SpriteRenderer>(true)) {
    // The old layer has to be read before the next line replaces it. Items get 20 extra, so an
    // item of order 0 lands at kHintOrder + 20, above a pipe picture of order 1 at kHintOrder + 1.
    const int band = r->sortingLayerName() == ingame::kSortItem ? 20 : 0;
    r->SetSortingLayer(ingame::kSortHint);
    r->sortingOrder = Root_Hint::kHintOrder + band + r->sortingOrder;
  }
}

}  // namespace

void Root_Hint::OnEnable() {
  PipeInGameManager* manager = PipeInGameManager::Instance();
  // The test button shows only while a test stage is set; with TestStage_ at 0 it is hidden each
  // time the overlay is enabled.
  if (manager && manager->TestStage_ == 0) Set_Shown(BTN_TEST_All_, false);
}

// Called at each opening of the panel or the hint, so the captions follow the language the player
// has at that moment.
void Root_Hint::Write_Captions() {
  const eng::TextLanguage language = lobby_ui::TextLanguageOf(lobby_ui::PlayerLanguage());
  for (auto& [label, id] : captions_) {
    if (eng::Text* t = label.get()) {
      t->text = lobby_ui::Lang(id);
      t->language = language;
    }
  }
}

// Copies the board camera's zoom and place at each opening, so hint pieces cover their board cells
// on screen. If either camera is gone nothing changes.
void Root_Hint::Fit_To_Board() {
  PipeInGameManager* manager = PipeInGameManager::Instance();
  const eng::Camera* board = manager ? manager->GameCamera_.get() : nullptr;
  eng::Camera* hint = Hint_Camera_.get();
  if (!board || !hint) return;
  hint->orthographicSize = board->orthographicSize;
  // The hint camera has no parent, so its local position is its world position and can take the
  // board camera's as it is.
  hint->transform().localPosition = board->transform().position();
  if (eng::SceneObject* shadow = Root_Shadow_.get()) {
    const eng::Vec3 at = board->transform().position();
    shadow->transform().SetPosition({at.x, at.y, 0});
    // orthographicSize is half the visible height, hence the doubling: size 5 on a canvas 1000
    // high would give 0.01 units per pixel. The dim then fills the view at any zoom.
    const float unitsPerPixel = board->orthographicSize * 2 / eng::kCanvasHeight;
    if (auto* dim = shadow->GetComponent<eng::SpriteRenderer>()) {
      dim->SetSize({eng::kCanvasWidth * unitsPerPixel, eng::kCanvasHeight * unitsPerPixel});
    }
  }
}

void Root_Hint::Show_Select() {
  Write_Captions();
  Fit_To_Board();
  Set_Shown(Root_Shadow_, true);
  Set_Shown(Root_Select_, true);
  if (eng::SceneObject* body = Select_Body_.get()) Show_Base(*body);
}

// Shows the whole solution, or with IsShowAll false the cells of one pipe kind. The cameras are
// matched first, then Make_Map fills the root.
void Root_Hint::Show_Hint(bool IsShowAll) {
  Write_Captions();
  Fit_To_Board();
  Set_Shown(Root_Shadow_, true);
  Set_Shown(Root_Hint_, true);
  // This layer, not the pieces, is what IsHintShown looks at, so the hint counts as open even when
  // no piece could be made.
  Set_Shown(BTN_Close_Hint_, true);
  Make_Map(IsShowAll);
}

void Root_Hint::Make_Map(bool isShowAll) {
  // The previous hint is removed before the checks below, so an early return leaves the overlay
  // empty instead of showing old pieces.
  for (auto& piece : List_Hint_) eng::Destroy(piece.get());
  List_Hint_.clear();
  PipeInGameManager* manager = PipeInGameManager::Instance();
  const PipeDataManager& data = eng::GetService<PipeDataManager>();
  eng::SceneObject* root = Root_Hint_.get();
  if (!manager || !root || !data.IsMapLoaded_ || !manager->Pipe_Template_) return;

  int32_t k = -1;
  if (!isShowAll) {
    const int32_t n = Make_Pipe_Use_List();
    if (n == 0) return;
    // Once every kind in the list has had its turn, the round starts again; otherwise no new index
    // would be left to draw.
    if (static_cast<int32_t>(ShowedPipe_.size()) >= n) ShowedPipe_.clear();
    eng::System* system = eng::GetEngine().system();
    auto draw = [system, n] { return system ? system->RandomInt(0, n) : 0; };
    int32_t i = draw();
    // Draws again while the index was already shown, at most 101 times; after that a repeat is
    // accepted, so bad luck cannot hang the game.
    for (int extra = 0; extra < 101 && ShowedPipe_.count(i); ++extra) i = draw();
    // ShowedPipe_ keeps places in Pipe_List_, not pipe kinds. They stay valid because the list is
    // rebuilt in the same order for the same map; for another map they must be cleared.
    ShowedPipe_[i] = i;
    k = Pipe_List_[i];
  }

  // The overlay lies exactly on the board, seen by a camera that matches the board's.
  if (eng::SceneObject* map = manager->Root_PipeMap_.get()) {
    root->transform().SetPosition(map->transform().position());
  }
  const JSON_MapData_Root& map = data.Get_MapData();
  // Both ends belong to the map, so a map from 2 to 6 has 5 columns.
  const int C = map.FINISH_X_ - map.START_X_ + 1;
  const int R = map.FINISH_Y_ - map.START_Y_ + 1;
  const float w = PIPECONST::fPipeWidth_;
  const float h = PIPECONST::fPipeHeight_;
  for (int i = 0; i < C; ++i) {
    for (int j = 0; j < R; ++j) {
      const PIPE_TYPE t = map.Board_Type(i, j);
      // A single hint shows every cell that holds the chosen kind, not just one of them.
      if (!isShowAll && t != k) continue;
      eng::SceneObject& object = eng::Instantiate(manager->Pipe_Template_, &root->transform());
      // Centres the grid on the root, with rows running downwards. With 4 columns 100 wide, x is
      // -150, -50, 50 and 150; with 3 rows 100 high, y is 100, 0 and -100.
      object.transform().localPosition = {w / 2 - w * C / 2 + w * i, h * R / 2 - h / 2 - h * j, 0};
      object.transform().localScale = {1, 1, 1};
      object.name = "Grid_" + std::to_string(i) + "_" + std::to_string(j);
      if (PipeData_InMap* piece = object.GetComponent<PipeData_InMap>()) piece->Set_Data_PIPE(t);
      // Must run before the tile is added: it would find the tile's picture among the children and
      // raise it from its place under the piece.
      Move_To_Hint_Layer(object);
      // The cell's own tile under the piece, so the hint reads as a whole solved board.
      eng::SceneObject& tile = eng::CreateObject("Tile", &object.transform());
      auto& back = tile.AddComponent<eng::SpriteRenderer>();
      // Neighbouring cells alternate between the two tiles, by whether column plus row is even.
      back.sprite = data.Get_Sprite((i + j) % 2 == 0 ? PT_NONE : PT_NONE_1);
      back.SetSortingLayer(ingame::kSortHint);
      back.sortingOrder = kHintOrder - 1;
      back.SetSize({w, h});
      // Comes after the tile is attached, so piece and tile both reach the layer that the hint
      // camera draws.
      ConstFunctions::ChangeLayersRecursively(object.transform(), "Hint");
      // Kept so that the next Make_Map can destroy it; closing the hint only hides the pieces.
      List_Hint_.emplace_back(&object);
    }
  }
}

int32_t Root_Hint::Make_Pipe_Use_List() {
  Pipe_List_.clear();
  const PipeDataManager& data = eng::GetService<PipeDataManager>();
  // Walks the pipe kinds by their enum values, so every kind that may be hinted must lie between
  // these two. Only kinds with a count above 0 are listed, each once.
  for (int t = PT_U_B; t <= PT_U_R_B_L; ++t) {
    if (data.Get_Pipe_Count(static_cast<PIPE_TYPE>(t)) > 0) Pipe_List_.push_back(t);
  }
  return static_cast<int32_t>(Pipe_List_.size());
}

void Root_Hint::OnClick_Ad() {
  // The panel closes before the video is asked for, so afterwards the player is back at the board,
  // with the hint or a notice on top.
  Set_Shown(Root_Select_, false);
  Set_Shown(Root_Shadow_, false);
  // The answer may come after the scene has gone; the reference then gives null and the callback
  // does nothing.
  eng::Ref<Root_Hint> self(this);
  AdPlacement::Hint_Video([self](REWARD_RESULT result) {
    Root_Hint* hint = self.get();
    if (!hint) return;
    switch (result) {
      case REWARD_RESULT::Rewarded: {
        // Only on the stage it was asked for: the board may have been left meanwhile.
        PipeInGameManager* manager = PipeInGameManager::Instance();
        if (manager && manager->Is_Playing()) hint->Show_Hint(true);
        break;
      }
      case REWARD_RESULT::NotRewarded:
        Tell(AdPlacement::NotRewarded_Text());
        break;
      case REWARD_RESULT::NoVideo:
        Tell(AdPlacement::NoVideo_Text());
        break;
    }
  });
}

// Hides the pieces only; the dim and the close layer stay, so the hint still counts as shown until
// it is closed.
void Root_Hint::OnClick_Hint() { Set_Shown(Root_Hint_, false); }

void Root_Hint::OnClick_Exit() {
  Set_Shown(Root_Select_, false);
  Set_Shown(Root_Shadow_, false);
}

void Root_Hint::OnBTN_Close_Hint() {
  Set_Shown(BTN_Close_Hint_, false);
  Set_Shown(Root_Hint_, false);
  Set_Shown(Root_Shadow_, false);
}

void Root_Hint::OnBTN_TEST_AllShow() {
  // The dim is left on, as Show_Hint needs it as well.
  Set_Shown(Root_Select_, false);
  Show_Hint(true);
}

// Forgets which kinds were hinted, so the single hints of a restarted stage begin a new round.
void Root_Hint::Init_For_ReStart() { ShowedPipe_.clear(); }

bool Root_Hint::IsSelectShown() const { return Is_Shown(Root_Select_); }
bool Root_Hint::IsHintShown() const { return Is_Shown(BTN_Close_Hint_); }

// ---- layout ----

Root_Hint& Root_Hint::Create(eng::SceneObject& canvasRoot, eng::Camera& boardCamera) {
  eng::SceneObject& object = eng::CreateUiObject("Root_Hint", &canvasRoot.transform());
  object.GetComponent<eng::RectTransform>()->Stretch();
  auto& hint = object.AddComponent<Root_Hint>();
  const eng::Ref<Root_Hint> self = hint;

  // The dim is drawn by the hint layer's camera under the hint pieces, so the board lies
  // dimmed beneath the solution; the interface above stays bright.
  eng::SceneObject& shadow = eng::CreateObject("Root_Shadow");
  shadow.layer = eng::kLayerHint;
  auto& dim = shadow.AddComponent<eng::SpriteRenderer>();
  dim.sprite = std::string(lobby_ui::kSprites) + "ui/dim";
  dim.SetSortingLayer(ingame::kSortHint);
  // The dim has the lowest order; tiles follow at kHintOrder - 1 and pieces from kHintOrder up.
  dim.sortingOrder = 0;
  hint.Root_Shadow_ = shadow;
  shadow.SetActive(false);

  eng::SceneObject& cameraObject = eng::CreateObject("Hint Camera");
  cameraObject.transform().localPosition = {0, 0, -10};
  auto& camera = cameraObject.AddComponent<eng::Camera>();
  camera.depth = 5;
  // One bit, so this camera draws the hint layer alone.
  camera.cullingMask = 1u << eng::kLayerHint;
  // Without a clear colour the board already drawn stays visible under the dim.
  camera.clearColor = std::nullopt;
  camera.orthographicSize = boardCamera.orthographicSize;
  hint.Hint_Camera_ = camera;

  eng::SceneObject& pieces = eng::CreateObject("Root_Hint_Pieces");
  pieces.layer = eng::kLayerHint;
  hint.Root_Hint_ = pieces;
  pieces.SetActive(false);

  // The close layer: takes every press (board and buttons wait) but its own button's.
  eng::SceneObject& closeLayer = eng::CreateUiObject("BTN_Close_Hint", &object.transform());
  closeLayer.GetComponent<eng::RectTransform>()->Stretch();
  closeLayer.AddComponent<eng::Image>().color.a = 0;
  eng::Text& close =
      lobby_ui::CaptionButton(closeLayer, "BTN_Close", "ui/btn_wide_green", {0, -440},
                              eng::Bind(self, &Root_Hint::OnBTN_Close_Hint));
  hint.captions_.emplace_back(close, SI_005);
  // The same caption is held twice: in captions_ for its text and here by name.
  hint.Text_CloseButton_ = close;
  hint.BTN_Close_Hint_ = closeLayer;
  closeLayer.SetActive(false);

  // The choice panel.
  eng::SceneObject& select = eng::CreateUiObject("Root_Select", &object.transform());
  select.GetComponent<eng::RectTransform>()->Stretch();
  // Invisible but as large as the screen, so presses beside the panel land here and not on what
  // lies behind.
  select.AddComponent<eng::Image>().color.a = 0;
  eng::SceneObject& body = lobby_ui::Element(select, "BackGround", {0, 20}, {580, 560});
  eng::Image& panel = lobby_ui::Picture(body, "Panel", "ui/panel", {0, 0}, {580, 560});
  // Slicing with a border of 64 keeps the corners unstretched at the panel's size.
  panel.type = eng::ImageType::Sliced;
  panel.border = {64, 64, 64, 64};
  lobby_ui::Picture(body, "TitleRibbon", "ui/panel_title", {0, 270}, {480, 100});
  hint.captions_.emplace_back(
      lobby_ui::Label(body, "Title", {0, 276}, {380, 60}, 40, lobby_ui::kWhite), SI_030);
  lobby_ui::Picture(body, "Bulb", "205_HitItem", {0, 140}, {110, 110}).raycastTarget = false;
  hint.captions_.emplace_back(lobby_ui::Label(body, "Text_NoHint", {0, 56}, {500, 44}, 30), SI_032);
  eng::Text& explain = lobby_ui::Label(body, "Text_HintExplain", {0, -10}, {500, 80}, 28);
  hint.Text_HintExplain_ = explain;
  hint.captions_.emplace_back(explain, SI_038);
  hint.captions_.emplace_back(lobby_ui::CaptionButton(body, "BTN_Ad", "ui/btn_video", {0, -120},
                                                      eng::Bind(self, &Root_Hint::OnClick_Ad)),
                              SI_033);
  eng::Text& test = lobby_ui::CaptionButton(body, "BTN_TEST_All", "ui/btn_wide_orange", {0, -220},
                                            eng::Bind(self, &Root_Hint::OnBTN_TEST_AllShow));
  hint.captions_.emplace_back(test, SI_031);
  // The caption's parent is the button, so hiding this removes the whole button and not just its
  // text.
  hint.BTN_TEST_All_ = test.transform().parent()->gameObject();
  lobby_ui::PictureButton(body, "BTN_Exit", "ui/btn_close", {260, 250}, {80, 80},
                          eng::Bind(self, &Root_Hint::OnClick_Exit));
  hint.Root_Select_ = select;
  hint.Select_Body_ = body;
  select.SetActive(false);
  return hint;
}
