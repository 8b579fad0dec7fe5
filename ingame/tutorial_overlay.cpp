// The tutorial tables, the seen marker, and how a step is shown and taken away.
#include "ingame/tutorial_overlay.h"

#include <string>

#include "data/pref_keys.h"
#include "data/strings.h"
#include "ingame/board_framing.h"
#include "ingame/board_view.h"
#include "ingame/tray_view.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/screen_insets.h"
#include "screens/stage_choice.h"
#include "screens/widgets.h"

namespace {
// The finger picture (120 x 150) has its tip at (34, 8) from its top-left corner.
const eng::Vec3 kFingerPictureFromTip{60 - 34, -(75 - 8), 0};
// A backdrop that holds the touches dims the board a little, so the player sees why.
constexpr float kHoldingDim = 0.3f;
// Where the message box's middle sits below the top of the canvas's uncovered part: under
// the counters (which hang from there too, so a banner moves both), above the first
// stages' boards.
constexpr float kMessageBelowTop = 212;

// Keeps the message box under the counters as the banner comes and goes.
class BelowCoveredTop : public eng::InsetsFollower {
 protected:
  void Fit(float top, float) override {
    if (eng::RectTransform* rect = gameObject().GetComponent<eng::RectTransform>()) {
      rect->SetAnchoredPosition({0, eng::kCanvasHeight / 2 - top - kMessageBelowTop});
    }
  }
};

TutorialStep Step(PieceKind kind, CellPos end, StringId text) {
  TutorialStep step;
  step.kind = kind;
  step.targetCell = end;
  step.messageId = text;
  return step;
}

// The overlay's pictures only show: presses go to the cover or through it.
eng::Image& ShownPicture(eng::SceneObject& parent, std::string name, std::string_view picture,
                         eng::Vec2 at, eng::Vec2 size) {
  eng::Image& image = widgets::Picture(parent, std::move(name), picture, at, size);
  image.raycastTarget = false;
  return image;
}
}  // namespace

void TutorialOverlay::Init() {
  if (!stepsByStage.empty()) return;
  if (eng::GetService<StageChoice>().mode == kRotationMode) {
    stepsByStage[1] = {Step(kStraightRightLeft, {-1, -1}, SI_044),
                       Step(kStraightRightLeft, {1, 1}, SI_NONE)};
  } else {
    stepsByStage[1] = {Step(kStraightRightLeft, {1, 1}, SI_NONE)};
    stepsByStage[2] = {Step(kNoPiece, {2, 1}, SI_043)};
  }
}

void TutorialOverlay::PrepareForStage(int stage) {
  stageNumber = stage;
  nextStep = 0;
  eng::Preferences* prefs = eng::GetEngine().preferences();
  const std::string key = PrefKeys::TutorialSeenKey(stage);
  if (stepsByStage.count(stage) && prefs && !prefs->HasKey(key)) {
    prefs->SetString(key, "0");
    eng::LogInfo("the tutorial of stage " + std::to_string(stage) + " starts");
    return;
  }
  stageNumber = 0;
}

void TutorialOverlay::ShowDueStep() {
  if (stageNumber <= 0 || isShowing) return;
  auto table = stepsByStage.find(stageNumber);
  if (table == stepsByStage.end() || nextStep >= static_cast<int>(table->second.size())) return;
  ShowCurrentStep();
}

void TutorialOverlay::Hide() {
  if (!isShowing) return;
  isShowing = false;
  runningTween.Kill();
  runningTween = {};
  if (eng::Image* back = backdrop.get()) back->gameObject().SetActive(false);
  if (eng::SceneObject* box = messageBox.get()) box->SetActive(false);
  if (eng::SceneObject* finger = fingerObject.get()) {
    finger->transform().localScale = {1, 1, 1};
    finger->SetActive(false);
  }
  for (auto& marker : markers) eng::Destroy(marker.get());
  markers.clear();
  ++nextStep;
}

void TutorialOverlay::StartAgain() {
  if (stageNumber <= 0) return;
  Hide();
  nextStep = 0;
  ShowDueStep();
}

bool TutorialOverlay::CatchesTouches() const {
  const eng::Image* back = backdrop.get();
  return isShowing && back && back->gameObject().activeInHierarchy() && back->raycastTarget;
}

