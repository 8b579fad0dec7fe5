// The intro scene's start-up steps.
#include "lobby/intro_manager.h"

#include "data/user_data_manager.h"
#include "lobby/lobby_manager.h"
#include "lobby/lobby_services.h"
#include "platform/engine.h"

void Intro_Manager::Start() {
  UserData_Manager& user = eng::GetService<UserData_Manager>();
  user.LoadFile(false);
  if (user.ZT_sUserInfo_->bGoogleLogin_) {
    // Signed in again without waiting: the outcome reaches the game through the service.
    if (auto& logIn = Lobby_Services::Get().LogIn) logIn(nullptr);
  }
  StartRoutine(Load_Lobby());
}

eng::Routine Intro_Manager::Load_Lobby() {
  co_await eng::NextFrame();
  eng::LoadScene(Lobby_Manager::kSceneName);
}
