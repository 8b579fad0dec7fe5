// The game scene's controller: start, building a stage, labels and buttons.
#include "ingame/in_game_controller.h"

#include <algorithm>
#include <string>

#include "core/piece_rules.h"
#include "data/player_data.h"
#include "data/player_record.h"
#include "data/sounds.h"
#include "data/strings.h"
#include "ingame/board_cell.h"
#include "ingame/in_game_layout.h"
#include "ingame/map_item_view.h"
#include "ingame/placed_piece.h"
#include "ingame/route_rabbit.h"
#include "ingame/tray_entry.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/system.h"
#include "screens/message_popup.h"
#include "services/ad_placement.h"
#include "services/interstitial_pacing.h"

namespace {
std::string TextOf(StringId si) { return eng::GetService<Strings>().Text(si); }

// Puts zero for each "{0}" and then one for each "{1}"; a pattern "{0}/{1}" with "12" and "50"
// gives "12/50". The search goes on behind the inserted text, so a value that holds its own key
// cannot loop forever. The second pass also runs over what the first put in, and a "{1}"
// disappears when one is left out.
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
eng::TextLanguage PlayerTextLanguage() {
  PlayerData& user = eng::GetService<PlayerData>();
  switch (user.record().settings.language) {
    case kKorean:
      return eng::TextLanguage::Korean;
    case kJapanese:
      return eng::TextLanguage::Japanese;
    case kChineseSimplified:
      return eng::TextLanguage::SimplifiedChinese;
    default:
      return eng::TextLanguage::Auto;
  }
}

// The language is set along with every text, so a label takes the face for the player's current
// language whenever it is refreshed. A label the scene does not have is passed over.
void SetLabel(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (eng::Text* t = label.get()) {
    t->SetText(text);
    t->language = PlayerTextLanguage();
  }
}

// Destroys the whole scene object that carries the component, not the component alone. References
// whose object is already gone are passed over, and the list ends up empty.
template <class T>
void DestroyListed(std::vector<eng::Ref<T>>& list) {
  for (auto& ref : list) {
    if (T* item = ref.get()) eng::Destroy(&item->gameObject());
  }
  list.clear();
}

// The children are copied into references first, so the destroying never works on the transform's
// own child list while that list is being walked. The root itself stays for the next stage.
void DestroyChildren(const eng::Ref<eng::SceneObject>& root) {
  eng::SceneObject* parent = root.get();
  if (!parent) return;
  std::vector<eng::Ref<eng::SceneObject>> children;
  for (eng::Transform* child : parent->transform().children())
    children.emplace_back(&child->gameObject());
  for (auto& child : children) eng::Destroy(child.get());
}
}  // namespace

void InGameController::Awake() {
  eng::GetService<PlayerData>().LoadRecord(false);
  eng::GetService<Sounds>().LoadSoundList();
  eng::GetService<Strings>().LoadStringTable();
}

// started_ lets the start run once; a later enabling returns at the guard. The order matters:
// ChooseStage settles the stage number and mode that BuildStage reads, and play starts only if the
// stage was built. The clouds drift either way.
void InGameController::OnEnable() {
  if (started_) return;
  started_ = true;
  playState = PlayState::Ready;
  for (auto& route : routes) route.Reset();
  eng::GetService<PlayerData>().LoadRecord(false);
  eng::GetService<StageLibrary>().LoadPictures();
  ChooseStage();
  if (BuildStage()) StartGame();
  StartRoutine(DriftClouds());
}

void InGameController::OnDisable() { StopAllRoutines(); }

