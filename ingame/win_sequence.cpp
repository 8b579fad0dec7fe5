// The success sequence: the flash, the rabbits' walks, the carrots and the pause.
#include "ingame/win_sequence.h"

#include <algorithm>
#include <string>

#include "data/player_data.h"
#include "data/stage_library.h"
#include "ingame/map_item_view.h"
#include "ingame/route_rabbit.h"
#include "ingame/stage_progress.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "screens/stage_choice.h"

void WinSequence::PlaceFirstRabbit(eng::SceneObject& sourceCell) {
  if (!rabbitTemplates[0]) return;
  eng::SceneObject& rabbit = eng::Instantiate(rabbitTemplates[0], &sourceCell.transform());
  rabbit.transform().localPosition = {0, 0, 0};
  rabbits.emplace_back(&rabbit);
  if (auto* character = rabbit.GetComponent<RouteRabbit>()) {
    character->PlaceAt(rabbit.transform().position());
  }
}

void WinSequence::Start(const RabbitRoutes& routes) {
  routes_ = routes;
  successRoutine_ = StartRoutine(PlayWinSequence());
}

void WinSequence::Stop() {
  StopRoutine(successRoutine_);
  successRoutine_ = {};
  waitingForRabbits_ = false;
  for (const eng::RoutineHandle& walk : walkRoutines_) StopRoutine(walk);
  walkRoutines_.clear();
}

void WinSequence::Clear() {
  for (auto& rabbit : rabbits) eng::Destroy(rabbit.get());
  rabbits.clear();
  stageWon = false;
  carrotsInFlight_ = 0;
}

eng::Routine WinSequence::PlayWinSequence() {
  co_await FlashPipes();
  co_await WalkRabbits();
  // Every rabbit is looked at at the end of each frame: the rabbits after the first walk in
  // routines of their own, which run after this one within a frame.
  if (!AllRabbitsHome()) {
    waitingForRabbits_ = true;
    co_return;
  }
  co_await PauseThenShowResult();
}

void WinSequence::LateUpdate() {
  if (!waitingForRabbits_ || !AllRabbitsHome()) return;
  waitingForRabbits_ = false;
  successRoutine_ = StartRoutine(PauseThenShowResult());
}

bool WinSequence::AllRabbitsHome() const {
  for (const auto& ref : rabbits) {
    eng::SceneObject* object = ref.get();
    const RouteRabbit* rabbit = object ? object->GetComponent<RouteRabbit>() : nullptr;
    if (rabbit && !rabbit->isHome) return false;
  }
  return true;
}

eng::Routine WinSequence::PauseThenShowResult() {
  co_await eng::Wait(0.2);
  co_await eng::Wait(1.0);
  co_await eng::Wait(1.0);
  co_await eng::WaitUntil([this] { return carrotsInFlight_ == 0; });
  // The carrots record the win as they arrive; a win that sent none (a rabbit without a
  // cell to walk) is recorded here, as the result screen does when it opens.
  RecordClear(true);
  stageWon = true;
  const StageChoice& choice = eng::GetService<StageChoice>();
  eng::LogInfo("stage " + std::to_string(choice.stage) + " won in " +
               (choice.mode == kRotationMode ? "rotation" : "classic") + " mode");
  if (onWon) onWon();
}

eng::Routine WinSequence::FlashPipes() {
  co_await eng::Wait(0.5);
  if (BoardView* board = boardView.get()) {
    board->FlashPipes(eng::GetService<StageLibrary>().CurrentMap(), 1.0f);
  }
  co_await eng::Wait(1.0);
}

eng::Routine WinSequence::WalkRabbits() {
  // The rabbits of the later routes wait hidden on the source, one per route in use, so the
  // rabbit of route k is entry k of the list.
  BoardView* board = boardView.get();
  for (int i = 1; i < kMaxRoutes; ++i) {
    const RabbitRoute& route = routes_[i];
    if (!route.inUse || route.path.empty()) continue;
    const CellPos start = route.path.front();
    BoardCell* cell = board ? board->FindCell(start.x, start.y) : nullptr;
    while (static_cast<int>(rabbits.size()) < i) rabbits.emplace_back();
    if (!cell || !rabbitTemplates[i]) {
      rabbits.emplace_back();
      continue;
    }
    eng::Transform* root = board->boardRoot ? &board->boardRoot->transform() : nullptr;
    eng::SceneObject& object = eng::Instantiate(rabbitTemplates[i], root);
    object.transform().SetPosition(cell->transform().position());
    rabbits.emplace_back(&object);
    if (RouteRabbit* rabbit = object.GetComponent<RouteRabbit>()) {
      rabbit->PlaceAt(cell->transform().position());
      rabbit->SetShown(false);
    }
  }
  co_await WalkRoute(0);
}

