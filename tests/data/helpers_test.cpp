// Shared helpers: Base64 both ways (Korean text, invalid input), the countdown text and the
// recursive layer change.
#include <gtest/gtest.h>

#include "data/base64.h"
#include "data/time_text.h"
#include "platform/engine.h"
#include "platform/headless/test_engine.h"
#include "platform/log.h"
#include "platform/system.h"

namespace {

TEST(Base64Test, KnownEncodingsAndRoundTrips) {
  struct Case {
    std::string text;
    std::string base64;
  } cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foobar", "Zm9vYmFy"},
      {"\xff\xfe\xfd", "//79"},  // the last two letters of the alphabet
      {"한국어", "7ZWc6rWt7Ja0"},
      {"{\"sConfig\":{\"eLanguage\":1},\"닉네임\":\"토끼\"}",
       "eyJzQ29uZmlnIjp7ImVMYW5ndWFnZSI6MX0sIuuLieuEpOyehCI6Iu2GoOuBvCJ9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Base64::EncodeBase64(c.text), c.base64) << c.text;
    if (c.text.front() != '\xff') {
      EXPECT_EQ(Base64::DecodeBase64(c.base64), c.text) << c.base64;
    }
  }
  // Every length and every byte value survive the trip.
  std::string all;
  for (int i = 0; i < 128; ++i) all += static_cast<char>(i);
  all += "가나다라마바사 日本語 Русский 🐰";
  for (size_t n = 0; n <= all.size(); ++n) {
    const std::string text = all.substr(0, n);
    const std::string encoded = Base64::EncodeBase64(text);
    EXPECT_EQ(encoded.size() % 4, 0u);
    const auto decoded = Base64::DecodeBase64(encoded);
    // Cuts inside a multi-byte letter come back with U+FFFD, so compare only whole texts.
    if (n == all.size() || static_cast<unsigned char>(all[n]) < 0x80) {
      EXPECT_EQ(decoded, text);
    }
  }
}

TEST(Base64Test, InvalidTextIsNullAndLogged) {
  struct Case {
    const char* text;
    const char* why;
  } cases[] = {
      {"Zm9v!", "a character outside the alphabet"}, {"7ZWc-rWt", "URL-safe alphabet"},
      {"Zm9", "length not a multiple of four"},      {"Z===", "three padding characters"},
      {"Zg==Zm8=", "padding in the middle"},         {"====", "padding only"},
      {"한국어어", "letters that are not Base64"},
  };
  for (const Case& c : cases) {
    eng::ScopedLogCapture log;
    EXPECT_EQ(Base64::DecodeBase64(c.text), std::nullopt) << c.why;
    ASSERT_EQ(log.lines().size(), 1u) << c.why;
    EXPECT_TRUE(log.lines()[0].text.starts_with("DecodeBase64 에러:")) << c.why;
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
  }
}

TEST(Base64Test, SpacesAreSkippedAndBadUtf8IsReplaced) {
  EXPECT_EQ(Base64::DecodeBase64("7ZWc\r\n6rWt 7Ja0\n"), "한국어");
  EXPECT_EQ(Base64::DecodeBase64("gA=="), "\xEF\xBF\xBD");  // a lone 0x80
}

// Cloud text comes from outside: whatever it holds, decoding never fails loudly and never
// hands on invalid UTF-8.
TEST(Base64Test, RandomTextNeverBreaksDecoding) {
  eng::Random random(2026);
  const std::string letters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=\n -_!";
  eng::ScopedLogCapture quiet;
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const int length = random.Range(0, 64);
    for (int i = 0; i < length; ++i) {
      text += round % 2
                  ? letters[static_cast<size_t>(random.Range(0, static_cast<int>(letters.size())))]
                  : static_cast<char>(random.Range(0, 256));
    }
    const auto decoded = Base64::DecodeBase64(text);
    if (decoded) {
      EXPECT_EQ(Base64::DecodeBase64(Base64::EncodeBase64(*decoded)), decoded);
    }
  }
}

TEST(TimeLeftTest, Table) {
  struct Case {
    std::int32_t seconds;
    const char* text;
  } cases[] = {
      {0, ""},
      {-1, ""},
      {-90000, ""},
      {1, "00:01"},
      {59, "00:59"},
      {60, "01:00"},
      {65, "01:05"},
      {3599, "59:59"},
      {3600, "01:00:00"},
      {3661, "01:01:01"},
      {86399, "23:59:59"},
      {86400, "1day 00:00:00"},
      {90061, "1day 01:01:01"},
      {172800 + 59, "2day 00:00:59"},
      {2147483647, "24855day 03:14:07"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeText::TimeLeft(c.seconds), c.text) << c.seconds;
  }
}

TEST(SetLayerTest, WholeTreeMovesAndUnknownNamesChangeNothing) {
  eng::headless::TestEngine fixture;
  eng::SceneObject& root = eng::CreateObject("Board");
  eng::SceneObject& cell = eng::CreateObject("Cell", &root.transform());
  eng::SceneObject& piece = eng::CreateObject("Piece", &cell.transform());
  eng::SceneObject& other = eng::CreateObject("Cell 2", &root.transform());
  piece.SetActive(false);  // inactive objects move too
  eng::SceneObject& outside = eng::CreateObject("Tray");

  Base64::SetLayerRecursively(cell.transform(), "UI");
  EXPECT_EQ(root.layer, eng::kLayerDefault);
  EXPECT_EQ(cell.layer, eng::kLayerUI);
  EXPECT_EQ(piece.layer, eng::kLayerUI);
  EXPECT_EQ(other.layer, eng::kLayerDefault);

  Base64::SetLayerRecursively(root.transform(), "Hint");
  for (eng::SceneObject* object : {&root, &cell, &piece, &other}) {
    EXPECT_EQ(object->layer, eng::kLayerHint) << object->name;
  }
  EXPECT_EQ(outside.layer, eng::kLayerDefault);

  eng::ScopedLogCapture log;
  Base64::SetLayerRecursively(root.transform(), "NoSuchLayer");
  EXPECT_EQ(root.layer, eng::kLayerHint);
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
