// The hint overlay: the solution pieces, the choice panel with its rewarded video, and the
// layout of both.
#include "ingame/hint_panel.h"

#include <algorithm>
#include <string>

#include "data/stage_library.h"
#include "ingame/in_game_layout.h"
#include "ingame/in_game_popup.h"
#include "ingame/placed_piece.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/system.h"
#include "screens/widgets.h"
#include "services/ad_placement.h"
#include "services/game_edition.h"

namespace {

constexpr float kCloseButtonY = -eng::kCanvasHeight / 2 + 88;

void SetShown(const eng::Ref<eng::SceneObject>& object, bool shown) {
  if (eng::SceneObject* o = object.get()) o->SetActive(shown);
}

bool IsOnScreen(const eng::Ref<eng::SceneObject>& object) {
  const eng::SceneObject* o = object.get();
  return o != nullptr && o->activeInHierarchy();
}

// The in-game popup with a plain notice.
void Tell(const eng::Ref<InGamePopup>& inGamePopup, const std::string& text) {
  if (InGamePopup* popup = inGamePopup.get()) {
    popup->ShowMessage(text, nullptr, "");
  } else {
    eng::LogError("there is no in-game popup to tell the player: " + text);
  }
}

// Every picture of a hint piece goes onto the hint's sorting layer, keeping their order
// among themselves (pipe pictures under items), above the tile laid under each piece.
void MoveToHintLayer(eng::SceneObject& piece) {
  for (eng::SpriteRenderer* r : piece.GetComponentsInChildren<eng::SpriteRenderer>(true)) {
    const int band = r->sortingLayerName() == ingame::kSortItem ? 20 : 0;
    r->SetSortingLayer(ingame::kSortHint);
    r->sortingOrder = HintPanel::kHintOrder + band + r->sortingOrder;
  }
}

}  // namespace

void HintPanel::OnEnable() {
  if (!offersFreeHint || !offersFreeHint()) SetShown(freeHintButton, false);
}

void HintPanel::LateUpdate() {
  if (IsHintShown()) FitToBoard();
}

void HintPanel::WriteCaptions() {
  const eng::TextLanguage language = widgets::PlayerTextLanguage();
  for (auto& [label, id] : captions_) {
    if (eng::Text* t = label.get()) {
      t->text = widgets::Localized(id);
      t->language = language;
    }
  }
}

void HintPanel::FitToBoard() {
  const eng::Camera* board = boardCamera.get();
  eng::Camera* hint = hintCamera.get();
  if (!board || !hint) return;
  if (hint->orthographicSize != board->orthographicSize) {
    hint->orthographicSize = board->orthographicSize;
  }
  const eng::Vec3 at = board->transform().position();
  if (hint->transform().localPosition != at) hint->transform().localPosition = at;
}

void HintPanel::ShowChoices() {
  // Without videos hints come as items only: the player hears where to win them (a
  // developer's stage keeps its free hint, on the panel without the video).
  const bool videos = eng::GetService<GameEdition>().showsAds;
  if (!videos && !(offersFreeHint && offersFreeHint())) {
    Tell(inGamePopup, widgets::Localized(SI_088));
    return;
  }
  SetShown(videoHintButton, videos);
  WriteCaptions();
  FitToBoard();
  SetShown(dim, true);
  SetShown(choicePanel, true);
  if (eng::SceneObject* body = choiceBody.get()) SlideIn(*body);
}

void HintPanel::ShowHint(bool whole) {
  WriteCaptions();
  FitToBoard();
  SetShown(dim, true);
  SetShown(solutionRoot, true);
  SetShown(closeHintLayer, true);
  DrawSolution(whole);
}