void TutorialOverlay::ShowCurrentStep() {
  currentStep = stepsByStage[stageNumber][nextStep];
  eng::Image* back = backdrop.get();
  if (back) back->gameObject().SetActive(true);
  const bool message = currentStep.messageId >= 0;
  if (eng::SceneObject* box = messageBox.get()) {
    box->SetActive(message);
    if (eng::Text* text = messageLabel.get(); text && message) {
      text->SetText(eng::GetService<Strings>().Text(currentStep.messageId));
      text->language = widgets::PlayerTextLanguage();
    }
  }
  // A target the stage does not have (no such tray entry, or a cell off a small board)
  // gets no marker; the rest of the step still shows.
  eng::SceneObject* markerA = nullptr;
  eng::SceneObject* markerB = nullptr;
  const TrayView* tray = trayView.get();
  const BoardView* board = boardView.get();
  if (tray && IsPipe(currentStep.kind)) {
    if (const TrayEntry* entry = tray->FindEntry(currentStep.kind)) {
      markerA = MakeMarker(entry->transform().position());
    } else {
      eng::LogWarning("the tutorial of stage " + std::to_string(stageNumber) +
                      " points at a tray entry for " + std::string(KindLabel(currentStep.kind)) +
                      " that the stage has not; the step shows without that mark");
    }
  }
  if (board && currentStep.targetCell.x != -1) {
    const CellPos end = currentStep.targetCell;
    if (const BoardCell* cell = board->FindCell(end.x, end.y)) {
      markerB = MakeMarker(cell->transform().position());
    } else {
      eng::LogWarning("the tutorial of stage " + std::to_string(stageNumber) +
                      " points at board cell " + std::to_string(end.x) + "," +
                      std::to_string(end.y) + ", which the board has not; the step shows without "
                      "that mark");
    }
  }
  if (eng::SceneObject* finger = fingerObject.get()) {
    eng::Transform& t = finger->transform();
    t.localScale = {1, 1, 1};
    if (markerA && markerB) {
      finger->SetActive(true);
      t.localPosition = markerA->transform().localPosition;
      runningTween = eng::Tweens()
                         .LocalMove(t, markerB->transform().localPosition, 1.0f)
                         .SetEase(eng::Ease::InOutSine)
                         .SetLoops(-1, eng::LoopType::Restart);
    } else if (markerA || markerB) {
      finger->SetActive(true);
      t.localPosition = (markerA ? markerA : markerB)->transform().localPosition;
      runningTween = eng::Tweens()
                         .Scale(t, eng::Vec3{0.7f, 0.7f, 1}, 0.5f)
                         .SetEase(eng::Ease::InOutSine)
                         .SetLoops(-1, eng::LoopType::Yoyo);
    } else {
      finger->SetActive(false);
    }
  }
  if (back) {
    // Touches go through to the board and tray unless the step is a message with no tray
    // entry to press: then only a tap on the overlay goes on.
    back->raycastTarget = message && !markerA;
    back->color.a = back->raycastTarget ? kHoldingDim : 0.0f;
  }
  isShowing = true;
}

eng::SceneObject* TutorialOverlay::MakeMarker(eng::Vec3 boardWorld) {
  const BoardFraming* frame = framing.get();
  eng::Image* back = backdrop.get();
  if (!frame || !back || !markerTemplate) return nullptr;
  eng::Vec2 local;
  if (!eng::ScreenToLocalPoint(back->gameObject(), frame->BoardToScreen(boardWorld), local)) {
    return nullptr;
  }
  eng::SceneObject& marker = eng::Instantiate(markerTemplate, &back->transform());
  marker.transform().localPosition = {local.x, local.y, 0};
  marker.transform().localScale = {1, 1, 1};
  markers.emplace_back(&marker);
  // The finger stays above every marker.
  if (eng::SceneObject* finger = fingerObject.get()) finger->transform().SetAsLastSibling();
  return &marker;
}

TutorialOverlay& TutorialOverlay::Make(eng::SceneObject& canvas) {
  eng::SceneObject& root = widgets::Cover(canvas, "Root_Tutorial");
  auto& tutorial = root.AddComponent<TutorialOverlay>();

  eng::SceneObject& backObject = widgets::Cover(root, "Panel_Back");
  auto& back = backObject.AddComponent<eng::Image>();
  back.color = {0, 0, 0, 0};
  back.raycastTarget = false;
  eng::Ref<TutorialOverlay> self(&tutorial);
  backObject.AddComponent<eng::Button>().onClick.AddListener([self] {
    if (TutorialOverlay* t = self.get()) t->OnPressed();
  });

  eng::Image& box =
      widgets::SlicedPicture(backObject, "Message_Box", "ui/panel", {0, 0}, {600, 180}, 64);
  box.raycastTarget = false;
  box.gameObject().AddComponent<BelowCoveredTop>();
  eng::Text& text = widgets::Label(box.gameObject(), "Text_Message", {0, 0}, {540, 136},
                                   type_scale::kBody);
  box.gameObject().SetActive(false);

  eng::SceneObject& finger = widgets::Element(backObject, "Object_Finger", {0, 0}, {0, 0});
  ShownPicture(finger, "Picture", "ui/finger", kFingerPictureFromTip.xy(), {120, 150});
  finger.SetActive(false);

  tutorial.markerTemplate = [](eng::Transform* parent) -> eng::SceneObject& {
    return ShownPicture(parent->gameObject(), "Tile", "ui/marker", {0, 0}, {160, 160}).gameObject();
  };
  tutorial.fingerObject = &finger;
  tutorial.messageBox = &box.gameObject();
  tutorial.backdrop = &back;
  tutorial.messageLabel = &text;
  backObject.SetActive(false);
  return tutorial;
}
