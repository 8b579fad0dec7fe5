// The stage editor's controller: building, the play area, loading, saving and the keys.
#include "editor/stage_editor.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/piece_rules.h"
#include "data/stage_library.h"
#include "editor/editor_cell.h"
#include "editor/editor_messages.h"
#include "editor/palette_button.h"
#include "editor/play_test_session.h"
#include "editor/stage_file_store.h"
#include "editor/stage_verdict.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "screens/scene_names.h"
#include "screens/stage_choice.h"

namespace {

constexpr const char* kDigitKeys[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

std::string FieldText(const eng::Ref<eng::InputField>& field) {
  const eng::InputField* f = field.get();
  return f ? f->text() : std::string();
}

void WriteField(const eng::Ref<eng::InputField>& field, int value) {
  if (eng::InputField* f = field.get()) f->SetTextWithoutNotify(std::to_string(value));
}

std::string RangeMessage() {
  return PieceRules::FormatNumber(editor_message::kStageRange, PieceRules::kLastStage);
}

}  // namespace

std::optional<int> ParseFieldInt(std::string_view text) {
  int value = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  if (text.empty()) return std::nullopt;
  auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// ---- lifecycle ----

void StageEditor::OnEnable() {
  if (started_) return;
  started_ = true;
  ResetFields();
  eng::GetService<StageLibrary>().LoadPictures();
  stageMap.Load();
  BuildPalette();
  Make_Map();
  UpdatePlayArea();
  SelectKind(kind);
  if (PlayTestSession* session = PlayTestSession::Find(); session && session->returning) {
    ReturnFromPlayTest();
  }
}

void StageEditor::Update() { HandleKeys(); }

void StageEditor::OnDisable() { messageRoutine_ = {}; }

void StageEditor::ResetFields() {
  if (eng::Dropdown* style = modeDropdown.get()) style->SetValueWithoutNotify(kRotationMode);
  WriteField(firstColumnField, 0);
  WriteField(firstRowField, 0);
  WriteField(lastColumnField, 1);
  WriteField(lastRowField, 1);
}

// ---- palette and map ----

void StageEditor::SelectKind(PieceKind pType) {
  kind = pType;
  if (eng::Image* shown = selectedKindPicture.get()) {
    shown->sprite = eng::GetService<StageLibrary>().PictureOf(pType);
    shown->SetEnabled(!shown->sprite.empty());
  }
}

void StageEditor::BuildPalette() {
  eng::SceneObject* root = paletteRoot.get();
  if (!root || !paletteButtonTemplate) return;
  for (size_t n = 0; n < kPaletteKinds.size(); ++n) {
    eng::SceneObject& button = world().Instantiate(paletteButtonTemplate, &root->transform());
    button.name = "PipeUse_" + std::to_string(kPaletteKinds[n]);
    button.transform().localPosition = {kStep * static_cast<float>(n % kPalettePerRow),
                                        -kStep * static_cast<float>(n / kPalettePerRow), 0};
    if (auto* entry = button.GetComponent<PaletteButton>()) entry->SetKind(kPaletteKinds[n]);
  }
}

void StageEditor::Make_Map() {
  if (cellGrid) {
    for (auto& column : *cellGrid) {
      for (auto& cell : column) {
        if (EditorCell* old = cell.get()) eng::Destroy(&old->gameObject());
        cell = nullptr;
      }
    }
  } else {
    cellGrid.emplace();
  }
  eng::SceneObject* root = mapRoot.get();
  if (!root || !cellTemplate) return;
  const StageLibrary& data = eng::GetService<StageLibrary>();
  for (int x = 0; x < PieceRules::kMapColumns; ++x) {
    for (int y = 0; y < PieceRules::kMapRows; ++y) {
      eng::SceneObject& object = world().Instantiate(cellTemplate, &root->transform());
      object.name = "Grid_" + std::to_string(x) + "_" + std::to_string(y);
      object.transform().localPosition = {-3 * kStep + kStep * static_cast<float>(x),
                                          3 * kStep - kStep * static_cast<float>(y), 0};
      EditorCell* cell = object.GetComponent<EditorCell>();
      if (!cell) continue;
      (*cellGrid)[x][y] = cell;
      // Empty cells lie as a checkerboard, as on the game's board.
      if (eng::Image* tile = cell->tilePicture.get()) {
        tile->sprite = data.PictureOf((x + y) % 2 == 0 ? kNoPiece : kPictureTileAlternate);
      }
      const StageCell& stored = *stageMap.grid[x][y];
      cell->Set_Data(static_cast<PieceKind>(stored.kind));
      cell->ShowCoordinates(x, y);
      cell->SetItem(static_cast<MapItemKind>(stored.item));
      cell->itemCount = stored.itemCount;
      cell->RedrawItem();
    }
  }
  // The play-area highlight lies over the new cells.
  if (eng::Image* area = playAreaHighlight.get()) area->transform().SetAsLastSibling();
}

EditorCell* StageEditor::Cell(int x, int y) const {
  if (!cellGrid || x < 0 || y < 0 || x >= PieceRules::kMapColumns || y >= PieceRules::kMapRows) {
    return nullptr;
  }
  return (*cellGrid)[x][y].get();
}

GameMode StageEditor::ChosenMode() const {
  const eng::Dropdown* style = modeDropdown.get();
  return style && style->value() == 1 ? kRotationMode : kClassicMode;
}

// ---- play area ----

void StageEditor::UpdatePlayArea() {
  eng::LogInfo("void Set_UseArea()");
  const auto sx = ParseFieldInt(FieldText(firstColumnField));
  const auto sy = ParseFieldInt(FieldText(firstRowField));
  const auto ex = ParseFieldInt(FieldText(lastColumnField));
  const auto ey = ParseFieldInt(FieldText(lastRowField));
  int firstX = 0, firstY = 0, lastX = 1, lastY = 1;
  if (sx && sy && ex && ey) {
    firstX = *sx;
    firstY = *sy;
    lastX = *ex;
    lastY = *ey;
    if (firstX < 0) WriteField(firstColumnField, firstX = 0);
    if (firstY < 0) WriteField(firstRowField, firstY = 0);
    if (lastX >= PieceRules::kMapColumns || lastX < 0) {
      WriteField(lastColumnField, lastX = PieceRules::kMapColumns - 1);
    }
    if (lastY >= PieceRules::kMapRows || lastY < 0) {
      WriteField(lastRowField, lastY = PieceRules::kMapRows - 1);
    }
    if (firstX >= lastX) WriteField(firstColumnField, firstX = lastX);
    if (firstY >= lastY) WriteField(firstRowField, firstY = lastY);
  } else {
    ShowMessage(editor_message::kAreaNotNumber);
  }
  EditorCell* first = Cell(firstX, firstY);
  eng::Image* area = playAreaHighlight.get();
  if (!first || !area) return;
  const eng::Vec3 corner = first->transform().localPosition;
  area->transform().localPosition = {corner.x - kStep / 2, corner.y + kStep / 2, 0};
  if (eng::RectTransform* rect = area->rectTransform()) {
    rect->SetSize({static_cast<float>(lastX - firstX + 1) * kStep,
                   std::abs(kStep * static_cast<float>(firstY - lastY - 1))});
  }
}

void StageEditor::OnPlayAreaChanged() { UpdatePlayArea(); }

// ---- loading ----

std::optional<int> StageEditor::ReadStageField() {
  const std::string text = FieldText(stageField);
  if (text.empty()) {
    ShowMessage(RangeMessage());
    return std::nullopt;
  }
  const std::optional<int> stage = ParseFieldInt(text);
  if (!stage) {
    // "-" alone, or a number too long for any stage.
    const bool digits = text.find_first_not_of("-0123456789") == std::string::npos &&
                        text.find_first_of("0123456789") != std::string::npos;
    ShowMessage(digits ? RangeMessage() : std::string(editor_message::kStageNotNumber));
    return std::nullopt;
  }
  if (*stage < 1 || *stage > PieceRules::kLastStage) {
    ShowMessage(RangeMessage());
    return std::nullopt;
  }
  return stage;
}

void StageEditor::OnLoadPressed() {
  if (const std::optional<int> stage = ReadStageField()) LoadStage(*stage);
}

bool StageEditor::LoadStage(int stage) {
  StageLibrary& data = eng::GetService<StageLibrary>();
  const MapLoadStatus status = data.LoadMap(stage, ChosenMode());
  if (status != MapLoadStatus::Loaded) {
    // The map on screen stays as it was.
    const std::string path = PieceRules::StageAssetPath(stage, ChosenMode());
    ShowMessage(std::string(status == MapLoadStatus::Unreadable ? editor_message::kBadStageFile
                                                                : editor_message::kNoStageFile) +
                path);
    return false;
  }
  stageMap = data.CurrentMap();
  stageMap.Load();
  Make_Map();
  eng::LogError("START_X_ " + std::to_string(stageMap.areaLeft) + " START_Y_ " +
                std::to_string(stageMap.areaTop));
  // Written without their change events, so no half-written area is clamped on the way.
  WriteField(firstColumnField, stageMap.areaLeft);
  WriteField(firstRowField, stageMap.areaTop);
  WriteField(lastColumnField, stageMap.areaRight);
  WriteField(lastRowField, stageMap.areaBottom);
  UpdatePlayArea();
  ShowMessage(editor_message::kLoaded);
  return true;
}

// ---- saving ----

void StageEditor::OnSavePressed() {
  eng::LogInfo("void Save_Map() " + FieldText(stageField));
  if (const std::optional<int> stage = ReadStageField()) SaveStage(*stage);
}

bool StageEditor::SaveStage(int stageNumber) {
  StageMap map;
  map.stageNumber = stageNumber;
  int sources = 0, goals = 0;
  for (int x = 0; x < PieceRules::kMapColumns; ++x) {
    for (int y = 0; y < PieceRules::kMapRows; ++y) {
      const EditorCell* cell = Cell(x, y);
      if (!cell) continue;
      StageCell& stored = map.cells[x * PieceRules::kMapRows + y];
      stored.item = cell->itemKind;
      stored.itemCount = cell->itemCount;
      if (cell->kind != kNoPiece) stored.kind = cell->kind;
      if (cell->kind == kWaterSource) ++sources;
      if (PieceRules::IsFish(cell->kind)) ++goals;
    }
  }
  const auto sx = ParseFieldInt(FieldText(firstColumnField));
  const auto sy = ParseFieldInt(FieldText(firstRowField));
  const auto ex = ParseFieldInt(FieldText(lastColumnField));
  const auto ey = ParseFieldInt(FieldText(lastRowField));
  if (!sx || !sy || !ex || !ey) {
    ShowMessage(editor_message::kAreaNotNumber);
    return false;
  }
  map.areaLeft = *sx;
  map.areaTop = *sy;
  map.areaRight = *ex;
  map.areaBottom = *ey;
  if (sources != 1) {
    ShowMessage(editor_message::kOneSource);
    return false;
  }
  if (goals == 0) {
    ShowMessage(editor_message::kSomeFish);
    return false;
  }

  const std::string path = PieceRules::StageSavePath(stageNumber, ChosenMode());
  eng::LogInfo(path);
  const eng::Assets* assets = eng::GetEngine().assets();
  if (!assets) {
    ShowMessage(std::string(editor_message::kSaveFailed) + "no asset folder");
    return false;
  }
  const StageFileTarget target = ResolveSavePath(path, assets->root());
  std::string problem = target.ok() ? WriteStageFile(target.file, map) : target.error;
  if (!problem.empty()) {
    eng::LogError("Save_Map: " + problem);
    ShowMessage(std::string(editor_message::kSaveFailed) + problem);
    return false;
  }
  // Judge what is on disk now, as the game will read it.
  const StageReadResult written = ReadStageFile(target.file.string());
  const std::string verdict = written.ok
                                  ? StageVerdict(written.map, stageNumber, kVerifyNodeLimit)
                                  : std::string(editor_message::kVerifyFailed) + written.error;
  eng::LogInfo("Save_Map: " + verdict);
  ShowMessage(std::string(editor_message::kSaved) + "\n" + verdict);
  return true;
}

// ---- status line and keys ----

void StageEditor::ShowMessage(std::string_view Message) {
  if (messageRoutine_.id != 0) StopRoutine(messageRoutine_);
  eng::Text* line = messageLabel.get();
  if (!line) return;
  line->text = std::string(Message);
  if (!isActiveAndEnabled()) return;
  eng::Ref<eng::Text> shown = line;
  messageRoutine_ = StartRoutine([](eng::Ref<eng::Text> text) -> eng::Routine {
    co_await eng::Wait(kMessageSeconds);
    if (eng::Text* t = text.get()) t->text.clear();
  }(shown));
}

void StageEditor::HandleKeys() {
  const eng::Input* input = eng::GetEngine().input();
  if (!input) return;
  if (input->GetKeyDown("F5")) PlayTest();
  // Digits typed into the editor's own fields are text, not footprints.
  for (const auto* field :
       {&stageField, &firstColumnField, &firstRowField, &lastColumnField, &lastRowField}) {
    if (field->get() && field->get()->isFocused()) return;
  }
  for (int digit = 0; digit <= 9; ++digit) {
    if (!input->GetKeyDown(kDigitKeys[digit])) continue;
    eng::Ref<eng::SceneObject> hit = eng::RaycastUI(world(), input->mousePosition());
    if (hit) {
      if (EditorCell* cell = hit->GetComponent<EditorCell>()) {
        cell->SetItemCount(digit);
      }
    }
    return;
  }
}

// ---- play test ----

void StageEditor::PlayTest() {
  if (!world().HasScene(kInGameScene)) {
    ShowMessage(editor_message::kNoGameScene);
    return;
  }
  const std::optional<int> stage = ReadStageField();
  if (!stage || !SaveStage(*stage)) return;
  PlayTestSession& session = PlayTestSession::Get();
  session.stageNumber = *stage;
  session.gameMode = ChosenMode();
  session.selectedKind = kind;
  session.playing = true;
  session.returning = false;
  // Handed over as the lobby hands over a stage.
  eng::GetService<StageChoice>().Choose(session.gameMode, *stage);
  eng::LogInfo("Play_Test: stage " + std::to_string(*stage));
  world().LoadScene(kInGameScene);
}

void StageEditor::ReturnFromPlayTest() {
  PlayTestSession* session = PlayTestSession::Find();
  if (!session) return;
  session->returning = false;
  if (eng::Dropdown* style = modeDropdown.get()) style->SetValueWithoutNotify(session->gameMode);
  if (eng::InputField* field = stageField.get()) {
    field->SetTextWithoutNotify(std::to_string(session->stageNumber));
  }
  SelectKind(session->selectedKind);
  if (LoadStage(session->stageNumber)) ShowMessage(editor_message::kBackFromPlay);
}
