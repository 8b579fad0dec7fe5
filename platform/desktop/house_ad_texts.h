// The words the house ads show, in the player's language. The stand-ins never read the
// game's string table: the app puts a HouseAdWording into the engine's services that does,
// and each ad asks it when it is drawn; without one the house ads speak English.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "platform/text.h"

namespace eng::desktop {

// What a house ad promotes; each new ad takes the next one in turn.
enum class HouseAdTheme { RotationMode, LuckyWheel, CarrotBasket, ClassicMode };
inline constexpr std::size_t kHouseAdThemeCount = 4;

struct HouseAdCopy {
  std::string title;
  std::string body;
  std::string callToAction;
};

struct HouseAdTexts {
  std::array<HouseAdCopy, kHouseAdThemeCount> themes;  // by HouseAdTheme
  std::string adLabel;                                 // the tab that marks a card as an ad
  std::string rewardNote;                  // under the countdown of a video that pays a reward
  TextLanguage face = TextLanguage::Auto;  // the font face of the player's language

  const HouseAdCopy& Of(HouseAdTheme theme) const {
    return themes[static_cast<std::size_t>(theme)];
  }
  static HouseAdTexts English();
};

// The engine service the app puts in: the texts as they are now (the player may change
// the language between two ads, or while the banner stays up), and a cheap number that
// changes when they do (the player's language), which the banner watches.
struct HouseAdWording {
  std::function<HouseAdTexts()> current;
  std::function<int()> language;
};

// The texts for an ad drawn now: the wording's, with English in place of any empty text.
HouseAdTexts CurrentHouseAdTexts();

// The wording's language number now; 0 without a wording.
int CurrentHouseAdLanguage();

// The theme of the next house ad (each call moves on to the next).
HouseAdTheme NextHouseAdTheme();

}  // namespace eng::desktop
