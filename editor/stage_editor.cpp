// The stage editor's controller: building, the play area, loading, saving and the keys.
#include "editor/stage_editor.h"

#include <cmath>
#include <string>

#include "core/piece_rules.h"
#include "data/stage_library.h"
#include "editor/editor_cell.h"
#include "editor/editor_messages.h"
#include "editor/palette_button.h"
#include "editor/play_test_session.h"
#include "editor/stage_saving.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "screens/scene_names.h"
#include "screens/stage_choice.h"

namespace {

// Keeps the painted stage in two forms: stageMap, which BuildCells turns into cell objects, and
// the cells themselves, which SaveStage reads back into a fresh map. Loading runs from the stage
// field through the stage library into stageMap, then the cells, then the play-area fields and
// highlight. Saving takes the cells and fields as they stand and leaves stageMap alone. PlayTest
// saves, fills the play-test session and changes scene; OnEnable in the next editor finds that
// session and loads the stage again. Loading and saving both take the mode from the dropdown, so
// it has to be set before either.
constexpr const char* kDigitKeys[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

std::string FieldText(const eng::Ref<eng::InputField>& field) {
  const eng::InputField* f = field.get();
  return f ? f->text() : std::string();
}

std::string RangeMessage() {
  return PieceRules::FormatNumber(editor_message::kStageRange, PieceRules::kLastStage);
}

const char* ModeName(GameMode mode) { return mode == kRotationMode ? "rotation" : "classic"; }

}  // namespace

// ---- lifecycle ----

void StageEditor::OnEnable() {
  // Later enables do nothing, so hiding and showing the editor keeps the painted cells.
  if (started_) return;
  started_ = true;
  if (eng::Dropdown* style = modeDropdown.get()) style->SetValueWithoutNotify(kRotationMode);
  playArea.Reset();
  // The order matters: the palette and cells ask the library for pictures, BuildCells reads
  // stageMap.grid, and UpdatePlayArea places the highlight from a built cell.
  eng::GetService<StageLibrary>().LoadPictures();
  stageMap.Load();
  BuildPalette();
  BuildCells();
  UpdatePlayArea();
  SelectKind(selectedKind);
  if (PlayTestSession* session = PlayTestSession::Find(); session && session->returning) {
    ReturnFromPlayTest();
  }
}

void StageEditor::Update() {
  const eng::Input* input = eng::GetEngine().input();
  if (!input) return;
  // F5 is tested before the focus check, so a play test also starts while a field is being typed
  // in.
  if (input->GetKeyDown("F5")) PlayTest();
  // Digits typed into the editor's own fields are text, not footprints.
  if ((stageField.get() && stageField->isFocused()) || playArea.AnyFocused()) return;
  for (int digit = 0; digit <= 9; ++digit) {
    if (!input->GetKeyDown(kDigitKeys[digit])) continue;
    eng::Ref<eng::SceneObject> hit = eng::RaycastUI(world(), input->mousePosition());
    if (hit) {
      if (EditorCell* cell = hit->GetComponent<EditorCell>()) cell->SetItemCount(digit);
    }
    // One digit is handled per frame: if 3 and 5 go down together, 3 wins, whether or not the
    // pointer is over a cell.
    return;
  }
}

// ---- palette and map ----

void StageEditor::SelectKind(PieceKind chosen) {
  selectedKind = chosen;
  if (eng::Image* shown = selectedKindPicture.get()) {
    shown->sprite = eng::GetService<StageLibrary>().PictureOf(chosen);
    shown->SetEnabled(!shown->sprite.empty());
  }
}

void StageEditor::BuildPalette() {
  eng::SceneObject* root = paletteRoot.get();
  if (!root || !paletteButtonTemplate) return;
  for (size_t n = 0; n < kPaletteKinds.size(); ++n) {
    eng::SceneObject& button = world().Instantiate(paletteButtonTemplate, &root->transform());
    button.name = "PipeUse_" + std::to_string(kPaletteKinds[n]);
    // Rows fill from left to right and grow downwards: entry 10, with 9 to a row, is in column 1
    // of row 1, at (128, -128).
    button.transform().localPosition = {kStep * static_cast<float>(n % kPalettePerRow),
                                        -kStep * static_cast<float>(n / kPalettePerRow), 0};
    if (auto* entry = button.GetComponent<PaletteButton>()) {
      entry->SetKind(kPaletteKinds[n]);
      entry->onChosen = eng::Bind(this, &StageEditor::SelectKind);
    }
  }
}

void StageEditor::BuildCells() {
  if (cellGrid) {
    for (auto& column : *cellGrid) {
      for (auto& cell : column) {
        // The old objects go before the root and template are checked, so a missing one leaves a
        // grid of null entries that Cell() hands out as null.
        if (EditorCell* old = cell.get()) eng::Destroy(&old->gameObject());
        cell = nullptr;
      }
    }
  } else {
    cellGrid.emplace();
  }
  eng::SceneObject* root = mapRoot.get();
  if (!root || !cellTemplate) return;
  const StageLibrary& library = eng::GetService<StageLibrary>();
  eng::Ref<StageEditor> self(this);
  for (int x = 0; x < PieceRules::kMapColumns; ++x) {
    for (int y = 0; y < PieceRules::kMapRows; ++y) {
      eng::SceneObject& object = world().Instantiate(cellTemplate, &root->transform());
      object.name = "Grid_" + std::to_string(x) + "_" + std::to_string(y);
      // Centres the 7 x 7 map on the root: cell (0, 0) is at (-384, 384) and cell (6, 6) at (384,
      // -384), with y counting downwards.
      object.transform().localPosition = {-3 * kStep + kStep * static_cast<float>(x),
                                          3 * kStep - kStep * static_cast<float>(y), 0};
      EditorCell* cell = object.GetComponent<EditorCell>();
      if (!cell) continue;
      (*cellGrid)[x][y] = cell;
      // The kind is looked up at each call rather than copied here, so a new palette choice
      // reaches cells already built. Without an editor the brush is kNoPiece.
      cell->brushKind = [self] {
        const StageEditor* editor = self.get();
        return editor ? editor->selectedKind : kNoPiece;
      };
      // Empty cells lie as a checkerboard, as on the game's board.
      if (eng::Image* tile = cell->tilePicture.get()) {
        tile->sprite = library.PictureOf((x + y) % 2 == 0 ? kNoPiece : kPictureTileAlternate);
      }
      const StageCell& stored = *stageMap.grid[x][y];
      cell->Paint(static_cast<PieceKind>(stored.kind));
      cell->ShowCoordinates(x, y);
      cell->SetItem(static_cast<MapItemKind>(stored.item));
      // The count is put straight into the field, so RedrawItem has to follow it.
      cell->itemCount = stored.itemCount;
      cell->RedrawItem();
    }
  }
  // The play-area highlight lies over the new cells.
  if (eng::Image* area = playAreaHighlight.get()) area->transform().SetAsLastSibling();
}

// Null before the grid is built, outside the map, and where the template gave no EditorCell;
// callers test for it.
EditorCell* StageEditor::Cell(int x, int y) const {
  if (!cellGrid || x < 0 || y < 0 || x >= PieceRules::kMapColumns || y >= PieceRules::kMapRows) {
    return nullptr;
  }
  return (*cellGrid)[x][y].get();
}

// Value 1 is rotation; any other value, or no dropdown at all, counts as classic.
GameMode StageEditor::ChosenMode() const {
  const eng::Dropdown* style = modeDropdown.get();
  return style && style->value() == 1 ? kRotationMode : kClassicMode;
}

// ---- play area ----

void StageEditor::UpdatePlayArea() {
  const std::optional<PlayArea> typed = playArea.KeepInsideTheMap();
  // A field that is no number leaves the highlight on the area of a new map.
  if (!typed) ShowMessage(editor_message::kAreaNotNumber);
  const PlayArea area = typed.value_or(PlayArea{});
  EditorCell* first = Cell(area.firstColumn, area.firstRow);
  eng::Image* highlight = playAreaHighlight.get();
  if (!first || !highlight) return;
  const eng::Vec3 corner = first->transform().localPosition;
  // Moves from the centre of the first cell to its upper left corner: for cell (1, 1), from (-256,
  // 256) to (-320, 320).
  highlight->transform().localPosition = {corner.x - kStep / 2, corner.y + kStep / 2, 0};
  if (eng::RectTransform* rect = highlight->rectTransform()) {
    // Both ends belong to the area, hence the extra one: columns 1 to 5 and rows 1 to 3 give 5 x
    // 128 = 640 wide and |128 x (1 - 3 - 1)| = 384 high.
    rect->SetSize({static_cast<float>(area.lastColumn - area.firstColumn + 1) * kStep,
                   std::abs(kStep * static_cast<float>(area.firstRow - area.lastRow - 1))});
  }
}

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
    // A lone "-" holds no digit and is reported as no number, while a run of digits too long to
    // parse gets the range message.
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
  StageLibrary& library = eng::GetService<StageLibrary>();
  const MapLoadStatus status = library.LoadMap(stage, ChosenMode());
  if (status != MapLoadStatus::Loaded) {
    // The map on screen stays as it was.
    const std::string path = PieceRules::StageAssetPath(stage, ChosenMode());
    ShowMessage(std::string(status == MapLoadStatus::Unreadable ? editor_message::kBadStageFile
                                                                : editor_message::kNoStageFile) +
                path);
    return false;
  }
  stageMap = library.CurrentMap();
  // BuildCells reads the map through stageMap.grid, so Load comes between taking the new map and
  // rebuilding, as in OnEnable.
  stageMap.Load();
  BuildCells();
  eng::LogInfo("stage " + std::to_string(stage) + " loaded into the editor, play area (" +
               std::to_string(stageMap.areaLeft) + ", " + std::to_string(stageMap.areaTop) +
               ") to (" + std::to_string(stageMap.areaRight) + ", " +
               std::to_string(stageMap.areaBottom) + ")");
  playArea.Write({stageMap.areaLeft, stageMap.areaTop, stageMap.areaRight, stageMap.areaBottom});
  UpdatePlayArea();
  // Shown last, since UpdatePlayArea may show a message of its own.
  ShowMessage(editor_message::kLoaded);
  return true;
}

