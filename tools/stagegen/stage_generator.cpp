// Stage generation: grow the tree, dress the board, keep empty cells only while unique.
#include "tools/stagegen/stage_generator.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "core/solution_search.h"
#include "tools/stagegen/stage_curve.h"

namespace {

constexpr int kMapSide = PieceRules::kMapRows;
constexpr int kCells = PieceRules::kMapCellCount;
constexpr uint64_t kKeepNodeLimit = 4'000'000;  // effort allowed to prove an empty cell safe

enum Role : uint8_t { kNone, kSource, kPipe, kFish };

// The solution as a tree on the board; cells are x * 7 + y.
struct Tree {
  int width = 0;
  int height = 0;
  std::array<Role, kCells> role{};
  std::array<uint8_t, kCells> sides{};  // sides towards tree neighbours
  int source = -1;

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  static int Cell(int x, int y) { return x * kMapSide + y; }

  // The cell next to `cell` towards `side`, or -1 off the board.
  int Next(int cell, int side) const {
    const CellPos p =
        PieceRules::Neighbour({cell / kMapSide, cell % kMapSide}, static_cast<Side>(side));
    return Inside(p.x, p.y) ? Cell(p.x, p.y) : -1;
  }

  // A cell may join from `from` when it is free and touches no tree cell but `from`.
  bool CanJoin(int cell, int from) const {
    if (cell < 0 || role[cell] != kNone) return false;
    for (int d = 0; d < 4; ++d) {
      const int n = Next(cell, d);
      if (n >= 0 && n != from && role[n] != kNone) return false;
    }
    return true;
  }

  void Join(int cell, int from, int side, Role as) {
    role[cell] = as;
    sides[from] |= static_cast<uint8_t>(1 << side);
    sides[cell] |= static_cast<uint8_t>(1 << PieceRules::OppositeSide(static_cast<Side>(side)));
  }

  int Degree(int cell) const { return __builtin_popcount(sides[cell]); }

  // Grows a path of `length` cells from `from`; the last becomes a fish. False when the path
  // cannot even reach one cell, or a fish would hang straight off the source.
  bool GrowPath(int from, int length, StageRandom& random) {
    int at = from;
    int lastSide = -1;
    int grown = 0;
    while (grown < length) {
      int options[4];
      int count = 0;
      for (int d = 0; d < 4; ++d) {
        if (CanJoin(Next(at, d), at)) options[count++] = d;
      }
      if (count == 0) break;
      int side = options[random.Below(count)];
      for (int i = 0; i < count; ++i) {
        if (options[i] == lastSide && random.Chance(0.2)) side = lastSide;
      }
      const int next = Next(at, side);
      Join(next, at, side, kPipe);
      at = next;
      lastSide = side;
      ++grown;
    }
    if (grown == 0 || (grown == 1 && from == source)) return false;
    role[at] = kFish;
    return true;
  }

