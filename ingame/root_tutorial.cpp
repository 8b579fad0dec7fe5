// The tutorial tables, the seen marker, and how a step is shown and taken away.
#include "ingame/root_tutorial.h"

#include <string>

#include "data/pp_key.h"
#include "data/string_manager.h"
#include "ingame/grid_data_in_map.h"
#include "ingame/pipe_data_manager.h"
#include "ingame/pipe_data_use.h"
#include "ingame/pipe_in_game_manager.h"
#include "lobby/lobby_ui.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace {
constexpr const char* kFinger = "96_PipeInGame/00_Sprites/ui/finger";
constexpr const char* kMarker = "96_PipeInGame/00_Sprites/ui/marker";
constexpr const char* kPanel = "96_PipeInGame/00_Sprites/ui/panel";
constexpr eng::Color kInk{0x5B / 255.0f, 0x46 / 255.0f, 0x36 / 255.0f, 1};
// The finger picture (120 x 150) has its tip at (34, 8) from its top-left corner.
const eng::Vec3 kFingerPictureFromTip{60 - 34, -(75 - 8), 0};
// A backdrop that holds the touches dims the board a little, so the player sees why.
constexpr float kHoldingDim = 0.3f;
// Where the message box sits on the canvas: under the counters, above the first stages' boards.
constexpr eng::Vec2 kMessageAt{0, 428};

// An end of {-1, -1} leaves the step without a board cell, because ShowTutorial2 looks for a cell
// only when x is not -1.
TUTORIAL_DATA Step(PIPE_TYPE type, PipePos end, STRING_IDX text) {
  TUTORIAL_DATA step;
  step.TUTORIAL_TYPE_ = TT_PIPE;
  step.PIPE_TYPE_ = type;
  step.EndPos_ = end;
  step.StringNumber_ = text;
  return step;
}

// Pictures never catch touches, so the backdrop alone decides whether a tap is held or reaches the
// board and tray beneath.
eng::Image& Picture(const char* name, eng::Transform& parent, eng::Vec2 size, const char* sprite) {
  eng::SceneObject& object = eng::CreateUiObject(name, &parent, size);
  auto& image = object.AddComponent<eng::Image>();
  image.sprite = sprite;
  image.raycastTarget = false;
  return image;
}
}  // namespace

void Root_Tutorial::Init() {
  // The mode is read only on the call that fills the tables; later calls keep them as they are.
  if (!Tutorial_List_.empty()) return;
  if (eng::GetService<PipeDataManager>().PIPEGAME_TYPE_ == PGT_ROTATION) {
    // Two steps for stage 1: first a message while the finger pulses on the tray entry, then,
    // after a Hide, the finger slides from that entry to cell (1, 1).
    Tutorial_List_[1] = {Step(PT_R_L, {-1, -1}, SI_044), Step(PT_R_L, {1, 1}, SI_NONE)};
  } else {
    Tutorial_List_[1] = {Step(PT_R_L, {1, 1}, SI_NONE)};
    // This step names a cell but no tray piece, so the finger pulses on (2, 1) and the backdrop
    // waits for a tap.
    Tutorial_List_[2] = {Step(PT_NONE, {2, 1}, SI_043)};
  }
}

void Root_Tutorial::Check_Tutorial(int stage) {
  eng::LogError("Check_Tutorial " + std::to_string(stage));
  Stage_ = stage;
  Progress_ = 0;
  eng::Preferences* prefs = eng::GetEngine().preferences();
  const std::string key = PP_KEY::Toturial(stage);
  // Without preferences the seen marker can be neither read nor kept, so no tutorial starts.
  if (Tutorial_List_.count(stage) && prefs && !prefs->HasKey(key)) {
    // The marker is written when the tutorial starts, not when it ends, so one left halfway does
    // not come back on a later visit. Stage_ stays set, which is what lets Process show the steps.
    prefs->SetString(key, "0");
    return;
  }
  // Stage 0 means no tutorial is running, and Process returns at once on it.
  Stage_ = 0;
}

void Root_Tutorial::Process() {
  if (Stage_ <= 0 || IsShowing_) return;
  auto table = Tutorial_List_.find(Stage_);
  // Progress_ counts the steps already taken away. With two steps it runs 0, 1, 2, and at 2 the
  // tutorial is over.
  if (table == Tutorial_List_.end() || Progress_ >= static_cast<int>(table->second.size())) return;
  ShowTutorial2();
}

