// The check after every board change, and what a win sets going: the pipes flash, the
// carrots fly to the basket counter (recording the cleared stage and saving), and the
// stage-clear box leads to the next stage.
#include <algorithm>
#include <string>

#include "core/pipe_check.h"
#include "data/const.h"
#include "data/string_manager.h"
#include "data/user_data_manager.h"
#include "ingame/grid_data_in_map.h"
#include "ingame/in_game_board.h"
#include "ingame/pipe_data_in_map.h"
#include "ingame/pipe_data_use.h"
#include "ingame/pipe_in_game_manager.h"
#include "ingame/pipe_item_data.h"
#include "ingame/rabbit_character_3d.h"
#include "lobby/panel_message.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui.h"

void PipeInGameManager::Check_Game_Finish() {
  eng::LogInfo("public void Check_Game_Finish()");
  // Once the stage is won the board stands still: landings and flights that end after the
  // win must not reset the routes or start a second success sequence.
  if (!Is_Playing()) return;
  const PipeDataManager& data = eng::GetService<PipeDataManager>();
  if (!data.IsMapLoaded_) return;
  Check_Pipe(data.Get_MapData());
}

void PipeInGameManager::Check_Pipe(const JSON_MapData_Root& pJSON_MapData_Root) {
  InGameBoard board(GridData_);
  const PipeCheckResult result = Check_Pipe_Rules(board, pJSON_MapData_Root, List_Path_, [this] {
    for (auto& column : GridData_) {
      for (auto& ref : column) {
        GridData_InMap* cell = ref.get();
        if (PipeData_InMap* piece = cell ? cell->Piece() : nullptr) piece->DrawWater();
      }
    }
  });
  if (result.outcome == PipeCheckOutcome::UseAllPipes) {
    Show_UseAllPipe();
  } else if (result.outcome == PipeCheckOutcome::Won) {
    PIPEGAME_STATUS_ = PGS_FINISH;
    Succeed_Game();
  }
}

void PipeInGameManager::Show_UseAllPipe() {
  if (Root_PipeResult* result = Root_PipeResult_.get()) {
    result->Show_UseAllPipe();
    return;
  }
  eng::Ref<PipeInGameManager> self(this);
  // Closing it takes every piece back, so the player starts the stage over.
  Show_Message(eng::GetService<String_Manager>().GetLangString(SI_046, COUNT), [self] {
    if (PipeInGameManager* manager = self.get()) manager->OnBTN_Retry();
  });
}

void PipeInGameManager::Succeed_Game() {
  eng::LogError("void Succeed_Game()");
  PIPEGAME_STATUS_ = PGS_FINISH;
  Clear_Lifted();
  successRoutine_ = StartRoutine(_Succeed_Game());
}

void PipeInGameManager::Clear_Lifted() {
  Set_Selected_Image(nullptr);
  for (auto& [type, ref] : List_UsePipe_) {
    if (PipeData_Use* entry = ref.get()) entry->Cancel_Lift();
  }
  for (auto& ref : List_GridData_) {
    if (GridData_InMap* cell = ref.get()) cell->Cancel_Lift();
  }
}

eng::Routine PipeInGameManager::_Succeed_Game() {
  co_await _BlinkTile();
  co_await _Move_Rabbit();
  // Every rabbit is looked at at the end of each frame: the rabbits after the first walk in
  // routines of their own, which run after this one within a frame.
  if (!All_Rabbits_Home()) {
    waitingForRabbits_ = true;
    co_return;
  }
  co_await _Succeed_Pause();
}

void PipeInGameManager::LateUpdate() {
  if (!waitingForRabbits_ || !All_Rabbits_Home()) return;
  waitingForRabbits_ = false;
  successRoutine_ = StartRoutine(_Succeed_Pause());
}

bool PipeInGameManager::All_Rabbits_Home() const {
  for (const auto& ref : List_Character_) {
    eng::SceneObject* object = ref.get();
    const RabbitCharacter3D* rabbit = object ? object->GetComponent<RabbitCharacter3D>() : nullptr;
    if (rabbit && !rabbit->IsWinOkay_) return false;
  }
  return true;
}

