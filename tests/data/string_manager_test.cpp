// Looking texts up by entry and language, with the player's language for COUNT, and a
// missing or broken string table that leaves texts empty instead of ending the game.
#include "data/string_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "data/user_data_manager.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/test_engine.h"
#include "platform/log.h"

namespace {
namespace fs = std::filesystem;

// Each test gets its own temporary asset folder with an engine serving from it, so tests can
// rewrite the table without touching one another. TearDown runs before the members are destroyed,
// so the folder is already gone while engine_ still exists.
class StringManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so this has to be a writable array; only after the call
    // does it hold the real path that root_ takes.
    char pattern[] = "/tmp/tovelin-strings-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "00_Data");
    services_ = &engine_.Attach<eng::HeadlessServices>(engine_.engine(), root_);
    users_ = &eng::GetService<UserData_Manager>();
  }
  void TearDown() override {
    // With an error_code, a failed removal is ignored instead of throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Replaces any earlier table. The temporary stream closes at the end of the statement, so the
  // text is in the file before a following LoadString.
  void WriteTable(const std::string& text) {
    std::ofstream(root_ / "00_Data" / "string_json.json", std::ios::binary) << text;
  }
  // `count` entries whose texts name their position and language, e.g. "de 16".
  static std::string Table(int count) {
    // An explicit array makes a count of 0 dump as "[]"; a default json value would dump as
    // "null".
    nlohmann::json list = nlohmann::json::array();
    for (int k = 0; k < count; ++k) {
      // INDEX runs backwards so that it never equals the position: entry 16 carries 83. A lookup
      // that went by INDEX would therefore return the wrong text. Entry 3 has an empty German
      // text, for the case without a fallback.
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
  UserData_Manager* users_ = nullptr;
  eng::ScopedLogCapture log_;
};

// An entry's value is one less than the number in its name: SI_017 reads element 16, and SI_061
// reads element 60, the first one missing from a table of 60.
TEST_F(StringManagerTest, LooksUpByPositionAndLanguage) {
  WriteTable(Table(60));
  String_Manager strings;
  strings.LoadString();
  ASSERT_TRUE(strings.IsLoaded_);
  users_->ZT_sUserInfo_->sConfig.eLanguage = German;
  // Plain integers let the rows hold values outside both enums, such as -7 or language 17; they
  // are cast only at the call.
  struct Case {
    int32_t si;
    int32_t language;
    const char* text;
  } cases[] = {
      {SI_001, Kor, "ko 0"},       // the first element, whatever its INDEX says
      {SI_017, COUNT, "de 16"},    // COUNT: the record's language
      {SI_017, Russian, "ru 16"},  // the language buttons pass their own
      {SI_060, ChineseSimplified, "zh 59"},
      {SI_004, COUNT, ""},  // no fallback for an empty column
      {SI_004, Eng, "en 3"},
      {SI_002, 17, "en 1"},  // an unknown language reads English
      {SI_061, COUNT, ""},   // past the 60 entries
      {SI_066, Eng, ""},
      {SI_NONE, Eng, ""},
      {-7, Eng, ""},
      {1 << 30, Kor, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(strings.GetLangString(static_cast<STRING_IDX>(c.si),
                                    static_cast<ZT_eLocalizeType>(c.language)),
              c.text)
        << c.si << " " << c.language;
  }
  EXPECT_TRUE(log_.Contains("the string table has 60 entries, the game uses 66"));
}

// The same loaded object answers both times, so the language must be read at each lookup and not
// fixed by LoadString.
TEST_F(StringManagerTest, ALanguageChangeShowsAtTheNextLookup) {
  WriteTable(Table(66));
  String_Manager strings;
  strings.LoadString();
  users_->ZT_sUserInfo_->sConfig.eLanguage = Japanese;
  EXPECT_EQ(strings.GetLangString(SI_066, COUNT), "ja 65");
  users_->ZT_sUserInfo_->sConfig.eLanguage = Kor;
  EXPECT_EQ(strings.GetLangString(SI_066, COUNT), "ko 65");
}

TEST_F(StringManagerTest, LoadsOnceAndLaterChangesToTheAssetDoNotCount) {
  WriteTable(Table(66));
  String_Manager strings;
  strings.LoadString();
  // A second real read would leave one entry, so a size of 66 shows that the repeated call kept
  // the first table.
  WriteTable(Table(1));
  strings.LoadString();
  EXPECT_EQ(strings.String_List_.List_.size(), 66u);
}

TEST_F(StringManagerTest, MissingOrBrokenTableGivesEmptyTexts) {
  struct Case {
    const char* name;
    const char* text;  // null: no asset at all
    const char* log;
  } cases[] = {{"missing", nullptr, "is missing or empty"},
               {"broken", "[{\"English\":\"Play\"", "cannot be read (not valid JSON)"},
               {"wrapped", "{\"List_\":[]}", "cannot be read (not a JSON array)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous round's file; when there is none, as in the first round, remove just
    // returns false.
    fs::remove(root_ / "00_Data" / "string_json.json");
    if (c.text) WriteTable(c.text);
    // A new capture for each case keeps an earlier case's message from satisfying this one's
    // check.
    eng::ScopedLogCapture log;
    String_Manager strings;
    strings.LoadString();
    // The flag is set even when nothing could be read, so it doesn't tell whether there are texts.
    EXPECT_TRUE(strings.IsLoaded_);
    EXPECT_EQ(strings.GetLangString(SI_001, COUNT), "");
    EXPECT_EQ(strings.GetLangString(SI_066, Kor), "");
    EXPECT_TRUE(log.Contains(c.log));
  }
}

}  // namespace

// The table the game ships, through the game's own loader: every entry in every language.
TEST(ShippedStrings, EveryEntryHasATextInEveryLanguage) {
  // Created before the engine, so that messages from starting and attaching it count too.
  eng::ScopedLogCapture log;
  eng::headless::TestEngine engine;
  engine.Attach<eng::HeadlessServices>(engine.engine(), TOVELIN_ASSET_DIR);
  String_Manager strings;
  strings.LoadString();
  // The streamed part is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  ASSERT_EQ(strings.String_List_.List_.size(), static_cast<size_t>(STRING_IDX_COUNT));
  for (int32_t si = SI_001; si <= SI_066; ++si) {
    // COUNT ends the loop because as an argument it stands for the player's language, not for a
    // column of its own.
    for (int32_t language = Eng; language < COUNT; ++language) {
      EXPECT_NE(strings.GetLangString(static_cast<STRING_IDX>(si),
                                      static_cast<ZT_eLocalizeType>(language)),
                "")
          << "SI_" << si + 1 << " in language " << language;
    }
  }
}
