// The house ads' words by string id.
#include "app/house_ad_wording.h"

#include <memory>

#include "data/strings.h"
#include "screens/player_text.h"

namespace app {

eng::desktop::HouseAdTexts LocalizedHouseAdTexts() {
  // Requested on every call, ahead of the first Localized lookup, so the wording does not rely on
  // a scene having loaded the table.
  eng::GetService<Strings>().LoadStringTable();
  using widgets::Localized;
  // SI_079 ends both the first and the fourth theme, so changing that string alters two ads.
  eng::desktop::HouseAdTexts texts;
  // In the order of eng::desktop::HouseAdTheme.
  texts.themes = {{
      {Localized(SI_077), Localized(SI_078), Localized(SI_079)},
      {Localized(SI_024), Localized(SI_080), Localized(SI_081)},
      {Localized(SI_035), Localized(SI_082), Localized(SI_083)},
      {Localized(SI_084), Localized(SI_085), Localized(SI_079)},
  }};
  texts.adLabel = Localized(SI_086);
  texts.rewardNote = Localized(SI_087);
  texts.face = widgets::PlayerTextLanguage();
  return texts;
}

void InstallHouseAdWording(eng::Engine& engine) {
  // Stores two capture-free callbacks instead of finished texts: each call reads the player's
  // language afresh, so a later language change needs no second install.
  engine.services().Put(std::make_shared<eng::desktop::HouseAdWording>(
      eng::desktop::HouseAdWording{[] { return LocalizedHouseAdTexts(); },
                                   [] { return static_cast<int>(widgets::PlayerLanguage()); }}));
}

}  // namespace app
