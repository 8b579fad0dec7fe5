// The save text of the player record: its exact layout, what the reader makes of stored
// texts old and odd, and which texts it refuses (so the caller can keep them safe); and
// damaged texts fed to every reader of outside text.
#include "data/save_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "data/json_fields.h"
#include "data/sound_list.h"
#include "data/string_table.h"

namespace {

std::string Zeros(int count) {
  std::string text = "[";
  for (int k = 0; k < count; ++k) text += (k ? ",0" : "0");
  return text + "]";
}

// A valid save object as the game writes it for a new record, to be edited per case.
nlohmann::json BaseSave() { return nlohmann::json::parse(SaveTextOf({})); }

TEST(SaveText, KeysInFixedOrderWithoutWhitespace) {
  PlayerRecord u;
  u.hints = 7;
  u.winCount = 2;
  u.lossCount = 1;
  u.signedIn = true;
  u.isReview = false;
  u.basketCarrots = 12;
  u.settings.soundOn = true;
  u.settings.musicOn = false;
  u.settings.language = kKorean;
  u.settings.termsAccepted = true;
  u.settings.privacyAccepted = false;
  u.classicStagesWon = 41;
  u.rotationStagesWon = 9;
  u.stageScores[0] = {.stars = 3, .score = 100};
  u.stageScores[999] = {.stars = -1, .score = 2147483647};

  std::string score = Zeros(1000), star = Zeros(1000);
  score.replace(1, 1, "100");
  star.replace(1, 1, "3");
  score.replace(score.size() - 2, 1, "2147483647");
  star.replace(star.size() - 2, 1, "-1");
  const std::string expected =
      "{\"HintItem_\":7,\"iWinCount\":2,\"iLoseCount\":1,\"bGoogleLogin\":true,"
      "\"isReview\":false,\"CarrotBasketCount_\":12,\"bIsPlaySound\":true,"
      "\"bIsPlayMusic\":false,\"eLanguage\":1,\"bAgreeTermCond\":true,"
      "\"bAgreePersonalInfo\":false,\"Pipe_Stage_\":41,\"Pipe_Stage_R_\":9,\"Score\":" +
      score + ",\"Star\":" + star + "}";
  EXPECT_EQ(SaveTextOf(u), expected);
}

TEST(SaveText, AnyRecordReadsBackToTheSameText) {
  std::mt19937 rng(20261223);
  std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
  for (int round = 0; round < 20; ++round) {
    PlayerRecord u;
    u.hints = any(rng) & 0xffff;
    u.basketCarrots = any(rng) & 0x3f;
    u.winCount = any(rng);
    u.lossCount = any(rng);
    u.signedIn = rng() & 1;
    u.isReview = rng() & 1;
    u.classicStagesWon = any(rng);
    u.rotationStagesWon = any(rng);
    u.settings = {.musicOn = bool(rng() & 1),
                  .soundOn = bool(rng() & 1),
                  .language = static_cast<Language>(rng() % kLanguageCount),
                  .termsAccepted = bool(rng() & 1),
                  .privacyAccepted = bool(rng() & 1)};
    for (StageScore& s : u.stageScores) s = {any(rng), any(rng)};

    const std::string text = SaveTextOf(u);
    std::string reason, altered;
    auto back = ReadSaveText(text, &reason, &altered);
    ASSERT_NE(back, nullptr) << reason;
    EXPECT_EQ(SaveTextOf(*back), text);
    EXPECT_EQ(altered, "") << "a text the game wrote is taken as it is";
  }
}

struct LoadCase {
  const char* name;
  std::function<void(nlohmann::json&)> edit;
  std::function<void(const PlayerRecord&)> check;
};

TEST(SaveText, ReadsStoredTexts) {
  const LoadCase cases[] = {
      {"missing optional keys read as zero",
       [](nlohmann::json& j) {
         j["HintItem_"] = 5;
         j["Pipe_Stage_"] = 17;
         j["iWinCount"] = 4;
         for (const char* k :
              {"Pipe_Stage_R_", "CarrotBasketCount_", "iLoseCount", "bGoogleLogin", "isReview"})
           j.erase(k);
       },
       [](const PlayerRecord& u) {
         EXPECT_EQ(u.rotationStagesWon, 0);
         EXPECT_EQ(u.basketCarrots, 0);
         EXPECT_FALSE(u.signedIn);
         EXPECT_EQ(u.hints, 5);
         EXPECT_EQ(u.classicStagesWon, 17);
         EXPECT_EQ(u.winCount, 4);
       }},
      {"only the first 1000 of 1200 scores are used",
       [](nlohmann::json& j) {
         j["Score"] = nlohmann::json::array();
         j["Star"] = nlohmann::json::array();
         for (int k = 0; k < 1200; ++k) j["Score"].push_back(k), j["Star"].push_back(k % 4);
       },
       [](const PlayerRecord& u) {
         EXPECT_EQ(u.stageScores[999].score, 999);
         EXPECT_EQ(u.stageScores[999].stars, 3);
       }},
      {"ten scores leave the rest at zero",
       [](nlohmann::json& j) {
         j["Score"] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
         j["Star"] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 3};
       },
       [](const PlayerRecord& u) {
         EXPECT_EQ(u.stageScores[9].score, 10);
         EXPECT_EQ(u.stageScores[9].stars, 2);
         EXPECT_EQ(u.stageScores[10].score, 0);
         EXPECT_EQ(u.stageScores[10].stars, 0);
       }},
      {"1000 scores and 1000 stars beside 1200 scores are enough",
       [](nlohmann::json& j) {
         j["Score"] = nlohmann::json::array();
         for (int k = 0; k < 1200; ++k) j["Score"].push_back(1);
       },
       [](const PlayerRecord& u) { EXPECT_EQ(u.stageScores[999].score, 1); }},
      {"fractions truncate toward zero",
       [](nlohmann::json& j) {
         j["HintItem_"] = 2.9;
         j["Pipe_Stage_"] = 12.99;
         j["iWinCount"] = -3.7;
         j["Score"][0] = 0.5;
       },
       [](const PlayerRecord& u) {
         EXPECT_EQ(u.hints, 2);
         EXPECT_EQ(u.classicStagesWon, 12);
         EXPECT_EQ(u.winCount, -3);
         EXPECT_EQ(u.stageScores[0].score, 0);
       }},
      {"whole numbers are read whole, to the ends of the 32-bit range",
       [](nlohmann::json& j) {
         j["HintItem_"] = 2147483647;
         j["Pipe_Stage_"] = 16777217;  // no 32-bit float holds it
         j["iLoseCount"] = -2147483647 - 1;
         j["Score"][3] = 2147483520;
       },
       [](const PlayerRecord& u) {
         EXPECT_EQ(u.hints, 2147483647);
         EXPECT_EQ(u.classicStagesWon, 16777217);
         EXPECT_EQ(u.lossCount, -2147483647 - 1);
         EXPECT_EQ(u.stageScores[3].score, 2147483520);
       }},
      {"numbers beyond the 32-bit range read as its nearest end",
       [](nlohmann::json& j) {
         j["iWinCount"] = 3e9;
         j["iLoseCount"] = -1e40;
         j["Pipe_Stage_"] = 18446744073709551615ull;
         j["Pipe_Stage_R_"] = 2147483648LL;
         j["Score"][1] = 1e300;
       },
       [](const PlayerRecord& u) {
         EXPECT_EQ(u.winCount, 2147483647);
         EXPECT_EQ(u.lossCount, -2147483647 - 1);
         EXPECT_EQ(u.classicStagesWon, 2147483647);
         EXPECT_EQ(u.rotationStagesWon, 2147483647);
         EXPECT_EQ(u.stageScores[1].score, 2147483647);
       }},
      {"negative hints and carrots read as zero",
       [](nlohmann::json& j) {
         j["HintItem_"] = -4;
         j["CarrotBasketCount_"] = -1;
       },
       [](const PlayerRecord& u) {
         EXPECT_EQ(u.hints, 0);
         EXPECT_EQ(u.basketCarrots, 0);
       }},
      {"a number written as a decimal text reads as that number",
       [](nlohmann::json& j) {
         j["Pipe_Stage_"] = "30";
         j["HintItem_"] = "-9";  // and a count the player spends is never negative
         j["Pipe_Stage_R_"] = "99999999999999999999999";
         j["iWinCount"] = "12 stages";
       },
       [](const PlayerRecord& u) {
         EXPECT_EQ(u.classicStagesWon, 30);
         EXPECT_EQ(u.hints, 0);
         EXPECT_EQ(u.rotationStagesWon, 2147483647);
         EXPECT_EQ(u.winCount, 0);
       }},
      {"values of the wrong kind read as false or zero",
       [](nlohmann::json& j) {
         j["bIsPlaySound"] = 1;
         j["bIsPlayMusic"] = "true";
         j["HintItem_"] = true;
         j["Score"][2] = nullptr;
       },
       [](const PlayerRecord& u) {
         EXPECT_FALSE(u.settings.soundOn);
         EXPECT_FALSE(u.settings.musicOn);
         EXPECT_EQ(u.hints, 0);
         EXPECT_EQ(u.stageScores[2].score, 0);
       }},
      {"unknown keys are ignored and a Korean text beside them does no harm",
       [](nlohmann::json& j) {
         j["eLanguage"] = 1;
         j["닉네임"] = "토끼와 당근";
         j["extra"] = {{"nested", {1, 2, 3}}};
       },
       [](const PlayerRecord& u) { EXPECT_EQ(u.settings.language, kKorean); }},
      {"a language the game does not have reads as English",
       [](nlohmann::json& j) { j["eLanguage"] = 6; },
       [](const PlayerRecord& u) { EXPECT_EQ(u.settings.language, kEnglish); }},
      {"keys in another order",
       [](nlohmann::json& j) {
         nlohmann::json reversed = nlohmann::json::object();
         for (auto it = j.rbegin(); it != j.rend(); ++it) reversed[it.key()] = *it;
         reversed["bAgreePersonalInfo"] = true;
         j = reversed;
       },
       [](const PlayerRecord& u) { EXPECT_TRUE(u.settings.privacyAccepted); }},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json j = BaseSave();
    c.edit(j);
    std::string reason;
    auto u = ReadSaveText(j.dump(), &reason);
    ASSERT_NE(u, nullptr) << reason;
    c.check(*u);
  }
}

