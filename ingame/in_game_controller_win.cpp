// The check after every board change, and what a win sets going: the pipes flash, the
// carrots fly to the basket counter (recording the cleared stage and saving), and the
// stage-clear box leads to the next stage.
#include <algorithm>
#include <string>

#include "core/board_check.h"
#include "core/piece_rules.h"
#include "data/player_data.h"
#include "data/strings.h"
#include "ingame/board_cell.h"
#include "ingame/in_game_board.h"
#include "ingame/in_game_controller.h"
#include "ingame/map_item_view.h"
#include "ingame/placed_piece.h"
#include "ingame/route_rabbit.h"
#include "ingame/tray_entry.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "screens/message_popup.h"

void InGameController::CheckForWin() {
  eng::LogInfo("public void Check_Game_Finish()");
  // Once the stage is won the board stands still: landings and flights that end after the
  // win must not reset the routes or start a second success sequence.
  if (!IsInPlay()) return;
  const StageLibrary& data = eng::GetService<StageLibrary>();
  if (!data.isMapLoaded) return;
  RunWaterCheck(data.CurrentMap());
}

void InGameController::RunWaterCheck(const StageMap& map) {
  const BoardCheckResult result = CheckBoard(SceneBoard(cellGrid), map, routes);
  for (auto& column : cellGrid) {
    for (auto& ref : column) {
      BoardCell* cell = ref.get();
      PlacedPiece* piece = cell ? cell->Piece() : nullptr;
      if (!piece || piece->kind == kWaterSource) continue;
      piece->SetWet(false);
      if (result.flood.IsWet(cell->boardX, cell->boardY)) piece->SetWet(true);
    }
  }
  for (auto& column : cellGrid) {
    for (auto& ref : column) {
      BoardCell* cell = ref.get();
      if (PlacedPiece* piece = cell ? cell->Piece() : nullptr) piece->DrawWater();
    }
  }
  if (result.outcome == BoardCheckOutcome::UseAllPipes) {
    ShowUseAllPipes();
  } else if (result.outcome == BoardCheckOutcome::Won) {
    playState = PlayState::Finished;
    StartWinSequence();
  }
}

void InGameController::ShowUseAllPipes() {
  if (ResultScreen* result = resultScreen.get()) {
    result->ShowUseAllPipes();
    return;
  }
  eng::Ref<InGameController> self(this);
  // Closing it takes every piece back, so the player starts the stage over.
  ShowMessage(eng::GetService<Strings>().Text(SI_046), [self] {
    if (InGameController* manager = self.get()) manager->OnRetryPressed();
  });
}

void InGameController::StartWinSequence() {
  eng::LogError("void Succeed_Game()");
  playState = PlayState::Finished;
  PutDownLifted();
  successRoutine_ = StartRoutine(PlayWinSequence());
}

void InGameController::PutDownLifted() {
  SetDropHighlight(nullptr);
  for (auto& [type, ref] : trayEntries) {
    if (TrayEntry* entry = ref.get()) entry->CancelLift();
  }
  for (auto& ref : allCells) {
    if (BoardCell* cell = ref.get()) cell->CancelLift();
  }
}

eng::Routine InGameController::PlayWinSequence() {
  co_await FlashPipes();
  co_await _Move_Rabbit();
  // Every rabbit is looked at at the end of each frame: the rabbits after the first walk in
  // routines of their own, which run after this one within a frame.
  if (!AllRabbitsHome()) {
    waitingForRabbits_ = true;
    co_return;
  }
  co_await PauseThenShowResult();
}

void InGameController::LateUpdate() {
  if (!waitingForRabbits_ || !AllRabbitsHome()) return;
  waitingForRabbits_ = false;
  successRoutine_ = StartRoutine(PauseThenShowResult());
}

bool InGameController::AllRabbitsHome() const {
  for (const auto& ref : rabbits) {
    eng::SceneObject* object = ref.get();
    const RouteRabbit* rabbit = object ? object->GetComponent<RouteRabbit>() : nullptr;
    if (rabbit && !rabbit->isHome) return false;
  }
  return true;
}

eng::Routine InGameController::PauseThenShowResult() {
  co_await eng::Wait(0.2);
  co_await eng::Wait(1.0);
  co_await eng::Wait(1.0);
  co_await eng::WaitUntil([this] { return carrotsInFlight_ == 0; });
  // The carrots record the win as they arrive; a win whose routes reached no fish has
  // none, and is recorded here, as the result screen does when it opens.
  RecordStageCleared(true);
  stageWon = true;
  ShowStageCleared();
}

eng::Routine InGameController::FlashPipes() {
  co_await eng::Wait(0.5);
  const StageMap& map = eng::GetService<StageLibrary>().CurrentMap();
  for (auto& column : cellGrid) {
    for (auto& ref : column) {
      BoardCell* cell = ref.get();
      if (!cell || !IsPipe(map.BoardKindAt(cell->boardX, cell->boardY))) continue;
      if (PlacedPiece* piece = cell->Piece()) piece->Blink(1.0f);
    }
  }
  co_await eng::Wait(1.0);
}