eng::Routine PipeInGameManager::_Succeed_Pause() {
  co_await eng::Wait(0.2);
  co_await eng::Wait(1.0);
  co_await eng::Wait(1.0);
  co_await eng::WaitUntil([this] { return carrotsInFlight_ == 0; });
  // The carrots record the win as they arrive; a win whose routes reached no fish has
  // none, and is recorded here, as the result screen does when it opens.
  Record_Stage_Cleared(true);
  IsStageWon_ = true;
  Show_Stage_Clear();
}

eng::Routine PipeInGameManager::_BlinkTile() {
  co_await eng::Wait(0.5);
  const JSON_MapData_Root& map = eng::GetService<PipeDataManager>().Get_MapData();
  for (auto& column : GridData_) {
    for (auto& ref : column) {
      GridData_InMap* cell = ref.get();
      if (!cell || !PIPECONST::IsPIPE(map.Board_Type(cell->X_, cell->Y_))) continue;
      if (PipeData_InMap* piece = cell->Piece()) piece->Blink(1.0f);
    }
  }
  co_await eng::Wait(1.0);
}

eng::Routine PipeInGameManager::_Move_Rabbit() {
  // The rabbits of the later routes wait hidden on the source, one per route in use, so the
  // rabbit of route k is entry k of the list.
  for (int i = 1; i < PIPECONST::MAX_RABBIT_; ++i) {
    const RABBIT_PATH_DATA& route = List_Path_[i];
    if (!route.IsUse_ || route.List_Path_.empty()) continue;
    eng::LogError("토끼 새로 만들기");
    const PipePos start = route.List_Path_.front();
    GridData_InMap* cell = Find_GridData_InMap(start.x, start.y);
    while (static_cast<int>(List_Character_.size()) < i) List_Character_.emplace_back();
    if (!cell || !Rabbit_Template_[i]) {
      List_Character_.emplace_back();
      continue;
    }
    eng::Transform* root = Root_PipeMap_ ? &Root_PipeMap_->transform() : nullptr;
    eng::SceneObject& object = eng::Instantiate(Rabbit_Template_[i], root);
    object.transform().SetPosition(cell->transform().position());
    List_Character_.emplace_back(&object);
    if (RabbitCharacter3D* rabbit = object.GetComponent<RabbitCharacter3D>()) {
      rabbit->Set_Character(cell->transform().position());
      rabbit->Set_Shown(false);
    }
  }
  co_await _Move_Rabbit_One(0);
}

RabbitCharacter3D* PipeInGameManager::Rabbit_Of(int index) const {
  if (index < 0 || index >= static_cast<int>(List_Character_.size())) return nullptr;
  eng::SceneObject* object = List_Character_[index].get();
  return object ? object->GetComponent<RabbitCharacter3D>() : nullptr;
}

// Routes are kept by index, as their records are reused by the next check; a record read
// here is the one of this win, since the board stands still until the next stage.
eng::Routine PipeInGameManager::_Move_Rabbit_One(int index) {
  const RABBIT_PATH_DATA& route = List_Path_[index];
  if (!route.IsUse_ || route.List_Path_.empty()) co_return;
  const int next = route.Index_ + 1;
  const auto start_next = [this, next] {
    if (next < PIPECONST::MAX_RABBIT_ && List_Path_[next].IsUse_) {
      walkRoutines_.push_back(StartRoutine(_Move_Rabbit_One(next)));
    }
  };
  eng::Ref<RabbitCharacter3D> rabbit(Rabbit_Of(route.Index_));
  if (RabbitCharacter3D* r = rabbit.get()) {
    if (!r->IsShown()) r->Set_Shown(true);
    r->Ready_To_Go();
  }
  bool nextStarted = false;
  int steps = 0;
  const std::vector<PipePos> path = route.List_Path_;
  for (const PipePos& pos : path) {
    GridData_InMap* cell = Find_GridData_InMap(pos.x, pos.y);
    RabbitCharacter3D* r = rabbit.get();
    if (cell && r) co_await r->Move_To_Object(cell->transform().position());
    // The next rabbit leaves the source once this one has taken its third step.
    if (++steps == 3 && !nextStarted) {
      nextStarted = true;
      start_next();
    }
  }
  // A route too short for a third step still lets the rabbit behind it go, or the win
  // would wait for that rabbit for ever.
  if (!nextStarted) start_next();
  if (RabbitCharacter3D* r = rabbit.get()) r->PlayWin();
  const PipePos goal = path.back();
  GridData_InMap* cell = Find_GridData_InMap(goal.x, goal.y);
  PipeData_InMap* piece = cell ? cell->Piece() : nullptr;
  // Only a fish has a carrot to bring home; a route that ended elsewhere is finished
  // without one.
  if (!piece || !PIPECONST::IsFinish_Fish(piece->PIPE_TYPE_) || !Carrot_Template_) co_return;
  eng::SceneObject& carrot = eng::Instantiate(Carrot_Template_, &cell->transform());
  carrot.transform().localPosition = {0, 0, 0};
  if (PipeItem_Data* item = carrot.GetComponent<PipeItem_Data>()) item->Change_Carrot_Success();
  piece->Set_ItemSprite(false);
  _MoveToPrefab(carrot, Carrot_Counter_Point(), 1.0f, 1, ISIT_CARROT);
}

