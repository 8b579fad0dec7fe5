// The game scene's controller: start, building a stage, labels and buttons.
#include "ingame/pipe_in_game_manager.h"

#include <algorithm>
#include <string>

#include "data/const.h"
#include "data/sound_manager.h"
#include "data/string_manager.h"
#include "data/user_data_manager.h"
#include "ingame/grid_data_in_map.h"
#include "ingame/in_game_layout.h"
#include "ingame/pipe_data_in_map.h"
#include "ingame/pipe_data_use.h"
#include "ingame/pipe_item_data.h"
#include "ingame/rabbit_character_3d.h"
#include "lobby/panel_message.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/system.h"
#include "services/ad_placement.h"

namespace {
// Brings a stage from its number to a playable board and takes it down again. On the first
// enabling the number and mode are settled, the old stage is cleared, the map is loaded, and
// cells, tray entries and camera are set up in that order. Only then does the status become
// PGS_GAME, which the button handlers here require before acting. The lists of cells, entries,
// items and rabbits are filled while building and emptied by Clear_Stage. A map that fails to load
// ends in a message that leads to the lobby.
std::string Text_Of(STRING_IDX si) {
  return eng::GetService<String_Manager>().GetLangString(si, COUNT);
}

// Replaces each marker wherever it occurs: "{0}/{1}" with "3" and "5" gives "3/5". The search
// resumes behind the inserted value, so a value that contains its own marker cannot loop forever.
std::string Fill(std::string pattern, const std::string& zero, const std::string& one = "") {
  auto put = [&pattern](const std::string& key, const std::string& value) {
    for (size_t at = pattern.find(key); at != std::string::npos; at = pattern.find(key, at)) {
      pattern.replace(at, key.size(), value);
      at += value.size();
    }
  };
  put("{0}", zero);
  put("{1}", one);
  return pattern;
}

// The script of the player's language, so Chinese and Japanese texts get their own face.
eng::TextLanguage Language_Of_Record() {
  UserData_Manager& user = eng::GetService<UserData_Manager>();
  switch (user.ZT_sUserInfo_->sConfig.eLanguage) {
    case Kor:
      return eng::TextLanguage::Korean;
    case Japanese:
      return eng::TextLanguage::Japanese;
    case ChineseSimplified:
      return eng::TextLanguage::SimplifiedChinese;
    default:
      return eng::TextLanguage::Auto;
  }
}

void Set_Label(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (eng::Text* t = label.get()) {
    t->SetText(text);
    t->language = Language_Of_Record();
  }
}

template <class T>
void Destroy_All(std::vector<eng::Ref<T>>& list) {
  for (auto& ref : list) {
    if (T* item = ref.get()) eng::Destroy(&item->gameObject());
  }
  list.clear();
}

void Destroy_Children(const eng::Ref<eng::SceneObject>& root) {
  eng::SceneObject* parent = root.get();
  if (!parent) return;
  // The children are collected first, so the destroying loop does not depend on the parent's own
  // list staying unchanged.
  std::vector<eng::Ref<eng::SceneObject>> children;
  for (eng::Transform* child : parent->transform().children())
    children.emplace_back(&child->gameObject());
  for (auto& child : children) eng::Destroy(child.get());
}
}  // namespace

void PipeInGameManager::Awake() {
  eng::GetService<UserData_Manager>().LoadFile(false);
  eng::GetService<SoundManager>().LoadSound();
  eng::GetService<String_Manager>().LoadString();
}

void PipeInGameManager::OnEnable() {
  // The stage is built on the first enabling only; started_ is not reset when the object is
  // disabled.
  if (started_) return;
  started_ = true;
  PIPEGAME_STATUS_ = PGS_READY;
  PIPECONST::Set_Gap(eng::kCanvasHeight);
  for (auto& route : List_Path_) route.Init();
  eng::GetService<UserData_Manager>().LoadFile(false);
  eng::GetService<PipeDataManager>().Load_Sprite();
  // Must come before Set_First, which loads the number and builds for the mode settled here.
  Choose_Stage();
  // After a failed load the status stays PGS_READY, so the board's buttons do nothing behind the
  // message.
  if (Set_First()) StartGame();
  StartRoutine(Make_Clouds());
}

void PipeInGameManager::OnDisable() { StopAllRoutines(); }

