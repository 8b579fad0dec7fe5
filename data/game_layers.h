// The game's sorting layers, from the sky behind the board to the effects in front of it,
// between the engine's own "Default" and "UI". Every scene registration declares them on
// its world (DeclareGameLayers) before a scene is built, and so does a test fixture.
#pragma once

#include <array>
#include <string_view>

namespace eng {
class World;
}

class GameLayers {
 public:
  static constexpr std::string_view kBackground = "Background";
  static constexpr std::string_view kBoard = "SLayer_Board";
  static constexpr std::string_view kPipe = "SLayer_Pipe";
  static constexpr std::string_view kItem = "SLayer_Item";
  static constexpr std::string_view kHint = "SLayer_Hint";
  static constexpr std::string_view kCharacter = "SLayer_Character";
  static constexpr std::string_view kEffect = "SLayer_Effect";
  static constexpr std::string_view kFront = "SLayer_Front";

  // First drawn first, so later ones lie on top.
  static constexpr std::array<std::string_view, 10> kDrawingOrder = {
      kBackground, "Default", kBoard, kPipe, kItem, kHint, kCharacter, kEffect, kFront, "UI"};
};

// Declares GameLayers::kDrawingOrder as the world's sorting layers.
void DeclareGameLayers(eng::World& world);