// A developer stage above zero wins over the player's choice and pushes this controller's mode
// into the player data; otherwise the mode is taken from there. Both ways gameMode and
// user.gameMode agree when SetStage is called. With no stage chosen, the next one follows the wins
// of that mode: 7 rotation stages won gives stage 8.
void InGameController::ChooseStage() {
  StageLibrary& data = eng::GetService<StageLibrary>();
  PlayerData& user = eng::GetService<PlayerData>();
  if (developerStage > 0) {
    data.currentStage = developerStage;
    user.gameMode = gameMode;
  } else {
    gameMode = user.gameMode;
    if (data.currentStage <= 0) {
      // Started without the lobby choosing a stage: the player's next stage of the mode.
      const PlayerRecord& info = user.record();
      data.currentStage =
          (gameMode == kRotationMode ? info.rotationStagesWon : info.classicStagesWon) + 1;
    }
  }
  data.SetStage(data.currentStage, user.record().hints, user.gameMode);
}

// Clears the old stage before loading, so a failed load leaves no earlier board behind; the labels
// are already refreshed by then and show the number that failed. Make_Map must come before
// BuildTray, which hangs the tray below the last cell. A game is counted as started only once its
// map has loaded.
bool InGameController::BuildStage() {
  StageLibrary& data = eng::GetService<StageLibrary>();
  ClearStage();
  UpdateFullBasketRing();
  RefreshLabels();
  const MapLoadStatus status = data.LoadMap(data.currentStage);
  if (status != MapLoadStatus::Loaded) {
    // Nothing is built from a map that is not there; the player is told and sent back.
    ShowLoadProblem(status);
    return false;
  }
  if (ResultScreen* result = resultScreen.get()) result->RememberProgress();
  Make_Map();
  BuildTray();
  FitCamera();
  eng::GetService<InterstitialPacing>().CountGameStarted(gameMode);
  return true;
}

void InGameController::StartGame() {
  playState = PlayState::Playing;
  ClearTraySelection();
  StartTutorial();
}

void InGameController::ShowLoadProblem(MapLoadStatus status) {
  playState = PlayState::Ready;
  const std::string message = status == MapLoadStatus::BeyondLast
                                  ? Fill(TextOf(SI_063), std::to_string(PieceRules::kLastStage))
                                  : TextOf(SI_064);
  eng::LogError("Set_First: stage " + std::to_string(eng::GetService<StageLibrary>().currentStage) +
                " cannot be played; the player is sent back to the lobby");
  // The callback holds a reference instead of a bare this, since the controller may be gone by the
  // time the player answers the message.
  eng::Ref<InGameController> self(this);
  ShowMessage(message, [self, status] {
    InGameController* manager = self.get();
    // Until the lobby exists its load is refused; the message then stays in view.
    if (manager && !manager->GoToLobby()) manager->ShowLoadProblem(status);
  });
}

void InGameController::ClearStage() {
  StopWinSequence();
  if (HintPanel* hint = Root_Hint_.get()) {
    hint->OnCloseHintPressed();
    hint->ForgetShownKinds();
  }
  DestroyListed(allCells);
  cellGrid.clear();
  for (auto& [type, entry] : trayEntries) {
    if (TrayEntry* e = entry.get()) eng::Destroy(&e->gameObject());
  }
  trayEntries.clear();
  // Pictures still carried or flying back belong to the stage that is going.
  DestroyChildren(carriedRoot);
  DestroyChildren(trayRoot);
  // The footprints were made as children of the cells destroyed above, so only the references are
  // dropped here.
  footprints.clear();
  for (auto& rabbit : rabbits) eng::Destroy(rabbit.get());
  rabbits.clear();
  selectedEntry = nullptr;
  dropTargetCell = nullptr;
  stageWon = false;
  carrotsInFlight_ = 0;
  // The frame and the shelf come back when the next board is fitted to the camera.
  for (eng::Image* back : {boardFrame.get(), boardFrameShadow.get(), trayShelf.get()}) {
    if (back) back->gameObject().SetActive(false);
  }
  lastCellPosition = {};
}