// A TestStage_ above 0 overrides the number and the mode. Otherwise the mode comes from the user
// data, and a number already set is kept; with none set, the recorded stage of that mode plus one
// is taken, so a record of 7 starts stage 8.
void PipeInGameManager::Choose_Stage() {
  PipeDataManager& data = eng::GetService<PipeDataManager>();
  UserData_Manager& user = eng::GetService<UserData_Manager>();
  if (TestStage_ > 0) {
    data.Cur_Stage_ = TestStage_;
    user.PIPEGAME_TYPE_ = PIPEGAME_TYPE_;
  } else {
    PIPEGAME_TYPE_ = user.PIPEGAME_TYPE_;
    if (data.Cur_Stage_ <= 0) {
      // Started without the lobby choosing a stage: the player's next stage of the mode.
      const ZT_sUserInfo& info = *user.ZT_sUserInfo_;
      data.Cur_Stage_ =
          (PIPEGAME_TYPE_ == PGT_ROTATION ? info.Pipe_Stage_R_ : info.Pipe_Stage_) + 1;
    }
  }
  data.First_Init(data.Cur_Stage_, user.ZT_sUserInfo_->HintItem_, user.PIPEGAME_TYPE_);
}

bool PipeInGameManager::Set_First() {
  PipeDataManager& data = eng::GetService<PipeDataManager>();
  // The old stage goes before the load is tried, so a failed load leaves an empty scene rather
  // than the previous board.
  Clear_Stage();
  Set_Rot_Circle();
  Set_UI_Labels();
  const MapLoadStatus status = data.Load_Map(data.Cur_Stage_);
  if (status != MapLoadStatus::Loaded) {
    // Nothing is built from a map that is not there; the player is told and sent back.
    Show_Load_Problem(status);
    return false;
  }
  if (Root_PipeResult* result = Root_PipeResult_.get()) result->Remember_Progress();
  // The order matters: the tray hangs below the LastGridPos_ that Make_Map leaves, and the camera
  // is fitted once both are laid out.
  Make_Map();
  Make_Pipe_Use();
  Fit_Camera();
  // Reached only with a loaded map, so a failed start is not counted as a game.
  eng::GetService<UserData_Manager>().Add_GameCount(PIPEGAME_TYPE_);
  return true;
}

void PipeInGameManager::StartGame() {
  PIPEGAME_STATUS_ = PGS_GAME;
  _Clear_Selected_Pipe();
  Make_Tutorial();
}

void PipeInGameManager::Show_Load_Problem(MapLoadStatus status) {
  PIPEGAME_STATUS_ = PGS_READY;
  // Only running past the last stage has its own text, with the number of stages filled in; the
  // other failures share one.
  const std::string message = status == MapLoadStatus::BeyondLast
                                  ? Fill(Text_Of(SI_063), std::to_string(Const::MAX_STAGE_))
                                  : Text_Of(SI_064);
  eng::LogError("Set_First: stage " +
                std::to_string(eng::GetService<PipeDataManager>().Cur_Stage_) +
                " cannot be played; the player is sent back to the lobby");
  eng::Ref<PipeInGameManager> self(this);
  Show_Message(message, [self, status] {
    PipeInGameManager* manager = self.get();
    // Until the lobby exists its load is refused; the message then stays in view.
    if (manager && !manager->Go_Lobby()) manager->Show_Load_Problem(status);
  });
}

void PipeInGameManager::Clear_Stage() {
  // The success sequence is stopped first, so that it does not go on while the cells and rabbits
  // are being destroyed.
  Stop_Success();
  if (Root_Hint* hint = Root_Hint_.get()) {
    hint->OnBTN_Close_Hint();
    hint->Init_For_ReStart();
  }
  Destroy_All(List_GridData_);
  GridData_.clear();
  for (auto& [type, entry] : List_UsePipe_) {
    if (PipeData_Use* e = entry.get()) eng::Destroy(&e->gameObject());
  }
  List_UsePipe_.clear();
  // Pictures still carried or flying back belong to the stage that is going.
  Destroy_Children(Root_DragObject_);
  Destroy_Children(Root_PipeUse_);
  // Items were made as children of their cells, so only the references are dropped here.
  List_Item_.clear();
  for (auto& rabbit : List_Character_) eng::Destroy(rabbit.get());
  List_Character_.clear();
  Selected_Pipe_ = nullptr;
  GridData_InMap_Selected_ = nullptr;
  IsStageWon_ = false;
  carrotsInFlight_ = 0;
  // The frame and the shelf come back when the next board is fitted to the camera.
  for (eng::Image* back : {Image_Guide_.get(), Image_Guide_Shadow_.get(), Image_Tray_.get()}) {
    if (back) back->gameObject().SetActive(false);
  }
  LastGridPos_ = {};
}