TEST(SaveText, RefusesTextsThatAreNoSave) {
  const std::string valid = BaseSave().dump();
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  std::vector<Case> cases = {
      {"empty", "", "not valid JSON"},
      {"not JSON", "Save me", "not valid JSON"},
      {"truncated file", valid.substr(0, valid.size() / 2), "not valid JSON"},
      {"array", "[1,2,3]", "not a JSON object"},
      {"score is no array", R"({"HintItem_":1,"bIsPlaySound":true,"bIsPlayMusic":true,"eLanguage":0,
         "bAgreeTermCond":false,"bAgreePersonalInfo":false,"Score":5,"Star":[]})",
       "not an array"},
  };
  for (const char* key : {"HintItem_", "bIsPlaySound", "bIsPlayMusic", "eLanguage",
                          "bAgreeTermCond", "bAgreePersonalInfo", "Score", "Star"}) {
    nlohmann::json j = BaseSave();
    j.erase(key);
    cases.push_back({key, j.dump(), key});
  }
  nlohmann::json shortStar = BaseSave();
  shortStar["Star"] = {1, 2, 3};
  cases.push_back({"fewer stars than scores", shortStar.dump(), "\"Star\" has 3 values for 1000"});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string reason;
    EXPECT_EQ(ReadSaveText(c.text, &reason), nullptr);
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
  }
}

