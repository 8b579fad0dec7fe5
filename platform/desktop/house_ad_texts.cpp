// The English house-ad texts, the wording the app puts in, and the turn of the themes.
#include "platform/desktop/house_ad_texts.h"

#include "platform/engine.h"

namespace eng::desktop {

HouseAdTexts HouseAdTexts::English() {
  HouseAdTexts texts;
  texts.themes = {{
      {"Rotation mode", "Turn every pipe until the water reaches the fish!", "Play now"},
      {"Lucky Wheel", "Spin the wheel once a day and win free hints!", "Spin now"},
      {"Carrot Basket", "Every stage you clear brings a carrot home. Fill all 30!", "Collect"},
      {"Classic mode", "A thousand stages of pipes, fish and thirsty rabbits.", "Play now"},
  }};
  texts.adLabel = "Ad";
  texts.rewardNote = "Watch to the end for your reward";
  return texts;
}

HouseAdTexts CurrentHouseAdTexts() {
  const HouseAdTexts english = HouseAdTexts::English();
  const HouseAdWording* wording = FindService<HouseAdWording>();
  if (wording == nullptr || !wording->current) return english;
  HouseAdTexts texts = wording->current();
  // A text the table lacks is shown in English rather than as an empty box.
  auto fill = [](std::string& text, const std::string& fallback) {
    if (text.empty()) text = fallback;
  };
  for (std::size_t k = 0; k < kHouseAdThemeCount; ++k) {
    fill(texts.themes[k].title, english.themes[k].title);
    fill(texts.themes[k].body, english.themes[k].body);
    fill(texts.themes[k].callToAction, english.themes[k].callToAction);
  }
  fill(texts.adLabel, english.adLabel);
  fill(texts.rewardNote, english.rewardNote);
  return texts;
}

int CurrentHouseAdLanguage() {
  const HouseAdWording* wording = FindService<HouseAdWording>();
  return wording != nullptr && wording->language ? wording->language() : 0;
}

namespace {
// Where the turn of the themes stands: one per engine, so each run (and each test's engine)
// starts with the first theme.
struct HouseAdThemeTurn {
  std::size_t next = 0;
};
}  // namespace

HouseAdTheme NextHouseAdTheme() {
  std::size_t& next = GetService<HouseAdThemeTurn>().next;
  return static_cast<HouseAdTheme>(next++ % kHouseAdThemeCount);
}

}  // namespace eng::desktop
