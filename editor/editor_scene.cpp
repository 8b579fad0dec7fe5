// Building the stage editor scene.
#include "editor/editor_scene.h"

#include <string>

#include "editor/editor_cell.h"
#include "editor/editor_fit.h"
#include "editor/editor_status_line.h"
#include "editor/palette_button.h"
#include "editor/stage_editor.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "screens/widgets.h"

namespace {

constexpr eng::Color kCream{0xFF / 255.0f, 0xF1 / 255.0f, 0xD6 / 255.0f, 1};
constexpr eng::Color kPanelEdge{0xE2 / 255.0f, 0xB8 / 255.0f, 0x77 / 255.0f, 1};
constexpr const char* kHighlight = "board/cell_highlight";

// The editor's texts are the maker's Korean (and digits): their face follows their own
// characters, and on its dense screen they may shrink further than the game's.
constexpr widgets::LabelFace kMakerFace = widgets::LabelFace::OwnCharacters;
constexpr TextStyle Tool(TextStyle style) { return style.WithMinSize(type_scale::kToolMinSize); }
// The load and save buttons: smaller than the game's pills, their caption nearly as wide.
constexpr widgets::CaptionLook kToolButtonLook{.size = {140, 64},
                                               .captionAt = {0, 0},
                                               .captionSize = {120, 52},
                                               .style = Tool(type_scale::kSmall),
                                               .pressedScale = 0.95f,
                                               .face = kMakerFace};
// A palette tile gives more under the mouse than a button of the game.
constexpr float kPaletteTilePressedScale = 0.9f;

eng::Text& MakerLabel(eng::SceneObject& parent, std::string name, eng::Vec2 at, eng::Vec2 size,
                      std::string_view text, TextStyle style,
                      eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter) {
  eng::Text& label =
      widgets::Label(parent, std::move(name), at, size, Tool(style), widgets::kInk, kMakerFace);
  label.text = std::string(text);
  label.alignment = alignment;
  return label;
}

// A picture that lets clicks through to what lies under it.
eng::Image& Overlay(eng::SceneObject& parent, std::string name, eng::Vec2 at, eng::Vec2 size) {
  eng::Image& image = widgets::Picture(parent, std::move(name), "", at, size);
  image.raycastTarget = false;
  return image;
}

eng::Button& ToolButton(eng::SceneObject& parent, std::string name, eng::Vec2 at,
                        std::string_view picture, std::string_view caption) {
  eng::Text& text =
      widgets::CaptionButton(parent, std::move(name), picture, at, nullptr, kToolButtonLook);
  text.text = std::string(caption);
  return *text.transform().parent()->gameObject().GetComponent<eng::Button>();
}

// One editor cell: the tile (which takes the clicks), the fish basin, the type's picture,
// the coordinate label and the item with its count.
eng::SceneObject& MakeEditorCell(eng::Transform* parent) {
  eng::Image& tile = widgets::Picture(parent->gameObject(), "Grid", "", {0, 0}, {128, 128});
  eng::SceneObject& object = tile.gameObject();
  EditorCell& cell = object.AddComponent<EditorCell>();
  cell.tilePicture = &tile;
  cell.basinPicture = &Overlay(object, "Basin", {0, 0}, {128, 128});
  cell.kindPicture = &Overlay(object, "Pipe", {0, 0}, {128, 128});
  cell.coordinateLabel = &MakerLabel(object, "Text", {-20, 48}, {64, 28}, "", type_scale::kFine,
                                     eng::TextAnchor::UpperLeft);
  cell.itemPicture = &Overlay(object, "Item", {38, -38}, {48, 48});
  // The count stands beside the jewel, in ink, so it reads on any cell picture.
  cell.itemCountLabel = &MakerLabel(object, "Count", {-2, -38}, {40, 48}, "", type_scale::kTitle,
                                    eng::TextAnchor::MiddleRight);
  cell.RedrawItem();
  return object;
}

// One palette button: a sand tile with the type's picture on it.
eng::SceneObject& MakePaletteButton(eng::Transform* parent) {
  eng::Button& button = widgets::PictureButton(parent->gameObject(), "PipeUse", "none_pipe", {0, 0},
                                               {120, 120}, nullptr);
  button.pressedScale = kPaletteTilePressedScale;
  eng::SceneObject& object = button.gameObject();
  PaletteButton& entry = object.AddComponent<PaletteButton>();
  entry.basinPicture = &Overlay(object, "Basin", {0, 0}, {112, 112});
  entry.kindPicture = &Overlay(object, "Pipe", {0, 0}, {112, 112});
  button.onClick.AddListener(eng::Bind(&entry, &PaletteButton::OnPressed));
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
  // Everything of the editor lies in one full-canvas element that shrinks below a banner.
  eng::SceneObject& canvas = eng::CreateUiObject("Content", &canvasObject.transform());
  canvas.GetComponent<eng::RectTransform>()->Stretch();
  canvas.AddComponent<EditorFit>();

  MakerLabel(canvas, "Help", {0, 620}, {700, 32},
             "왼쪽 클릭: 칠하기 · 오른쪽 클릭: 지우기 · 0~9: 발자국 · F5: 저장 후 시험",
             type_scale::kFinest);

  // The map: a frame behind the 7 x 7 cells, the cells, the play-area highlight over them.
  const float mapSide = 7 * StageEditor::kStep * kEditorMapScale;
  Overlay(canvas, "Map_Frame", {0, kEditorMapY}, {mapSide + 16, mapSide + 16}).color = kPanelEdge;
  eng::SceneObject& map = widgets::Element(canvas, "Root_Map", {0, kEditorMapY}, {896, 896});
  map.transform().localScale = {kEditorMapScale, kEditorMapScale, 1};
  eng::Image& area =
      widgets::SlicedPicture(map, "Image_UseArea", kHighlight, {0, 0}, {256, 256}, 32);
  area.raycastTarget = false;
  area.rectTransform()->pivot = {0, 1};

  // The palette: nine buttons to a row from its top-left button.
  const float paletteStep = StageEditor::kStep * kEditorPaletteScale;
  eng::SceneObject& palette =
      widgets::Element(canvas, "Root_Pipe_Using", {-4 * paletteStep, kEditorPaletteY}, {100, 100});
  palette.transform().localScale = {kEditorPaletteScale, kEditorPaletteScale, 1};

  // The row of the selected type, mode, stage, load and save.
  const float rowY = -360, labelY = rowY + 44;
  MakerLabel(canvas, "Select_Label", {-320, labelY}, {90, 28}, "선택", type_scale::kFinest);
  eng::Image& selected = Overlay(canvas, "Image_Select", {-320, rowY - 4}, {64, 64});
  MakerLabel(canvas, "Mode_Label", {-185, labelY}, {180, 28}, "모드", type_scale::kFinest);
  eng::Image& styleBox =
      widgets::Picture(canvas, "Dropdown_GameStyle", "", {-185, rowY}, {180, 64});
  eng::Dropdown& style = styleBox.gameObject().AddComponent<eng::Dropdown>();
  style.captionText =
      &MakerLabel(styleBox.gameObject(), "Label", {0, 0}, {164, 56}, "", type_scale::kSmall);
  style.textColor = widgets::kInk;
  style.AddOptions({"클래식", "회전"});
  MakerLabel(canvas, "Stage_Label", {-20, labelY}, {130, 28}, "스테이지", type_scale::kFinest);
  eng::InputField& stage = widgets::NumberField(canvas, "Input_StageNumber", {-20, rowY}, {130, 64},
                                                5, Tool(type_scale::kCaption));
  eng::Button& load = ToolButton(canvas, "BTN_Load", {122, rowY}, "ui/btn_wide_blue", "불러오기");
  eng::Button& save = ToolButton(canvas, "BTN_Save", {278, rowY}, "ui/btn_wide_green", "저장");

  // The play area: first column, first row, last column, last row.
  const float areaY = -470, areaLabelY = areaY + 44;
  const char* areaNames[] = {"시작 X", "시작 Y", "끝 X", "끝 Y"};
  const char* areaObjects[] = {"Input_UseArea_Start_X", "Input_UseArea_Start_Y",
                               "Input_UseArea_End_X", "Input_UseArea_End_Y"};
  eng::InputField* areaFields[4] = {};
  for (int i = 0; i < 4; ++i) {
    const float x = -255 + 170 * static_cast<float>(i);
    MakerLabel(canvas, std::string(areaObjects[i]) + "_Label", {x, areaLabelY}, {150, 28},
               areaNames[i], type_scale::kFinest);
    areaFields[i] = &widgets::NumberField(canvas, areaObjects[i], {x, areaY}, {120, 64}, 3,
                                          Tool(type_scale::kCaption));
  }

  eng::Text& message =
      MakerLabel(canvas, "Text_Message", {0, -568}, {690, 120}, "", type_scale::kNote);
  message.wrap = true;
  EditorStatusLine& statusLine = message.gameObject().AddComponent<EditorStatusLine>();
  statusLine.label = message;

  eng::SceneObject& managerObject = eng::CreateObject("MapTool_PipeDataManager");
  StageEditor& manager = managerObject.AddComponent<StageEditor>();
  manager.editorCamera = &camera;
  manager.selectedKindPicture = &selected;
  manager.playAreaHighlight = &area;
  manager.playArea.firstColumnField = areaFields[0];
  manager.playArea.firstRowField = areaFields[1];
  manager.playArea.lastColumnField = areaFields[2];
  manager.playArea.lastRowField = areaFields[3];
  manager.modeDropdown = &style;
  manager.cellTemplate = MakeEditorCell;
  manager.paletteButtonTemplate = MakePaletteButton;
  manager.mapRoot = &map;
  manager.paletteRoot = &palette;
  manager.stageField = &stage;
  manager.statusLine = statusLine;

  load.onClick.AddListener(eng::Bind(&manager, &StageEditor::OnLoadPressed));
  save.onClick.AddListener(eng::Bind(&manager, &StageEditor::OnSavePressed));
  eng::Ref<StageEditor> ref = &manager;
  for (eng::InputField* field : areaFields) {
    field->onValueChanged.AddListener([ref](const std::string&) {
      if (StageEditor* m = ref.get()) m->UpdatePlayArea();
    });
  }
}
