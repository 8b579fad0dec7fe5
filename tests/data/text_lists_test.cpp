// Readers of the string table and the sound list assets: what they keep of odd entries,
// and that a broken asset gives an empty list instead of a crash.
#include <gtest/gtest.h>

#include <string>

#include "data/sound_types.h"
#include "data/string_table.h"

namespace {

TEST(StringTableReader, KeepsPositionsAndLeavesMissingTextsEmpty) {
  RootObject_String table;
  std::string reason;
  ASSERT_TRUE(ReadStringTable(R"([
      {"INDEX": 7, "English": "Play", "Korean": "시작", "German": 5, "Extra": "x"},
      "not an entry",
      {"INDEX": 2.7, "Russian": "Играть", "Japanese": "あそぶ", "ChineseSimplified": "开始"}
    ])",
                              table, &reason))
      << reason;
  ASSERT_EQ(table.List_.size(), 3u);
  EXPECT_EQ(table.List_[0].INDEX, 7);
  EXPECT_EQ(table.List_[0].Korean, "시작");
  EXPECT_EQ(table.List_[0].German, "");  // a number is no text
  EXPECT_EQ(table.List_[1].English, "");
  EXPECT_EQ(table.List_[2].INDEX, 2);
  EXPECT_EQ(table.List_[2].English, "");
}

TEST(StringTableReader, PicksTheColumnOfEachLanguage) {
  const StringDataNew e{0, "en", "ko", "zh", "ja", "de", "ru"};
  struct Case {
    int32_t language;
    const char* text;
  } cases[] = {{Eng, "en"},      {Kor, "ko"},    {ChineseSimplified, "zh"},
               {Japanese, "ja"}, {German, "de"}, {Russian, "ru"},
               {COUNT, "en"},    {-1, "en"},     {1000, "en"}};
  for (const Case& c : cases) {
    EXPECT_EQ(e.Column(static_cast<ZT_eLocalizeType>(c.language)), c.text) << c.language;
  }
}

TEST(ListReaders, RefuseTextsThatAreNoArray) {
  for (const char* text : {"", "{\"List_\":[]}", "[{\"INDEX\":1}", "null", "\xff\xfe"}) {
    RootObject_String table;
    RootObject sounds;
    std::string reason;
    EXPECT_FALSE(ReadStringTable(text, table, &reason)) << text;
    EXPECT_FALSE(reason.empty());
    EXPECT_TRUE(table.List_.empty());
    EXPECT_FALSE(ReadSoundList(text, sounds, &reason)) << text;
    EXPECT_TRUE(sounds.List_.empty());
  }
}

TEST(SoundListReader, ReadsEntriesWithVolumesInRange) {
  RootObject list;
  std::string reason;
  ASSERT_TRUE(ReadSoundList(R"([
      {"INDEX": 5, "FILEPATH": "01_Sound/win", "VOLUME": 0.8},
      {"INDEX": 6, "FILEPATH": "01_Sound/touch", "VOLUME": 3},
      {"INDEX": 7, "FILEPATH": 12, "VOLUME": -1},
      {"FILEPATH": "01_Sound/none"}
    ])",
                            list, &reason))
      << reason;
  ASSERT_EQ(list.List_.size(), 4u);
  EXPECT_EQ(list.List_[0].INDEX, 5);
  EXPECT_EQ(list.List_[0].FILEPATH, "01_Sound/win");
  EXPECT_FLOAT_EQ(list.List_[0].VOLUME, 0.8f);
  EXPECT_FLOAT_EQ(list.List_[1].VOLUME, 1.0f);
  EXPECT_EQ(list.List_[2].FILEPATH, "");
  EXPECT_FLOAT_EQ(list.List_[2].VOLUME, 0.0f);
  EXPECT_EQ(list.List_[3].INDEX, 0);
  EXPECT_EQ(list.List_[0].Clip_, nullptr);
}

TEST(SoundNames, NameEveryValueAndNumberTheRest) {
  EXPECT_EQ(SOUND_EF_TYPE_Name(BGM_2), "BGM_2");
  EXPECT_EQ(SOUND_EF_TYPE_Name(RABBIT_MOVE_1), "RABBIT_MOVE_1");
  EXPECT_EQ(SOUND_EF_TYPE_Name(static_cast<SOUND_EF_TYPE>(42)), "42");
}

}  // namespace
