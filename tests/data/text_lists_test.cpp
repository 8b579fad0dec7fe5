// Readers of the string table and the sound list assets: what they keep of odd entries,
// and that a broken asset gives an empty list instead of a crash.
#include <gtest/gtest.h>

#include <string>

#include "data/sound_list.h"
#include "data/string_table.h"

namespace {

// Lookups go by position, so an unusable element must still take up its place: the bare string in
// the middle becomes an empty entry, and the Russian text stays at position 2.
TEST(StringTableReader, KeepsPositionsAndLeavesMissingTextsEmpty) {
  std::string reason;
  const std::optional<std::vector<StringEntry>> table = ReadStringTable(R"([
      {"INDEX": 7, "English": "Play", "Korean": "시작", "German": 5, "Extra": "x"},
      "not an entry",
      {"INDEX": 2.7, "Russian": "Играть", "Japanese": "あそぶ", "ChineseSimplified": "开始"}
    ])",
                                                                        &reason);
  ASSERT_TRUE(table) << reason;
  ASSERT_EQ(table->size(), 3u);
  EXPECT_EQ((*table)[0].index, 7);
  EXPECT_EQ((*table)[0].TextIn(kKorean), "시작");
  EXPECT_EQ((*table)[0].TextIn(kGerman), "");  // a number is no text
  EXPECT_EQ((*table)[1].TextIn(kEnglish), "");
  // The fraction of 2.7 is dropped, not rounded to 3.
  EXPECT_EQ((*table)[2].index, 2);
  EXPECT_EQ((*table)[2].TextIn(kEnglish), "");
  EXPECT_EQ((*table)[2].TextIn(kRussian), "Играть");
  EXPECT_EQ((*table)[2].TextIn(kJapanese), "あそぶ");
  EXPECT_EQ((*table)[2].TextIn(kChineseSimplified), "开始");
}

TEST(StringTableReader, PicksTheTextOfEachLanguage) {
  // The texts are given in the order English, Korean, Chinese, Japanese, German, Russian, and each
  // differs, so a swapped pair would show. Values outside the languages, below or above, give the
  // English text.
  const StringEntry e{0, {"en", "ko", "zh", "ja", "de", "ru"}};
  struct Case {
    int32_t language;
    const char* text;
  } cases[] = {{kEnglish, "en"},       {kKorean, "ko"}, {kChineseSimplified, "zh"},
               {kJapanese, "ja"},      {kGerman, "de"}, {kRussian, "ru"},
               {kLanguageCount, "en"}, {-1, "en"},      {1000, "en"}};
  for (const Case& c : cases) {
    EXPECT_EQ(e.TextIn(static_cast<Language>(c.language)), c.text) << c.language;
  }
}

TEST(ListReaders, RefuseTextsThatAreNoArray) {
  // The inputs fail in different ways: no text, an object around the list, an array cut short,
  // valid JSON that is no array, and bytes that are not UTF-8.
  for (const char* text : {"", "{\"List_\":[]}", "[{\"INDEX\":1}", "null", "\xff\xfe"}) {
    std::string reason;
    EXPECT_FALSE(ReadStringTable(text, &reason)) << text;
    EXPECT_FALSE(reason.empty());
    // Emptied so that the sound reader has to give its own reason; otherwise the one left by the
    // string reader would pass the check.
    reason.clear();
    EXPECT_FALSE(ReadSoundList(text, &reason)) << text;
    EXPECT_FALSE(reason.empty());
  }
}

// An odd field costs only that field, not the entry: all four elements are kept, even the one
// whose path is a number and the one without an index.
TEST(SoundListReader, ReadsEntriesWithVolumesInRange) {
  std::string reason;
  const std::optional<std::vector<SoundEntry>> read = ReadSoundList(R"([
      {"INDEX": 5, "FILEPATH": "01_Sound/win", "VOLUME": 0.8},
      {"INDEX": 6, "FILEPATH": "01_Sound/touch", "VOLUME": 3},
      {"INDEX": 7, "FILEPATH": 12, "VOLUME": -1},
      {"FILEPATH": "01_Sound/none"}
    ])",
                                                                    &reason);
  ASSERT_TRUE(read) << reason;
  const std::vector<SoundEntry>& list = *read;
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].index, 5);
  EXPECT_EQ(list[0].clipPath, "01_Sound/win");
  EXPECT_FLOAT_EQ(list[0].volume, 0.8f);
  // Volumes are limited to the range 0 to 1, so 3 becomes 1 and, below, -1 becomes 0.
  EXPECT_FLOAT_EQ(list[1].volume, 1.0f);
  EXPECT_EQ(list[2].clipPath, "");
  EXPECT_FLOAT_EQ(list[2].volume, 0.0f);
  EXPECT_EQ(list[3].index, 0);
  // Reading fills in the path only; the clip is still null afterwards.
  EXPECT_EQ(list[0].clip, nullptr);
}

TEST(SoundNames, NameEveryValueAndNumberTheRest) {
  EXPECT_EQ(SoundName(BGM_2), "BGM_2");
  EXPECT_EQ(SoundName(RABBIT_MOVE_1), "RABBIT_MOVE_1");
  // A value without a name comes back as its decimal number, so the result is never empty for it.
  EXPECT_EQ(SoundName(static_cast<SoundId>(42)), "42");
}

}  // namespace
