// ScreenTour: the whole game on the headless engine for one language and one ad fill, so a
// row of the screen table can walk to its screen as a player would (open a scene, tap what
// is shown, press keys, wait on the fake clock) and the layout probes can look at it. The
// renderer is handed in (one per tour, as it serves one engine): the layout check's measures
// texts only, the screen sheets' draws pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/piece_kinds.h"
#include "data/language.h"
#include "data/player_record.h"
#include "platform/headless/pointer_injector.h"
#include "platform/render.h"
#include "platform/headless/test_engine.h"
#include "platform/preferences.h"

namespace layout_check {

struct TourSettings {
  Language language = kEnglish;
  bool adsFill = true;  // both networks fill; else neither has an ad
};

class ScreenTour {
 public:
  ScreenTour(const TourSettings& settings, std::unique_ptr<eng::Renderer> renderer);
  ~ScreenTour();
  ScreenTour(const ScreenTour&) = delete;
  ScreenTour& operator=(const ScreenTour&) = delete;

  const TourSettings& settings() const { return settings_; }

  // The player before the first scene (and between scenes): the record in the tour's
  // language, and the preference store. SaveRecord keeps changes to the record.
  PlayerRecord& Record();
  void SaveRecord();
  eng::Preferences& Store();
  // A player who accepted the documents on an earlier run: the lobby opens at once.
  void AcceptedTermsEarlier();

  // Loads a scene and lets it settle for `seconds` (at least one frame).
  void Open(const std::string& scene, double seconds = 1.5);
  // The game scene at a stage of a mode, as the lobby hands it over.
  void Play(GameMode mode, int stage, double seconds = 1.5);
  // A tap at the centre of the top-most drawn element whose path ends in `element` ("/"
  // separated object names), then `seconds` of frames; false when none is drawn.
  bool Tap(std::string_view element, double seconds = 0.8);
  // A tap at screenshot pixels (x right, y down from the top-left corner).
  void TapAt(float x, float y, double seconds = 0.8);
  void Key(std::string_view name, double seconds = 0.8);
  void Wait(double seconds);
  // Moves the calendar on (reminders fall due, spins come back); the frames stay as they are.
  void PassTime(std::int64_t seconds);

  // Whether an element is drawn: some drawn graphic lies at or below an object whose path
  // ends in `element`.
  bool Shows(std::string_view element);
  // The banner's strip on screen, when a banner is drawn, and its object.
  std::optional<eng::Rect> BannerStrip(const eng::SceneObject** owner = nullptr);

  eng::World& world();
  eng::Renderer& renderer();
  eng::headless::TestEngine& test();

 private:
  struct Parts;
  TourSettings settings_;
  std::unique_ptr<eng::Renderer> renderer_;  // outlives the engine it draws
  std::unique_ptr<Parts> parts_;
};

// The two-letter code of a language in reports and lists ("en", "ko", "zh", "ja", "de", "ru").
const char* LanguageCode(Language language);
// The language of a code, or kLanguageCount for an unknown one.
Language LanguageOfCode(std::string_view code);

}  // namespace layout_check
