// The game edition this binary was built as, and what it puts into an engine: the edition
// setting itself and the stand-ins it carries. The distribution edition comes from
// `cmake -DTOVELIN_DISTRIBUTION=ON`; this is the one place that reads that flag.
#pragma once

#include "platform/desktop/desktop_services.h"
#include "platform/engine.h"
#include "services/game_edition.h"

namespace app {

// The store edition, or the distribution edition in a distribution build.
GameEdition BuildEdition();

// The stand-ins `edition` carries: no ad networks, analytics or reminders where it has none.
eng::desktop::StandInChoice StandInsOf(const GameEdition& edition);

// Puts `edition` into the engine's services, where the services wiring and the scenes ask it.
void PutEdition(eng::Engine& engine, const GameEdition& edition);

}  // namespace app
