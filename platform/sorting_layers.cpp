// The sorting-layer table of a world and its checks.
#include "platform/sorting_layers.h"

#include <algorithm>

#include "platform/log.h"

namespace eng {

// Holds the two engine layers from the start, so PlaceOf can answer for both without any Declare.
SortingLayers::SortingLayers()
    : places_{{std::string(kDefaultSortingLayer), kDefaultSortingPlace},
              {std::string(kUiSortingLayer), kUiSortingPlace}} {}

bool SortingLayers::Declare(std::span<const std::string_view> order) {
  const auto defaultAt = std::find(order.begin(), order.end(), kDefaultSortingLayer);
  const auto uiAt = std::find(order.begin(), order.end(), kUiSortingLayer);
  if (defaultAt == order.end() || uiAt == order.end() || uiAt < defaultAt) {
    LogError("the sorting layers are not declared: \"Default\" and then \"UI\" must be among them");
    return false;
  }
  // Neighbours are 1 apart, so the largest allowed distance, 1000, means 999 layers between the
  // two, the last at place 999. One more would share place 1000 with "UI".
  if (uiAt - defaultAt > kUiSortingPlace) {
    LogError("the sorting layers are not declared: too many between \"Default\" and \"UI\"");
    return false;
  }
  // Each name is searched for only among those before it; finding it there means a repeat.
  for (auto at = order.begin(); at != order.end(); ++at) {
    if (std::find(order.begin(), at, *at) != at) {
      LogError("the sorting layers are not declared: \"" + std::string(*at) + "\" comes twice");
      return false;
    }
  }
  // Layers before "UI" count from "Default"; the ones after it count from "UI".
  std::vector<std::pair<std::string, int>> places;
  // For example, "Back", "Default", "Front", "UI", "Top" get the places -1, 0, 1, 1000 and 1001.
  for (auto at = order.begin(); at != order.end(); ++at) {
    const int place = at < uiAt ? static_cast<int>(at - defaultAt)
                                : kUiSortingPlace + static_cast<int>(at - uiAt);
    places.emplace_back(std::string(*at), place);
  }
  // Reached only after every check has passed, so a refused order never leaves a half-built table.
  places_ = std::move(places);
  return true;
}

std::optional<int> SortingLayers::PlaceOf(std::string_view name) const {
  for (const auto& [layer, place] : places_) {
    if (layer == name) return place;
  }
  return std::nullopt;
}

}  // namespace eng
