// The game scene's counters.
#include "ingame/in_game_hud.h"

#include <string>

#include "data/player_data.h"
#include "data/player_record.h"
#include "data/strings.h"
#include "platform/engine.h"
#include "screens/player_text.h"
#include "screens/stage_choice.h"

namespace {

void SetLabel(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (eng::Text* t = label.get()) {
    t->SetText(text);
    t->language = widgets::PlayerTextLanguage();
  }
}

}  // namespace

void InGameHud::RefreshLabels() {
  const PlayerRecord& info = eng::GetService<PlayerData>().record();
  SetLabel(stageCaption, eng::GetService<Strings>().Text(SI_045));
  SetLabel(stageLabel, std::to_string(eng::GetService<StageChoice>().stage));
  SetLabel(carrotCounter, std::to_string(info.basketCarrots) + "/" +
                              std::to_string(PlayerRecord::kBasketCarrotLimit));
  SetLabel(hintCounter, std::to_string(info.hints));
}

void InGameHud::UpdateFullBasketRing() {
  PlayerData& user = eng::GetService<PlayerData>();
  if (eng::SceneObject* ring = fullBasketRing.get()) {
    ring->SetActive(user.record().basketCarrots == PlayerRecord::kBasketCarrotLimit);
  }
}

std::optional<eng::Vec2> InGameHud::CarrotCounterOnScreen() const {
  const eng::Text* counter = carrotCounter.get();
  eng::Affine2D toScreen;
  if (!counter || !eng::LocalToScreenMatrix(counter->gameObject(), toScreen)) return std::nullopt;
  return toScreen.TransformPoint({0, 0});
}
