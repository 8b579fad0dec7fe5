// The intro scene's start-up steps.
#include "lobby/intro_screen.h"

#include "data/player_data.h"
#include "lobby/lobby_services.h"
#include "platform/engine.h"
#include "screens/scene_names.h"

void IntroScreen::Start() {
  PlayerData& user = eng::GetService<PlayerData>();
  user.LoadRecord(false);
  if (user.record().signedIn) {
    // Signed in again without waiting: the outcome reaches the game through the service.
    if (auto& signIn = LobbyServices::Get().RequestSignIn) signIn(nullptr);
  }
  StartRoutine(OpenLobbyNextFrame());
}

eng::Routine IntroScreen::OpenLobbyNextFrame() {
  co_await eng::NextFrame();
  eng::LoadScene(kLobbyScene);
}