eng::Routine InGameController::_Move_Rabbit() {
  // The rabbits of the later routes wait hidden on the source, one per route in use, so the
  // rabbit of route k is entry k of the list.
  for (int i = 1; i < kMaxRoutes; ++i) {
    const RabbitRoute& route = routes[i];
    if (!route.inUse || route.path.empty()) continue;
    eng::LogError("토끼 새로 만들기");
    const CellPos start = route.path.front();
    BoardCell* cell = FindCell(start.x, start.y);
    while (static_cast<int>(rabbits.size()) < i) rabbits.emplace_back();
    if (!cell || !rabbitTemplates[i]) {
      rabbits.emplace_back();
      continue;
    }
    eng::Transform* root = boardRoot ? &boardRoot->transform() : nullptr;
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

RouteRabbit* InGameController::RabbitOfRoute(int index) const {
  if (index < 0 || index >= static_cast<int>(rabbits.size())) return nullptr;
  eng::SceneObject* object = rabbits[index].get();
  return object ? object->GetComponent<RouteRabbit>() : nullptr;
}

// Routes are kept by index, as their records are reused by the next check; a record read
// here is the one of this win, since the board stands still until the next stage.
eng::Routine InGameController::WalkRoute(int index) {
  const RabbitRoute& route = routes[index];
  if (!route.inUse || route.path.empty()) co_return;
  const int next = route.number + 1;
  const auto startNext = [this, next] {
    if (next < kMaxRoutes && routes[next].inUse) {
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
  for (const CellPos& pos : path) {
    BoardCell* cell = FindCell(pos.x, pos.y);
    RouteRabbit* r = rabbit.get();
    if (cell && r) co_await r->WalkTo(cell->transform().position());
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
  BoardCell* cell = FindCell(goal.x, goal.y);
  PlacedPiece* piece = cell ? cell->Piece() : nullptr;
  // Only a fish has a carrot to bring home; a route that ended elsewhere is finished
  // without one.
  if (!piece || !IsFish(piece->kind) || !carrotTemplate) co_return;
  eng::SceneObject& carrot = eng::Instantiate(carrotTemplate, &cell->transform());
  carrot.transform().localPosition = {0, 0, 0};
  if (MapItemView* item = carrot.GetComponent<MapItemView>()) item->ShowCollectedCarrot();
  piece->ShowCarrot(false);
  FlyToCounter(carrot, CarrotCounterPoint(), 1.0f, 1, kItemCarrot);
}

void InGameController::FlyToCounter(eng::SceneObject& carrot, eng::Vec3 to, float seconds,
                                    int32_t carrots, MapItemKind itemKind) {
  ++carrotsInFlight_;
  eng::Ref<eng::SceneObject> flying(&carrot);
  eng::Ref<InGameController> self(this);
  eng::Tweens()
      .Move(carrot.transform(), to, seconds)
      .SetEase(eng::Ease::InSine)
      .OnComplete([flying, self, carrots, itemKind] {
        InGameController* manager = self.get();
        PlayerData& user = eng::GetService<PlayerData>();
        if (manager) {
          if (itemKind == kItemCarrot) user.record().AddCarrotsToBasket(carrots);
          manager->RecordStageCleared();
          manager->RefreshLabels();
          manager->UpdateFullBasketRing();
          manager->carrotsInFlight_ = std::max(0, manager->carrotsInFlight_ - 1);
        }
        eng::Destroy(flying.get());
      });
}

void InGameController::RecordStageCleared(bool onlyWhenBehind) {
  PlayerData& user = eng::GetService<PlayerData>();
  const StageLibrary& data = eng::GetService<StageLibrary>();
  PlayerRecord& info = user.record();
  // Replaying an earlier stage never takes progress back.
  int32_t& cleared =
      data.gameMode == kRotationMode ? info.rotationStagesWon : info.classicStagesWon;
  if (onlyWhenBehind && cleared >= data.currentStage) return;
  cleared = std::max(cleared, data.currentStage);
  user.SaveRecord();
}

void InGameController::StopWinSequence() {
  StopRoutine(successRoutine_);
  successRoutine_ = {};
  waitingForRabbits_ = false;
  for (const eng::RoutineHandle& walk : walkRoutines_) StopRoutine(walk);
  walkRoutines_.clear();
}

eng::Vec3 InGameController::CarrotCounterPoint() const {
  const eng::Text* counter = carrotCounter.get();
  eng::Affine2D toScreen;
  if (!counter || !eng::LocalToScreenMatrix(counter->gameObject(), toScreen)) return {};
  return ScreenToBoard(toScreen.TransformPoint({0, 0}));
}

// Stands in for the result screen: the stage is cleared, and its button builds the next one.
void InGameController::ShowStageCleared() {
  if (ResultScreen* result = resultScreen.get()) {
    result->ShowStageResult(true);
    return;
  }
  eng::Ref<InGameController> self(this);
  auto next = [self] {
    InGameController* manager = self.get();
    if (!manager || !manager->stageWon) return;
    eng::GetService<StageLibrary>().currentStage += 1;
    if (manager->BuildStage()) manager->StartGame();
  };
  MessagePopup* popup = MessagePopup::GetInst();
  if (!popup) return;
  const auto text = [](StringId si) { return eng::GetService<Strings>().Text(si); };
  popup->ShowMessage(text(SI_039), next, text(SI_002), next);
}
