// Base64 in both directions and the UTF-8 clean-up of decoded bytes.
#include "data/base64.h"

#include <array>
#include <cstdint>

namespace {

// Turns bytes into Base64 text and back, with this alphabet as the single source for both
// directions: the encoder indexes it and the decode table is built from it at compile time.
// Decoding strips white space, checks the length, sets the padding aside, collects the bits and
// finally passes the bytes through ToValidUtf8. Bytes that are not valid UTF-8 therefore do not
// survive a round trip.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
  std::array<std::int8_t, 256> table{};
  // Every character outside the alphabet stays at -1, '=' included, which is how DecodeBase64
  // notices misplaced padding.
  for (auto& entry : table) entry = -1;
  for (int i = 0; i < 64; ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return table;
}
constexpr auto kDecode = MakeDecodeTable();

bool IsSkippedSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Copies valid UTF-8 and replaces each invalid sequence with U+FFFD, so the text is always
// safe to hand to the JSON reader and writer.
std::string ToValidUtf8(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    size_t length = 0;
    std::uint32_t min = 0;
    // Lead bytes 0x80 to 0xC1 and above 0xF4 match no branch, so their length stays 0 and they
    // count as invalid.
    if (lead < 0x80) {
      length = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, min = 0x10000;
    }
    // A sequence cut off by the end of the text fails here, which also keeps the loop below from
    // reading past the end.
    bool valid = length > 0 && i + length <= bytes.size();
    // The mask keeps the payload bits of the lead byte. For C3 A9 it is 0x1F, giving 3, and the
    // next byte makes (3 << 6) | 0x29 = 0xE9.
    std::uint32_t code = length == 1 ? lead : (lead & (0x7F >> length));
    for (size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      code = (code << 6) | (next & 0x3F);
    }
    // `min` refuses overlong forms: E0 80 80 gives code 0, below 0x800. Surrogates are refused as
    // well.
    if (valid && length > 1 &&
        (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) {
      valid = false;
    }
    if (valid) {
      out.append(bytes, i, length);
      i += length;
    } else {
      out += "\xEF\xBF\xBD";
      // Only one byte is skipped, so a good character right after a broken lead byte is kept.
      ++i;
    }
  }
  return out;
}

}  // namespace

std::string EncodeBase64(std::string_view text) {
  std::string out;
  out.reserve((text.size() + 2) / 3 * 4);
  size_t i = 0;
  // Written as i + 2 because size() - 2 would wrap around for texts shorter than two bytes.
  for (; i + 2 < text.size(); i += 3) {
    // Without the unsigned casts, bytes from 0x80 up could be sign-extended and spoil the
    // neighbouring bits.
    const std::uint32_t n = (static_cast<unsigned char>(text[i]) << 16) |
                            (static_cast<unsigned char>(text[i + 1]) << 8) |
                            static_cast<unsigned char>(text[i + 2]);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  const size_t rest = text.size() - i;
  if (rest > 0) {
    std::uint32_t n = static_cast<unsigned char>(text[i]) << 16;
    // The missing bytes count as zero bits: "Hi" gives the indexes 18, 6 and 36, so the text is
    // "SGk=".
    if (rest == 2) n |= static_cast<unsigned char>(text[i + 1]) << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::string> DecodeBase64(std::string_view text, std::string* reason) {
  const auto fail = [reason](const char* why) -> std::optional<std::string> {
    if (reason) *reason = why;
    return std::nullopt;
  };
  std::string symbols;
  symbols.reserve(text.size());
  for (char c : text) {
    if (!IsSkippedSpace(c)) symbols += c;
  }
  if (symbols.size() % 4 != 0) {
    return fail("the length of the Base64 text is not a multiple of four");
  }
  size_t padding = 0;
  // At most two signs are taken as padding; a third one reaches the loop below and is refused
  // there.
  while (padding < 2 && padding < symbols.size() && symbols[symbols.size() - 1 - padding] == '=') {
    ++padding;
  }
  std::string bytes;
  bytes.reserve(symbols.size() / 4 * 3);
  std::uint32_t bits = 0;
  int count = 0;
  for (size_t i = 0; i < symbols.size() - padding; ++i) {
    const std::int8_t value = kDecode[static_cast<unsigned char>(symbols[i])];
    if (value < 0) {
      return fail(
          "the text holds a character outside the Base64 alphabet, or padding that is "
          "not at its end");
    }
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    if (++count == 4) {
      bytes += static_cast<char>((bits >> 16) & 0xFF);
      bytes += static_cast<char>((bits >> 8) & 0xFF);
      bytes += static_cast<char>(bits & 0xFF);
      bits = 0;
      count = 0;
    }
  }
  // Three symbols hold 18 bits, of which the lowest 2 are dropped; two hold 12, of which 4 are
  // dropped. A count of 1 cannot occur, as the length is a multiple of four and at most two
  // symbols are padding.
  if (count == 3) {
    bytes += static_cast<char>((bits >> 10) & 0xFF);
    bytes += static_cast<char>((bits >> 2) & 0xFF);
  } else if (count == 2) {
    bytes += static_cast<char>((bits >> 4) & 0xFF);
  }
  return ToValidUtf8(bytes);
}
