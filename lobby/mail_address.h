// The support mail's address: "mailto:{0}?subject={1}&body={2}" with every part
// percent-encoded, so a space, '&', '?' or any non-ASCII text in a part can never end it
// early or add a field of its own.
#pragma once

#include <string>
#include <string_view>

// Every byte except the unreserved characters (letters, digits, '-', '.', '_', '~') as %XX
// with upper-case hex digits; UTF-8 text is encoded byte by byte.
std::string PercentEncode(std::string_view text);

// The mailto address with the mailbox, subject and body each percent-encoded. The mailbox
// keeps its '@' so mail programs read it as an address.
std::string MailToAddress(std::string_view mailbox, std::string_view subject,
                          std::string_view body);
