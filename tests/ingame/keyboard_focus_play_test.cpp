// The game scene's two rings: Tab takes the keys from the board to the buttons (the
// interface's ring), the board's ring then stays still, and walking past the last button
// gives the keys back to the board.
#include <string>
#include <vector>

#include "in_game_fixture.h"
#include "ingame/keyboard_play.h"
#include "platform/ui.h"

namespace ingame_test {
namespace {

class KeyboardFocusPlayTest : public InGameTest {
 public:
  KeyboardPlay& Keys() { return *eng::FindObjectOfType<KeyboardPlay>(); }
  eng::Selectable* Focused() { return eng::GetService<eng::KeyboardFocus>().focused(); }
};

TEST_F(KeyboardFocusPlayTest, TabTakesTheKeysToTheButtonsAndPastTheLastBackToTheBoard) {
  CopyRealStage(1);
  Start(kClassicMode, 1);
  pointer.Key("Tab");
  ASSERT_NE(Focused(), nullptr);
  const std::string first = Focused()->gameObject().name;
  EXPECT_EQ(first.rfind("BTN_", 0), 0u) << first;
  for (const char* key : {"Up", "Left", "Right"}) pointer.Key(key);
  EXPECT_FALSE(Keys().IsCursorShown()) << "the board's ring stays still";
  EXPECT_FALSE(Keys().IsCarrying());
  const size_t buttons = eng::GetService<eng::KeyboardFocus>().ReachableControls().size();
  for (size_t k = 0; k < buttons && Focused(); ++k) pointer.Key("Tab");
  ASSERT_EQ(Focused(), nullptr) << "past the last button the ring rests";
  pointer.Key("Return");  // shows the board's ring on the tray's entry
  pointer.Key("Return");  // and lifts it
  EXPECT_TRUE(Keys().IsCarrying());
}

}  // namespace
}  // namespace ingame_test
