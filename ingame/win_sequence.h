// WinSequence: what a win sets going. The pipes flash, the rabbits walk their routes one
// after another (each leaving once the one before has taken its third step), each brings a
// carrot from its route's last cell to the basket counter (recording the stage and saving
// as it arrives), and after a pause the stage is won and `onWon` shows the result.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "core/rabbit_route.h"
#include "ingame/board_framing.h"
#include "ingame/board_view.h"
#include "ingame/in_game_hud.h"
#include "platform/routine.h"
#include "platform/scene.h"

class RouteRabbit;

class WinSequence : public eng::Component {
 public:
  // How far into the fish's cell a rabbit's last step goes (1: its middle).
  static constexpr float kStopBesideFish = 0.4f;
  static constexpr float kStopBelowFish = 0.1f;
  std::array<eng::Template, kMaxRoutes> rabbitTemplates;  // empty: no rabbits yet
  eng::Template carrotTemplate;
  eng::Ref<BoardView> boardView;
  eng::Ref<BoardFraming> framing;
  eng::Ref<InGameHud> hud;
  std::function<void()> onWon;  // the stage is recorded as won: show the result

  std::vector<eng::Ref<eng::SceneObject>> rabbits;  // rabbit k walks route k
  // The success sequence has credited every carrot: the stage is recorded as won.
  bool stageWon = false;

  // The first rabbit waits on the source cell from the start.
  void PlaceFirstRabbit(eng::SceneObject& sourceCell);
  // Walks these routes of the board in play. (The component's own Start stays as it is.)
  using eng::Component::Start;
  void Start(const RabbitRoutes& routes);
  // Stops the sequence and the walks it set going.
  void Stop();
  // Takes the rabbits away, for the next stage.
  void Clear();
  // The end of the frame: where the win goes on once the last rabbit is home.
  void LateUpdate() override;
  // The rabbit that walks route `index` (null when it has none).
  RouteRabbit* RabbitOfRoute(int index) const;
  // Carrots flying to the counter; each one saves the record when it arrives.
  int CarrotsInFlight() const { return carrotsInFlight_; }

 private:
  eng::Routine PlayWinSequence();
  eng::Routine FlashPipes();
  eng::Routine WalkRabbits();
  eng::Routine WalkRoute(int index);
  // Where step `step` of a route takes its rabbit: a cell's middle, or by a fish's cell.
  eng::Vec3 StepTarget(const std::vector<CellPos>& path, size_t step) const;
  bool AllRabbitsHome() const;
  // The pause after the walks, then the result.
  eng::Routine PauseThenShowResult();
  void FlyToCounter(eng::SceneObject& carrot, eng::Vec3 to, float seconds, int32_t carrots);
  // Records the stage in play as cleared in its mode (never lower) and saves the record;
  // with onlyWhenBehind, only when it was not recorded yet.
  void RecordClear(bool onlyWhenBehind);

  RabbitRoutes routes_;
  eng::RoutineHandle successRoutine_;
  std::vector<eng::RoutineHandle> walkRoutines_;  // rabbits after the first
  bool waitingForRabbits_ = false;  // route 0 is walked; later rabbits are still on the way
  int carrotsInFlight_ = 0;
};
