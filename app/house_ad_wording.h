// The house ads' words from the game's string table, in the player's language: the app
// hands them to the ad stand-ins, which never read the game's data themselves.
#pragma once

#include "platform/desktop/house_ad_texts.h"
#include "platform/engine.h"

namespace app {

// The texts of the house ads in the player's language now.
eng::desktop::HouseAdTexts LocalizedHouseAdTexts();

// Puts the wording into the engine's services, for every ad drawn from then on.
void InstallHouseAdWording(eng::Engine& engine);

}  // namespace app