// Which reads take a stored value as it is, and which give another value (the caller then
// keeps the stored text, since the next save would write the other value).
TEST(SaveText, SaysWhichValuesItCouldNotTakeAsTheyAre) {
  struct Case {
    const char* name;
    std::function<void(nlohmann::json&)> edit;
    const char* altered;  // the keys named, "" for none
  };
  const Case cases[] = {
      {"as the game writes it", [](nlohmann::json&) {}, ""},
      {"optional keys missing", [](nlohmann::json& j) { j.erase("Pipe_Stage_R_"); }, ""},
      {"fewer scores than stages",
       [](nlohmann::json& j) {
         j["Score"] = {1, 2};
       },
       ""},
      {"unknown keys", [](nlohmann::json& j) { j["extra"] = 1; }, ""},
      {"the largest hint count", [](nlohmann::json& j) { j["HintItem_"] = 2147483647; }, ""},
      {"a fraction", [](nlohmann::json& j) { j["HintItem_"] = 2.5; }, "HintItem_"},
      {"a whole number as a fraction", [](nlohmann::json& j) { j["HintItem_"] = 4.0; },
       "HintItem_"},
      {"a decimal text", [](nlohmann::json& j) { j["Pipe_Stage_"] = "30"; }, "Pipe_Stage_"},
      {"too large", [](nlohmann::json& j) { j["Pipe_Stage_R_"] = 1e300; }, "Pipe_Stage_R_"},
      {"negative hints", [](nlohmann::json& j) { j["HintItem_"] = -1; }, "HintItem_"},
      {"a flag as a number", [](nlohmann::json& j) { j["bIsPlayMusic"] = 1; }, "bIsPlayMusic"},
      {"an unknown language", [](nlohmann::json& j) { j["eLanguage"] = 9; }, "eLanguage"},
      {"a score of the wrong kind", [](nlohmann::json& j) { j["Score"][7] = "x"; }, "Score"},
      {"more scores than stages",
       [](nlohmann::json& j) {
         j["Score"].push_back(5);
         j["Star"].push_back(1);
       },
       "Score, Star"},
      {"two at once",
       [](nlohmann::json& j) {
         j["iWinCount"] = 1e10;
         j["Star"][0] = 0.5;
       },
       "iWinCount, Star"},
  };
  for (const Case& c : cases) {
    nlohmann::json j = BaseSave();
    c.edit(j);
    std::string reason, altered = "(not set)";
    ASSERT_NE(ReadSaveText(j.dump(), &reason, &altered), nullptr) << c.name << ": " << reason;
    EXPECT_EQ(altered, c.altered) << c.name;
  }
}

