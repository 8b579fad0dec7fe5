// Percent-encoding of the parts of the support mail's address.
#include "lobby/mail_address.h"

namespace {

// Builds a mailto address by copying unreserved bytes and writing the others as %XX. Both public
// functions go through Encode, whose second argument names the extra characters a part may keep:
// none for subject and body, '@' for the mailbox.
bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

std::string Encode(std::string_view text, std::string_view alsoKept) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (char ch : text) {
    // Unsigned first: a byte from 0x80 up could be negative as char, and its shifted value would
    // then index kHex out of range. 0xC3 gives 'C' and '3'.
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c) || alsoKept.find(ch) != std::string_view::npos) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

}  // namespace

std::string PercentEncode(std::string_view text) { return Encode(text, ""); }

std::string MailToAddress(std::string_view mailbox, std::string_view subject,
                          std::string_view body) {
  return "mailto:" + Encode(mailbox, "@") + "?subject=" + PercentEncode(subject) +
         "&body=" + PercentEncode(body);
}
