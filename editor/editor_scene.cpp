// Building the stage editor scene.
#include "editor/editor_scene.h"

#include <string>

#include "editor/editor_cell.h"
#include "editor/palette_button.h"
#include "editor/stage_editor.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace {

constexpr eng::Color kInk{0x5B / 255.0f, 0x46 / 255.0f, 0x36 / 255.0f, 1};
constexpr eng::Color kCream{0xFF / 255.0f, 0xF1 / 255.0f, 0xD6 / 255.0f, 1};
constexpr eng::Color kPanelEdge{0xE2 / 255.0f, 0xB8 / 255.0f, 0x77 / 255.0f, 1};
constexpr eng::Color kFieldColor{1, 1, 1, 1};
constexpr const char* kHighlight = "96_PipeInGame/00_Sprites/board/cell_highlight";
constexpr const char* kButtonLoad = "96_PipeInGame/00_Sprites/ui/btn_wide_blue";
constexpr const char* kButtonSave = "96_PipeInGame/00_Sprites/ui/btn_wide_green";

eng::SceneObject& Ui(const std::string& name, eng::Transform& parent, eng::Vec2 at,
                     eng::Vec2 size) {
  eng::SceneObject& object = eng::CreateUiObject(name, &parent, size);
  object.transform().localPosition = {at.x, at.y, 0};
  return object;
}

eng::Image& Picture(const std::string& name, eng::Transform& parent, eng::Vec2 at, eng::Vec2 size,
                    bool takesHits = false) {
  eng::Image& image = Ui(name, parent, at, size).AddComponent<eng::Image>();
  image.raycastTarget = takesHits;
  return image;
}

eng::Text& Label(const std::string& name, eng::Transform& parent, eng::Vec2 at, eng::Vec2 size,
                 const std::string& text, float fontSize,
                 eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter) {
  eng::Text& label = Ui(name, parent, at, size).AddComponent<eng::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = kInk;
  label.alignment = alignment;
  label.bestFit = true;
  label.minFontSize = 12;
  return label;
}

eng::InputField& Field(const std::string& name, eng::Transform& parent, eng::Vec2 at,
                       eng::Vec2 size, int limit) {
  eng::SceneObject& object = Ui(name, parent, at, size);
  object.AddComponent<eng::Image>().color = kFieldColor;
  eng::InputField& field = object.AddComponent<eng::InputField>();
  field.contentType = eng::InputContentType::IntegerNumber;
  field.characterLimit = limit;
  field.caretColor = kInk;
  field.textComponent = &Label("Text", object.transform(), {0, 0}, size - eng::Vec2{16, 8}, "", 30);
  return field;
}

eng::Button& WideButton(const std::string& name, eng::Transform& parent, eng::Vec2 at,
                        eng::Vec2 size, const char* sprite, const std::string& caption) {
  eng::SceneObject& object = Ui(name, parent, at, size);
  object.AddComponent<eng::Image>().sprite = sprite;
  eng::Button& button = object.AddComponent<eng::Button>();
  button.pressedScale = 0.95f;
  eng::Text& text =
      Label("Text", object.transform(), {0, 0}, size - eng::Vec2{20, 12}, caption, 28);
  text.color = eng::Color::White();
  return button;
}

// One editor cell: the tile (which takes the clicks), the fish basin, the type's picture,
// the coordinate label and the item with its count.
eng::SceneObject& MakeEditorCell(eng::Transform* parent) {
  eng::SceneObject& object = eng::CreateUiObject("Grid", parent, {128, 128});
  eng::Image& tile = object.AddComponent<eng::Image>();
  EditorCell& cell = object.AddComponent<EditorCell>();
  cell.tilePicture = &tile;
  cell.basinPicture = &Picture("Basin", object.transform(), {0, 0}, {128, 128});
  cell.kindPicture = &Picture("Pipe", object.transform(), {0, 0}, {128, 128});
  cell.Text_ =
      &Label("Text", object.transform(), {-30, 48}, {64, 28}, "", 24, eng::TextAnchor::UpperLeft);
  cell.itemPicture = &Picture("Item", object.transform(), {38, -38}, {48, 48});
  // The count stands beside the jewel, in ink, so it reads on any cell picture.
  cell.itemCountLabel = &Label("Count", object.transform(), {-2, -38}, {40, 48}, "", 40,
                               eng::TextAnchor::MiddleRight);
  cell.RedrawItem();
  return object;
}

// One palette button: a sand tile with the type's picture on it.
eng::SceneObject& MakePaletteButton(eng::Transform* parent) {
  eng::SceneObject& object = eng::CreateUiObject("PipeUse", parent, {120, 120});
  object.AddComponent<eng::Image>().sprite = "96_PipeInGame/00_Sprites/none_pipe";
  eng::Button& button = object.AddComponent<eng::Button>();
  button.pressedScale = 0.9f;
  PaletteButton& entry = object.AddComponent<PaletteButton>();
  entry.basinPicture = &Picture("Basin", object.transform(), {0, 0}, {112, 112});
  entry.kindPicture = &Picture("Pipe", object.transform(), {0, 0}, {112, 112});
  eng::Ref<PaletteButton> ref = &entry;
  button.onClick.AddListener([ref] {
    if (PaletteButton* e = ref.get()) e->OnPressed();
  });
  return object;
}

}  // namespace

