// The built-in window icon decodes and reaches a window (a broken or empty embedding of the
// PNG would leave every player's taskbar with SDL's default).
#include "platform/sdl/window_icon.h"

#include <gtest/gtest.h>

namespace eng::sdl {
namespace {

TEST(WindowIconTest, BuiltInIconIsSetOnAWindow) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("icon", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  EXPECT_TRUE(SetWindowIcon(window));
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace eng::sdl
