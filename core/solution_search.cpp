// Depth-first search over networks grown from the source. Each open end of a wet piece that
// points at an undecided free cell is one decision: the cell takes a piece open back towards
// it (one branch per fitting piece left), or the cell stays closed on that side. Every
// network is met exactly once; dead goals and piece shortfalls cut branches early.
#include "core/solution_search.h"

#include <array>

#include "core/pipe_counts.h"

namespace {

constexpr int kSide = PIPECONST::MAP_MAX_Y_;
constexpr int kCells = PIPECONST::MAP_CELL_COUNT_;

enum CellKind : uint8_t { kFree, kPlaced, kFixed };

struct State {
  std::array<uint8_t, kCells> kind{};
  std::array<PIPE_TYPE, kCells> type{};
  std::array<uint8_t, kCells> closed{};  // sides of an undecided cell that must stay closed
  std::array<int8_t, 12> budget{};       // pieces left: by type (classic) or shape key (rotation)
  std::array<uint8_t, 4 * kCells + 4> queue{};  // open ends, cell * 4 + side
  uint64_t wet = 0;
  int head = 0;
  int tail = 0;
  int piecesLeft = 0;
  int dryGoals = 0;
};

struct Search {
  int width = 0;
  int height = 0;
  PIPEGAME_TYPE mode = PGT_CLASSIC;
  std::array<PIPE_TYPE, kCells> solution{};  // stored pipe of each free cell, or PT_NONE
  std::array<uint8_t, kCells> isGoal{};
  uint64_t nodeLimit = 0;
  SolutionSearchResult result;
  bool stop = false;

