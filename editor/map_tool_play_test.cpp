// The play-test session: back to the editor on F5.
#include "editor/map_tool_play_test.h"

#include "editor/map_tool_scene.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"

// Carries the session between the editor and the game scene: Get makes the surviving object on
// demand, and Update watches for the key that leads back.
MapTool_PlayTest* MapTool_PlayTest::Find() { return eng::FindObjectOfType<MapTool_PlayTest>(); }

MapTool_PlayTest& MapTool_PlayTest::Get() {
  if (MapTool_PlayTest* found = Find()) return *found;
  eng::SceneObject& object = eng::CreateObject("MapTool_PlayTest");
  eng::DontDestroyOnLoad(object);
  return object.AddComponent<MapTool_PlayTest>();
}

void MapTool_PlayTest::Update() {
  if (!Playing_) return;
  eng::Engine& engine = eng::GetEngine();
  // In the editor F5 belongs to the controller, which starts a test with it; while a load is
  // pending, a press must not request another scene.
  if (engine.world().activeScene() == kMapToolScene || engine.world().sceneLoadPending()) return;
  const eng::Input* input = engine.input();
  if (!input || !input->GetKeyDown("F5")) return;
  eng::LogInfo("MapTool_PlayTest: back to the editor with stage " + std::to_string(Stage_));
  Playing_ = false;
  Returning_ = true;
  engine.world().LoadScene(kMapToolScene);
}
