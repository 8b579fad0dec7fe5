// The browser's stand-ins for the phone services, put into an engine in one call: the
// desktop's house ads (drawn by the game, so they work as they are), the cloud save on its
// own IndexedDB folder (web_cloud.h), reminders and push messages as log lines only
// (web_notifications.h), and analytics appended to analytics.jsonl in the data folder, which
// lives in IndexedDB too. The desktop's choice of stand-ins leaves out what an edition
// does without.
#pragma once

#include "platform/desktop/desktop_services.h"
#include "platform/engine.h"
#include "platform/environment.h"

namespace eng::web {

void InstallWebServices(Engine& engine, const EnvLookup& env,
                        const desktop::StandInChoice& choice);

}  // namespace eng::web
