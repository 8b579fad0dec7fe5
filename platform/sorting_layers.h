// Sorting layers: named bands of the drawing order within one camera, drawn from the lowest
// place up. The engine has two of its own at fixed places, "Default" (what is given no layer)
// and "UI" (the canvas); a game declares its whole order on its world before it builds a
// scene, and its own layers take the places around those two.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

inline constexpr std::string_view kDefaultSortingLayer = "Default";
inline constexpr std::string_view kUiSortingLayer = "UI";
// Fixed, so that what was drawn before a declaration keeps its place after it.
inline constexpr int kDefaultSortingPlace = 0;
inline constexpr int kUiSortingPlace = 1000;

class SortingLayers {
 public:
  SortingLayers();

  // Replaces the order with `order`, first drawn first. It must name "Default" and then "UI",
  // each name once, with fewer than kUiSortingPlace layers between them; otherwise it is
  // refused with an error line and the order stays as it was.
  bool Declare(std::span<const std::string_view> order);

  // The place of a layer in the drawing order, or none for a name not declared.
  std::optional<int> PlaceOf(std::string_view name) const;

 private:
  std::vector<std::pair<std::string, int>> places_;
};

}  // namespace eng