// ---- saving ----

void StageEditor::OnSavePressed() {
  if (const std::optional<int> stage = ReadStageField()) SaveStage(*stage);
}

bool StageEditor::SaveStage(int stageNumber) {
  StageMap map;
  map.stageNumber = stageNumber;
  for (int x = 0; x < PieceRules::kMapColumns; ++x) {
    for (int y = 0; y < PieceRules::kMapRows; ++y) {
      const EditorCell* cell = Cell(x, y);
      if (!cell) continue;
      StageCell& stored = map.Cell(x, y);
      stored.item = cell->itemKind;
      stored.itemCount = cell->itemCount;
      // An empty cell keeps the kind a new StageCell starts with; its item and count are stored
      // all the same.
      if (cell->kind != kNoPiece) stored.kind = cell->kind;
    }
  }
  const std::optional<PlayArea> area = playArea.Read();
  if (!area) {
    ShowMessage(editor_message::kAreaNotNumber);
    return false;
  }
  map.areaLeft = area->firstColumn;
  map.areaTop = area->firstRow;
  map.areaRight = area->lastColumn;
  map.areaBottom = area->lastRow;
  const SaveOutcome outcome = SavePaintedStage(map, ChosenMode());
  ShowMessage(outcome.message);
  // True means the file was written, even when the message reports a broken stage rule, so such a
  // stage can still be play-tested.
  return outcome.saved;
}

