// The carrot basket: one display rule (count text, bar, highlight, picture) for every
// fill, and the lobby panel showing it with the hint count and the explanation.
#include <gtest/gtest.h>

#include "lobby/basket_panel.h"
#include "lobby_fixture.h"

namespace {

TEST(BasketLook, CountBarHighlightAndPictureFollowTheFill) {
  struct Case {
    int32_t count;
    const char* text;
    float fill;
    bool full;
    const char* picture;
  };
  const Case cases[] = {
      {0, "0/30", 0.0f, false, "basket/basket_0"},
      {1, "1/30", 1 / 30.0f, false, "basket/basket_1"},
      {12, "12/30", 0.4f, false, "basket/basket_2"},
      {29, "29/30", 29 / 30.0f, false, "basket/basket_3"},
      {30, "30/30", 1.0f, true, "basket/basket_4"},
      // A record beyond the limits (edited by hand) is shown within them.
      {31, "30/30", 1.0f, true, "basket/basket_4"},
      {-2, "0/30", 0.0f, false, "basket/basket_0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    const BasketLook d = BasketLook::Of(c.count);
    EXPECT_EQ(d.countText, c.text);
    EXPECT_FLOAT_EQ(d.fill, c.fill);
    EXPECT_EQ(d.full, c.full);
    EXPECT_EQ(d.picture, c.picture);
  }
}

using BasketPanelTest = LobbyFixture;

TEST_F(BasketPanelTest, ShowsTheRecordEachTimeItOpens) {
  AcceptedEarlier();
  Lobby& lobby = OpenLobby();
  BasketPanel& panel = *lobby.basketPanel;
  for (int32_t count : {12, 30}) {
    SCOPED_TRACE(count);
    Record().basketCarrots = count;
    Record().hints = 7;
    lobby.OnBasketPressed();
    test.Step(1);
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_EQ(panel.countLabel->text, std::to_string(count) + "/30");
    EXPECT_FLOAT_EQ(dynamic_cast<eng::Slider*>(panel.carrotBar.get())->value(), count / 30.0f);
    EXPECT_EQ(panel.fullBasketRing->activeSelf(), count == 30);
    EXPECT_EQ(panel.fullLabel->gameObject().activeSelf(), count == 30);
    EXPECT_EQ(panel.hintCountLabel->text, "7");
    EXPECT_EQ(panel.explanationLabel->text, Text(SI_036));
    panel.OnClosePressed();
    EXPECT_FALSE(panel.gameObject().activeSelf());
  }
}

}  // namespace
