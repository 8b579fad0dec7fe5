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
  std::uniform_int_distribution<int32_t> any(-(1 << 24), 1 << 24);  // exact as 32-bit floats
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
    std::string reason;
    auto back = ReadSaveText(text, &reason);
    ASSERT_NE(back, nullptr) << reason;
    EXPECT_EQ(SaveTextOf(*back), text);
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
      {"numbers outside int32 read as zero",
       [](nlohmann::json& j) {
         j["iWinCount"] = 3e9;
         j["iLoseCount"] = -1e40;
         j["Pipe_Stage_"] = 18446744073709551615ull;
         j["Pipe_Stage_R_"] = 2147483647;  // rounds up to 2^31 as a 32-bit float
         j["Score"][1] = 1e300;
       },
       [](const PlayerRecord& u) {
         EXPECT_EQ(u.winCount, 0);
         EXPECT_EQ(u.lossCount, 0);
         EXPECT_EQ(u.classicStagesWon, 0);
         EXPECT_EQ(u.rotationStagesWon, 0);
         EXPECT_EQ(u.stageScores[1].score, 0);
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
      {"values of the wrong kind read as false or zero",
       [](nlohmann::json& j) {
         j["bIsPlaySound"] = 1;
         j["bIsPlayMusic"] = "true";
         j["HintItem_"] = "9";
         j["Score"][2] = nullptr;
       },
       [](const PlayerRecord& u) {
         EXPECT_FALSE(u.settings.soundOn);
         EXPECT_FALSE(u.settings.musicOn);
         EXPECT_EQ(u.hints, 0);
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

TEST(NumberRule, ThirtyTwoBitFloatTruncatedAndUnrepresentableAsZero) {
  struct Case {
    nlohmann::json value;
    int32_t expected;
  } cases[] = {
      {2.9, 2},
      {-2.9, -2},
      {16777217, 16777216},  // the nearest 32-bit float
      {2147483520, 2147483520},
      {2147483647, 0},  // becomes 2^31 as a float
      {-2147483648LL, -2147483647 - 1},
      {1e10, 0},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {std::numeric_limits<double>::infinity(), 0},
      {-std::numeric_limits<double>::infinity(), 0},
      {"12", 0},
      {true, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(json_fields::ToInt32(c.value), c.expected) << c.value;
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
