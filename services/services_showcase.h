// "ServicesShowcase": a developer scene (not reached from the game's menus) that drives
// the game services on their desktop stand-ins: sign-in, the achievement and leaderboard
// screens fed from the player record, and a reminder shown at once. Scripts use it to
// look at the service screens.
#pragma once

inline constexpr const char* kServicesShowcaseScene = "ServicesShowcase";

void BuildServicesShowcaseScene();
