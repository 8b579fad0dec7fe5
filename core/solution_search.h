// The exact uniqueness search of a stage: it explores every network of the tray's pieces
// that grows from the source (any subset of them, on any free cells) and reports whether
// some network other than the stored solution wets every fish. Classic mode uses the pieces
// as they are, rotation mode each piece in any orientation of its shape.
#pragma once

#include <cstdint>
#include <string>

#include "core/stage_map.h"

struct SolutionSearchResult {
  bool complete = false;        // every network was explored (or an alternative was found)
  bool solutionFound = false;   // the stored solution itself wets every fish
  bool alternative = false;     // another network wets every fish
  uint64_t nodes = 0;           // pieces tried, the search effort
  std::string alternativeText;  // the other network, as "x,y:kind" entries
};

// `nodeLimit` bounds the effort; a search that reaches it is reported incomplete.
SolutionSearchResult SearchSolutions(const StageMap& map, GameMode mode,
                                     uint64_t nodeLimit = 200'000'000);