// Builds one cell per square of the map's shown area, centred on the board root. Columns are 128
// apart, so W = 5 puts them at x = -256, -128, 0, 128 and 256; j counts downwards, so H = 4 gives
// y = 192, 64, -64 and -192. Cells go both into cellGrid, by position, and into allCells, as a
// flat list.
void InGameController::Make_Map() {
  const StageLibrary& data = eng::GetService<StageLibrary>();
  if (!data.isMapLoaded) return;
  const StageMap& map = data.CurrentMap();
  const int W = map.Width();
  const int H = map.Height();
  boardFrameSize_ = {ingame::kCell * W + 40, ingame::kCell * H + 40};
  // An empty or oversized area builds no cells; allCells then stays empty and BuildTray returns
  // early as well.
  if (W <= 0 || H <= 0 || W > PieceRules::kMapColumns || H > PieceRules::kMapRows) return;
  cellGrid.assign(W, std::vector<eng::Ref<BoardCell>>(H));
  eng::Transform* root = boardRoot ? &boardRoot->transform() : nullptr;
  for (int i = 0; i < W; ++i) {
    for (int j = 0; j < H; ++j) {
      const PieceKind t = map.BoardKindAt(i, j);
      eng::SceneObject& object = eng::Instantiate(cellTemplate, root);
      object.transform().localPosition = {64.0f - 64.0f * W + 128.0f * i,
                                          64.0f * H - 64.0f - 128.0f * j, 0};
      object.transform().localScale = {1, 1, 1};
      object.tag = BoardCell::kTag;
      object.name = "Grid_" + std::to_string(i) + "X" + std::to_string(j);
      BoardCell* cell = object.GetComponent<BoardCell>();
      // The slot in cellGrid stays null in this case, so code that walks the grid has to check
      // each reference.
      if (!cell) continue;
      if (gameMode == kClassicMode) cell->holdSeconds = 0;
      if (eng::SpriteRenderer* back = cell->tilePicture.get()) {
        // A chequerboard by the parity of i + j. HintPanel::DrawSolution uses the same rule, so
        // its tiles match the board's; change both together.
        back->sprite = data.PictureOf((i + j) % 2 == 0 ? kNoPiece : kPictureTileAlternate);
      }
      cell->Set_Data(t, i, j);
      cellGrid[i][j] = cell;
      allCells.emplace_back(cell);
      if (t == kWaterSource && rabbitTemplates[0]) {
        eng::SceneObject& rabbit = eng::Instantiate(rabbitTemplates[0], &object.transform());
        rabbit.transform().localPosition = {0, 0, 0};
        rabbits.emplace_back(&rabbit);
        if (auto* character = rabbit.GetComponent<RouteRabbit>()) {
          character->PlaceAt(rabbit.transform().position());
        }
      }
      // Cell takes whole-map coordinates while BoardKindAt takes board ones, hence the added area
      // corner: with areaLeft = 2, board column 3 is map column 5.
      const int count = map.Cell(map.areaLeft + i, map.areaTop + j).itemCount;
      if (count >= 1 && footprintTemplate) {
        eng::SceneObject& itemObject = eng::Instantiate(footprintTemplate, &object.transform());
        itemObject.transform().localPosition = {0, 0, 0};
        if (MapItemView* item = itemObject.GetComponent<MapItemView>()) {
          item->Set_Data(kItemFootprint, count, i, j);
          footprints.emplace_back(item);
        }
      }
      // Overwritten by each cell in turn, so after the loops it holds the bottom right one.
      // BuildTray takes the board's lower edge from it.
      lastCellPosition = object.transform().position();
    }
  }
}

