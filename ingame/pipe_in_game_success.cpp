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
#include "lobby/panel_message.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui.h"

void PipeInGameManager::Check_Game_Finish() {
  eng::LogInfo("public void Check_Game_Finish()");
  // Once the stage is won the board stands still: landings and flights that end after the
  // win must not reset the routes or start a second success sequence.
  if (!Is_Playing()) return;
  const PipeDataManager& data = PipeDataManager::Instance();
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
  eng::Ref<PipeInGameManager> self(this);
  // Closing it takes every piece back, so the player starts the stage over.
  Show_Message(String_Manager::Instance().GetLangString(SI_046, COUNT), [self] {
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
  co_await eng::Wait(0.2);
  co_await eng::Wait(1.0);
  co_await eng::Wait(1.0);
  co_await eng::WaitUntil([this] { return carrotsInFlight_ == 0; });
  IsStageWon_ = true;
  Show_Stage_Clear();
}

eng::Routine PipeInGameManager::_BlinkTile() {
  co_await eng::Wait(0.5);
  const JSON_MapData_Root& map = PipeDataManager::Instance().Get_MapData();
  for (auto& column : GridData_) {
    for (auto& ref : column) {
      GridData_InMap* cell = ref.get();
      if (!cell || !PIPECONST::IsPIPE(map.Board_Type(cell->X_, cell->Y_))) continue;
      if (PipeData_InMap* piece = cell->Piece()) piece->Blink(1.0f);
    }
  }
  co_await eng::Wait(1.0);
}

// The rabbits are not in the scene yet: every route's carrot leaves its fish at once. The
// rabbits' walks go here, each sending its carrot when it arrives.
eng::Routine PipeInGameManager::_Move_Rabbit() {
  for (const RABBIT_PATH_DATA& route : List_Path_) {
    if (!route.IsUse_ || route.List_Path_.empty()) continue;
    const PipePos goal = route.Get_LastPos();
    GridData_InMap* cell = Find_GridData_InMap(goal.x, goal.y);
    if (!cell || !Carrot_Template_) continue;
    eng::SceneObject& carrot = eng::Instantiate(Carrot_Template_, &cell->transform());
    carrot.transform().localPosition = {0, 0, 0};
    if (PipeItem_Data* item = carrot.GetComponent<PipeItem_Data>()) item->Change_Carrot_Success();
    if (PipeData_InMap* piece = cell->Piece()) piece->Set_ItemSprite(false);
    _MoveToPrefab(carrot, Carrot_Counter_Point(), 1.0f, 1, ISIT_CARROT);
  }
  co_return;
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
        UserData_Manager* user = UserData_Manager::Instance();
        if (manager && user) {
          const PipeDataManager& data = PipeDataManager::Instance();
          ZT_sUserInfo& info = *user->ZT_sUserInfo_;
          // Replaying an earlier stage never takes progress back.
          int32_t& cleared =
              data.PIPEGAME_TYPE_ == PGT_ROTATION ? info.Pipe_Stage_R_ : info.Pipe_Stage_;
          cleared = std::max(cleared, data.Cur_Stage_);
          if (ItemType == ISIT_CARROT) info.Add_Carrot_To_Basket(RealUpCount);
          user->SaveFile();
          manager->Set_UI_Labels();
          manager->Set_Rot_Circle();
          manager->carrotsInFlight_ = std::max(0, manager->carrotsInFlight_ - 1);
        }
        eng::Destroy(flying.get());
      });
}

eng::Vec3 PipeInGameManager::Carrot_Counter_Point() const {
  const eng::Text* counter = Text_Carrot_.get();
  eng::Affine2D toScreen;
  if (!counter || !eng::LocalToScreenMatrix(counter->gameObject(), toScreen)) return {};
  return World_Point(toScreen.TransformPoint({0, 0}));
}

// Stands in for the result screen: the stage is cleared, and its button builds the next one.
void PipeInGameManager::Show_Stage_Clear() {
  eng::Ref<PipeInGameManager> self(this);
  auto next = [self] {
    PipeInGameManager* manager = self.get();
    if (!manager || !manager->IsStageWon_) return;
    PipeDataManager::Instance().Cur_Stage_ += 1;
    if (manager->Set_First()) manager->StartGame();
  };
  Panel_Message* popup = Panel_Message::GetInst();
  if (!popup) return;
  const auto text = [](STRING_IDX si) {
    return String_Manager::Instance().GetLangString(si, COUNT);
  };
  popup->Show_Message(text(SI_039), next, text(SI_002), next);
}

void PipeInGameManager::Make_Tutorial() {
  eng::LogError(":void Make_Tutorial() " + std::to_string(PipeDataManager::Instance().Cur_Stage_));
  // The tutorial overlay joins the scene later; it starts here.
}

void PipeInGameManager::OffTutorial() {}

void PipeInGameManager::Tutorial_Process() {}
