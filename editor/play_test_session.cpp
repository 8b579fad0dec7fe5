// The play-test session: back to the editor on F5.
#include "editor/play_test_session.h"

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "screens/scene_names.h"

// Keeps the play test's state on one object that outlives scene changes; Get creates it if Find
// has none, and Update brings the editor back.
PlayTestSession* PlayTestSession::Find() { return eng::FindObjectOfType<PlayTestSession>(); }

PlayTestSession& PlayTestSession::Get() {
  if (PlayTestSession* found = Find()) return *found;
  eng::SceneObject& object = eng::CreateObject("MapTool_PlayTest");
  eng::DontDestroyOnLoad(object);
  return object.AddComponent<PlayTestSession>();
}

void PlayTestSession::Update() {
  if (!playing) return;
  eng::Engine& engine = eng::GetEngine();
  // The key is ignored in the editor scene itself and while a load is pending, so one return does
  // not request the scene twice.
  if (engine.world().activeScene() == kStageEditorScene || engine.world().sceneLoadPending()) return;
  const eng::Input* input = engine.input();
  if (!input || !input->GetKeyDown("F5")) return;
  eng::LogInfo("back from the play test to the editor with stage " + std::to_string(stageNumber));
  playing = false;
  returning = true;
  engine.world().LoadScene(kStageEditorScene);
}
