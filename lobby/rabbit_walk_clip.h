// The four-frame walk of the lobby's rabbits, facing right, in one of the rabbit's looks
// ("lobby" for the big rabbit, "game" for the small one that hops across).
#pragma once

#include "platform/animation.h"

eng::AnimationClip MakeRabbitWalkClip(const char* clipName, const char* look, float frameRate);