  // Branches from a random cell accepted by `fits`; false when no cell can branch.
  template <class Fits>
  int PickBranch(StageRandom& random, Fits fits) const {
    std::vector<int> cells;
    for (int c = 0; c < kCells; ++c) {
      if (!fits(c)) continue;
      for (int d = 0; d < 4; ++d) {
        if (CanJoin(Next(c, d), c)) {
          cells.push_back(c);
          break;
        }
      }
    }
    return cells.empty() ? -1 : cells[random.Below(static_cast<int>(cells.size()))];
  }
};

PieceKind KindWithSides(uint8_t sides) {
  for (const PieceKind kind : PipeKinds()) {
    if (OpenSideMask(kind) == sides) return kind;
  }
  return kNoPiece;
}

bool GrowTree(const StagePlan& plan, StageRandom& random, Tree& tree) {
  tree = Tree{};
  tree.width = plan.width;
  tree.height = plan.height;
  tree.source = Tree::Cell(random.Below(plan.width), random.Below(plan.height));
  tree.role[tree.source] = kSource;
  // Share the pipes out: the first route takes the most, each branch at least one.
  std::vector<int> lengths(plan.fish);
  int left = plan.pipes;
  for (int f = plan.fish - 1; f > 0; --f) {
    const int share = std::max(1, left / (f + 2) + random.Between(-1, 1));
    lengths[f] = share + 1;
    left -= share;
  }
  lengths[0] = std::max(2, left + 1);
  if (!tree.GrowPath(tree.source, lengths[0], random)) return false;
  if (plan.wantCross) {
    // Both extra routes leave one straight pipe sideways, which makes it a cross.
    const Tree before = tree;
    for (int tries = 0; tries < 30; ++tries) {
      tree = before;
      const int at = tree.PickBranch(
          random, [&](int c) { return tree.role[c] == kPipe && tree.Degree(c) == 2; });
      if (at < 0) return false;
      if (tree.GrowPath(at, lengths[1], random) && tree.GrowPath(at, lengths[2], random) &&
          tree.Degree(at) == 4) {
        return true;
      }
    }
    return false;
  }
  for (int f = 1; f < plan.fish; ++f) {
    int from = -1;
    if (plan.allowSourceFork && random.Chance(0.35)) {
      from = tree.PickBranch(random, [&](int c) { return c == tree.source; });
    }
    if (from < 0 && plan.allowTee) {
      from = tree.PickBranch(random,
                             [&](int c) { return tree.role[c] == kPipe && tree.Degree(c) == 2; });
    }
    if (from < 0 || !tree.GrowPath(from, lengths[f], random)) return false;
  }
  return true;
}

// Writes the tree into a map: pipes, source, fish, rocks on every other cell of the area.
StageMap MapOfTree(int stage, const Tree& tree, StageRandom& random) {
  StageMap map;
  map.stageNumber = stage;
  map.areaLeft = (PieceRules::kMapColumns - tree.width) / 2;
  map.areaTop = (PieceRules::kMapRows - tree.height) / 2;
  map.areaRight = map.areaLeft + tree.width - 1;
  map.areaBottom = map.areaTop + tree.height - 1;
  for (StageCell& cell : map.cells) cell = {kNoPiece, kNoItem, 0};
  static constexpr PieceKind kFishLooks[] = {kFishLook1, kFishLook2, kFishLook3};
  for (int x = 0; x < tree.width; ++x) {
    for (int y = 0; y < tree.height; ++y) {
      const int c = Tree::Cell(x, y);
      PieceKind kind = kRock;
      switch (tree.role[c]) {
        case kSource:
          kind = kWaterSource;
          break;
        case kPipe:
          kind = KindWithSides(tree.sides[c]);
          break;
        case kFish:
          kind = kFishLooks[random.Below(3)];
          break;
        case kNone:
          break;
      }
      map.Cell(map.areaLeft + x, map.areaTop + y).kind = kind;
    }
  }
  return map;
}

bool UniqueInRotation(const StageMap& map) {
  const SolutionSearchResult search = SearchSolutions(map, kRotationMode, kKeepNodeLimit);
  return search.complete && search.solutionFound && !search.alternative;
}

// Turns rocks into empty cells, keeping each only while the solution stays unique. Rocks next
// to the solution come first (in random order), since an empty cell beside a pipe is the one
// that looks like a way; the rest follow in random order.
void OpenEmptyCells(StageMap& map, int wanted, StageRandom& random) {
  std::vector<StageCell*> near, far;
  for (int x = map.areaLeft; x <= map.areaRight; ++x) {
    for (int y = map.areaTop; y <= map.areaBottom; ++y) {
      if (map.Cell(x, y).kind != kRock) continue;
      bool touches = false;
      for (int d = kSideTop; d < kSideCount; ++d) {
        const CellPos n = PieceRules::Neighbour({x, y}, static_cast<Side>(d));
        const bool inside = n.x >= map.areaLeft && n.x <= map.areaRight && n.y >= map.areaTop &&
                            n.y <= map.areaBottom;
        touches = touches ||
                  (inside && IsPipe(static_cast<PieceKind>(map.Cell(n.x, n.y).kind)));
      }
      (touches ? near : far).push_back(&map.Cell(x, y));
    }
  }
  const auto shuffle = [&random](std::vector<StageCell*>& cells) {
    for (size_t i = cells.size(); i > 1; --i) {
      std::swap(cells[i - 1], cells[random.Below(static_cast<int>(i))]);
    }
  };
  shuffle(near);
  shuffle(far);
  near.insert(near.end(), far.begin(), far.end());
  int opened = 0;
  for (StageCell* cell : near) {
    if (opened >= wanted) break;
    cell->kind = kNoPiece;
    if (UniqueInRotation(map)) {
      ++opened;
    } else {
      cell->kind = kRock;
    }
  }
}

// Joins some squares of four single rocks into one big rock; rocks are closed either way.
void JoinBigRocks(StageMap& map, StageRandom& random) {
  for (int x = map.areaLeft; x < map.areaRight; ++x) {
    for (int y = map.areaTop; y < map.areaBottom; ++y) {
      StageCell* quarter[4] = {&map.Cell(x, y), &map.Cell(x + 1, y), &map.Cell(x, y + 1),
                               &map.Cell(x + 1, y + 1)};
      bool allSingle = true;
      for (StageCell* q : quarter) allSingle = allSingle && q->kind == kRock;
      if (!allSingle || !random.Chance(0.9)) continue;
      quarter[0]->kind = kBigRockTopLeft;
      quarter[1]->kind = kBigRockTopRight;
      quarter[2]->kind = kBigRockBottomLeft;
      quarter[3]->kind = kBigRockBottomRight;
    }
  }
}

void LayFootprints(StageMap& map, int wanted, StageRandom& random) {
  std::vector<StageCell*> empty;
  for (int x = map.areaLeft; x <= map.areaRight; ++x) {
    for (int y = map.areaTop; y <= map.areaBottom; ++y) {
      if (map.Cell(x, y).kind == kNoPiece) empty.push_back(&map.Cell(x, y));
    }
  }
  for (int i = 0; i < wanted && !empty.empty(); ++i) {
    const int pick = random.Below(static_cast<int>(empty.size()));
    *empty[pick] = {kNoPiece, kItemFootprint, 1};
    empty.erase(empty.begin() + pick);
  }
}

// The first two stages are laid out by hand for the tutorials: stage 1 is one horizontal
// straight on cell (1, 1); stage 2 turns the water down at cell (2, 1).
bool TutorialTree(int stage, Tree& tree) {
  if (stage > 2) return false;
  tree = Tree{};
  tree.width = 3;
  tree.height = 3;
  tree.source = Tree::Cell(0, 1);
  tree.role[tree.source] = kSource;
  tree.Join(Tree::Cell(1, 1), tree.source, kSideRight, kPipe);
  if (stage == 1) {
    tree.Join(Tree::Cell(2, 1), Tree::Cell(1, 1), kSideRight, kFish);
  } else {
    tree.Join(Tree::Cell(2, 1), Tree::Cell(1, 1), kSideRight, kPipe);
    tree.Join(Tree::Cell(2, 2), Tree::Cell(2, 1), kSideBottom, kFish);
  }
  return true;
}

}  // namespace