// Lays one entry per kind of piece the stage hands out, in rows below the board, and records the
// tray's size and centre. Rotation mode lists the kinds grouped by shape, classic mode each pipe
// kind separately; kinds with a count of zero get no entry.
void InGameController::BuildTray() {
  const StageLibrary& data = eng::GetService<StageLibrary>();
  if (allCells.empty()) return;
  const float y0 = lastCellPosition.y - 64.0f - ingame::kTrayDrop;
  std::vector<std::pair<PieceKind, int>> kinds;
  if (gameMode == kRotationMode) {
    for (const auto& [key, count] : data.byShape) {
      if (count > 0) kinds.emplace_back(key, count);
    }
  } else {
    // Walks the enum by number, so the pipe kinds must stay contiguous from kStraightTopBottom to
    // kCross.
    for (int t = kStraightTopBottom; t <= kCross; ++t) {
      const int count = data.CountOf(static_cast<PieceKind>(t));
      if (count > 0) kinds.emplace_back(static_cast<PieceKind>(t), count);
    }
  }
  const int k = static_cast<int>(kinds.size());
  // Rotation mode keeps everything in one row, classic mode breaks after five. The lower bound of
  // 1 keeps a divisor of zero out of the row arithmetic below.
  const int perRow = gameMode == kRotationMode ? std::max(k, 1) : 5;
  // Width of the first row: k entries of 128 with gaps of 20, so k = 3 gives 424 and the first
  // entry stands at x = -148. From six kinds on, a classic row is full: 5 * 128 + 4 * 20 = 720.
  // Later rows start at the same left edge.
  const float rowWidth =
      (gameMode == kClassicMode && k >= 6) ? 720.0f : 128.0f * k + 20.0f * (k - 1);
  eng::Transform* root = trayRoot ? &trayRoot->transform() : nullptr;
  for (int n = 0; n < k; ++n) {
    const auto [type, count] = kinds[n];
    eng::SceneObject& object = eng::Instantiate(trayEntryTemplate, root);
    object.transform().localPosition = {64.0f - rowWidth / 2 + ingame::kTrayStep * (n % perRow),
                                        y0 - ingame::kTrayStep * (n / perRow), 0};
    object.transform().localScale = {1, 1, 1};
    object.name = "PIPE_USE_(" + std::string(KindLabel(type)) + ")";
    TrayEntry* entry = object.GetComponent<TrayEntry>();
    if (!entry) continue;
    if (gameMode == kClassicMode) entry->holdSeconds = 0;
    entry->Set_Data(type, count);
    trayEntries[type] = entry;
  }
  // Rounds up: 7 kinds at 5 per row make (7 + 4) / 5 = 2 rows.
  const int rows = k == 0 ? 0 : (k + perRow - 1) / perRow;
  const float shownWidth = std::min(k, perRow) * ingame::kTrayStep;
  // The width never falls below three steps plus the margin, even with one or two kinds.
  traySize_ = {std::max(shownWidth, 3 * ingame::kTrayStep) + 28.0f,
               rows * ingame::kTrayStep + 28.0f};
  // Rows grow downwards from y0, so the centre lies half a step lower for each row after the
  // first; two rows put it half a step below y0.
  trayCentre_ = {0, y0 - ingame::kTrayStep * (rows - 1) / 2.0f, 0};
}

void InGameController::RefreshLabels() {
  const StageLibrary& data = eng::GetService<StageLibrary>();
  PlayerData& user = eng::GetService<PlayerData>();
  SetLabel(stageCaption, TextOf(SI_045));
  SetLabel(stageLabel, std::to_string(data.currentStage));
  const PlayerRecord& info = user.record();
  SetLabel(carrotCounter, Fill("{0}/{1}", std::to_string(info.basketCarrots),
                               std::to_string(PlayerRecord::kBasketCarrotLimit)));
  SetLabel(hintCounter, std::to_string(info.hints));
}

void InGameController::UpdateFullBasketRing() {
  PlayerData& user = eng::GetService<PlayerData>();
  if (eng::SceneObject* ring = fullBasketRing.get()) {
    ring->SetActive(user.record().basketCarrots == PlayerRecord::kBasketCarrotLimit);
  }
}

// Keeps the built stage and asks every cell to send its piece back; the map is not loaded again.
void InGameController::OnRetryPressed() {
  if (!IsInPlay()) return;
  PlaySoundEffect(PIPE_BACK);
  for (auto& ref : allCells) {
    if (BoardCell* cell = ref.get()) cell->SendPieceBack();
  }
}

