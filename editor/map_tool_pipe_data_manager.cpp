// The stage editor's controller: building, the play area, loading, saving and the keys.
#include "editor/map_tool_pipe_data_manager.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/pipe_const.h"
#include "data/user_data_manager.h"
#include "editor/map_tool_messages.h"
#include "editor/map_tool_pipe_data.h"
#include "editor/map_tool_pipe_data2.h"
#include "editor/map_tool_play_test.h"
#include "editor/stage_file_store.h"
#include "editor/stage_verdict.h"
#include "ingame/pipe_data_manager.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"

namespace {

// Runs the stage editor around one on-screen map. Starting up fills the fields, the palette and
// the cells; after that the cells hold the painted state, and a save gathers it from them, not
// from JSON_MapData_Root_, which holds the map last loaded. Loading goes the other way: from the
// game's loader through JSON_MapData_Root_ into new cells, then into the area fields. A play test
// saves first, leaves the editor's choices in the MapTool_PlayTest session and changes scene; the
// next start finds that session and loads the stage again.
constexpr const char* kDigitKeys[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

std::string Field_Text(const eng::Ref<eng::InputField>& field) {
  const eng::InputField* f = field.get();
  return f ? f->text() : std::string();
}

void Write_Field(const eng::Ref<eng::InputField>& field, int value) {
  // Writing without notification keeps a corrected value from setting off the field's change event
  // while Set_UseArea is still working through the other fields.
  if (eng::InputField* f = field.get()) f->SetTextWithoutNotify(std::to_string(value));
}

std::string Range_Message() {
  return PIPECONST::Format_Number(map_tool_message::kStageRange, PIPECONST::MAX_STATGE);
}

}  // namespace

std::optional<int> Parse_Field_Int(std::string_view text) {
  int value = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  if (text.empty()) return std::nullopt;
  auto [stop, error] = std::from_chars(begin, end, value);
  // Both checks are needed: from_chars stops quietly at the first foreign character, so "12a"
  // gives 12 with stop before end, while a number too large for an int reports an error.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// ---- lifecycle ----

void MapTool_PipeDataManager::OnEnable() {
  // The set-up runs once per controller; enabling it again must not add a second palette or throw
  // away the painted cells.
  if (started_) return;
  started_ = true;
  // The order matters. The fields need values before Set_UseArea reads them, the sprites are
  // loaded before the palette and map ask for them, and the cells must exist before the highlight
  // can be placed on one. Returning from a play test comes last because it replaces the default
  // map, area and selection.
  Init_UI();
  eng::GetService<PipeDataManager>().Load_Sprite();
  JSON_MapData_Root_.Load();
  Make_UsePipe();
  Make_Map();
  Set_UseArea();
  Select_Pipe(PIPE_TYPE_);
  if (MapTool_PlayTest* session = MapTool_PlayTest::Find(); session && session->Returning_) {
    Return_From_Play_Test();
  }
}

void MapTool_PipeDataManager::Update() { Check_Input(); }

// Drops the handle so that a later Show_Message does not try to stop a routine started before the
// controller was disabled.
void MapTool_PipeDataManager::OnDisable() { messageRoutine_ = {}; }

void MapTool_PipeDataManager::Init_UI() {
  if (eng::Dropdown* style = Dropdown_GameStyle_.get()) style->SetValueWithoutNotify(PGT_ROTATION);
  Write_Field(Input_UseArea_Start_X_, 0);
  Write_Field(Input_UseArea_Start_Y_, 0);
  Write_Field(Input_UseArea_End_X_, 1);
  Write_Field(Input_UseArea_End_Y_, 1);
}

// ---- palette and map ----

void MapTool_PipeDataManager::Select_Pipe(PIPE_TYPE pType) {
  PIPE_TYPE_ = pType;
  if (eng::Image* shown = Image_Select_.get()) {
    shown->sprite = eng::GetService<PipeDataManager>().Get_Sprite(pType);
    // A type without a picture hides the image instead of leaving an enabled one with no sprite.
    shown->SetEnabled(!shown->sprite.empty());
  }
}

void MapTool_PipeDataManager::Make_UsePipe() {
  eng::SceneObject* root = Root_Pipe_Using_.get();
  if (!root || !Palette_Template_) return;
  for (size_t n = 0; n < kPaletteTypes.size(); ++n) {
    eng::SceneObject& button = world().Instantiate(Palette_Template_, &root->transform());
    button.name = "PipeUse_" + std::to_string(kPaletteTypes[n]);
    // The remainder gives the column and the whole-number quotient the row. Entry 12, for example,
    // is column 3 of row 1 and lies at (384, -128); the 22 types fill rows of 9, 9 and 4.
    button.transform().localPosition = {kStep * static_cast<float>(n % kPalettePerRow),
                                        -kStep * static_cast<float>(n / kPalettePerRow), 0};
    if (auto* entry = button.GetComponent<MapTool_PipeData>()) entry->Set_Type(kPaletteTypes[n]);
  }
}

void MapTool_PipeDataManager::Make_Map() {
  if (GridData_) {
    for (auto& column : *GridData_) {
      for (auto& cell : column) {
        // The old cells are destroyed and their references cleared before new ones are made, so
        // loading again does not stack a second map over the first.
        if (MapTool_PipeData2* old = cell.get()) eng::Destroy(&old->gameObject());
        cell = nullptr;
      }
    }
  } else {
    GridData_.emplace();
  }
  eng::SceneObject* root = Root_Map_.get();
  if (!root || !Cell_Template_) return;
  const PipeDataManager& data = eng::GetService<PipeDataManager>();
  for (int x = 0; x < PIPECONST::MAP_MAX_X_; ++x) {
    for (int y = 0; y < PIPECONST::MAP_MAX_Y_; ++y) {
      eng::SceneObject& object = world().Instantiate(Cell_Template_, &root->transform());
      object.name = "Grid_" + std::to_string(x) + "_" + std::to_string(y);
      // Centres the seven columns and rows on the root: x = 0, 3 and 6 give -384, 0 and 384. Rows
      // count downwards, so y = 0 is the top row at +384.
      object.transform().localPosition = {-3 * kStep + kStep * static_cast<float>(x),
                                          3 * kStep - kStep * static_cast<float>(y), 0};
      MapTool_PipeData2* cell = object.GetComponent<MapTool_PipeData2>();
      if (!cell) continue;
      (*GridData_)[x][y] = cell;
      // Empty cells lie as a checkerboard, as on the game's board.
      if (eng::Image* tile = cell->Image_Tile_.get()) {
        tile->sprite = data.Get_Sprite((x + y) % 2 == 0 ? PT_NONE : PT_NONE_1);
      }
      const JSON_PIPE& stored = *JSON_MapData_Root_.PIPE_ARRAY_LOADED_[x][y];
      cell->Set_Data(static_cast<PIPE_TYPE>(stored.PIPE_TYPE_));
      cell->Set_Text(x, y);
      cell->Set_Item(static_cast<MAP_ITEM_TYPE>(stored.ITEM_));
      // The stored count goes in after Set_Item, which puts its own 1 or 0 in place on a new cell.
      // A stored footprint with count 4 is first given 1, then 4; one stored with count 0 is
      // removed by the refresh that follows.
      cell->ItemCount_ = stored.ITEM_COUNT_;
      cell->Refresh_Item();
    }
  }
  // The play-area highlight lies over the new cells.
  if (eng::Image* area = Image_UseArea_.get()) area->transform().SetAsLastSibling();
}

MapTool_PipeData2* MapTool_PipeDataManager::Cell(int x, int y) const {
  // Gives null for a position off the map and before the first Make_Map, so callers test the
  // result instead of the range.
  if (!GridData_ || x < 0 || y < 0 || x >= PIPECONST::MAP_MAX_X_ || y >= PIPECONST::MAP_MAX_Y_) {
    return nullptr;
  }
  return (*GridData_)[x][y].get();
}

PIPEGAME_TYPE MapTool_PipeDataManager::Game_Style() const {
  const eng::Dropdown* style = Dropdown_GameStyle_.get();
  // Entry 1 of the drop-down is the rotation mode; any other entry, or no drop-down at all, means
  // classic. Loading, saving and the play test take the mode from here, so they agree on which
  // file a stage number means.
  return style && style->value() == 1 ? PGT_ROTATION : PGT_CLASSIC;
}

// ---- play area ----

void MapTool_PipeDataManager::Set_UseArea() {
  eng::LogInfo("void Set_UseArea()");
  const auto sx = Parse_Field_Int(Field_Text(Input_UseArea_Start_X_));
  const auto sy = Parse_Field_Int(Field_Text(Input_UseArea_Start_Y_));
  const auto ex = Parse_Field_Int(Field_Text(Input_UseArea_End_X_));
  const auto ey = Parse_Field_Int(Field_Text(Input_UseArea_End_Y_));
  // If any field is not a number, the highlight falls back to the cells (0, 0) to (1, 1) and the
  // typed text is left as it is.
  int firstX = 0, firstY = 0, lastX = 1, lastY = 1;
  if (sx && sy && ex && ey) {
    firstX = *sx;
    firstY = *sy;
    lastX = *ex;
    lastY = *ey;
    if (firstX < 0) Write_Field(Input_UseArea_Start_X_, firstX = 0);
    if (firstY < 0) Write_Field(Input_UseArea_Start_Y_, firstY = 0);
    // The last corner is settled before the first is compared with it. A negative last value goes
    // to the far edge, not to 0. Typing 5, 0, 3, 9 on the 7 x 7 map first turns the last row into
    // 6, then pulls the first column back to 3, giving (3, 0) to (3, 6).
    if (lastX >= PIPECONST::MAP_MAX_X_ || lastX < 0) {
      Write_Field(Input_UseArea_End_X_, lastX = PIPECONST::MAP_MAX_X_ - 1);
    }
    if (lastY >= PIPECONST::MAP_MAX_Y_ || lastY < 0) {
      Write_Field(Input_UseArea_End_Y_, lastY = PIPECONST::MAP_MAX_Y_ - 1);
    }
    if (firstX >= lastX) Write_Field(Input_UseArea_Start_X_, firstX = lastX);
    if (firstY >= lastY) Write_Field(Input_UseArea_Start_Y_, firstY = lastY);
  } else {
    Show_Message(map_tool_message::kAreaNotNumber);
  }
  MapTool_PipeData2* first = Cell(firstX, firstY);
  eng::Image* area = Image_UseArea_.get();
  if (!first || !area) return;
  const eng::Vec3 corner = first->transform().localPosition;
  // A cell's position is its centre, so half a step left and up gives the outer corner. For the
  // area (3, 0) to (3, 6) that is (-64, 448), with a size of 128 by 896 because both end cells are
  // included.
  area->transform().localPosition = {corner.x - kStep / 2, corner.y + kStep / 2, 0};
  if (eng::RectTransform* rect = area->rectTransform()) {
    rect->SetSize({static_cast<float>(lastX - firstX + 1) * kStep,
                   std::abs(kStep * static_cast<float>(firstY - lastY - 1))});
  }
}

void MapTool_PipeDataManager::OnChange_UseArea() { Set_UseArea(); }

// ---- loading ----

std::optional<int> MapTool_PipeDataManager::Read_Stage_Field() {
  const std::string text = Field_Text(Input_StageNumber_);
  if (text.empty()) {
    Show_Message(Range_Message());
    return std::nullopt;
  }
  const std::optional<int> stage = Parse_Field_Int(text);
  if (!stage) {
    // "-" alone, or a number too long for any stage.
    const bool digits = text.find_first_not_of("-0123456789") == std::string::npos &&
                        text.find_first_of("0123456789") != std::string::npos;
    // An overlong number is made of digits, so it gets the range message; "-" has no digit and
    // "12a" has a letter, so both are told they are not a number.
    Show_Message(digits ? Range_Message() : std::string(map_tool_message::kStageNotNumber));
    return std::nullopt;
  }
  if (*stage < 1 || *stage > PIPECONST::MAX_STATGE) {
    Show_Message(Range_Message());
    return std::nullopt;
  }
  return stage;
}

void MapTool_PipeDataManager::OnBTN_Load() {
  if (const std::optional<int> stage = Read_Stage_Field()) Load_Stage(*stage);
}

bool MapTool_PipeDataManager::Load_Stage(int stage) {
  PipeDataManager& data = eng::GetService<PipeDataManager>();
  // The loader is pointed at the stage and mode first, since Load_Data_Json takes no arguments.
  // The editor's own map is replaced only after the status says the file was loaded.
  data.First_Init(stage, 0, Game_Style());
  const MapLoadStatus status = data.Load_Data_Json();
  if (status != MapLoadStatus::Loaded) {
    // The map on screen stays as it was.
    const std::string path = PIPECONST::Get_Map_Path(stage, Game_Style());
    Show_Message(std::string(status == MapLoadStatus::Unreadable ? map_tool_message::kBadStageFile
                                                                 : map_tool_message::kNoStageFile) +
                 path);
    return false;
  }
  JSON_MapData_Root_ = data.Get_MapData();
  // Make_Map reads PIPE_ARRAY_LOADED_, so Load has to run on the new map before the cells are
  // built, as it does at start-up.
  JSON_MapData_Root_.Load();
  Make_Map();
  eng::LogError("START_X_ " + std::to_string(JSON_MapData_Root_.START_X_) + " START_Y_ " +
                std::to_string(JSON_MapData_Root_.START_Y_));
  // Written without their change events, so no half-written area is clamped on the way.
  Write_Field(Input_UseArea_Start_X_, JSON_MapData_Root_.START_X_);
  Write_Field(Input_UseArea_Start_Y_, JSON_MapData_Root_.START_Y_);
  Write_Field(Input_UseArea_End_X_, JSON_MapData_Root_.FINISH_X_);
  Write_Field(Input_UseArea_End_Y_, JSON_MapData_Root_.FINISH_Y_);
  Set_UseArea();
  Show_Message(map_tool_message::kLoaded);
  return true;
}

// ---- saving ----

void MapTool_PipeDataManager::OnBTN_Save() {
  eng::LogInfo("void Save_Map() " + Field_Text(Input_StageNumber_));
  if (const std::optional<int> stage = Read_Stage_Field()) Save_Map(*stage);
}

bool MapTool_PipeDataManager::Save_Map(int StageNumber) {
  // Everything is collected and checked in this local map first; a failed check returns before any
  // file is touched and leaves the cells as painted.
  JSON_MapData_Root map;
  map.MAP_INDEX_ = StageNumber;
  int sources = 0, goals = 0;
  for (int x = 0; x < PIPECONST::MAP_MAX_X_; ++x) {
    for (int y = 0; y < PIPECONST::MAP_MAX_Y_; ++y) {
      const MapTool_PipeData2* cell = Cell(x, y);
      if (!cell) continue;
      // The saved array is flat and runs column by column: with seven rows, cell (2, 3) goes to
      // index 2 * 7 + 3 = 17.
      JSON_PIPE& stored = map.PIPE_ARRAY_[x * PIPECONST::MAP_MAX_Y_ + y];
      stored.ITEM_ = cell->MAP_ITEM_TYPE_;
      stored.ITEM_COUNT_ = cell->ItemCount_;
      // An empty cell keeps the type a fresh JSON_PIPE starts with.
      if (cell->PIPE_TYPE_ != PT_NONE) stored.PIPE_TYPE_ = cell->PIPE_TYPE_;
      if (cell->PIPE_TYPE_ == PT_START_WATER) ++sources;
      if (PIPECONST::IsFinish_Fish(cell->PIPE_TYPE_)) ++goals;
    }
  }
  const auto sx = Parse_Field_Int(Field_Text(Input_UseArea_Start_X_));
  const auto sy = Parse_Field_Int(Field_Text(Input_UseArea_Start_Y_));
  const auto ex = Parse_Field_Int(Field_Text(Input_UseArea_End_X_));
  const auto ey = Parse_Field_Int(Field_Text(Input_UseArea_End_Y_));
  if (!sx || !sy || !ex || !ey) {
    Show_Message(map_tool_message::kAreaNotNumber);
    return false;
  }
  map.START_X_ = *sx;
  map.START_Y_ = *sy;
  map.FINISH_X_ = *ex;
  map.FINISH_Y_ = *ey;
  if (sources != 1) {
    Show_Message(map_tool_message::kOneSource);
    return false;
  }
  if (goals == 0) {
    Show_Message(map_tool_message::kSomeFish);
    return false;
  }

  const std::string path = PIPECONST::Get_Map_Save_Path(StageNumber, Game_Style());
  eng::LogInfo(path);
  const eng::Assets* assets = eng::GetEngine().assets();
  if (!assets) {
    Show_Message(std::string(map_tool_message::kSaveFailed) + "no asset folder");
    return false;
  }
  const StageFileTarget target = Map_Stage_Save_Path(path, assets->root());
  // An empty string means success. A path that cannot be mapped and a write that fails both leave
  // their reason here and share the report below.
  std::string problem = target.ok() ? Write_Stage_File(target.file, map) : target.error;
  if (!problem.empty()) {
    eng::LogError("Save_Map: " + problem);
    Show_Message(std::string(map_tool_message::kSaveFailed) + problem);
    return false;
  }
  // Judge what is on disk now, as the game will read it.
  const MapReadResult written = Read_Map_File(target.file.string());
  const std::string verdict = written.ok
                                  ? Stage_Verdict(written.map, StageNumber, kVerifyNodeLimit)
                                  : std::string(map_tool_message::kVerifyFailed) + written.error;
  eng::LogInfo("Save_Map: " + verdict);
  Show_Message(std::string(map_tool_message::kSaved) + "\n" + verdict);
  // The verdict only informs. The result is true once the file is written, even if the stage is
  // judged badly or cannot be read back, so Play_Test goes on in those cases too.
  return true;
}

// ---- status line and keys ----

void MapTool_PipeDataManager::Show_Message(std::string_view Message) {
  // Without this the earlier message's timer would clear the new text too soon: a message shown
  // two seconds after another would vanish after one second instead of three.
  if (messageRoutine_.id != 0) StopRoutine(messageRoutine_);
  eng::Text* line = Text_Message_.get();
  if (!line) return;
  line->text = std::string(Message);
  if (!isActiveAndEnabled()) return;
  eng::Ref<eng::Text> shown = line;
  // The text is passed as a parameter because a coroutine keeps its parameters in its own frame,
  // whereas captures would die with this temporary lambda at the end of the statement. It is
  // tested again after the wait, as the label may be gone by then.
  messageRoutine_ = StartRoutine([](eng::Ref<eng::Text> text) -> eng::Routine {
    co_await eng::Wait(kMessageSeconds);
    if (eng::Text* t = text.get()) t->text.clear();
  }(shown));
}

void MapTool_PipeDataManager::Check_Input() {
  const eng::Input* input = eng::GetEngine().input();
  if (!input) return;
  // Checked ahead of the field test, so F5 also works while a field has the focus.
  if (input->GetKeyDown("F5")) Play_Test();
  // Digits typed into the editor's own fields are text, not footprints.
  for (const auto* field : {&Input_StageNumber_, &Input_UseArea_Start_X_, &Input_UseArea_Start_Y_,
                            &Input_UseArea_End_X_, &Input_UseArea_End_Y_}) {
    if (field->get() && field->get()->isFocused()) return;
  }
  for (int digit = 0; digit <= 9; ++digit) {
    if (!input->GetKeyDown(kDigitKeys[digit])) continue;
    eng::Ref<eng::SceneObject> hit = eng::RaycastUI(world(), input->mousePosition());
    if (hit) {
      if (MapTool_PipeData2* cell = hit->GetComponent<MapTool_PipeData2>()) {
        // Sets the count outright, not adding to it; 0 takes the item off the cell.
        cell->Set_Item_Text(digit);
      }
    }
    return;
  }
}

// ---- play test ----

void MapTool_PipeDataManager::Play_Test() {
  // Tested before saving, so a missing game scene does not cost an overwritten stage file.
  if (!world().HasScene(MapTool_PlayTest::kGameScene)) {
    Show_Message(map_tool_message::kNoGameScene);
    return;
  }
  const std::optional<int> stage = Read_Stage_Field();
  if (!stage || !Save_Map(*stage)) return;
  MapTool_PlayTest& session = MapTool_PlayTest::Get();
  session.Stage_ = *stage;
  session.Mode_ = Game_Style();
  session.Selected_ = PIPE_TYPE_;
  session.Playing_ = true;
  session.Returning_ = false;
  // The game scene reads the stage from PipeDataManager and the mode from the player's
  // manager, as when the lobby starts a stage.
  eng::GetService<PipeDataManager>().First_Init(*stage, 0, session.Mode_);
  eng::GetService<UserData_Manager>().PIPEGAME_TYPE_ = session.Mode_;
  eng::LogInfo("Play_Test: stage " + std::to_string(*stage));
  world().LoadScene(MapTool_PlayTest::kGameScene);
}

void MapTool_PipeDataManager::Return_From_Play_Test() {
  MapTool_PlayTest* session = MapTool_PlayTest::Find();
  if (!session) return;
  // Cleared before loading, so a failed load is not tried again the next time the editor opens.
  session->Returning_ = false;
  // The mode has to be back in the drop-down before Load_Stage, which asks Game_Style which file
  // to open.
  if (eng::Dropdown* style = Dropdown_GameStyle_.get())
    style->SetValueWithoutNotify(session->Mode_);
  if (eng::InputField* field = Input_StageNumber_.get()) {
    field->SetTextWithoutNotify(std::to_string(session->Stage_));
  }
  Select_Pipe(session->Selected_);
  // Replaces the plain loaded message only on success; after a failure the reason stays on the
  // status line.
  if (Load_Stage(session->Stage_)) Show_Message(map_tool_message::kBackFromPlay);
}