void Root_Tutorial::Hide() {
  // Without this guard a Hide with nothing on screen would still raise Progress_ and skip a step
  // the player never saw.
  if (!IsShowing_) return;
  IsShowing_ = false;
  // The finger's tween loops without end, so it has to be killed here or it would go on changing
  // the finger after the step.
  Tweener_.Kill();
  Tweener_ = {};
  if (eng::Image* back = Panel_Back_.get()) back->gameObject().SetActive(false);
  if (eng::SceneObject* box = Message_Box_.get()) box->SetActive(false);
  if (eng::SceneObject* finger = Object_Finger_.get()) {
    // A pulse can be cut off anywhere between 0.7 and 1, so the scale is put back to full.
    finger->transform().localScale = {1, 1, 1};
    finger->SetActive(false);
  }
  for (auto& marker : MadeList_) eng::Destroy(marker.get());
  MadeList_.clear();
  ++Progress_;
}

// The flag on the backdrop alone is not enough: it keeps its last value after Hide, so the step
// must also be showing and the backdrop active in the scene.
bool Root_Tutorial::Catches_Touches() const {
  const eng::Image* back = Panel_Back_.get();
  return IsShowing_ && back && back->gameObject().activeInHierarchy() && back->raycastTarget;
}

void Root_Tutorial::ShowTutorial2() {
  // Process has already checked that this stage and step exist, so the lookup neither adds an
  // empty table nor runs past its end.
  pCurTutorial_ = Tutorial_List_[Stage_][Progress_];
  eng::Image* back = Panel_Back_.get();
  if (back) back->gameObject().SetActive(true);
  const bool message = pCurTutorial_.StringNumber_ >= 0;
  if (eng::SceneObject* box = Message_Box_.get()) {
    box->SetActive(message);
    if (eng::Text* text = Text_Message_.get(); text && message) {
      text->SetText(
          eng::GetService<String_Manager>().GetLangString(pCurTutorial_.StringNumber_, COUNT));
      text->language = lobby_ui::TextLanguageOf(lobby_ui::PlayerLanguage());
    }
  }
  const PipeInGameManager* manager = PipeInGameManager::Instance();
  // A target the stage does not have (no such tray entry, or a cell off a small board)
  // gets no marker; the rest of the step still shows.
  eng::SceneObject* markerA = nullptr;
  eng::SceneObject* markerB = nullptr;
  if (manager && PIPECONST::IsPIPE(pCurTutorial_.PIPE_TYPE_)) {
    if (const PipeData_Use* entry = manager->Find_PipeData_Use(pCurTutorial_.PIPE_TYPE_)) {
      markerA = Make_Marker(entry->transform().position());
    } else {
      eng::LogError("Tutorial: the tray has no entry for pipe " +
                    std::to_string(pCurTutorial_.PIPE_TYPE_) + "; no marker there");
    }
  }
  // Only x marks a missing cell; y is not tested.
  if (manager && pCurTutorial_.EndPos_.x != -1) {
    const PipePos end = pCurTutorial_.EndPos_;
    if (const GridData_InMap* cell = manager->Find_GridData_InMap(end.x, end.y)) {
      markerB = Make_Marker(cell->transform().position());
    } else {
      eng::LogError("Tutorial: the board has no cell " + std::to_string(end.x) + "," +
                    std::to_string(end.y) + "; no marker there");
    }
  }
  if (eng::SceneObject* finger = Object_Finger_.get()) {
    eng::Transform& t = finger->transform();
    t.localScale = {1, 1, 1};
    // Markers and finger are all children of the backdrop, so a marker's local position can be
    // given to the finger unchanged.
    if (markerA && markerB) {
      finger->SetActive(true);
      t.localPosition = markerA->transform().localPosition;
      Tweener_ = eng::Tweens()
                     .LocalMove(t, markerB->transform().localPosition, 1.0f)
                     .SetEase(eng::Ease::InOutSine)
                     .SetLoops(-1, eng::LoopType::Restart);
    } else if (markerA || markerB) {
      finger->SetActive(true);
      t.localPosition = (markerA ? markerA : markerB)->transform().localPosition;
      // Yoyo shrinks the finger to 0.7 in half a second and grows it back in the next, a full
      // pulse each second.
      Tweener_ = eng::Tweens()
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
    // The dimming follows the touch rule: a message with only a cell marker gives alpha 0.3, while
    // a message with a tray marker leaves the backdrop clear and the tray pressable.
    back->color.a = back->raycastTarget ? kHoldingDim : 0.0f;
  }
  // From here Process does nothing until Hide clears the flag and moves on to the next step.
  IsShowing_ = true;
}

// The board and this overlay use different coordinates, so the point goes from world to screen and
// then to the backdrop's local space.
eng::SceneObject* Root_Tutorial::Make_Marker(eng::Vec3 boardWorld) {
  const PipeInGameManager* manager = PipeInGameManager::Instance();
  eng::Image* back = Panel_Back_.get();
  if (!manager || !back || !Tile_Template_) return nullptr;
  eng::Vec2 local;
  if (!eng::ScreenToLocalPoint(back->gameObject(), manager->Screen_Point(boardWorld), local)) {
    return nullptr;
  }
  eng::SceneObject& marker = eng::Instantiate(Tile_Template_, &back->transform());
  marker.transform().localPosition = {local.x, local.y, 0};
  marker.transform().localScale = {1, 1, 1};
  // Hide destroys what this list holds, so a marker left out of it would stay on the backdrop.
  MadeList_.emplace_back(&marker);
  // The finger stays above every marker.
  if (eng::SceneObject* finger = Object_Finger_.get()) finger->transform().SetAsLastSibling();
  return &marker;
}

Root_Tutorial& Root_Tutorial::Make(eng::Transform& canvas) {
  eng::SceneObject& root =
      eng::CreateUiObject("Root_Tutorial", &canvas, {eng::kCanvasWidth, eng::kCanvasHeight});
  root.GetComponent<eng::RectTransform>()->Stretch();
  auto& tutorial = root.AddComponent<Root_Tutorial>();

  eng::SceneObject& backObject = eng::CreateUiObject("Panel_Back", &root.transform());
  backObject.GetComponent<eng::RectTransform>()->Stretch();
  auto& back = backObject.AddComponent<eng::Image>();
  back.color = {0, 0, 0, 0};
  back.raycastTarget = false;
  // The click handler holds a Ref and looks it up on each tap, so a tap after the component is
  // gone does nothing.
  eng::Ref<Root_Tutorial> self(&tutorial);
  backObject.AddComponent<eng::Button>().onClick.AddListener([self] {
    if (Root_Tutorial* t = self.get()) t->OnBTN_Click();
  });

  eng::Image& box = Picture("Message_Box", backObject.transform(), {600, 160}, kPanel);
  box.type = eng::ImageType::Sliced;
  box.border = {64, 64, 64, 64};
  box.transform().localPosition = {kMessageAt.x, kMessageAt.y, 0};
  eng::SceneObject& textObject = eng::CreateUiObject("Text_Message", &box.transform(), {540, 116});
  auto& text = textObject.AddComponent<eng::Text>();
  text.fontSize = 36;
  text.color = kInk;
  // Longer texts shrink to fit the box, from 36 down to 18 at the smallest.
  text.bestFit = true;
  text.minFontSize = 18;
  box.gameObject().SetActive(false);

  eng::SceneObject& finger = eng::CreateUiObject("Object_Finger", &backObject.transform(), {0, 0});
  eng::Image& fingerPicture = Picture("Picture", finger.transform(), {120, 150}, kFinger);
  // The picture's centre is shifted by (26, -67), which puts the fingertip on the parent's origin.
  // Moving or scaling the parent then keeps the tip on its target.
  fingerPicture.transform().localPosition = kFingerPictureFromTip;
  finger.SetActive(false);

  tutorial.Tile_Template_ = [](eng::Transform* parent) -> eng::SceneObject& {
    return Picture("Tile", *parent, {160, 160}, kMarker).gameObject();
  };
  tutorial.Object_Finger_ = &finger;
  tutorial.Message_Box_ = &box.gameObject();
  tutorial.Panel_Back_ = &back;
  tutorial.Text_Message_ = &text;
  // Only the backdrop is switched off, and the box, finger and markers go with it; the root
  // holding the component stays active.
  backObject.SetActive(false);
  return tutorial;
}
