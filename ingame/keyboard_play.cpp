// The keys of the game scene turned into the gestures of a finger at the ring: a press with
// a short move lifts (in both modes, as a drag does), moves carry, a release drops, a press
// and release turns in rotation mode, and a tap on a close or hint button works the panels.
#include "ingame/keyboard_play.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "ingame/board_cell.h"
#include "ingame/board_framing.h"
#include "ingame/board_view.h"
#include "ingame/carried_layer.h"
#include "ingame/in_game_layout.h"
#include "ingame/stage_session.h"
#include "ingame/tray_entry.h"
#include "ingame/tray_view.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace {

// Rows of the board and of the tray lie this close (board units) to count as one row.
constexpr float kSameRow = ingame::kCell / 2;
constexpr eng::Color kEdgeInk{0.357f, 0.275f, 0.212f, 0.55f};  // ink, #5B4636
constexpr float kEdgeWidth = 10.0f;
constexpr int kLandingFrames = 30;  // a landing takes 0.1 s

eng::Vec2 Direction(KeyboardPlay::Step step) {
  switch (step) {
    case KeyboardPlay::Step::Left:
      return {-1, 0};
    case KeyboardPlay::Step::Right:
      return {1, 0};
    case KeyboardPlay::Step::Up:
      return {0, 1};
    case KeyboardPlay::Step::Down:
      break;
  }
  return {0, -1};
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The tutorial's tap-to-continue cover (it takes presses only while it asks for a tap).
bool IsContinueCover(const eng::SceneObject& object) { return object.name == "Panel_Back"; }

// A panel's close (the tutorial's cover too): named so, or showing the close cross.
bool IsCloseButton(const eng::SceneObject& object) {
  if (object.name == "BTN_Close" || object.name == "Button_Close" || IsContinueCover(object)) {
    return true;
  }
  const auto* button = object.GetComponent<eng::Button>();
  const auto* image = button ? dynamic_cast<const eng::Image*>(button->graphic()) : nullptr;
  return image && EndsWith(image->sprite, "ui/btn_close");
}

bool IsHintButton(const eng::SceneObject& object) { return object.name == "BTN_Hint"; }

// The result screen's way on, so a stage won with keys leads to the next one with keys.
bool IsNextStageButton(const eng::SceneObject& object) { return object.name == "BTN_NextStage"; }

// A point whose carried piece lies over no cell: above the top of the screen's board band.
constexpr eng::Vec2 kNowhere{eng::kCanvasWidth / 2, eng::kCanvasHeight - 1};

}  // namespace

KeyboardPlay& KeyboardPlay::Create() {
  eng::SceneObject& object = eng::CreateObject("KeyboardPlay");
  auto& play = object.AddComponent<KeyboardPlay>();
  eng::SceneObject& ring = eng::CreateObject("Cursor", &object.transform());
  auto& sprite = ring.AddComponent<eng::SpriteRenderer>();
  sprite.sprite = std::string(kCursorSprite);
  // Above the pieces, below the tray's count badges and turn markers.
  sprite.SetSortingLayer(ingame::kSortItem);
  sprite.SetSize({kCellRing, kCellRing});
  sprite.sortingOrder = 0;
  // A soft ink edge under the ring keeps it apart from the yellow drop-target and
  // tutorial marks, on sand, cream and sky alike.
  eng::SceneObject& edge = eng::CreateObject("Cursor_Edge", &ring.transform());
  auto& edgeSprite = edge.AddComponent<eng::SpriteRenderer>();
  edgeSprite.sprite = std::string(kCursorSprite);
  edgeSprite.SetSortingLayer(ingame::kSortItem);
  edgeSprite.sortingOrder = -1;
  edgeSprite.color = kEdgeInk;
  edgeSprite.SetSize({kCellRing + kEdgeWidth, kCellRing + kEdgeWidth});
  ring.SetActive(false);
  play.ring_ = &sprite;
  play.edge_ = &edgeSprite;
  return play;
}