void PipeInGameManager::_MoveToPrefab(eng::SceneObject& obj, eng::Vec3 Target, float fMoveSec,
                                      int32_t RealUpCount, MAP_ITEM_TYPE ItemType) {
  ++carrotsInFlight_;
  eng::Ref<eng::SceneObject> flying(&obj);
  eng::Ref<PipeInGameManager> self(this);
  eng::Tweens()
      .Move(obj.transform(), Target, fMoveSec)
      .SetEase(eng::Ease::InSine)
      .OnComplete([flying, self, RealUpCount, ItemType] {
        PipeInGameManager* manager = self.get();
        UserData_Manager& user = eng::GetService<UserData_Manager>();
        if (manager) {
          if (ItemType == ISIT_CARROT) user.ZT_sUserInfo_->Add_Carrot_To_Basket(RealUpCount);
          manager->Record_Stage_Cleared();
          manager->Set_UI_Labels();
          manager->Set_Rot_Circle();
          manager->carrotsInFlight_ = std::max(0, manager->carrotsInFlight_ - 1);
        }
        eng::Destroy(flying.get());
      });
}

void PipeInGameManager::Record_Stage_Cleared(bool onlyWhenBehind) {
  UserData_Manager& user = eng::GetService<UserData_Manager>();
  const PipeDataManager& data = eng::GetService<PipeDataManager>();
  ZT_sUserInfo& info = *user.ZT_sUserInfo_;
  // Replaying an earlier stage never takes progress back.
  int32_t& cleared = data.PIPEGAME_TYPE_ == PGT_ROTATION ? info.Pipe_Stage_R_ : info.Pipe_Stage_;
  if (onlyWhenBehind && cleared >= data.Cur_Stage_) return;
  cleared = std::max(cleared, data.Cur_Stage_);
  user.SaveFile();
}

void PipeInGameManager::Stop_Success() {
  StopRoutine(successRoutine_);
  successRoutine_ = {};
  waitingForRabbits_ = false;
  for (const eng::RoutineHandle& walk : walkRoutines_) StopRoutine(walk);
  walkRoutines_.clear();
}

eng::Vec3 PipeInGameManager::Carrot_Counter_Point() const {
  const eng::Text* counter = Text_Carrot_.get();
  eng::Affine2D toScreen;
  if (!counter || !eng::LocalToScreenMatrix(counter->gameObject(), toScreen)) return {};
  return World_Point(toScreen.TransformPoint({0, 0}));
}

// Stands in for the result screen: the stage is cleared, and its button builds the next one.
void PipeInGameManager::Show_Stage_Clear() {
  if (Root_PipeResult* result = Root_PipeResult_.get()) {
    result->Show_Result(true);
    return;
  }
  eng::Ref<PipeInGameManager> self(this);
  auto next = [self] {
    PipeInGameManager* manager = self.get();
    if (!manager || !manager->IsStageWon_) return;
    eng::GetService<PipeDataManager>().Cur_Stage_ += 1;
    if (manager->Set_First()) manager->StartGame();
  };
  Panel_Message* popup = Panel_Message::GetInst();
  if (!popup) return;
  const auto text = [](STRING_IDX si) {
    return eng::GetService<String_Manager>().GetLangString(si, COUNT);
  };
  popup->Show_Message(text(SI_039), next, text(SI_002), next);
}