void BuildEditorScene() {
  eng::SceneObject& cameraObject = eng::CreateObject("Main Camera");
  cameraObject.transform().localPosition = {0, 0, -10};
  eng::Camera& camera = cameraObject.AddComponent<eng::Camera>();
  camera.orthographicSize = eng::kCanvasHeight / 2;
  camera.clearColor = kCream;

  eng::SceneObject& canvasObject = eng::CreateObject("Canvas");
  canvasObject.layer = eng::kLayerUI;
  canvasObject.AddComponent<eng::Canvas>();
  eng::Transform& canvas = canvasObject.transform();

  Label("Help", canvas, {0, 620}, {700, 32},
        "왼쪽 클릭: 칠하기 · 오른쪽 클릭: 지우기 · 0~9: 발자국 · F5: 저장 후 시험", 22);

  // The map: a frame behind the 7 x 7 cells, the cells, the play-area highlight over them.
  const float mapSide = 7 * StageEditor::kStep * kEditorMapScale;
  Picture("Map_Frame", canvas, {0, kEditorMapY}, {mapSide + 16, mapSide + 16}).color = kPanelEdge;
  eng::SceneObject& map = Ui("Root_Map", canvas, {0, kEditorMapY}, {896, 896});
  map.transform().localScale = {kEditorMapScale, kEditorMapScale, 1};
  eng::Image& area = Picture("Image_UseArea", map.transform(), {0, 0}, {256, 256});
  area.sprite = kHighlight;
  area.type = eng::ImageType::Sliced;
  area.border = {32, 32, 32, 32};
  area.rectTransform()->pivot = {0, 1};

  // The palette: nine buttons to a row from its top-left button.
  const float paletteStep = StageEditor::kStep * kEditorPaletteScale;
  eng::SceneObject& palette =
      Ui("Root_Pipe_Using", canvas, {-4 * paletteStep, kEditorPaletteY}, {100, 100});
  palette.transform().localScale = {kEditorPaletteScale, kEditorPaletteScale, 1};

  // The row of the selected type, mode, stage, load and save.
  const float rowY = -360, labelY = rowY + 44;
  Label("Select_Label", canvas, {-320, labelY}, {90, 28}, "선택", 22);
  eng::Image& selected = Picture("Image_Select", canvas, {-320, rowY - 4}, {64, 64});
  Label("Mode_Label", canvas, {-185, labelY}, {180, 28}, "모드", 22);
  eng::SceneObject& styleObject = Ui("Dropdown_GameStyle", canvas, {-185, rowY}, {180, 64});
  styleObject.AddComponent<eng::Image>().color = kFieldColor;
  eng::Dropdown& style = styleObject.AddComponent<eng::Dropdown>();
  style.captionText = &Label("Label", styleObject.transform(), {0, 0}, {164, 56}, "", 28);
  style.textColor = kInk;
  style.AddOptions({"클래식", "회전"});
  Label("Stage_Label", canvas, {-20, labelY}, {130, 28}, "스테이지", 22);
  eng::InputField& stage = Field("Input_StageNumber", canvas, {-20, rowY}, {130, 64}, 5);
  eng::Button& load =
      WideButton("BTN_Load", canvas, {122, rowY}, {140, 64}, kButtonLoad, "불러오기");
  eng::Button& save = WideButton("BTN_Save", canvas, {278, rowY}, {140, 64}, kButtonSave, "저장");

  // The play area: first column, first row, last column, last row.
  const float areaY = -470, areaLabelY = areaY + 44;
  const char* areaNames[] = {"시작 X", "시작 Y", "끝 X", "끝 Y"};
  const char* areaObjects[] = {"Input_UseArea_Start_X", "Input_UseArea_Start_Y",
                               "Input_UseArea_End_X", "Input_UseArea_End_Y"};
  eng::InputField* areaFields[4] = {};
  for (int i = 0; i < 4; ++i) {
    const float x = -255 + 170 * static_cast<float>(i);
    Label(std::string(areaObjects[i]) + "_Label", canvas, {x, areaLabelY}, {150, 28}, areaNames[i],
          22);
    areaFields[i] = &Field(areaObjects[i], canvas, {x, areaY}, {120, 64}, 3);
  }

  eng::Text& message = Label("Text_Message", canvas, {0, -568}, {690, 120}, "", 26);
  message.wrap = true;

  eng::SceneObject& managerObject = eng::CreateObject("MapTool_PipeDataManager");
  StageEditor& manager = managerObject.AddComponent<StageEditor>();
  manager.editorCamera = &camera;
  manager.selectedKindPicture = &selected;
  manager.playAreaHighlight = &area;
  manager.firstColumnField = areaFields[0];
  manager.firstRowField = areaFields[1];
  manager.lastColumnField = areaFields[2];
  manager.lastRowField = areaFields[3];
  manager.modeDropdown = &style;
  manager.cellTemplate = MakeEditorCell;
  manager.paletteButtonTemplate = MakePaletteButton;
  manager.mapRoot = &map;
  manager.paletteRoot = &palette;
  manager.stageField = &stage;
  manager.messageLabel = &message;

  eng::Ref<StageEditor> ref = &manager;
  load.onClick.AddListener([ref] {
    if (StageEditor* m = ref.get()) m->OnLoadPressed();
  });
  save.onClick.AddListener([ref] {
    if (StageEditor* m = ref.get()) m->OnSavePressed();
  });
  for (eng::InputField* field : areaFields) {
    field->onValueChanged.AddListener([ref](const std::string&) {
      if (StageEditor* m = ref.get()) m->OnPlayAreaChanged();
    });
  }
}
