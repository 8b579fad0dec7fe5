// Marks its object to survive scene loads as soon as it is created.
#include "data/b_dont_destroy.h"

#include "platform/engine.h"

void BDontDestroy::Awake() { eng::DontDestroyOnLoad(gameObject()); }
