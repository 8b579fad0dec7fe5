// The support mail's address: every part percent-encoded, so spaces, '&', '?', '=' and
// Korean text in a part stay inside it; and the settings button opens it through the
// system (never a shell).
#include "lobby/mail_address.h"

#include <gtest/gtest.h>

#include "data/build_settings.h"
#include "lobby_fixture.h"

namespace {

// Each row compares the whole address, so a missing field or an unescaped separator both fail; an
// empty body still leaves "&body=" at the end.
TEST(MailAddress, EveryPartIsPercentEncoded) {
  struct Case {
    const char* name;
    // The mailbox keeps its '@' as written, while '?' and '=' in it are escaped; an '@' in the
    // subject becomes %40.
    const char* mailbox;
    const char* subject;
    const char* body;
    const char* address;
  };
  const Case cases[] = {
      {"the game's own mail", "support@tovelin.example", "[Tovelin]", "",
       "mailto:support@tovelin.example?subject=%5BTovelin%5D&body="},
      {"spaces", "help@x.example", "Stage 12 help", "Hi there",
       "mailto:help@x.example?subject=Stage%2012%20help&body=Hi%20there"},
      {"& and = cannot add a field", "help@x.example", "a&cc=evil@x.example", "x=1&y",
       "mailto:help@x.example?subject=a%26cc%3Devil%40x.example&body=x%3D1%26y"},
      {"? cannot start a new query", "help@x.example?cc=evil", "why?", "?",
       "mailto:help@x.example%3Fcc%3Devil?subject=why%3F&body=%3F"},
      {"Korean text byte by byte", "help@x.example", "토끼", "물고기 ok",
       "mailto:help@x.example?subject=%ED%86%A0%EB%81%BC"
       "&body=%EB%AC%BC%EA%B3%A0%EA%B8%B0%20ok"},
      {"line breaks and percent signs", "help@x.example", "100%", "a\r\nb",
       "mailto:help@x.example?subject=100%25&body=a%0D%0Ab"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MailToAddress(c.mailbox, c.subject, c.body), c.address) << c.name;
  }
}

TEST(MailAddress, UnreservedCharactersStayAsTheyAre) {
  EXPECT_EQ(PercentEncode("AZaz09-._~"), "AZaz09-._~");
  // A space becomes %20 rather than '+', and a real '+' becomes %2B, so the two stay distinct.
  EXPECT_EQ(PercentEncode(" /+"), "%20%2F%2B");
}

using MailButton = LobbyFixture;

TEST_F(MailButton, OpensTheEncodedAddressThroughTheSystem) {
  AcceptedEarlier();
  Lobby& lobby = OpenLobby();
  lobby.OnSettingsPressed();
  test.Step(1);
  lobby.settingsPanel->OnMailPressed();
  // Fatal on a mismatch, because the lines below index the first entry; it also pins one press to
  // one opened address.
  ASSERT_EQ(services.system.openedAddresses().size(), 1u);
  // The mailbox is joined in unencoded, so this expectation holds only while kSupportEmail has no
  // character that MailToAddress would escape.
  EXPECT_EQ(services.system.openedAddresses()[0],
            std::string("mailto:") + BuildSettings::kSupportEmail + "?subject=%5BTovelin%5D&body=");
  EXPECT_TRUE(eng::System::IsOpenableAddress(services.system.openedAddresses()[0]));
}

}  // namespace