TEST(NumberRule, WholeNumbersAsTheyAreOthersTruncatedAndKeptInRange) {
  struct Case {
    nlohmann::json value;
    int32_t expected;
    bool exact;
  } cases[] = {
      {7, 7, true},
      {2147483647, 2147483647, true},
      {-2147483648LL, -2147483647 - 1, true},
      {16777217, 16777217, true},
      {2147483648LL, 2147483647, false},
      {18446744073709551615ull, 2147483647, false},
      {2.9, 2, false},
      {-2.9, -2, false},
      {3.0, 3, false},
      {1e10, 2147483647, false},
      {-1e300, -2147483647 - 1, false},
      {"12", 12, false},
      {"-12", -12, false},
      {"+12", 12, false},
      {"99999999999999999999999", 2147483647, false},
      {"1e3", 0, false},
      {" 12", 0, false},
      {"", 0, false},
      {true, 0, false},
      {nullptr, 0, false},
      {nlohmann::json::array(), 0, false},
  };
  for (const Case& c : cases) {
    bool exact = true;
    EXPECT_EQ(json_fields::ToInt32(c.value, &exact), c.expected) << c.value;
    EXPECT_EQ(exact, c.exact) << c.value;
  }
  // NaN and infinities cannot be written in JSON text, but a value made in code can hold them.
  for (double odd :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    bool exact = true;
    EXPECT_EQ(json_fields::ToInt32(nlohmann::json(odd), &exact), odd > 0 ? 2147483647 : 0);
    EXPECT_FALSE(exact);
  }
}