// A rabbit stops at the edge of the fish's cell, so the happy fish stays in sight: from the
// side and from above at the edge itself; from below its body would cover the fish, so it
// stops short of the edge.
eng::Vec3 WinSequence::StepTarget(const std::vector<CellPos>& path, size_t step) const {
  const BoardView* board = boardView.get();
  const BoardCell* cell = board ? board->FindCell(path[step].x, path[step].y) : nullptr;
  if (!cell) return {};
  const eng::Vec3 at = cell->transform().position();
  const PlacedPiece* piece = cell->Piece();
  if (step == 0 || step + 1 != path.size() || !piece || !IsFish(piece->kind)) return at;
  const BoardCell* before = board->FindCell(path[step - 1].x, path[step - 1].y);
  if (!before) return at;
  const eng::Vec3 from = before->transform().position();
  const float share = at.y > from.y + 1 ? kStopBelowFish : kStopBesideFish;
  return from + (at - from) * share;
}

RouteRabbit* WinSequence::RabbitOfRoute(int index) const {
  if (index < 0 || index >= static_cast<int>(rabbits.size())) return nullptr;
  eng::SceneObject* object = rabbits[index].get();
  return object ? object->GetComponent<RouteRabbit>() : nullptr;
}

eng::Routine WinSequence::WalkRoute(int index) {
  const RabbitRoute& route = routes_[index];
  if (!route.inUse || route.path.empty()) co_return;
  const int next = route.number + 1;
  const auto startNext = [this, next] {
    if (next < kMaxRoutes && routes_[next].inUse) {
      walkRoutines_.push_back(StartRoutine(WalkRoute(next)));
    }
  };
  eng::Ref<RouteRabbit> rabbit(RabbitOfRoute(route.number));
  if (RouteRabbit* r = rabbit.get()) {
    if (!r->IsShown()) r->SetShown(true);
    r->PrepareWalk();
  }
  bool nextStarted = false;
  int steps = 0;
  const std::vector<CellPos> path = route.path;
  for (size_t i = 0; i < path.size(); ++i) {
    BoardView* board = boardView.get();
    BoardCell* cell = board ? board->FindCell(path[i].x, path[i].y) : nullptr;
    RouteRabbit* r = rabbit.get();
    if (cell && r) co_await r->WalkTo(StepTarget(path, i));
    // The next rabbit leaves the source once this one has taken its third step.
    if (++steps == 3 && !nextStarted) {
      nextStarted = true;
      startNext();
    }
  }
  // A route too short for a third step still lets the rabbit behind it go, or the win
  // would wait for that rabbit for ever.
  if (!nextStarted) startNext();
  if (RouteRabbit* r = rabbit.get()) r->PlayWin();
  const CellPos goal = path.back();
  BoardView* board = boardView.get();
  BoardCell* cell = board ? board->FindCell(goal.x, goal.y) : nullptr;
  // One carrot per route: it flies from the route's last cell, a fish's (whose carrot it
  // takes) or the dead end of a branch.
  if (!cell || !carrotTemplate) co_return;
  eng::SceneObject& carrot = eng::Instantiate(carrotTemplate, &cell->transform());
  carrot.transform().localPosition = {0, 0, 0};
  if (MapItemView* item = carrot.GetComponent<MapItemView>()) item->ShowCollectedCarrot();
  if (PlacedPiece* piece = cell->Piece()) piece->ShowCarrot(false);
  const InGameHud* counters = hud.get();
  const std::optional<eng::Vec2> counter = counters ? counters->CarrotCounterOnScreen() : std::nullopt;
  const BoardFraming* frame = framing.get();
  const eng::Vec3 to = counter && frame ? frame->ScreenToBoard(*counter) : eng::Vec3{};
  FlyToCounter(carrot, to, 1.0f, 1);
}

void WinSequence::FlyToCounter(eng::SceneObject& carrot, eng::Vec3 to, float seconds,
                               int32_t carrots) {
  ++carrotsInFlight_;
  eng::Ref<eng::SceneObject> flying(&carrot);
  eng::Ref<WinSequence> self(this);
  eng::Tweens()
      .Move(carrot.transform(), to, seconds)
      .SetEase(eng::Ease::InSine)
      .OnComplete([flying, self, carrots] {
        if (WinSequence* win = self.get()) {
          eng::GetService<PlayerData>().record().AddCarrotsToBasket(carrots);
          win->RecordClear(false);
          if (InGameHud* counters = win->hud.get()) {
            counters->RefreshLabels();
            counters->UpdateFullBasketRing();
          }
          win->carrotsInFlight_ = std::max(0, win->carrotsInFlight_ - 1);
        }
        eng::Destroy(flying.get());
      });
}

void WinSequence::RecordClear(bool onlyWhenBehind) {
  PlayerData& user = eng::GetService<PlayerData>();
  const StageChoice& choice = eng::GetService<StageChoice>();
  const bool recorded = RecordStageCleared(user.record(), choice.mode, choice.stage);
  if (recorded || !onlyWhenBehind) user.SaveRecord();
}