bool KeyboardPlay::IsCursorShown() const {
  return ring_ && ring_->gameObject().activeInHierarchy();
}

bool KeyboardPlay::InPlay() const {
  const StageSession* stage = session.get();
  return stage && stage->IsInPlay();
}

std::vector<eng::SceneObject*> KeyboardPlay::Places() const {
  std::vector<eng::SceneObject*> places;
  if (const BoardView* board = boardView.get()) {
    for (const auto& cell : board->allCells) {
      if (cell && cell->gameObject().activeInHierarchy()) places.push_back(&cell->gameObject());
    }
  }
  if (const TrayView* tray = trayView.get()) {
    for (const auto& [key, entry] : tray->trayEntries) {
      if (entry && entry->gameObject().activeInHierarchy()) {
        places.push_back(&entry->gameObject());
      }
    }
  }
  return places;
}

// Left and Right stay in the row; Up and Down go to the nearest row that way (the tray's
// rows come after the board's last one) and there to the place straightest along.
eng::SceneObject* KeyboardPlay::NextPlace(const std::vector<eng::SceneObject*>& places,
                                          const eng::SceneObject& from, Step step) const {
  const eng::Vec2 dir = Direction(step);
  const bool across = step == Step::Left || step == Step::Right;
  const eng::Vec2 origin = from.transform().position().xy();
  struct Offset {
    eng::SceneObject* place;
    float along, aside;
  };
  std::vector<Offset> ahead;
  float nearest = std::numeric_limits<float>::max();
  for (eng::SceneObject* place : places) {
    const eng::Vec2 d = place->transform().position().xy() - origin;
    const float along = d.x * dir.x + d.y * dir.y;
    const float aside = std::fabs(d.x * dir.y - d.y * dir.x);
    if (along < (across ? 1.0f : kSameRow) || (across && aside >= kSameRow)) continue;
    ahead.push_back({place, along, aside});
    nearest = std::min(nearest, along);
  }
  eng::SceneObject* best = nullptr;
  float bestAside = std::numeric_limits<float>::max();
  for (const Offset& o : ahead) {
    if (o.along > nearest + (across ? 0.5f : kSameRow) || o.aside >= bestAside) continue;
    best = o.place;
    bestAside = o.aside;
  }
  return best;
}

void KeyboardPlay::LetGo(eng::Vec2 at) {
  held_ = false;
  framesSinceLetGo_ = 0;
  if (eng::Input* input = eng::GetEngine().input()) input->QueuePointerUp(kPointerId, at);
}

void KeyboardPlay::Act(bool turn) {
  eng::SceneObject* place = target_.get();
  eng::Input* input = eng::GetEngine().input();
  const BoardFraming* frame = framing.get();
  const StageSession* stage = session.get();
  if (!place || !input || !frame || !stage) return;
  const eng::Vec3 where = place->transform().position();
  // The finger stands one lift below the piece it carries.
  const eng::Vec2 drop = frame->BoardToScreen(where - CarriedLayer::LiftOf(carried.get()));
  if (held_) {
    LetGo(drop);
    return;
  }
  bool liftable = false;
  if (const auto* cell = place->GetComponent<BoardCell>()) {
    liftable = cell->cellUse == CellUse::Free && cell->Piece() && !cell->isReserved;
  } else if (const auto* entry = place->GetComponent<TrayEntry>()) {
    liftable = entry->itemCount > 0 && !entry->carriedPiece && !entry->isFlyingBack;
  }
  if (!liftable) return;
  const eng::Vec2 at = frame->BoardToScreen(where);
  input->QueuePointerDown(kPointerId, at);
  if (turn && stage->Mode() == kRotationMode) {
    input->QueuePointerUp(kPointerId, at);
    return;
  }
  // Moving past the drag threshold lifts at once, in rotation mode too.
  input->QueuePointerMove(kPointerId, drop);
  held_ = true;
  heldAt_ = drop;
}