void PipeInGameManager::Make_Map() {
  const PipeDataManager& data = eng::GetService<PipeDataManager>();
  if (!data.IsMapLoaded_) return;
  const JSON_MapData_Root& map = data.Get_MapData();
  const int W = map.Width();
  const int H = map.Height();
  // The frame is 40 units larger than the cells in each direction, a margin of 20 on every side.
  guideSize_ = {ingame::kCell * W + 40, ingame::kCell * H + 40};
  // A board of an impossible size gets no cells. List_GridData_ then stays empty, which also makes
  // Make_Pipe_Use return early.
  if (W <= 0 || H <= 0 || W > PIPECONST::MAP_MAX_X_ || H > PIPECONST::MAP_MAX_Y_) return;
  GridData_.assign(W, std::vector<eng::Ref<GridData_InMap>>(H));
  eng::Transform* root = Root_PipeMap_ ? &Root_PipeMap_->transform() : nullptr;
  for (int i = 0; i < W; ++i) {
    for (int j = 0; j < H; ++j) {
      const PIPE_TYPE t = map.Board_Type(i, j);
      eng::SceneObject& object = eng::Instantiate(Grid_Template_, root);
      // Centres the board on its root, with row 0 at the top. For a 5 by 5 board, x runs from 64 -
      // 320 = -256 to 256, and y from 320 - 64 = 256 down to -256.
      object.transform().localPosition = {64.0f - 64.0f * W + 128.0f * i,
                                          64.0f * H - 64.0f - 128.0f * j, 0};
      object.transform().localScale = {1, 1, 1};
      object.tag = GridData_InMap::kTag;
      object.name = "Grid_" + std::to_string(i) + "X" + std::to_string(j);
      GridData_InMap* cell = object.GetComponent<GridData_InMap>();
      if (!cell) continue;
      if (PIPEGAME_TYPE_ == PGT_CLASSIC) cell->fClickGap_ = 0;
      if (eng::SpriteRenderer* back = cell->Image_BackGround_.get()) {
        // Alternates two backgrounds like a chessboard: cell (0,0) gets PT_NONE, its neighbours
        // (1,0) and (0,1) get PT_NONE_1.
        back->sprite = data.Get_Sprite((i + j) % 2 == 0 ? PT_NONE : PT_NONE_1);
      }
      cell->Set_Data(t, i, j);
      GridData_[i][j] = cell;
      List_GridData_.emplace_back(cell);
      // Cells are visited column by column, so rabbits enter List_Character_ in that order, and
      // their index there decides the route they walk.
      if (t == PT_START_WATER && Rabbit_Template_[0]) {
        eng::SceneObject& rabbit = eng::Instantiate(Rabbit_Template_[0], &object.transform());
        rabbit.transform().localPosition = {0, 0, 0};
        List_Character_.emplace_back(&rabbit);
        if (auto* character = rabbit.GetComponent<RabbitCharacter3D>()) {
          character->Set_Character(rabbit.transform().position());
        }
      }
      // Cell is asked with the start offset added to the board position: with START_X_ at 2, board
      // column 1 reads map column 3.
      const int count = map.Cell(map.START_X_ + i, map.START_Y_ + j).ITEM_COUNT_;
      if (count >= 1 && Item_Template_) {
        eng::SceneObject& itemObject = eng::Instantiate(Item_Template_, &object.transform());
        itemObject.transform().localPosition = {0, 0, 0};
        if (PipeItem_Data* item = itemObject.GetComponent<PipeItem_Data>()) {
          item->Set_Data(ISIT_FOOTPRINT, count, i, j);
          List_Item_.emplace_back(item);
        }
      }
      // Overwritten by each cell, so it ends at the last one made, at the bottom right, whose
      // height places the tray.
      LastGridPos_ = object.transform().position();
    }
  }
}

