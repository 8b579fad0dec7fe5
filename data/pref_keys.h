// Names of the preference values the game keeps beside the player record ("Save").
// Each is written and read by one panel; the tutorial key carries its stage number.
#pragma once

#include <cstdint>
#include <string>

class PrefKeys {
 public:
  static constexpr const char* kSaveText = "Save";
  static constexpr const char* kConsentGiven = "TERMS_CHECK";
  static constexpr const char* kFreeSpinTakenAt = "FreeSpinUnixTime";
  static constexpr const char* kAdSpinTakenAt = "AdSpinUnixTime";
  static constexpr const char* kTutorialSeenPattern = "TOTURIAL_{0}";  // {0} = stage number
  static constexpr const char* kGameRated = "EVALUATION";
  static constexpr const char* kRemindersScheduledAt = "LOCALPUSH_TIME";

  // "TOTURIAL_{0}" with the stage number filled in.
  static std::string TutorialSeenKey(int32_t stage) { return "TOTURIAL_" + std::to_string(stage); }
};