void HintPanel::DrawSolution(bool whole) {
  for (auto& piece : solutionPieces) eng::Destroy(piece.get());
  solutionPieces.clear();
  const StageLibrary& data = eng::GetService<StageLibrary>();
  eng::SceneObject* root = solutionRoot.get();
  if (!root || !data.isMapLoaded || !pieceTemplate) return;

  int32_t k = -1;
  if (!whole) {
    const int32_t n = ListPlaceableKinds();
    if (n == 0) return;
    if (static_cast<int32_t>(shownKinds.size()) >= n) shownKinds.clear();
    eng::System* system = eng::GetEngine().system();
    auto draw = [system, n] { return system ? system->RandomInt(0, n) : 0; };
    int32_t i = draw();
    for (int extra = 0; extra < 101 && shownKinds.count(i); ++extra) i = draw();
    shownKinds[i] = i;
    k = hintKinds[i];
  }

  // The overlay lies exactly on the board, seen by a camera that matches the board's.
  if (eng::SceneObject* board = boardRoot.get()) {
    root->transform().SetPosition(board->transform().position());
  }
  const StageMap& map = data.CurrentMap();
  const int columns = map.areaRight - map.areaLeft + 1;
  const int rows = map.areaBottom - map.areaTop + 1;
  const float w = ingame::kCell;
  const float h = ingame::kCell;
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < rows; ++j) {
      const PieceKind kind = map.BoardKindAt(i, j);
      if (!whole && kind != k) continue;
      eng::SceneObject& object = eng::Instantiate(pieceTemplate, &root->transform());
      object.transform().localPosition = {w / 2 - w * columns / 2 + w * i,
                                          h * rows / 2 - h / 2 - h * j, 0};
      object.transform().localScale = {1, 1, 1};
      object.name = "Grid_" + std::to_string(i) + "_" + std::to_string(j);
      if (PlacedPiece* piece = object.GetComponent<PlacedPiece>()) piece->SetKind(kind);
      MoveToHintLayer(object);
      // The pipes are ghosted; the source, fish and rocks stand as they stand on the board.
      if (IsPipe(kind)) {
        for (eng::SpriteRenderer* r : object.GetComponentsInChildren<eng::SpriteRenderer>(true)) {
          r->color.a *= kGhostAlpha;
        }
      }
      // The cell's own tile under the piece, so the hint reads as a whole solved board.
      eng::SceneObject& tile = eng::CreateObject("Tile", &object.transform());
      auto& back = tile.AddComponent<eng::SpriteRenderer>();
      back.sprite = data.PictureOf((i + j) % 2 == 0 ? kNoPiece : kPictureTileAlternate);
      back.SetSortingLayer(ingame::kSortHint);
      back.sortingOrder = kHintOrder - 1;
      back.SetSize({w, h});
      eng::SetLayerRecursively(object.transform(), ingame::kLayerHint);
      solutionPieces.emplace_back(&object);
    }
  }
}

int32_t HintPanel::ListPlaceableKinds() {
  hintKinds.clear();
  const StageLibrary& data = eng::GetService<StageLibrary>();
  for (const PieceKind kind : PipeKinds()) {
    if (data.CountOf(kind) > 0) hintKinds.push_back(kind);
  }
  return static_cast<int32_t>(hintKinds.size());
}

void HintPanel::OnWatchVideoPressed() {
  SetShown(choicePanel, false);
  SetShown(dim, false);
  eng::Ref<HintPanel> self(this);
  AdPlacement::ShowHintVideo([self](RewardOutcome result) {
    HintPanel* hint = self.get();
    if (!hint) return;
    switch (result) {
      case RewardOutcome::Rewarded: {
        // Only on the stage it was asked for: the board may have been left meanwhile.
        if (hint->isInPlay && hint->isInPlay()) hint->ShowHint(true);
        break;
      }
      case RewardOutcome::NotRewarded:
        Tell(hint->inGamePopup, AdPlacement::NotRewardedText());
        break;
      case RewardOutcome::NoVideo:
        Tell(hint->inGamePopup, AdPlacement::NoVideoText());
        break;
    }
  });
}

void HintPanel::OnCloseChoicesPressed() {
  SetShown(choicePanel, false);
  SetShown(dim, false);
}

void HintPanel::OnCloseHintPressed() {
  SetShown(closeHintLayer, false);
  SetShown(solutionRoot, false);
  SetShown(dim, false);
}

void HintPanel::OnFreeHintPressed() {
  SetShown(choicePanel, false);
  ShowHint(true);
}

void HintPanel::ForgetShownKinds() { shownKinds.clear(); }

