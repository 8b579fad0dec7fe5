// The carrot basket: one display rule (count text, bar, highlight, picture) for every
// fill, and the lobby panel showing it with the hint count and the explanation.
#include <gtest/gtest.h>

#include "lobby/panel_carrot_basket.h"
#include "lobby_fixture.h"

namespace {

TEST(BasketDisplay, CountBarHighlightAndPictureFollowTheFill) {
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
    const Basket_Display d = Basket_Display::Of(c.count);
    EXPECT_EQ(d.countText, c.text);
    EXPECT_FLOAT_EQ(d.fill, c.fill);
    EXPECT_EQ(d.full, c.full);
    EXPECT_EQ(d.picture, c.picture);
  }
}

using BasketPanel = LobbyFixture;

TEST_F(BasketPanel, ShowsTheRecordEachTimeItOpens) {
  AcceptedEarlier();
  Lobby_Manager& lobby = OpenLobby();
  Panel_CarrotBasket& panel = *lobby.Panel_CarrotBasket_;
  for (int32_t count : {12, 30}) {
    SCOPED_TRACE(count);
    Record().CarrotBasketCount_ = count;
    Record().HintItem_ = 7;
    lobby.OnBTN_BankChest();
    test.Step(1);
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_EQ(panel.Text_Count_->text, std::to_string(count) + "/30");
    EXPECT_FLOAT_EQ(dynamic_cast<eng::Slider*>(panel.Slider_Carrot_.get())->value(), count / 30.0f);
    EXPECT_EQ(panel.Rot_Circle_->activeSelf(), count == 30);
    EXPECT_EQ(panel.Text_Full_->gameObject().activeSelf(), count == 30);
    EXPECT_EQ(panel.Text_Hint_->text, "7");
    EXPECT_EQ(panel.Text_Explain_->text, Text(SI_036));
    panel.OnBTN_Exit();
    EXPECT_FALSE(panel.gameObject().activeSelf());
  }
}

}  // namespace