TEST(CarrotBasket, AddsOnlyBelowTheLimit) {
  struct Case {
    int32_t before, add, after;
  } cases[] = {{0, 1, 1}, {29, 5, 34}, {30, 5, 30}, {34, 5, 34}, {29, 2147483647, 2147483647}};
  for (const Case& c : cases) {
    PlayerRecord u;
    u.basketCarrots = c.before;
    EXPECT_EQ(u.AddCarrotsToBasket(c.add), c.after) << c.before << " + " << c.add;
    EXPECT_EQ(u.basketCarrots, c.after);
  }
}

TEST(SystemLanguage, ChineseLocalesCountAsSimplifiedAndUnknownAsEnglish) {
  struct Case {
    const char* locale;
    Language expected;
  } cases[] = {{"zh_TW", kChineseSimplified},
               {"zh_CN.UTF-8", kChineseSimplified},
               {"zh_HK", kChineseSimplified},
               {"zh", kChineseSimplified},
               {"de_DE@euro", kGerman},
               {"ja_JP", kJapanese},
               {"ko_KR.UTF-8", kKorean},
               {"ru_RU", kRussian},
               {"fr_FR", kEnglish},
               {"en_US", kEnglish},
               {"C", kEnglish},
               {"", kEnglish}};
  for (const Case& c : cases) EXPECT_EQ(LanguageForLocale(c.locale), c.expected) << c.locale;
}

}  // namespace

// Damaged texts of every kind (cut, bytes changed, pieces doubled) never crash a reader
// and never make it read out of bounds; any record that comes out is whole.
TEST(OutsideTextReaders, SurviveDamagedTexts) {
  PlayerRecord u;
  for (int k = 0; k < 1000; ++k) u.stageScores[k] = {k % 4, k * 7};
  const std::string seeds[] = {
      SaveTextOf(u),
      R"([{"INDEX":1,"English":"Play","Korean":"시작","ChineseSimplified":"开始"},{"INDEX":2}])",
      R"([{"INDEX":1,"FILEPATH":"01_Sound/BGM_1","VOLUME":0.5},{"INDEX":5,"VOLUME":2}])",
  };
  std::mt19937 rng(7);
  const char junk[] = "{}[],:\"0123456789.eE-+ntrufals\\\xff\xc3";
  for (const std::string& seed : seeds) {
    for (int round = 0; round < 300; ++round) {
      std::string text = seed;
      const int edits = 1 + static_cast<int>(rng() % 6);
      for (int e = 0; e < edits && !text.empty(); ++e) {
        const size_t at = rng() % text.size();
        switch (rng() % 4) {
          case 0:
            text.resize(at);
            break;
          case 1:
            text[at] = junk[rng() % (sizeof(junk) - 1)];
            break;
          case 2:
            text.insert(at, text.substr(at, rng() % 64));
            break;
          default:
            text.erase(at, rng() % 16);
            break;
        }
      }
      if (auto record = ReadSaveText(text)) {
        EXPECT_GE(record->hints, 0);
        EXPECT_GE(record->basketCarrots, 0);
        EXPECT_TRUE(record->settings.language >= kEnglish &&
                    record->settings.language < kLanguageCount);
      }
      ReadStringTable(text, nullptr);
      for (const SoundEntry& entry :
           ReadSoundList(text, nullptr).value_or(std::vector<SoundEntry>{})) {
        EXPECT_TRUE(entry.volume >= 0.0f && entry.volume <= 1.0f);
      }
    }
  }
}
