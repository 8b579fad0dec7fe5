// Looking texts up by entry, in the player's language or a given one, and a missing or
// broken string table that leaves texts empty instead of ending the game.
#include "data/strings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "data/player_data.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/test_engine.h"
#include "platform/log.h"

namespace {
namespace fs = std::filesystem;

constexpr int32_t kPlayerLanguage = -100;

class StringsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tovelin-strings-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "00_Data");
    services_ = &engine_.Attach<eng::HeadlessServices>(engine_.engine(), root_);
    playerData_ = &eng::GetService<PlayerData>();
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  void WriteTable(const std::string& text) {
    std::ofstream(root_ / "00_Data" / "string_json.json", std::ios::binary) << text;
  }
  // `count` entries whose texts name their position and language, e.g. "de 16".
  static std::string Table(int count) {
    nlohmann::json list = nlohmann::json::array();
    for (int k = 0; k < count; ++k) {
      list.push_back({{"INDEX", 99 - k},
                      {"English", "en " + std::to_string(k)},
                      {"Korean", "ko " + std::to_string(k)},
                      {"ChineseSimplified", "zh " + std::to_string(k)},
                      {"Japanese", "ja " + std::to_string(k)},
                      {"German", k == 3 ? "" : "de " + std::to_string(k)},
                      {"Russian", "ru " + std::to_string(k)}});
    }
    return list.dump();
  }

  eng::headless::TestEngine engine_;
  fs::path root_;
  eng::HeadlessServices* services_ = nullptr;
  PlayerData* playerData_ = nullptr;
  eng::ScopedLogCapture log_;
};

TEST_F(StringsTest, LooksUpByPositionAndLanguage) {
  WriteTable(Table(60));
  Strings strings;
  strings.LoadStringTable();
  ASSERT_TRUE(strings.isLoaded());
  EXPECT_EQ(strings.entryCount(), 60u);
  ASSERT_EQ(log_.lines().size(), 1u);  // fewer entries than the game uses: said once
  EXPECT_EQ(log_.lines()[0].level, eng::LogLevel::Warning);
  playerData_->record().settings.language = kGerman;
  struct Case {
    int32_t si;
    int32_t language;  // kPlayerLanguage: through Text, in the record's language
    const char* text;
  } cases[] = {
      {SI_001, kKorean, "ko 0"},           // the first element, whatever its index says
      {SI_017, kPlayerLanguage, "de 16"},  // the record's language
      {SI_017, kRussian, "ru 16"},         // the language buttons pass their own
      {SI_060, kChineseSimplified, "zh 59"},
      {SI_004, kPlayerLanguage, ""},  // no fallback for an empty text
      {SI_004, kEnglish, "en 3"},
      {SI_002, 17, "en 1"},           // an unknown language reads English
      {SI_061, kPlayerLanguage, ""},  // past the 60 entries
      {SI_066, kEnglish, ""},
      {SI_NONE, kEnglish, ""},
      {-7, kEnglish, ""},
      {1 << 30, kKorean, ""},
  };
  for (const Case& c : cases) {
    const StringId id = static_cast<StringId>(c.si);
    EXPECT_EQ(c.language == kPlayerLanguage ? strings.Text(id)
                                            : strings.TextIn(id, static_cast<Language>(c.language)),
              c.text)
        << c.si << " " << c.language;
  }
}

TEST_F(StringsTest, ALanguageChangeShowsAtTheNextLookup) {
  WriteTable(Table(66));
  Strings strings;
  strings.LoadStringTable();
  playerData_->record().settings.language = kJapanese;
  EXPECT_EQ(strings.Text(SI_066), "ja 65");
  playerData_->record().settings.language = kKorean;
  EXPECT_EQ(strings.Text(SI_066), "ko 65");
}

TEST_F(StringsTest, LoadsOnceAndLaterChangesToTheAssetDoNotCount) {
  WriteTable(Table(66));
  Strings strings;
  strings.LoadStringTable();
  WriteTable(Table(1));
  strings.LoadStringTable();
  EXPECT_EQ(strings.entryCount(), 66u);
}

TEST_F(StringsTest, MissingOrBrokenTableGivesEmptyTexts) {
  struct Case {
    const char* name;
    const char* text;  // null: no asset at all
  } cases[] = {
      {"missing", nullptr}, {"broken", "[{\"English\":\"Play\""}, {"wrapped", "{\"List_\":[]}"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(root_ / "00_Data" / "string_json.json");
    if (c.text) WriteTable(c.text);
    eng::ScopedLogCapture log;
    Strings strings;
    strings.LoadStringTable();
    EXPECT_TRUE(strings.isLoaded());
    EXPECT_EQ(strings.entryCount(), 0u);
    ASSERT_FALSE(log.lines().empty());  // the game has no texts at all
    EXPECT_EQ(log.lines().back().level, eng::LogLevel::Error);
    EXPECT_EQ(strings.Text(SI_001), "");
    EXPECT_EQ(strings.TextIn(SI_066, kKorean), "");
  }
}

}  // namespace

// The table the game ships, through the game's own loader: every entry in every language.
TEST(ShippedStrings, EveryEntryHasATextInEveryLanguage) {
  eng::ScopedLogCapture log;
  eng::headless::TestEngine engine;
  engine.Attach<eng::HeadlessServices>(engine.engine(), TOVELIN_ASSET_DIR);
  Strings strings;
  strings.LoadStringTable();
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  ASSERT_EQ(strings.entryCount(), static_cast<size_t>(kStringIdCount));
  for (int32_t si = SI_001; si < kStringIdCount; ++si) {
    for (int32_t language = kEnglish; language < kLanguageCount; ++language) {
      EXPECT_NE(strings.TextIn(static_cast<StringId>(si), static_cast<Language>(language)), "")
          << "SI_" << si + 1 << " in language " << language;
    }
  }
}
