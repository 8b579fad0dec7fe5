// "Demo": a small scene of the engine's own that shows what it draws (an SVG with gradients,
// a tween, text in all six languages of the game, a tap target). The app opens it until the
// game's scenes exist, and the end-to-end screenshot test keeps using it.
#pragma once

#include <string_view>

namespace app {

inline constexpr std::string_view kDemoScene = "Demo";
// The demo's own picture; the end-to-end test points the asset root at tests/e2e/assets.
inline constexpr std::string_view kDemoBadge = "e2e/gradient_badge";
// What the status line says before and after the badge is tapped.
inline constexpr std::string_view kDemoStatusIdle = "Tap the badge";
inline constexpr std::string_view kDemoStatusTapped = "Badge tapped";

// Where the demo puts things, in world units (the camera shows 720 x 1280 units around 0).
inline constexpr float kDemoBadgeY = 380;
inline constexpr float kDemoMoverY = 170;
inline constexpr float kDemoMoverFromX = -250;
inline constexpr float kDemoMoverToX = 250;
inline constexpr float kDemoMoverSeconds = 1.0f;
inline constexpr float kDemoTextTopY = -40;
inline constexpr float kDemoTextStep = 88;

// Builds the scene in the current engine (a scene builder).
void BuildDemoScene();

}  // namespace app
