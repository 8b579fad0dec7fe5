// The game scene's counters.
#include "ingame/in_game_hud.h"

#include <algorithm>
#include <string>

#include "data/player_data.h"
#include "data/player_record.h"
#include "data/strings.h"
#include "platform/engine.h"
#include "platform/text.h"
#include "platform/ui_graphic.h"
#include "screens/player_text.h"
#include "screens/stage_choice.h"

namespace {

// The stage pill's one line: its size at full, the width it may take inside the pill's
// rounded ends, and the least it shrinks to.
constexpr float kStagePillTextSize = 34;
constexpr float kStagePillTextWidth = 176;
constexpr float kStagePillMinSize = 16;
constexpr float kStagePillTextHeight = 56;
constexpr float kStagePillTextY = 2;
constexpr float kStagePillSlack = 4;  // measuring at one size and drawing at another rounds

// Text and language are set together because LayOutStagePill later picks the font face from both.
// An empty reference is skipped, so a HUD with a label missing still fills the others.
void SetLabel(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (eng::Text* t = label.get()) {
    t->SetText(text);
    t->language = widgets::PlayerTextLanguage();
  }
}

}  // namespace

// The pill is laid out last because its measuring reads the texts set just above. The ring round
// the basket is not touched here, so a change in the carrot count also needs UpdateFullBasketRing.
void InGameHud::RefreshLabels() {
  const PlayerRecord& info = eng::GetService<PlayerData>().record();
  SetLabel(stageCaption, eng::GetService<Strings>().Text(SI_045));
  SetLabel(stageLabel, std::to_string(eng::GetService<StageChoice>().stage));
  SetLabel(carrotCounter, std::to_string(info.basketCarrots) + "/" +
                              std::to_string(PlayerRecord::kBasketCarrotLimit));
  SetLabel(hintCounter, std::to_string(info.hints));
  LayOutStagePill();
}

void InGameHud::LayOutStagePill() {
  eng::Text* caption = stageCaption.get();
  eng::Text* number = stageLabel.get();
  if (!caption || !number) return;
  eng::Engine* engine = eng::CurrentEngine();
  eng::Renderer* renderer = engine ? engine->renderer() : nullptr;
  auto width = [&](const eng::Text& t, float size) {
    return eng::MeasureUiText(renderer, t.text, eng::ChooseFontFace(t.text, t.language), size).x;
  };
  const float full = kStagePillTextSize;
  const float gap = 0.3f * full;
  // For example, a caption 150 wide and a number 70 wide at size 34 have a gap of 10.2 and need
  // 230.2. That exceeds 176, so the size becomes 34 * 176 / 230.2, about 26. A pair that fits
  // keeps 34.
  const float fullWidth = width(*caption, full) + gap + width(*number, full);
  const float size = fullWidth > kStagePillTextWidth
                         ? std::max(kStagePillMinSize, full * kStagePillTextWidth / fullWidth)
                         : full;
  // Measured again at the chosen size, since glyph widths need not scale exactly with it.
  const float captionWidth = width(*caption, size), numberWidth = width(*number, size);
  const float scaledGap = gap * size / full;
  // The group is centred on the pill: widths of 100 and 40 with a gap of 8 start at -74 and end at
  // 74.
  const float left = -(captionWidth + scaledGap + numberWidth) / 2;
  auto place = [&](eng::Text& t, float x, float w) {
    t.fontSize = size;
    t.wrap = false;  // a hair too wide shrinks the text a step (best fit), never wraps it
    t.alignment = eng::TextAnchor::MiddleCenter;
    t.rectTransform()->SetSize({w + kStagePillSlack, kStagePillTextHeight});
    // The x passed in is the left edge of the text, while the label is placed by its centre, hence
    // the half width.
    t.transform().localPosition = {x + w / 2, kStagePillTextY, 0};
  };
  place(*caption, left, captionWidth);
  place(*number, left + captionWidth + scaledGap, numberWidth);
}

void InGameHud::UpdateFullBasketRing() {
  PlayerData& user = eng::GetService<PlayerData>();
  if (eng::SceneObject* ring = fullBasketRing.get()) {
    ring->SetActive(user.record().basketCarrots == PlayerRecord::kBasketCarrotLimit);
  }
}

// The label's own origin is what gets mapped to the screen. The caller must handle an empty
// result, which comes back when the label is gone or no matrix can be had for it.
std::optional<eng::Vec2> InGameHud::CarrotCounterOnScreen() const {
  const eng::Text* counter = carrotCounter.get();
  eng::Affine2D toScreen;
  if (!counter || !eng::LocalToScreenMatrix(counter->gameObject(), toScreen)) return std::nullopt;
  return toScreen.TransformPoint({0, 0});
}
