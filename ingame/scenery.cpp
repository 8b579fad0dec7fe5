// The fish-and-water overlay and the board root's real-or-fake switch.
#include "ingame/scenery.h"

#include "ingame/pipe_in_game_manager.h"
#include "platform/engine.h"

void Root_FishAndWater::Clear() {
  for (auto& made : List_Make_) eng::Destroy(made.get());
  List_Make_.clear();
}

void Root_FishAndWater::Add_Make(eng::SceneObject& pObject) {
  eng::Image* overlay = Root_Image_.get();
  if (!overlay) return;
  pObject.transform().SetParent(&overlay->transform());
  pObject.transform().localScale = {1, 1, 1};
  List_Make_.emplace_back(&pObject);
}

void Root_FishAndWater::SetStart() {
  if (eng::Image* overlay = Root_Image_.get()) overlay->gameObject().SetActive(true);
}

void Root_FishAndWater::Ready_Game() {
  if (eng::Image* overlay = Root_Image_.get()) overlay->gameObject().SetActive(false);
  PipeInGameManager* manager = PipeInGameManager::Instance();
  if (!manager) return;
  manager->PIPEGAME_STATUS_ = PGS_GAME;
  manager->_Clear_Selected_Pipe();
  manager->Make_Tutorial();
}

eng::Routine Root_FishAndWater::End_Bubble() {
  if (eng::SceneObject* bubble = TextBubble_.get()) bubble->SetActive(true);
  co_await eng::Wait(kBubbleSeconds);
  if (eng::SceneObject* bubble = TextBubble_.get()) bubble->SetActive(false);
  if (PipeInGameManager* manager = PipeInGameManager::Instance()) {
    manager->PIPEGAME_STATUS_ = PGS_GAME;
  }
}

void Root_PipeMap::Show(bool IsReal) {
  gameObject().SetActive(IsReal);
  if (eng::SceneObject* fake = Root_Fake_.get()) fake->SetActive(!IsReal);
}