bool KeyboardPlay::TapTopButton(bool (*accepts)(const eng::SceneObject&)) {
  eng::Input* input = eng::GetEngine().input();
  if (!input) return false;
  bool found = false;
  eng::Vec2 tapAt;
  // Buttons come in the order they were made; a later one lies above an earlier one.
  for (eng::Button* button : eng::FindObjectsOfType<eng::Button>()) {
    if (!button->IsInteractable() || !accepts(button->gameObject())) continue;
    eng::Affine2D toScreen;
    if (!eng::LocalToScreenMatrix(button->gameObject(), toScreen)) continue;
    const eng::Vec2 at = toScreen.TransformPoint({0, 0});
    // Only a button a finger could reach there: not hidden under another panel.
    const eng::Ref<eng::SceneObject> hit = input->RaycastUI(at);
    if (!hit || !hit->transform().IsChildOf(button->transform())) continue;
    found = true;
    tapAt = at;
  }
  if (!found) return false;
  input->QueuePointerDown(kPointerId, tapAt);
  input->QueuePointerUp(kPointerId, tapAt);
  return true;
}

bool KeyboardPlay::MouseUsed(const eng::Input& input) {
  const eng::Vec2 mouse = input.mousePosition();
  const bool moved = mouseSeen_ && (mouse.x != lastMouse_.x || mouse.y != lastMouse_.y);
  mouseSeen_ = true;
  lastMouse_ = mouse;
  return moved || input.GetMouseButtonDown(0) || input.GetMouseButtonDown(1) ||
         input.GetMouseButtonDown(2);
}

// A finger shows itself only through the pieces it works: a press held on a cell or entry,
// a lifted board piece, or a picture carried from the tray, while the keys hold nothing (a
// picture the keys let go of may still be landing for a few frames).
bool KeyboardPlay::TouchUsed() const {
  if (held_) return false;
  if (const BoardView* board = boardView.get()) {
    for (const auto& cell : board->allCells) {
      if (cell && (cell->IsPressPending() || cell->IsCarrying())) return true;
    }
  }
  const TrayView* tray = trayView.get();
  if (!tray) return false;
  for (const auto& [key, entry] : tray->trayEntries) {
    if (!entry) continue;
    if (entry->IsPressPending()) return true;
    if (entry->carriedPiece && !entry->isFlyingBack && framesSinceLetGo_ > kLandingFrames) {
      return true;
    }
  }
  return false;
}

void KeyboardPlay::ShowRing() {
  eng::SpriteRenderer* ring = ring_.get();
  if (!ring) return;
  eng::SceneObject* place = target_.get();
  const bool show = shown_ && place && InPlay();
  if (show) {
    eng::Transform& t = ring->transform();
    const eng::Vec3 at = place->transform().position();
    if (t.position() != at) t.SetPosition(at);
    const float size = place->GetComponent<TrayEntry>() ? kTrayRing : kCellRing;
    if (ring->size().x != size) {
      ring->SetSize({size, size});
      if (eng::SpriteRenderer* edge = edge_.get())
        edge->SetSize({size + kEdgeWidth, size + kEdgeWidth});
    }
  }
  if (ring->gameObject().activeSelf() != show) ring->gameObject().SetActive(show);
}

