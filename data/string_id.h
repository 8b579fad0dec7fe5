// Entries of the string table by position: SI_nnn is the nnn-th entry of the asset's
// array (value nnn - 1). SI_NONE names no entry and reads as the empty text.
#pragma once

#include <cstdint>

enum StringId : int32_t {
  SI_NONE = -1,
  SI_001 = 0,
  SI_002 = 1,
  SI_003 = 2,
  SI_004 = 3,
  SI_005 = 4,
  SI_006 = 5,
  SI_007 = 6,
  SI_008 = 7,
  SI_009 = 8,
  SI_010 = 9,
  SI_011 = 10,
  SI_012 = 11,
  SI_013 = 12,
  SI_014 = 13,
  SI_015 = 14,
  SI_016 = 15,
  SI_017 = 16,
  SI_018 = 17,
  SI_019 = 18,
  SI_020 = 19,
  SI_021 = 20,
  SI_022 = 21,
  SI_023 = 22,
  SI_024 = 23,
  SI_025 = 24,
  SI_026 = 25,
  SI_027 = 26,
  SI_028 = 27,
  SI_029 = 28,
  SI_030 = 29,
  SI_031 = 30,
  SI_032 = 31,
  SI_033 = 32,
  SI_034 = 33,
  SI_035 = 34,
  SI_036 = 35,
  SI_037 = 36,
  SI_038 = 37,
  SI_039 = 38,
  SI_040 = 39,
  SI_041 = 40,
  SI_042 = 41,
  SI_043 = 42,
  SI_044 = 43,
  SI_045 = 44,
  SI_046 = 45,
  SI_047 = 46,
  SI_048 = 47,
  SI_049 = 48,
  SI_050 = 49,
  SI_051 = 50,
  SI_052 = 51,
  SI_053 = 52,
  SI_054 = 53,
  SI_055 = 54,
  SI_056 = 55,
  SI_057 = 56,
  SI_058 = 57,
  SI_059 = 58,
  SI_060 = 59,
  SI_061 = 60,
  SI_062 = 61,
  SI_063 = 62,
  SI_064 = 63,
  SI_065 = 64,
  SI_066 = 65,
  SI_067 = 66,  // the spin wheel while it turns: "Good luck!"
  SI_068 = 67,  // the saved record could not be read and was kept aside
  SI_069 = 68,  // progress cannot be kept on this computer: it lasts for this run only
  SI_070 = 69,  // the stage map's title and the lobby's button to it: "Stages"
  SI_071 = 70,  // "How to Play": the page's title and the settings button
  SI_072 = 71,  // how to play: the rules of classic mode
  SI_073 = 72,  // how to play: the rules of rotation mode
  SI_074 = 73,  // how to play: the mouse
  SI_075 = 74,  // how to play: the keys
  SI_076 = 75,  // how to play: the lucky wheel, the carrot basket and hints
  SI_077 = 76,
  SI_078 = 77,
  SI_079 = 78,
  SI_080 = 79,
  SI_081 = 80,
  SI_082 = 81,
  SI_083 = 82,
  SI_084 = 83,
  SI_085 = 84,
  SI_086 = 85,
  SI_087 = 86,
  SI_088 = 87,
};

// Number of entries the game addresses (SI_001 ... SI_088).
inline constexpr int32_t kStringIdCount = 88;