void PipeInGameManager::Make_Pipe_Use() {
  const PipeDataManager& data = eng::GetService<PipeDataManager>();
  if (List_GridData_.empty()) return;
  // Half a cell below the centre of the bottom row is the board's edge; the first tray row lies
  // kTrayDrop further down.
  const float y0 = LastGridPos_.y - 64.0f - ingame::kTrayDrop;
  std::vector<std::pair<PIPE_TYPE, int>> kinds;
  // Rotation mode takes its kinds from the separate rotation counts, classic mode from the count
  // of each single type. Kinds with a count of 0 get no entry in either.
  if (PIPEGAME_TYPE_ == PGT_ROTATION) {
    for (const auto& [key, count] : data.Pipe_List_For_Rot_) {
      if (count > 0) kinds.emplace_back(key, count);
    }
  } else {
    for (int t = PT_U_B; t <= PT_U_R_B_L; ++t) {
      const int count = data.Get_Pipe_Count(static_cast<PIPE_TYPE>(t));
      if (count > 0) kinds.emplace_back(static_cast<PIPE_TYPE>(t), count);
    }
  }
  const int k = static_cast<int>(kinds.size());
  // Rotation mode puts all entries in one row, classic mode breaks after five. The minimum of 1
  // keeps an empty tray from giving a row length of 0.
  const int perRow = PIPEGAME_TYPE_ == PGT_ROTATION ? std::max(k, 1) : 5;
  // Entries are 128 wide with gaps of 20, so three kinds need 384 + 40 = 424. From six kinds on,
  // classic mode has a full first row of five: 640 + 80 = 720.
  const float rowWidth =
      (PIPEGAME_TYPE_ == PGT_CLASSIC && k >= 6) ? 720.0f : 128.0f * k + 20.0f * (k - 1);
  eng::Transform* root = Root_PipeUse_ ? &Root_PipeUse_->transform() : nullptr;
  for (int n = 0; n < k; ++n) {
    const auto [type, count] = kinds[n];
    eng::SceneObject& object = eng::Instantiate(PipeUse_Template_, root);
    // The row is centred on x = 0: with a width of 424 the first entry's centre stands at 64 - 212
    // = -148. Later entries step right, and each new row starts at the same x.
    object.transform().localPosition = {64.0f - rowWidth / 2 + ingame::kTrayStep * (n % perRow),
                                        y0 - ingame::kTrayStep * (n / perRow), 0};
    object.transform().localScale = {1, 1, 1};
    object.name = "PIPE_USE_(" + std::string(PIPECONST::Get_Type_Name(type)) + ")";
    PipeData_Use* entry = object.GetComponent<PipeData_Use>();
    if (!entry) continue;
    if (PIPEGAME_TYPE_ == PGT_CLASSIC) entry->fClickGap_ = 0;
    entry->Set_Data(type, count);
    // The key is the kind the entry starts with; a tap in rotation mode changes the entry's
    // PIPE_TYPE_ but not this key.
    List_UsePipe_[type] = entry;
  }
  // Rounds up: seven kinds at five a row give (7 + 4) / 5 = 2 rows.
  const int rows = k == 0 ? 0 : (k + perRow - 1) / perRow;
  const float shownWidth = std::min(k, perRow) * ingame::kTrayStep;
  // The shelf is never narrower than three entries, so a tray of one or two kinds still gets a
  // shelf of that width.
  traySize_ = {std::max(shownWidth, 3 * ingame::kTrayStep) + 28.0f,
               rows * ingame::kTrayStep + 28.0f};
  // Midway between the first and last rows: with two rows, half a step below the first.
  trayCentre_ = {0, y0 - ingame::kTrayStep * (rows - 1) / 2.0f, 0};
}

void PipeInGameManager::Set_UI_Labels() {
  const PipeDataManager& data = eng::GetService<PipeDataManager>();
  UserData_Manager& user = eng::GetService<UserData_Manager>();
  Set_Label(Text_Level_, Text_Of(SI_045));
  Set_Label(Text_Stage_, std::to_string(data.Cur_Stage_));
  const ZT_sUserInfo& info = *user.ZT_sUserInfo_;
  Set_Label(Text_Carrot_, Fill("{0}/{1}", std::to_string(info.CarrotBasketCount_),
                               std::to_string(Const::MAX_BASKET_CARROT_COUNT)));
  Set_Label(Text_HintCount_, std::to_string(info.HintItem_));
}

