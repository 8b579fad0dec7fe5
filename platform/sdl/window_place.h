// Where the game window was and how big, kept between runs in a small text file of the
// data folder ("window.txt"), and put back on the next start, moved onto a display when
// the displays changed in between. Scripted and hidden runs neither read nor write it.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace eng::sdl {

struct WindowPlace {
  int x = 0, y = 0;           // top-left corner in desktop pixels
  int width = 0, height = 0;  // of the window when neither maximised nor fullscreen
  bool maximised = false;
  bool fullscreen = false;
  friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

struct DisplayArea {
  int x = 0, y = 0, width = 0, height = 0;
};

// The file's one line: "window X Y WIDTH HEIGHT MAXIMISED FULLSCREEN".
std::string FormatWindowPlace(const WindowPlace& place);
// Nothing for a text that is not such a line or holds sizes no window can have.
std::optional<WindowPlace> ParseWindowPlace(std::string_view text);

// The place moved and shrunk so that the window fits the display it overlaps most (the
// first display when it overlaps none, e.g. after a monitor was unplugged).
WindowPlace KeepOnDisplays(WindowPlace place, std::span<const DisplayArea> displays);

// The file in the data folder; empty when there is no data folder.
std::filesystem::path WindowPlaceFile();
std::optional<WindowPlace> LoadWindowPlace(const std::filesystem::path& file);
bool SaveWindowPlace(const std::filesystem::path& file, const WindowPlace& place);

// The window's place now; while maximised or fullscreen the size and position of
// `previous` (the last ordinary place) are kept, since SDL reports the enlarged ones.
WindowPlace ReadWindowPlace(SDL_Window* window, const std::optional<WindowPlace>& previous);
// Moves and sizes the window (kept on the displays there are), then maximises or makes it
// fullscreen as it was.
void ApplyWindowPlace(SDL_Window* window, const WindowPlace& place);

// The two calls the app makes: at start (after the window opens) and at exit.
void RestoreWindowPlace(SDL_Window* window);
void RememberWindowPlace(SDL_Window* window);

}  // namespace eng::sdl
