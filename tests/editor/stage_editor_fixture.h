// Shared set-up of the stage editor tests: a headless engine on a fake clock whose asset
// folder is a fresh temporary one (with copies of the stage files a test asks for), the
// editor scene loaded in it, and helpers that find, click and type on its parts.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "editor/editor_cell.h"
#include "editor/editor_scene.h"
#include "editor/palette_button.h"
#include "editor/stage_editor.h"
#include "platform/engine.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/pointer_injector.h"
#include "platform/headless/test_engine.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "screens/scene_names.h"

namespace stage_editor_test {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& file) {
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

class StageEditorTest : public ::testing::Test {
 public:
  static constexpr const char* kMapFolder = "96_PipeInGame/01_MapData";

  TemporaryFolder assetFolder;
  eng::headless::TestEngine test;
  eng::Input& input = eng::headless::AttachInput(test);
  eng::headless::PointerInjector pointer{test, input};
  StageEditor* manager = nullptr;

  fs::path MapFolder() const { return assetFolder.path() / kMapFolder; }
  fs::path StageFile(int stage) const {
    return MapFolder() / PieceRules::FormatNumber("PM_{0:000}.json", stage);
  }
  // Copies a shipped stage file into the test's asset folder.
  void CopyShippedStage(int stage) {
    const fs::path shipped = fs::path(TOVELIN_ASSET_DIR) / kMapFolder /
                             PieceRules::FormatNumber("PM_{0:000}.json", stage);
    fs::copy_file(shipped, StageFile(stage), fs::copy_options::overwrite_existing);
  }

  void SetUp() override {
    fs::create_directories(MapFolder());
    test.Attach<eng::HeadlessServices>(test.engine(), assetFolder.path());
    test.world().RegisterScene(kStageEditorScene, [] { BuildEditorScene(); });
    OpenEditor();
  }
  void TearDown() override { test.engine().Shutdown(); }

  void OpenEditor() {
    test.world().LoadScene(kStageEditorScene);
    test.Step(2);
    manager = eng::FindObjectOfType<StageEditor>();
    ASSERT_NE(manager, nullptr);
  }

  // The screen point (origin lower-left, y up) of an element's pivot.
  static eng::Vec2 ScreenOf(const eng::Transform& element) {
    const eng::Vec3 p = element.position();
    return {p.x + 360, p.y + 640};
  }
  eng::Vec2 CellPoint(int x, int y) const { return ScreenOf(manager->Cell(x, y)->transform()); }

  PaletteButton* PaletteButtonOf(PieceKind type) const {
    for (eng::Transform* child : manager->paletteRoot->transform().children()) {
      auto* entry = child->gameObject().GetComponent<PaletteButton>();
      if (entry && entry->kind == type) return entry;
    }
    return nullptr;
  }
  // Selects a palette type by clicking its button.
  void Choose(PieceKind type) {
    PaletteButton* button = PaletteButtonOf(type);
    ASSERT_NE(button, nullptr) << type;
    pointer.Tap(ScreenOf(button->transform()));
  }
  void LeftClick(int x, int y) { pointer.Tap(CellPoint(x, y)); }
  void RightClick(int x, int y) {
    pointer.Press(CellPoint(x, y), 0, eng::PointerButton::Right);
    pointer.Release(CellPoint(x, y), 0, eng::PointerButton::Right);
  }
  void Paint(PieceKind type, int x, int y) {
    Choose(type);
    LeftClick(x, y);
  }
  // Puts the mouse over a cell and presses a key.
  void KeyOver(int x, int y, const char* key) {
    pointer.Move(CellPoint(x, y));
    pointer.Key(key);
  }

  void SetField(const eng::Ref<eng::InputField>& field, const std::string& text) {
    field->SetText(text);
    test.Step();
  }
  void SetArea(int firstX, int firstY, int lastX, int lastY) {
    // Last corner first, so the first corner is never clamped to an older last corner.
    SetField(Area().lastColumnField, std::to_string(lastX));
    SetField(Area().lastRowField, std::to_string(lastY));
    SetField(Area().firstColumnField, std::to_string(firstX));
    SetField(Area().firstRowField, std::to_string(firstY));
  }
  void Click(const char* buttonName) {
    eng::SceneObject* button = test.world().Find(buttonName);
    ASSERT_NE(button, nullptr) << buttonName;
    pointer.Tap(ScreenOf(button->transform()));
  }
  void Load(const std::string& stage) {
    SetField(manager->stageField, stage);
    Click("BTN_Load");
  }
  void Save(const std::string& stage) {
    SetField(manager->stageField, stage);
    Click("BTN_Save");
  }
  void SetMode(GameMode mode) { manager->modeDropdown->SetValue(mode); }

  std::string Message() const { return std::string(manager->statusLine->Shown()); }
  PlayAreaFields& Area() const { return manager->playArea; }
  std::string AreaText() const {
    return Area().firstColumnField->text() + " " + Area().firstRowField->text() + " " +
           Area().lastColumnField->text() + " " + Area().lastRowField->text();
  }
};

}  // namespace stage_editor_test
