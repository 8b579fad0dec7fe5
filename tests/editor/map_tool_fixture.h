// Shared set-up of the stage editor tests: a headless engine on a fake clock whose asset
// folder is a fresh temporary one (with copies of the stage files a test asks for), the
// editor scene loaded in it, and helpers that find, click and type on its parts.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/user_data_manager.h"
#include "editor/map_tool_pipe_data.h"
#include "editor/map_tool_pipe_data2.h"
#include "editor/map_tool_pipe_data_manager.h"
#include "editor/map_tool_scene.h"
#include "ingame/pipe_data_manager.h"
#include "platform/engine.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/pointer_injector.h"
#include "platform/headless/test_engine.h"
#include "platform/input.h"
#include "platform/ui.h"

namespace map_tool_test {

namespace fs = std::filesystem;

inline std::string Read_File(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A new empty folder under the system's temporary folder, removed with the object.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    static int counter = 0;
    path_ = fs::temp_directory_path() /
            ("tovelin_editor_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TemporaryFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

class MapToolTest : public ::testing::Test {
 public:
  static constexpr const char* kMapFolder = "96_PipeInGame/01_MapData";

  TemporaryFolder assetFolder;
  eng::headless::TestEngine test;
  eng::Input& input = eng::headless::AttachInput(test);
  eng::headless::PointerInjector pointer{test, input};
  MapTool_PipeDataManager* manager = nullptr;

  fs::path Map_Folder() const { return assetFolder.path() / kMapFolder; }
  fs::path Stage_File(int stage) const {
    return Map_Folder() / PIPECONST::Format_Number("PM_{0:000}.json", stage);
  }
  // Copies a shipped stage file into the test's asset folder.
  void Copy_Shipped_Stage(int stage) {
    const fs::path shipped = fs::path(TOVELIN_ASSET_DIR) / kMapFolder /
                             PIPECONST::Format_Number("PM_{0:000}.json", stage);
    fs::copy_file(shipped, Stage_File(stage), fs::copy_options::overwrite_existing);
  }

  void SetUp() override {
    MonoSingleton<MapTool_PipeDataManager>::_instance = nullptr;
    MonoSingleton<MapTool_PipeDataManager>::applicationIsQuitting = false;
    MonoSingleton<UserData_Manager>::_instance = nullptr;
    fs::create_directories(Map_Folder());
    test.Attach<eng::HeadlessServices>(test.engine(), assetFolder.path());
    test.world().RegisterScene(kMapToolScene, [] { BuildMapToolScene(); });
    Open_Editor();
  }
  void TearDown() override { test.engine().Shutdown(); }

  void Open_Editor() {
    test.world().LoadScene(kMapToolScene);
    test.Step(2);
    manager = MapTool_PipeDataManager::Instance();
    ASSERT_NE(manager, nullptr);
  }

  // The screen point (origin lower-left, y up) of an element's pivot.
  static eng::Vec2 Screen_Of(const eng::Transform& element) {
    const eng::Vec3 p = element.position();
    return {p.x + 360, p.y + 640};
  }
  eng::Vec2 Cell_Point(int x, int y) const { return Screen_Of(manager->Cell(x, y)->transform()); }

  MapTool_PipeData* Palette_Button(PIPE_TYPE type) const {
    for (eng::Transform* child : manager->Root_Pipe_Using_->transform().children()) {
      auto* entry = child->gameObject().GetComponent<MapTool_PipeData>();
      if (entry && entry->PIPE_TYPE_ == type) return entry;
    }
    return nullptr;
  }
  // Selects a palette type by clicking its button.
  void Choose(PIPE_TYPE type) {
    MapTool_PipeData* button = Palette_Button(type);
    ASSERT_NE(button, nullptr) << type;
    pointer.Tap(Screen_Of(button->transform()));
  }
  void Left_Click(int x, int y) { pointer.Tap(Cell_Point(x, y)); }
  void Right_Click(int x, int y) {
    pointer.Press(Cell_Point(x, y), 0, eng::PointerButton::Right);
    pointer.Release(Cell_Point(x, y), 0, eng::PointerButton::Right);
  }
  void Paint(PIPE_TYPE type, int x, int y) {
    Choose(type);
    Left_Click(x, y);
  }
  // Puts the mouse over a cell and presses a key.
  void Key_Over(int x, int y, const char* key) {
    pointer.Move(Cell_Point(x, y));
    pointer.Key(key);
  }

  void Set_Field(const eng::Ref<eng::InputField>& field, const std::string& text) {
    field->SetText(text);
    test.Step();
  }
  void Set_Area(int firstX, int firstY, int lastX, int lastY) {
    // Last corner first, so the first corner is never clamped to an older last corner.
    Set_Field(manager->Input_UseArea_End_X_, std::to_string(lastX));
    Set_Field(manager->Input_UseArea_End_Y_, std::to_string(lastY));
    Set_Field(manager->Input_UseArea_Start_X_, std::to_string(firstX));
    Set_Field(manager->Input_UseArea_Start_Y_, std::to_string(firstY));
  }
  void Click(const char* buttonName) {
    eng::SceneObject* button = test.world().Find(buttonName);
    ASSERT_NE(button, nullptr) << buttonName;
    pointer.Tap(Screen_Of(button->transform()));
  }
  void Load(const std::string& stage) {
    Set_Field(manager->Input_StageNumber_, stage);
    Click("BTN_Load");
  }
  void Save(const std::string& stage) {
    Set_Field(manager->Input_StageNumber_, stage);
    Click("BTN_Save");
  }
  void Set_Mode(PIPEGAME_TYPE mode) { manager->Dropdown_GameStyle_->SetValue(mode); }

  std::string Message() const { return manager->Text_Message_->text; }
  std::string Area_Text() const {
    return manager->Input_UseArea_Start_X_->text() + " " + manager->Input_UseArea_Start_Y_->text() +
           " " + manager->Input_UseArea_End_X_->text() + " " +
           manager->Input_UseArea_End_Y_->text();
  }
};

}  // namespace map_tool_test