  static int Index(int x, int y) { return x * kSide + y; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

  int Budget_Slot(PIPE_TYPE t) const {
    return mode == PGT_ROTATION ? PIPECONST::Get_Shape_Key(t) : t;
  }

  static void Push_Open_Ends(State& s, int cell) {
    const uint8_t mask = PIPECONST::Get_Open_Mask(s.type[cell]);
    for (int d = 0; d < 4; ++d) {
      if (mask & (1 << d)) s.queue[s.tail++] = static_cast<uint8_t>(cell * 4 + d);
    }
  }

  static void Wet(State& s, int cell) {
    s.wet |= uint64_t{1} << cell;
    Push_Open_Ends(s, cell);
  }

  bool Is_Stored_Solution(const State& s) const {
    for (int c = 0; c < kCells; ++c) {
      const PIPE_TYPE placed = s.kind[c] == kPlaced ? s.type[c] : PT_NONE;
      if (placed != solution[c]) return false;
    }
    return true;
  }

  std::string Describe(const State& s) const {
    std::string text;
    for (int c = 0; c < kCells; ++c) {
      if (s.kind[c] != kPlaced) continue;
      if (!text.empty()) text += ' ';
      text += std::to_string(c / kSide) + "," + std::to_string(c % kSide) + ":" +
              std::to_string(s.type[c]);
    }
    return text;
  }

  // The fewest pieces that still have to be laid to reach every dry goal, or -1 when some dry
  // goal can no longer be reached. Distances run from each goal through undecided cells
  // (one piece each) and other goals (free) to a cell an open end points at.
  // `firstEntry` is the open end being decided, already taken from the queue.
  int Pieces_Needed(const State& s, int firstEntry) const {
    std::array<uint8_t, kCells> targeted{};
    for (int q = firstEntry; q < s.tail; ++q) {
      const int from = s.queue[q] / 4;
      const auto way = static_cast<PIPE_WAY_TYPE>(s.queue[q] % 4);
      const PipePos to = PIPECONST::Get_Next_Pos({from / kSide, from % kSide}, way);
      if (!Inside(to.x, to.y)) continue;
      const int c = Index(to.x, to.y);
      const auto back = PIPECONST::Get_Opposite_Way(way);
      if (s.kind[c] == kFree && !(s.closed[c] & (1 << back))) targeted[c] = 1;
      if (s.kind[c] == kFixed && isGoal[c] && !(s.wet >> c & 1) &&
          PIPECONST::IsCanConnect_By_Type(s.type[from], s.type[c])) {
        targeted[c] = 1;
      }
    }
    int needed = 0;
    for (int g = 0; g < kCells; ++g) {
      if (!isGoal[g] || (s.wet >> g & 1) || s.kind[g] != kFixed) continue;
      // 0-1 breadth-first search: dist counts the undecided cells (pieces) on the way from
      // the goal, other goals cost nothing. Cells leave the ring in order of distance, so the
      // first targeted one is the nearest.
      std::array<int8_t, kCells> dist;
      dist.fill(-1);
      std::array<uint8_t, 256> ring{};  // circular; a cell enters at most a few times
      uint8_t front = 0, back = 0;
      ring[back++] = static_cast<uint8_t>(g);
      dist[g] = 0;
      int best = -1;
      while (front != back) {
        const int c = ring[front++];
        if (targeted[c]) {
          best = dist[c];
          break;
        }
        for (int d = 0; d < 4; ++d) {
          const PipePos n =
              PIPECONST::Get_Next_Pos({c / kSide, c % kSide}, static_cast<PIPE_WAY_TYPE>(d));
          if (!Inside(n.x, n.y)) continue;
          const int nc = Index(n.x, n.y);
          const bool goal = s.kind[nc] == kFixed && isGoal[nc];
          if (s.kind[nc] != kFree && !goal) continue;
          const int nd = dist[c] + (goal ? 0 : 1);
          if (dist[nc] >= 0 && dist[nc] <= nd) continue;
          dist[nc] = static_cast<int8_t>(nd);
          if (goal) {
            ring[--front] = static_cast<uint8_t>(nc);
          } else {
            ring[back++] = static_cast<uint8_t>(nc);
          }
        }
      }
      if (best < 0) return -1;
      if (best > needed) needed = best;
    }
    return needed;
  }

  void Found_All_Wet(const State& s) {
    if (Is_Stored_Solution(s)) {
      result.solutionFound = true;
      return;
    }
    result.alternative = true;
    result.alternativeText = Describe(s);
    stop = true;
  }

  void Explore(State& s) {
    while (s.head < s.tail) {
      if (stop) return;
      const int entry = s.queue[s.head++];
      const int from = entry / 4;
      const auto way = static_cast<PIPE_WAY_TYPE>(entry % 4);
      const PipePos to = PIPECONST::Get_Next_Pos({from / kSide, from % kSide}, way);
      if (!Inside(to.x, to.y)) continue;
      const int c = Index(to.x, to.y);
      if (s.wet >> c & 1) continue;
      if (s.kind[c] == kFixed) {
        if (isGoal[c] && PIPECONST::IsCanConnect_By_Type(s.type[from], s.type[c])) {
          Wet(s, c);
          if (--s.dryGoals == 0) {
            Found_All_Wet(s);
            return;
          }
        }
        continue;
      }
      if (s.kind[c] != kFree) continue;
      const auto back = PIPECONST::Get_Opposite_Way(way);
      const uint8_t backBit = static_cast<uint8_t>(1 << back);
      if (s.closed[c] & backBit) continue;
      if (s.piecesLeft > 0) {
        const int needed = Pieces_Needed(s, s.head - 1);
        if (needed < 0 || needed > s.piecesLeft) return;
        for (int t = PT_U_B; t <= PT_U_R_B_L; ++t) {
          const auto type = static_cast<PIPE_TYPE>(t);
          const uint8_t mask = PIPECONST::Get_Open_Mask(type);
          if (!(mask & backBit) || (mask & s.closed[c])) continue;
          const int slot = Budget_Slot(type);
          if (s.budget[slot] <= 0) continue;
          if (++result.nodes > nodeLimit) {
            stop = true;
            return;
          }
          State next = s;
          next.kind[c] = kPlaced;
          next.type[c] = type;
          --next.budget[slot];
          --next.piecesLeft;
          Wet(next, c);
          Explore(next);
          if (stop) return;
        }
      }
      s.closed[c] |= backBit;
    }
  }
};

}  // namespace

SolutionSearchResult Search_Solutions(const JSON_MapData_Root& map, PIPEGAME_TYPE mode,
                                      uint64_t nodeLimit) {
  Search search;
  search.width = map.Width();
  search.height = map.Height();
  search.mode = mode;
  search.nodeLimit = nodeLimit;
  if (search.width < 1 || search.height < 1 || map.START_X_ < 0 || map.START_Y_ < 0 ||
      map.FINISH_X_ >= PIPECONST::MAP_MAX_X_ || map.FINISH_Y_ >= PIPECONST::MAP_MAX_Y_) {
    return search.result;
  }

  State start;
  PipeCounts counts;
  counts.Count(map);
  if (mode == PGT_ROTATION) {
    for (const auto& [key, count] : counts.Pipe_List_For_Rot_) start.budget[key] = count;
  } else {
    for (const auto& [type, count] : counts.Pipe_List_) start.budget[type] = count;
  }
  for (const auto& [type, count] : counts.Pipe_List_) start.piecesLeft += count;

  std::array<int, kCells> sources{};
  int sourceCount = 0;
  for (int x = 0; x < search.width; ++x) {
    for (int y = 0; y < search.height; ++y) {
      const int c = Search::Index(x, y);
      const PIPE_TYPE stored = map.Board_Type(x, y);
      if (PIPECONST::IsFixed_Content(stored)) {
        start.kind[c] = kFixed;
        start.type[c] = stored;
        if (stored == PT_START_WATER) sources[sourceCount++] = c;
        if (PIPECONST::IsFinish_Fish(stored)) {
          search.isGoal[c] = 1;
          ++start.dryGoals;
        }
      } else {
        start.kind[c] = kFree;
        if (PIPECONST::IsPIPE(stored)) search.solution[c] = stored;
      }
    }
  }
  for (int i = 0; i < sourceCount; ++i) Search::Wet(start, sources[i]);
  if (start.dryGoals == 0) {
    search.Found_All_Wet(start);
  } else {
    search.Explore(start);
  }
  search.result.complete = !search.stop || search.result.alternative;
  return search.result;
}