// ---- play test ----

void StageEditor::PlayTest() {
  if (!world().HasScene(kInGameScene)) {
    ShowMessage(editor_message::kNoGameScene);
    return;
  }
  const std::optional<int> stage = ReadStageField();
  // A bad stage number or a failed save ends here with its message on show, before the session or
  // the stage choice is touched.
  if (!stage || !SaveStage(*stage)) return;
  PlayTestSession& session = PlayTestSession::Get();
  session.stageNumber = *stage;
  session.gameMode = ChosenMode();
  session.selectedKind = selectedKind;
  session.playing = true;
  session.returning = false;
  // Handed over as the lobby hands over a stage.
  eng::GetService<StageChoice>().Choose(session.gameMode, *stage);
  eng::LogInfo("play test of stage " + std::to_string(*stage) + " in " +
               ModeName(session.gameMode) + " mode");
  world().LoadScene(kInGameScene);
}

void StageEditor::ReturnFromPlayTest() {
  PlayTestSession* session = PlayTestSession::Find();
  if (!session) return;
  // Cleared first, so the session is reopened once even if the load below fails.
  session->returning = false;
  // The mode has to be back in the dropdown before LoadStage, which picks the file by ChosenMode.
  if (eng::Dropdown* style = modeDropdown.get()) style->SetValueWithoutNotify(session->gameMode);
  if (eng::InputField* field = stageField.get()) {
    field->SetTextWithoutNotify(std::to_string(session->stageNumber));
  }
  SelectKind(session->selectedKind);
  // After a failed load the message from LoadStage stays, as it names the file.
  if (LoadStage(session->stageNumber)) ShowMessage(editor_message::kBackFromPlay);
}

void StageEditor::ShowMessage(std::string_view message) {
  if (EditorStatusLine* line = statusLine.get()) line->Show(message);
}
