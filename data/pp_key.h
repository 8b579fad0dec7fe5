// Names of the preference values the game keeps beside the player record ("Save").
// Each is written and read by one panel; the tutorial key carries its stage number.
#pragma once

#include <cstdint>
#include <string>

class PP_KEY {
 public:
  static constexpr const char* SAVE = "Save";
  static constexpr const char* TERMS_CHECK = "TERMS_CHECK";
  static constexpr const char* FREE_SPIN = "FreeSpinUnixTime";
  static constexpr const char* AD_SPIN = "AdSpinUnixTime";
  static constexpr const char* TOTURIAL = "TOTURIAL_{0}";  // {0} = stage number
  static constexpr const char* EVALUATION = "EVALUATION";
  static constexpr const char* LOCALPUSH_TIME = "LOCALPUSH_TIME";

  // "TOTURIAL_{0}" with the stage number filled in.
  static std::string Toturial(int32_t stage) { return "TOTURIAL_" + std::to_string(stage); }
};