void KeyboardPlay::Update() {
  eng::Input* input = eng::GetEngine().input();
  if (!input) return;
  const bool playing = InPlay();

  // The mouse or a finger takes over; a piece the keys carry is put down where it is shown.
  if (framesSinceLetGo_ <= kLandingFrames) ++framesSinceLetGo_;
  if (MouseUsed(*input) || TouchUsed()) {
    if (held_) LetGo(heldAt_);
    shown_ = false;
  }
  if (held_ && !playing) LetGo(heldAt_);

  // Keys acted on here are marked used, so the interface's focus ring leaves them alone.
  if (input->GetKeyDown("Escape")) {
    if (held_) {
      LetGo(kNowhere);  // as a finger letting go off the board: the piece goes to the tray
      input->UseKey("Escape");
    } else if (TapTopButton(IsCloseButton)) {
      input->UseKey("Escape");
    }
  }
  // Tab takes the keys to the buttons (the interface's ring); they come back to the board
  // when that ring walks past the last button.
  const eng::KeyboardFocus* focus = eng::FindService<eng::KeyboardFocus>();
  const bool buttonsHaveKeys = focus && focus->focused() && !held_;
  if (!playing) {
    // Return goes on to the next stage, unless the interface's ring is on another button.
    if (input->GetKeyDown("Return") && !buttonsHaveKeys && TapTopButton(IsNextStageButton)) {
      input->UseKey("Return");
    }
    ShowRing();
    return;
  }
  if (input->GetKeyDown("H") && !held_) TapTopButton(IsHintButton);
  if (buttonsHaveKeys) {
    shown_ = false;
    ShowRing();
    return;
  }

  const std::vector<eng::SceneObject*> places = Places();
  const BoardFraming* frame = framing.get();
  if (!frame) return;
  eng::SceneObject* place = target_.get();
  if (!place || std::find(places.begin(), places.end(), place) == places.end()) {
    // A new board: start on the tray's first entry, where every stage begins.
    if (held_) LetGo(heldAt_);
    place = places.empty() ? nullptr : places.front();
    for (eng::SceneObject* p : places) {
      if (!p->GetComponent<TrayEntry>()) continue;
      const eng::Vec3 at = p->transform().position();
      const eng::Vec3 best = place->transform().position();
      const bool entry = place->GetComponent<TrayEntry>() != nullptr;
      if (!entry || at.y > best.y + kSameRow || (at.y > best.y - kSameRow && at.x < best.x)) {
        place = p;
      }
    }
    target_ = place;
  }

  // A panel over the board takes the keys' presses itself, as it would a finger's. The UI
  // raycast walks every canvas, so it is asked only in a frame with a key to act on.
  bool keyDown = false;
  for (const char* key : {"Left", "Right", "Up", "Down", "Return", "Space"}) {
    keyDown = keyDown || input->GetKeyDown(key);
  }
  const bool covered = keyDown && place &&
                       input->RaycastUI(frame->BoardToScreen(place->transform().position()));
  struct Arrow {
    const char* key;
    Step step;
  };
  for (const Arrow arrow : {Arrow{"Left", Step::Left}, Arrow{"Right", Step::Right},
                            Arrow{"Up", Step::Up}, Arrow{"Down", Step::Down}}) {
    if (!input->GetKeyDown(arrow.key) || !place || covered) continue;
    input->UseKey(arrow.key);
    if (!shown_) {
      shown_ = true;  // the first key shows where the ring stands
      continue;
    }
    if (eng::SceneObject* next = NextPlace(places, *place, arrow.step)) {
      place = next;
      target_ = next;
      if (held_) {
        heldAt_ = frame->BoardToScreen(next->transform().position() -
                                       CarriedLayer::LiftOf(carried.get()));
        input->QueuePointerMove(kPointerId, heldAt_);
      }
    }
  }
  const bool lift = input->GetKeyDown("Return");
  const bool turn = input->GetKeyDown("Space");
  if ((lift || turn) && covered) {
    if (TapTopButton(IsContinueCover)) input->UseKey(lift ? "Return" : "Space");
  } else if ((lift || turn) && place) {
    input->UseKey(lift ? "Return" : "Space");
    if (!shown_) {
      shown_ = true;
    } else {
      Act(turn && !lift);
    }
  }
  ShowRing();
}

void KeyboardPlay::OnDisable() {
  if (held_) LetGo(heldAt_);
  if (eng::SpriteRenderer* ring = ring_.get()) ring->gameObject().SetActive(false);
}