GeneratedStage GenerateStage(int stage, uint64_t seed) {
  GeneratedStage out;
  StageRandom random(seed ^ (static_cast<uint64_t>(stage) * 0xD1B54A32D192ED03ull));
  constexpr int kMaxAttempts = 400;
  for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
    out.attempts = attempt;
    const StagePlan plan = PlanStage(stage, random);
    Tree tree;
    if (!TutorialTree(stage, tree) && !GrowTree(plan, random, tree)) continue;
    StageMap map = MapOfTree(stage, tree, random);
    // Small networks on big boards make dull stages: ask for most of the planned pipes.
    int pipes = 0;
    for (const StageCell& cell : map.cells)
      pipes += IsPipe(static_cast<PieceKind>(cell.kind));
    if (stage > 2 && pipes * 4 < plan.pipes * 3) continue;
    if (!JudgeStage(map, stage, false).ok()) continue;
    OpenEmptyCells(map, plan.emptyCells, random);
    JoinBigRocks(map, random);
    LayFootprints(map, plan.footprints, random);
    out.judgement = JudgeStage(map, stage, true);
    if (!out.judgement.ok()) continue;
    out.map = map;
    out.ok = true;
    return out;
  }
  return out;
}

std::vector<GeneratedStage> GenerateStageSet(int from, int to, uint64_t seed, int jobs) {
  constexpr int kBlock = 10;
  const int first = (from - 1) / kBlock * kBlock + 1;
  const int last = std::min(PieceRules::kLastStage, ((to - 1) / kBlock + 1) * kBlock);
  const int count = last - first + 1;
  std::vector<GeneratedStage> drawn(count);
  std::atomic<int> next{0};
  const auto work = [&] {
    for (int i = next++; i < count; i = next++) drawn[i] = GenerateStage(first + i, seed);
  };
  std::vector<std::thread> workers;
  for (int j = 0; j < std::max(1, jobs); ++j) workers.emplace_back(work);
  for (auto& worker : workers) worker.join();

  const auto effort = [](const GeneratedStage& s) {
    return s.judgement.facts.classicNodes + s.judgement.facts.rotationNodes;
  };
  for (int block = 0; block < count; block += kBlock) {
    const int end = std::min(count, block + kBlock);
    // The tutorial stages stay where the tutorials expect them.
    const int start = first + block == 1 ? block + 2 : block;
    std::stable_sort(
        drawn.begin() + start, drawn.begin() + end,
        [&](const GeneratedStage& a, const GeneratedStage& b) { return effort(a) < effort(b); });
  }
  std::vector<GeneratedStage> out;
  for (int stage = from; stage <= to; ++stage) {
    GeneratedStage s = drawn[stage - first];
    s.map.stageNumber = stage;
    if (s.ok) {
      s.judgement = JudgeStage(s.map, stage, true);
      s.ok = s.judgement.ok();
    }
    out.push_back(s);
  }
  return out;
}
