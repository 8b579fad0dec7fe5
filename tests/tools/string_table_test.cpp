// Checks the shipped string table (assets/00_Data/string_json.json): an entry for every
// StringId, in its order, with the six language columns, a text in every column, matching
// placeholders, each column in its own script, and button captions short enough to fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/string_id.h"

namespace {

using ordered_json = nlohmann::ordered_json;

constexpr int kEntryCount = kStringIdCount;
const std::array<const char*, 6> kLanguages{"English",  "Korean", "ChineseSimplified",
                                            "Japanese", "German", "Russian"};

ordered_json LoadTable() {
  std::ifstream in(std::string(TOVELIN_ASSET_DIR) + "/00_Data/string_json.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // No exceptions: a broken file yields a discarded value, which the tests report.
  return ordered_json::parse(text.str(), nullptr, false);
}

const ordered_json& Table() {
  static const ordered_json table = LoadTable();
  return table;
}

// "SI_027" for 27: the entry's name in the game.
std::string Name(int si) {
  std::string digits = std::to_string(si);
  return "SI_" + std::string(3 - std::min<size_t>(3, digits.size()), '0') + digits;
}

std::string Text(int si, const char* language) {
  return Table().at(static_cast<size_t>(si - 1)).at(language).get<std::string>();
}

// Decodes UTF-8 into code points (the table is valid UTF-8: the parser checked that).
std::u32string CodePoints(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (int k = 1; k <= extra && i + k < s.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

// The placeholders of a text ({0}, {1}, ...), or "bad" for a brace that opens none.
std::multiset<std::string> Placeholders(const std::string& text) {
  std::multiset<std::string> found;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{' && text[i] != '}') continue;
    if (text[i] == '}') {
      found.insert("bad");
      continue;
    }
    size_t j = i + 1;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    if (j == i + 1 || j >= text.size() || text[j] != '}') {
      found.insert("bad");
      continue;
    }
    found.insert(text.substr(i, j - i + 1));
    i = j;
  }
  return found;
}

TEST(StringTable, HoldsEveryEntryInIndexOrderWithTheSixColumns) {
  const ordered_json& table = Table();
  ASSERT_FALSE(table.is_discarded()) << "string_json.json is not valid JSON (or not UTF-8)";
  ASSERT_TRUE(table.is_array()) << "the table is a bare array; the game adds the wrapping";
  ASSERT_EQ(table.size(), static_cast<size_t>(kEntryCount));
  for (int i = 0; i < kEntryCount; ++i) {
    const ordered_json& entry = table[static_cast<size_t>(i)];
    ASSERT_TRUE(entry.is_object()) << "entry " << i;
    std::vector<std::string> keys;
    for (const auto& item : entry.items()) keys.push_back(item.key());
    const std::vector<std::string> expected{"INDEX",    "English", "Korean", "ChineseSimplified",
                                            "Japanese", "German",  "Russian"};
    EXPECT_EQ(keys, expected) << "entry " << i;
    ASSERT_TRUE(entry["INDEX"].is_number_integer()) << "entry " << i;
    EXPECT_EQ(entry["INDEX"].get<int>(), i + 1) << Name(i + 1) << " out of place";
  }
}

TEST(StringTable, EveryLanguageOfEveryEntryHasATrimmedText) {
  ASSERT_EQ(Table().size(), static_cast<size_t>(kEntryCount));
  for (int si = 1; si <= kEntryCount; ++si) {
    for (const char* language : kLanguages) {
      const ordered_json& value = Table()[static_cast<size_t>(si - 1)][language];
      ASSERT_TRUE(value.is_string()) << Name(si) << " " << language;
      const std::string text = value.get<std::string>();
      EXPECT_FALSE(text.empty()) << Name(si) << " " << language;
      if (text.empty()) continue;
      EXPECT_NE(text.front(), ' ') << Name(si) << " " << language;
      EXPECT_NE(text.back(), ' ') << Name(si) << " " << language;
      EXPECT_EQ(text.find('\n'), std::string::npos) << Name(si) << " " << language;
    }
  }
}

TEST(StringTable, PlaceholdersAreWellFormedAndTheSameInEveryLanguage) {
  ASSERT_EQ(Table().size(), static_cast<size_t>(kEntryCount));
  int withPlaceholders = 0;
  for (int si = 1; si <= kEntryCount; ++si) {
    const auto english = Placeholders(Text(si, "English"));
    EXPECT_EQ(english.count("bad"), 0u) << Name(si) << " English: stray brace";
    if (!english.empty()) ++withPlaceholders;
    for (const char* language : kLanguages) {
      EXPECT_EQ(Placeholders(Text(si, language)), english) << Name(si) << " " << language;
    }
  }
  // The countdown, the prize and the all-stages message are filled in by the game.
  EXPECT_GE(withPlaceholders, 3);
}

bool IsHangul(char32_t c) { return c >= 0xAC00 && c <= 0xD7A3; }
bool IsHan(char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }
bool IsKana(char32_t c) { return c >= 0x3040 && c <= 0x30FF; }
bool IsCyrillic(char32_t c) { return c >= 0x0400 && c <= 0x04FF; }

// A column shifted or swapped with another shows up as text in the wrong script.
TEST(StringTable, EachColumnIsWrittenInItsOwnScript) {
  ASSERT_EQ(Table().size(), static_cast<size_t>(kEntryCount));
  struct Case {
    const char* language;
    bool (*wanted)(char32_t);
    bool (*foreign)(char32_t);  // a script that must never appear in this column
  };
  const std::array<Case, 4> cases{{
      {"Korean", IsHangul, IsKana},
      {"ChineseSimplified", IsHan, IsHangul},
      {"Japanese", [](char32_t c) { return IsKana(c) || IsHan(c); }, IsHangul},
      {"Russian", IsCyrillic, IsHangul},
  }};
  for (const Case& c : cases) {
    for (int si = 1; si <= kEntryCount; ++si) {
      const std::string text = Text(si, c.language);
      const std::u32string cps = CodePoints(text);
      bool hasWanted = false;
      for (char32_t cp : cps) {
        hasWanted = hasWanted || c.wanted(cp);
        EXPECT_FALSE(c.foreign(cp)) << Name(si) << " " << c.language << ": " << text;
      }
      // Only a text kept as in English (such as "OK") may skip its own script.
      if (text != Text(si, "English")) {
        EXPECT_TRUE(hasWanted) << Name(si) << " " << c.language << ": " << text;
      }
    }
  }
  for (int si = 1; si <= kEntryCount; ++si) {
    for (const char* latin : {"English", "German"}) {
      for (char32_t cp : CodePoints(Text(si, latin))) {
        EXPECT_FALSE(IsHangul(cp) || IsHan(cp) || IsKana(cp) || IsCyrillic(cp))
            << Name(si) << " " << latin;
      }
    }
  }
}

// Captions of buttons and titles must fit a button on the 720-pixel-wide screen: about
// 20 Latin or Cyrillic letters, or 10 wide CJK characters.
TEST(StringTable, ButtonCaptionsAndTitlesAreShort) {
  ASSERT_EQ(Table().size(), static_cast<size_t>(kEntryCount));
  const std::array<int, 41> captions{1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13, 14, 15,
                                     16, 17, 18, 19, 20, 21, 22, 24, 25, 26, 30, 31, 33, 35,
                                     41, 42, 45, 48, 49, 70, 71, 77, 79, 81, 83, 84, 86};
  for (int si : captions) {
    for (const char* language : kLanguages) {
      const std::u32string cps = CodePoints(Text(si, language));
      double width = 0;  // in Latin letters; CJK characters count double
      for (char32_t cp : cps) width += (IsHangul(cp) || IsHan(cp) || IsKana(cp)) ? 2.0 : 1.0;
      EXPECT_LE(width, 20.0) << Name(si) << " " << language << ": " << Text(si, language);
    }
  }
}

// The language list shows SI_048 of each language in that language: its own name.
TEST(StringTable, LanguageNamesAreEachWrittenInThemselves) {
  ASSERT_EQ(Table().size(), static_cast<size_t>(kEntryCount));
  const std::array<const char*, 6> names{"English", "한국어",  "简体中文",
                                         "日本語",  "Deutsch", "Русский"};
  std::set<std::string> seen;
  for (size_t k = 0; k < kLanguages.size(); ++k) {
    EXPECT_EQ(Text(48, kLanguages[k]), names[k]);
    seen.insert(Text(48, kLanguages[k]));
  }
  EXPECT_EQ(seen.size(), kLanguages.size());
}

// Texts the player must tell apart on one screen differ in every language.
TEST(StringTable, TextsSideBySideOnOneScreenDiffer) {
  ASSERT_EQ(Table().size(), static_cast<size_t>(kEntryCount));
  struct Case {
    int a, b;
    const char* where;
  };
  const std::array<Case, 9> cases{{
      {8, 9, "sign-in button: signed out / signed in"},
      {41, 42, "the two start buttons"},
      {50, 51, "the two consent toggles"},
      {54, 59, "cloud save: success / failure"},
      {55, 56, "cloud load: success / failure"},
      {57, 58, "cloud questions: load / save"},
      {43, 44, "the two tutorial messages"},
      {72, 73, "how to play: the two modes' rules"},
      {74, 75, "how to play: mouse and keys"},
  }};
  for (const Case& c : cases) {
    for (const char* language : kLanguages) {
      EXPECT_NE(Text(c.a, language), Text(c.b, language)) << c.where << " in " << language;
    }
  }
}

}  // namespace
