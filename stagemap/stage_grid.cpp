// The stage map: which cells show which stages, the scrolling that follows the keys, and the
// hand-over of the chosen stage.
#include "stagemap/stage_grid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/piece_rules.h"
#include "core/stage_standing.h"
#include "data/player_data.h"
#include "data/stage_library.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "screens/scene_names.h"
#include "screens/stage_choice.h"
#include "screens/widgets.h"

namespace {

// Shows up to a thousand or so stages with a small pool of cells that are moved and refilled as
// the content scrolls. ShowMode resets the state for one mode, scrolls to its next stage and calls
// Refill, which works out the first row in view and gives each cell a stage, a place and an
// outline. Key presses go through MoveKeyStage, while wheel and drag are picked up by the Refill
// in LateUpdate. filledRow_ remembers which row the pool was last filled from. Play checks the
// stage against the player record before the game scene opens.
constexpr int kRows = (PieceRules::kLastStage + StageGrid::kColumns - 1) / StageGrid::kColumns;

// Stages count from 1 and rows from 0, so stages 1 to 5 lie in row 0 and stage 6 starts row 1.
int RowOf(int stage) { return (stage - 1) / StageGrid::kColumns; }

float ViewHeight(const eng::ScrollRect& scroll) {
  const auto* rect = scroll.GetComponent<eng::RectTransform>();
  return rect ? rect->rect().height : 0;
}

// How far the content's top lies above the view's top.
float ScrolledBy(const eng::ScrollRect& scroll, const eng::SceneObject& content) {
  const auto* view = scroll.GetComponent<eng::RectTransform>();
  const auto* area = content.GetComponent<eng::RectTransform>();
  if (!view || !area) return 0;
  // Both tops are measured upwards: a content top at 760 and a view top at 500 mean 260 units
  // scrolled, or two rows. A content top below the view's counts as 0.
  const float contentTop = content.transform().localPosition.y + area->rect().yMax();
  return std::max(0.0f, contentTop - view->rect().yMax());
}

}  // namespace

int32_t StageGrid::LastWon(GameMode of) const {
  const PlayerRecord& record = eng::GetService<PlayerData>().record();
  return of == kRotationMode ? record.rotationStagesWon : record.classicStagesWon;
}

void StageGrid::Start() {
  for (GameMode m : {kClassicMode, kRotationMode}) {
    if (eng::Text* t = clearedCounts[m == kRotationMode ? 1 : 0].get()) {
      t->text = std::to_string(ClearedCount(LastWon(m))) + "/" +
                std::to_string(PieceRules::kLastStage);
    }
  }
  ShowMode(eng::GetService<StageChoice>().mode);
}

void StageGrid::ShowMode(GameMode shown) {
  mode_ = shown;
  for (int m = 0; m < 2; ++m) {
    const bool chosen = (m == 1) == (mode_ == kRotationMode);
    if (eng::Image* tab = modeTabs[m].get()) {
      tab->sprite = widgets::PicturePath(chosen ? "ui/btn_wide_blue" : "ui/btn_wide_grey");
    }
  }
  // The cap keeps the keys on an existing stage when the last one has been won.
  keyStage_ = std::min(StageChoice::NextAfter(LastWon(mode_)), PieceRules::kLastStage);
  // No row has the number -1, so the next Refill cannot return early.
  filledRow_ = -1;
  // Emptying outlines_ is enough, as OutlineOf then resets outlineRead_ along with it.
  outlines_.clear();  // each mode reads its own stage files: every cell is drawn again
  for (const eng::Ref<StageGridCell>& cell : cells) {
    if (cell) cell->gameObject().SetActive(false);
  }
  // Starting from a fixed position makes the least-distance move in ScrollTo independent of where
  // the other mode was left.
  if (eng::ScrollRect* s = scroll.get()) s->SetNormalizedPosition({0, 1});
  ScrollTo(keyStage_);
  Refill();
}

int StageGrid::FirstRowInView() const {
  const eng::ScrollRect* s = scroll.get();
  const eng::SceneObject* c = content.get();
  if (!s || !c) return 0;
  // The fraction is cut off, so a row that is partly scrolled out still counts as the first: 250
  // units give row 1. kRows is rounded up, so a part-filled last row is included.
  return std::clamp(static_cast<int>(ScrolledBy(*s, *c) / kPitch), 0, kRows - 1);
}

void StageGrid::ScrollTo(int stage) {
  eng::ScrollRect* s = scroll.get();
  eng::SceneObject* c = content.get();
  if (!s || !c) return;
  const float rowTop = static_cast<float>(RowOf(stage)) * kPitch;
  const float scrolled = ScrolledBy(*s, *c), view = ViewHeight(*s);
  // A row above the view comes to its top; one below comes to its bottom.
  float wanted = scrolled;
  if (rowTop < scrolled) wanted = rowTop;
  // For stage 23 in row 4 the row spans 520 to 650; with a view of 600 and nothing scrolled, the
  // content moves by 50.
  if (rowTop + kPitch > scrolled + view) wanted = rowTop + kPitch - view;
  if (wanted != scrolled) s->MoveContent({0, wanted - scrolled});
}

StageGridCell* StageGrid::CellOf(int stage) const {
  for (const eng::Ref<StageGridCell>& ref : cells) {
    StageGridCell* cell = ref.get();
    // A hidden cell may still carry the number of the stage it showed before, so inactive ones are
    // passed over.
    if (cell && cell->gameObject().activeSelf() && cell->stage() == stage) return cell;
  }
  return nullptr;
}

