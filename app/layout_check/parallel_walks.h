// The walks of the layout check shared among worker processes, so the check takes seconds on
// a machine of a few cores: each worker is forked before anything of the game starts, walks
// every n-th screen with its own engine and fonts, and hands its findings back through a pipe.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/layout_check/check_run.h"

namespace layout_check {

// One walk's findings, given its index in the list of walks.
using WalkFunction = std::function<std::vector<Finding>(std::size_t walk)>;

// The findings of each of `count` walks, in order; nothing (and a message on stderr) when a
// worker could not start or did not finish. One worker runs the walks in this process.
std::optional<std::vector<std::vector<Finding>>> RunWalks(std::size_t count, int workers,
                                                           const WalkFunction& walk);

}  // namespace layout_check