void PipeInGameManager::Set_Rot_Circle() {
  UserData_Manager& user = eng::GetService<UserData_Manager>();
  if (eng::SceneObject* ring = Rot_Circle_.get()) {
    // Shown only while the basket count equals the maximum exactly.
    ring->SetActive(user.ZT_sUserInfo_->CarrotBasketCount_ == Const::MAX_BASKET_CARROT_COUNT);
  }
}

void PipeInGameManager::OnBTN_Retry() {
  if (!Is_Playing()) return;
  Play_Sound(PIPE_BACK);
  for (auto& ref : List_GridData_) {
    if (GridData_InMap* cell = ref.get()) cell->MoveBack();
  }
}

void PipeInGameManager::OnBTN_Setting() {
  if (!Is_Playing()) return;
  Play_Sound(SEF_BTN_1);
  if (Root_Setting* panel = Root_Setting_.get()) panel->Show();
}

void PipeInGameManager::OnBTN_Lobby() {
  if (!Is_Playing()) return;
  Play_Sound(SEF_BTN_1);
  // The interstitial, when one is due, stays over the lobby as it loads.
  const AD_PUBLISHIER_TYPE ad = AdPlacement::Show_Interstitial_IfDue();
  eng::LogInfo("OnBTN_Lobby: interstitial " + std::to_string(static_cast<int>(ad)));
  Go_Lobby();
}

void PipeInGameManager::Show_Message(const std::string& text, std::function<void()> action) {
  Panel_Message* popup = Panel_Message::GetInst();
  // Without a popup the text goes to the log only and the action is not run.
  if (!popup) {
    eng::LogError("no message popup for: " + text);
    return;
  }
  popup->Show_Message(text, action, "", action);
}

bool PipeInGameManager::Go_Lobby() { return eng::LoadScene(kLobbyScene); }

void PipeInGameManager::OnBTN_TestMakeAll() {
  if (!Is_Playing()) return;
  // Moves the placed pieces back first, so that the stored solution is laid on a board the
  // player's own pieces have left.
  OnBTN_Retry();
  // Asked again because moving the pieces back may have changed the status.
  if (!Is_Playing()) return;
  const JSON_MapData_Root& map = eng::GetService<PipeDataManager>().Get_MapData();
  for (auto& column : GridData_) {
    for (auto& ref : column) {
      GridData_InMap* cell = ref.get();
      if (!cell) continue;
      const PIPE_TYPE stored = map.Board_Type(cell->X_, cell->Y_);
      // Cells whose stored type is not a pipe, such as the start, get no piece.
      if (!PIPECONST::IsPIPE(stored)) continue;
      if (PipeData_InMap* piece = Make_Piece(*cell)) {
        piece->Set_Data_PIPE(stored);
        cell->Make_Set_Pipe(piece);
      }
    }
  }
  // One check after the whole board is filled, instead of one for each piece laid.
  Check_Pipe(map);
}

// Runs without an end of its own; StopAllRoutines in OnDisable stops it.
eng::Routine PipeInGameManager::Make_Clouds() {
  for (;;) {
    eng::System* system = eng::GetEngine().system();
    eng::SceneObject* root = Root_Cloud_.get();
    if (system && root && !Cloud_Template_.empty()) {
      const int count = system->RandomInt(1, 3);
      for (int c = 0; c < count; ++c) {
        const int which = system->RandomInt(0, static_cast<int>(Cloud_Template_.size()));
        eng::SceneObject& cloud = eng::Instantiate(Cloud_Template_[which], &root->transform());
        // Each cloud keeps one random height and crosses 1300 units in 8 to 10 seconds, about 130
        // to 163 units a second, then destroys itself.
        const float h = system->RandomFloat(630.0f, 880.0f);
        cloud.transform().localPosition = {-650.0f, h, 0};
        eng::Ref<eng::SceneObject> made(&cloud);
        eng::Tweens()
            .LocalMove(cloud.transform(), {650.0f, h, 0}, system->RandomFloat(8.0f, 10.0f))
            .SetEase(eng::Ease::Linear)
            .OnComplete([made] { eng::Destroy(made.get()); });
      }
    }
    // Stands outside the condition, so the loop still pauses each round when there is no root or
    // no cloud template; otherwise it would spin without yielding.
    co_await eng::Wait(fCloudMakeTime_);
  }
}