void StageGrid::Refill() {
  const int first = FirstRowInView();
  // Makes the call in every frame cheap: cells are touched only when another row has become the
  // first.
  if (first == filledRow_) return;
  filledRow_ = first;
  const int32_t lastWon = LastWon(mode_);
  const float contentTop = content ? content->GetComponent<eng::RectTransform>()->rect().yMax() : 0;
  for (size_t k = 0; k < cells.size(); ++k) {
    StageGridCell* cell = cells[k].get();
    if (!cell) continue;
    const int row = first + static_cast<int>(k) / kColumns;
    const int column = static_cast<int>(k) % kColumns;
    // With first row 2, cell 7 lands in row 3, column 2, and shows stage 3 * 5 + 2 + 1 = 18.
    const int stage = row * kColumns + column + 1;
    if (stage > PieceRules::kLastStage) {
      cell->gameObject().SetActive(false);
      continue;
    }
    // Centres the columns around 0, at -260, -130, 0, 130 and 260.
    const float x = (static_cast<float>(column) - (kColumns - 1) / 2.0f) * kPitch;
    // The half row gives the cell's middle: row 0 lies 65 units below the content's top, row 3
    // lies 455 below.
    const float y = contentTop - (static_cast<float>(row) + 0.5f) * kPitch;
    cell->transform().localPosition = {x, y, 0};
    cell->Show(stage, StandingOf(stage, lastWon), OutlineOf(stage));
  }
}

const std::vector<CellRun>& StageGrid::OutlineOf(int stage) {
  const auto at = static_cast<size_t>(stage);
  if (outlines_.empty()) {
    // One element more than there are stages, so the stage number itself is the index and element
    // 0 stays unused.
    outlines_.assign(PieceRules::kLastStage + 1, {});
    outlineRead_.assign(PieceRules::kLastStage + 1, false);
  }
  if (!outlineRead_[at]) {
    // Marked before reading, so a file that fails is not read again each time its row scrolls in;
    // the next ShowMode gives it another try.
    outlineRead_[at] = true;
    const StageRead read = eng::GetService<StageLibrary>().ReadStage(stage, mode_);
    if (read.status == MapLoadStatus::Loaded) outlines_[at] = BoardOutline(read.map);
  }
  return outlines_[at];
}

void StageGrid::LateUpdate() { Refill(); }

// The order matters: the scroll brings the row into view, Refill gives it cells, and only then can
// CellOf find the one to focus.
void StageGrid::MoveKeyStage(int to) {
  keyStage_ = std::clamp(to, 1, PieceRules::kLastStage);
  ScrollTo(keyStage_);
  Refill();
  if (StageGridCell* cell = CellOf(keyStage_)) {
    if (auto* button = cell->GetComponent<eng::Button>()) {
      eng::GetService<eng::KeyboardFocus>().Focus(*button);
    }
  }
}

void StageGrid::Update() {
  eng::Input* input = eng::GetEngine().input();
  if (!input || !scroll) return;
  auto& focus = eng::GetService<eng::KeyboardFocus>();
  // Tab may have brought the ring onto a cell: the keys go on from there.
  if (eng::Selectable* on = focus.focused()) {
    if (const auto* cell = on->GetComponent<StageGridCell>()) keyStage_ = cell->stage();
  }
  const bool onGrid = focus.focused() && focus.focused()->GetComponent<StageGridCell>();
  // A page is one row less than fits, which keeps a row in sight: a view of 910 holds 7 rows, so
  // the step is 6 rows or 30 stages. At least one row is always moved.
  const int page = std::max(1, static_cast<int>(ViewHeight(*scroll) / kPitch) - 1) * kColumns;
  struct Move {
    const char* key;
    int by;
  };
  // Home and End step by the full stage count and rely on the clamp in MoveKeyStage: from stage
  // 40, Home aims far below 1 and stops at 1.
  for (const Move move : {Move{"Left", -1}, Move{"Right", 1}, Move{"Up", -kColumns},
                          Move{"Down", kColumns}, Move{"PageUp", -page}, Move{"PageDown", page},
                          Move{"Home", -PieceRules::kLastStage},
                          Move{"End", PieceRules::kLastStage}}) {
    if (!input->GetChordDown(move.key)) continue;
    input->UseKey(move.key);
    // The first arrow shows where the ring stands; the page keys, Home and End always jump.
    const bool jumps = std::abs(move.by) > kColumns;
    MoveKeyStage(onGrid || jumps ? keyStage_ + move.by : keyStage_);
  }
}

void StageGrid::Play(int stage) {
  // Standing is worked out from the record at this moment, so a stage that is not yet playable is
  // ignored without a message.
  if (!IsPlayable(StandingOf(stage, LastWon(mode_)))) return;
  eng::LogInfo(std::string("stage ") + std::to_string(stage) + " chosen on the map in " +
               (mode_ == kRotationMode ? "rotation" : "classic") + " mode");
  // The choice is stored before the scene load is requested, so the game scene finds it.
  eng::GetService<StageChoice>().Choose(mode_, stage);
  eng::LoadScene(kInGameScene);
}

void StageGrid::BackToLobby() { eng::LoadScene(kLobbyScene); }