bool HintPanel::IsChoiceShown() const { return IsOnScreen(choicePanel); }
bool HintPanel::IsHintShown() const { return IsOnScreen(closeHintLayer); }

// ---- layout ----

HintPanel& HintPanel::Create(eng::SceneObject& canvasRoot, eng::Camera& boardCamera) {
  eng::SceneObject& object = widgets::Cover(canvasRoot, "Root_Hint");
  auto& hint = object.AddComponent<HintPanel>();
  const eng::Ref<HintPanel> self = hint;

  // One dim under the choice panel and the overlay, as under every panel of the scene: the
  // board and the interface behind it are dimmed and take no presses.
  eng::Image& dim = widgets::Dim(object, "Dim");
  hint.dim = dim.gameObject();
  dim.gameObject().SetActive(false);

  eng::SceneObject& cameraObject = eng::CreateObject("Hint Camera");
  cameraObject.transform().localPosition = {0, 0, -10};
  auto& camera = cameraObject.AddComponent<eng::Camera>();
  camera.depth = kHintCameraDepth;
  camera.cullingMask = 1u << ingame::kLayerHint;
  camera.clearColor = std::nullopt;
  camera.orthographicSize = boardCamera.orthographicSize;
  hint.hintCamera = camera;
  hint.boardCamera = &boardCamera;

  eng::SceneObject& pieces = eng::CreateObject("Root_Hint_Pieces");
  pieces.layer = ingame::kLayerHint;
  hint.solutionRoot = pieces;
  pieces.SetActive(false);

  // The close layer: takes every press (board and buttons wait) but its own button's.
  eng::SceneObject& closeLayer = widgets::Cover(object, "BTN_Close_Hint");
  closeLayer.AddComponent<eng::Image>().color.a = 0;
  // Its OK button stands in the band of the round buttons, clear of the board and the tray.
  eng::Text& close =
      widgets::CaptionButton(closeLayer, "BTN_Close", "ui/btn_wide_green", {0, kCloseButtonY},
                             eng::Bind(self, &HintPanel::OnCloseHintPressed));
  hint.captions_.emplace_back(close, SI_005);
  hint.closeHintCaption = close;
  hint.closeHintLayer = closeLayer;
  closeLayer.SetActive(false);

  // The choice panel.
  eng::SceneObject& select = widgets::Cover(object, "Root_Select");
  select.AddComponent<eng::Image>().color.a = 0;
  constexpr eng::Vec2 kChoiceSize{580, 560};
  eng::SceneObject& body = widgets::PanelBox(select, "BackGround", {0, 20}, kChoiceSize);
  hint.captions_.emplace_back(widgets::TitleRibbon(body, kChoiceSize), SI_030);
  widgets::Picture(body, "Bulb", "205_HitItem", {0, 140}, {110, 110}).raycastTarget = false;
  hint.captions_.emplace_back(
      widgets::Label(body, "Text_NoHint", {0, 56}, {500, 44}, type_scale::kCaption), SI_032);
  eng::Text& explain =
      widgets::Label(body, "Text_HintExplain", {0, -10}, {500, 80}, type_scale::kSmall);
  hint.hintExplanationLabel = explain;
  hint.captions_.emplace_back(explain, SI_038);
  eng::Text& video = widgets::CaptionButton(body, "BTN_Ad", "ui/btn_video", {0, -120},
                                            eng::Bind(self, &HintPanel::OnWatchVideoPressed),
                                            widgets::kVideoPillLook);
  hint.captions_.emplace_back(video, SI_033);
  hint.videoHintButton = video.transform().parent()->gameObject();
  eng::Text& test = widgets::CaptionButton(body, "BTN_TEST_All", "ui/btn_wide_orange", {0, -220},
                                           eng::Bind(self, &HintPanel::OnFreeHintPressed));
  hint.captions_.emplace_back(test, SI_031);
  hint.freeHintButton = test.transform().parent()->gameObject();
  widgets::PictureButton(body, "BTN_Exit", "ui/btn_close", {260, 250}, {80, 80},
                         eng::Bind(self, &HintPanel::OnCloseChoicesPressed));
  hint.choicePanel = select;
  hint.choiceBody = body;
  select.SetActive(false);
  return hint;
}
