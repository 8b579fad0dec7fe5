// Marks its object to survive scene loads as soon as it is created.
#include "data/keep_across_scenes.h"

#include "platform/engine.h"

void KeepAcrossScenes::Awake() { eng::DontDestroyOnLoad(gameObject()); }