void InGameController::OnSettingsPressed() {
  if (!IsInPlay()) return;
  PlaySoundEffect(SEF_BTN_1);
  if (InGameSettingsPanel* panel = settingsPanel.get()) panel->Show();
}

void InGameController::OnLobbyPressed() {
  if (!IsInPlay()) return;
  PlaySoundEffect(SEF_BTN_1);
  // The interstitial, when one is due, stays over the lobby as it loads.
  const InterstitialPick ad = AdPlacement::ShowInterstitialIfDue();
  eng::LogInfo("OnBTN_Lobby: interstitial " + std::to_string(static_cast<int>(ad)));
  GoToLobby();
}

// Without a popup the text only reaches the log and action is not run, so a caller cannot count on
// it being called.
void InGameController::ShowMessage(const std::string& text, std::function<void()> action) {
  MessagePopup* popup = MessagePopup::GetInst();
  if (!popup) {
    eng::LogError("no message popup for: " + text);
    return;
  }
  popup->ShowMessage(text, action, "", action);
}

// Returns whether the load was accepted; ShowLoadProblem relies on this to show its message again.
bool InGameController::GoToLobby() { return eng::LoadScene(kLobbyScene); }

// Fills the board with the map's own solution. The player's pieces are sent back first, and play
// is checked again because that step calls into every cell. New pieces are made directly on the
// cells, without taking them from the tray entries here.
void InGameController::OnSolveAllPressed() {
  if (!IsInPlay()) return;
  OnRetryPressed();
  if (!IsInPlay()) return;
  const StageMap& map = eng::GetService<StageLibrary>().CurrentMap();
  for (auto& column : cellGrid) {
    for (auto& ref : column) {
      BoardCell* cell = ref.get();
      if (!cell) continue;
      const PieceKind stored = map.BoardKindAt(cell->boardX, cell->boardY);
      if (!IsPipe(stored)) continue;
      if (PlacedPiece* piece = CreatePieceOn(*cell)) {
        piece->SetKind(stored);
        cell->SetPiece(piece);
      }
    }
  }
  // Runs once, after the last cell is filled, so the water is never checked on a half-filled
  // board.
  RunWaterCheck(map);
}

// Endless routine that ends when OnDisable stops all routines. The system and the cloud root are
// fetched anew each round, since either may be missing after a wait.
eng::Routine InGameController::DriftClouds() {
  for (;;) {
    eng::System* system = eng::GetEngine().system();
    eng::SceneObject* root = cloudRoot.get();
    if (system && root && !cloudTemplates.empty()) {
      // The upper bound is exclusive, as the index draw below needs, so a round sends one or two
      // clouds.
      const int count = system->RandomInt(1, 3);
      for (int c = 0; c < count; ++c) {
        const int which = system->RandomInt(0, static_cast<int>(cloudTemplates.size()));
        eng::SceneObject& cloud = eng::Instantiate(cloudTemplates[which], &root->transform());
        const float h = system->RandomFloat(630.0f, 880.0f);
        cloud.transform().localPosition = {-650.0f, h, 0};
        eng::Ref<eng::SceneObject> made(&cloud);
        // Each cloud crosses 1300 units in 8 to 10 seconds at its own height and is destroyed on
        // arrival, so no list of clouds has to be kept.
        eng::Tweens()
            .LocalMove(cloud.transform(), {650.0f, h, 0}, system->RandomFloat(8.0f, 10.0f))
            .SetEase(eng::Ease::Linear)
            .OnComplete([made] { eng::Destroy(made.get()); });
      }
    }
    // Stands outside the condition: a round that cannot make clouds still waits, where otherwise
    // the loop would spin without ever giving control back.
    co_await eng::Wait(cloudIntervalSeconds);
  }
}
