// The game's side of the page it runs in (platform/web/page.js is the other): the page's
// address, the canvas size the page chose, the moments the page marks for timing, and the
// state a test reads back through the page's `tovelin` hook.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>

namespace eng::web {

// The query of the page's address, with its '?' ("" when there is none).
std::string PageQuery();

// Gives the game's window the canvas's size in device pixels after the page fitted the
// canvas to the browser's window (at the start, on a resize, or when the screen's pixel
// density changed); the window then sends its size-changed event as on the desktop.
void FitWindowToCanvas(SDL_Window* window);

// The first picture is on the canvas: the loading bar goes.
void ShowFirstFrame();
// The lobby's first frame a player can use: marked for timing ("tovelin-lobby-interactive"
// in the page's performance timeline) and logged to the console with its time.
void MarkInteractiveLobbyFrame();

// The text the page's `tovelin.state()` returns (JSON); asked only when the page asks.
void SetStateReporter(std::function<std::string()> reporter);

// The name the browser gives the graphics device behind WebGL ("" when there is no WebGL),
// from a throw-away canvas so the game's own canvas stays free for either renderer.
std::string WebGlDeviceName();

}  // namespace eng::web
