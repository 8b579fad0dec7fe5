// Shared helpers: Base64 both ways (Korean text, invalid input) and the countdown text.
#include <gtest/gtest.h>

#include "data/base64.h"
#include "data/time_text.h"
#include "platform/engine.h"
#include "platform/system.h"

namespace {

// Base64 is checked with fixed pairs, then with cuts of one long text, invalid input and random
// text; the countdown text has a table of its own. Decoding returns either nothing, with a reason
// if the caller asks for one, or text in which invalid UTF-8 has been replaced. That is why the
// round trips compare only where the input was valid UTF-8.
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
    EXPECT_EQ(EncodeBase64(c.text), c.base64) << c.text;
    if (c.text.front() != '\xff') {
      EXPECT_EQ(DecodeBase64(c.base64), c.text) << c.base64;
    }
  }
  // Every length and every byte value survive the trip.
  std::string all;
  // Starting at 0 puts a NUL byte first, so code that treats the text as a C string would lose
  // everything after it.
  for (int i = 0; i < 128; ++i) all += static_cast<char>(i);
  all += "가나다라마바사 日本語 Русский 🐰";
  for (size_t n = 0; n <= all.size(); ++n) {
    const std::string text = all.substr(0, n);
    const std::string encoded = EncodeBase64(text);
    EXPECT_EQ(encoded.size() % 4, 0u);
    const auto decoded = DecodeBase64(encoded);
    // Cuts inside a multi-byte letter come back with U+FFFD, so compare only whole texts.
    if (n == all.size() || static_cast<unsigned char>(all[n]) < 0x80) {
      // A cut just before a multi-byte letter is skipped as well, because that letter's first byte
      // is also 0x80 or above.
      EXPECT_EQ(decoded, text);
    }
  }
}

TEST(Base64Test, InvalidTextIsNullWithAReason) {
  // Several rows have a length that is a multiple of four, so the length check alone cannot reject
  // them. The Korean row is four letters of three bytes each, 12 bytes in all, and must fail on
  // its letters.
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
    // A new string for each case, so text found in it was written by this call and not left by an
    // earlier one.
    std::string reason;
    EXPECT_EQ(DecodeBase64(c.text, &reason), std::nullopt) << c.why;
    EXPECT_FALSE(reason.empty()) << c.why;
    EXPECT_EQ(DecodeBase64(c.text), std::nullopt) << c.why << " (no reason asked for)";
  }
}

TEST(Base64Test, SpacesAreSkippedAndBadUtf8IsReplaced) {
  EXPECT_EQ(DecodeBase64("7ZWc\r\n6rWt 7Ja0\n"), "한국어");
  EXPECT_EQ(DecodeBase64("gA=="), "\xEF\xBF\xBD");  // a lone 0x80
}

// Cloud text comes from outside: whatever it holds, decoding never fails loudly and never
// hands on invalid UTF-8.
TEST(Base64Test, RandomTextNeverBreaksDecoding) {
  // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
  eng::Random random(2026);
  const std::string letters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=\n -_!";
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const int length = random.Range(0, 64);
    for (int i = 0; i < length; ++i) {
      // Odd rounds draw mostly from the alphabet, so that some texts get past the first checks;
      // even rounds use arbitrary bytes.
      text += round % 2
                  ? letters[static_cast<size_t>(random.Range(0, static_cast<int>(letters.size())))]
                  : static_cast<char>(random.Range(0, 256));
    }
    const auto decoded = DecodeBase64(text);
    if (decoded) {
      // The input itself is not compared, since skipped spaces and replaced bytes do not come
      // back. Text already decoded must survive another trip unchanged, which would fail if it
      // still held invalid UTF-8.
      EXPECT_EQ(DecodeBase64(EncodeBase64(*decoded)), decoded);
    }
  }
}

// Hours appear from 3600 seconds and days from 86400, after which the hours stay even at zero.
// 90061 is 86400 + 3661, giving "1day 01:01:01". Zero and negative times give an empty text.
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

}  // namespace
