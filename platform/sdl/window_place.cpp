// Reading, writing and applying the remembered window place.
#include "platform/sdl/window_place.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace eng::sdl {
namespace {

// Bounds that any real desktop fits in; anything else is a damaged file.
constexpr int kMinWidth = 180, kMinHeight = 320;  // the window's own minimum size
constexpr int kMaxSide = 16384;
constexpr int kMaxOffset = 65536;
// The longest line written for a place within these bounds, "window -65536 -65536 16384 16384 1 1"
// and its newline, is 37 bytes, so this leaves ample room.
constexpr size_t kMaxFileBytes = 256;

// Takes one decimal number off the front of `text`, leaving the separator after it for the next
// call to skip. A minus sign is accepted, a plus sign is not, and a value too large for int fails.
bool ReadInt(std::string_view& text, int& out) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec != std::errc() || end == text.data()) return false;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  // A number must end at a space, a newline or the end of the text, so "800x600" fails at the x.
  return text.empty() || text.front() == ' ' || text.front() == '\n';
}

// The shared area in square pixels, 0 when they merely touch at an edge. A 400 x 800 window at
// 100,100 on a 1920 x 1080 display at 0,0 gives 320000. The cap at 2^30 keeps the result within
// int.
int Overlap(const WindowPlace& p, const DisplayArea& d) {
  const long w = std::min<long>(p.x + p.width, d.x + d.width) - std::max(p.x, d.x);
  const long h = std::min<long>(p.y + p.height, d.y + d.height) - std::max(p.y, d.y);
  return w > 0 && h > 0 ? static_cast<int>(std::min<long>(w * h, 1L << 30)) : 0;
}

}  // namespace

std::string FormatWindowPlace(const WindowPlace& p) {
  return "window " + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
         std::to_string(p.width) + " " + std::to_string(p.height) + " " +
         (p.maximised ? "1" : "0") + " " + (p.fullscreen ? "1" : "0") + "\n";
}

// Expects x, y, width, height, maximised and fullscreen in the order FormatWindowPlace writes
// them. A missing number, trailing text or a value out of range rejects the whole line; nothing is
// repaired.
std::optional<WindowPlace> ParseWindowPlace(std::string_view text) {
  constexpr std::string_view kWord = "window ";
  if (text.substr(0, kWord.size()) != kWord) return std::nullopt;
  text.remove_prefix(kWord.size());
  int v[6] = {};
  for (int& value : v) {
    if (!ReadInt(text, value)) return std::nullopt;
  }
  while (!text.empty() && (text.front() == '\n' || text.front() == ' ')) text.remove_prefix(1);
  if (!text.empty()) return std::nullopt;
  WindowPlace p{v[0], v[1], v[2], v[3], v[4] == 1, v[5] == 1};
  const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
  // The flags are checked as the numbers read, since `p` already holds them as bools: a 2 is
  // refused here, not taken for false.
  if (!within(p.x, -kMaxOffset, kMaxOffset) || !within(p.y, -kMaxOffset, kMaxOffset) ||
      !within(p.width, kMinWidth, kMaxSide) || !within(p.height, kMinHeight, kMaxSide) ||
      !within(v[4], 0, 1) || !within(v[5], 0, 1)) {
    return std::nullopt;
  }
  return p;
}

// Picks the display sharing the largest area with the window, the earlier one on a tie. With no
// overlap at all the first display is used and the window is centred on it: 500 x 900 at 3000,200
// goes to 710,90 on a 1920 x 1080 display at 0,0.
WindowPlace KeepOnDisplays(WindowPlace place, std::span<const DisplayArea> displays) {
  if (displays.empty()) return place;
  const DisplayArea* best = &displays[0];
  int bestOverlap = 0;
  for (const DisplayArea& d : displays) {
    const int overlap = Overlap(place, d);
    if (overlap > bestOverlap) {
      best = &d;
      bestOverlap = overlap;
    }
  }
  const DisplayArea& d = *best;
  if (d.width <= 0 || d.height <= 0) return place;
  // Shrink to the display, keeping the canvas's upright shape roughly as it was.
  place.width = std::min(place.width, d.width);
  place.height = std::min(place.height, d.height);
  if (bestOverlap == 0) {
    place.x = d.x + (d.width - place.width) / 2;
    place.y = d.y + (d.height - place.height) / 2;
  }
  // The shrinking above must come first: it keeps each upper bound from falling below its lower
  // one, which std::clamp requires. A 500-wide window at x 1700 on a 1920-wide display moves to
  // 1420.
  place.x = std::clamp(place.x, d.x, d.x + d.width - place.width);
  place.y = std::clamp(place.y, d.y, d.y + d.height - place.height);
  return place;
}

std::filesystem::path WindowPlaceFile() {
  const std::filesystem::path folder = DataFolder();
  return folder.empty() ? folder : folder / "window.txt";
}

std::optional<WindowPlace> LoadWindowPlace(const std::filesystem::path& file) {
  std::error_code ec;
  // No file yet is an ordinary case and is not logged, unlike one that cannot be read or parsed.
  if (file.empty() || !std::filesystem::exists(file, ec)) return std::nullopt;
  std::string error;
  const std::optional<std::string> text = ReadSmallFile(file, kMaxFileBytes, &error);
  if (!text) {
    LogWarning("the remembered window place cannot be read from " + file.string() + " (" + error +
               "); the window opens centred");
    return std::nullopt;
  }
  std::optional<WindowPlace> place = ParseWindowPlace(*text);
  if (!place)
    LogWarning("the remembered window place in " + file.string() +
               " is damaged; the window opens centred");
  return place;
}

bool SaveWindowPlace(const std::filesystem::path& file, const WindowPlace& place) {
  if (file.empty()) return false;
  std::string error;
  if (!WriteFileAtomically(file, FormatWindowPlace(place), &error)) {
    LogWarning("the window place cannot be remembered in " + file.string() + " (" + error + ")");
    return false;
  }
  return true;
}

WindowPlace ReadWindowPlace(SDL_Window* window, const std::optional<WindowPlace>& previous) {
  const Uint32 flags = SDL_GetWindowFlags(window);
  WindowPlace place;
  place.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
  place.maximised = (flags & SDL_WINDOW_MAXIMIZED) != 0;
  // An enlarged window reports its enlarged bounds, so the ordinary ones are carried over from
  // `previous` while the flags stay current. Without `previous` the enlarged bounds are all there
  // is to keep.
  if ((place.fullscreen || place.maximised) && previous) {
    place.x = previous->x;
    place.y = previous->y;
    place.width = previous->width;
    place.height = previous->height;
    return place;
  }
  SDL_GetWindowPosition(window, &place.x, &place.y);
  SDL_GetWindowSize(window, &place.width, &place.height);
  return place;
}

void ApplyWindowPlace(SDL_Window* window, const WindowPlace& wanted) {
  std::vector<DisplayArea> displays;
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
  }
  const WindowPlace place = KeepOnDisplays(wanted, displays);
  // The ordinary size and position go in before the window is enlarged, so that it has them to
  // return to.
  SDL_SetWindowSize(window, place.width, place.height);
  SDL_SetWindowPosition(window, place.x, place.y);
  if (place.maximised) SDL_MaximizeWindow(window);
  if (place.fullscreen && SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    LogWarning(std::string("the window cannot go back to fullscreen: ") + SDL_GetError());
  }
}

void RestoreWindowPlace(SDL_Window* window) {
  if (!window) return;
  if (std::optional<WindowPlace> place = LoadWindowPlace(WindowPlaceFile())) {
    ApplyWindowPlace(window, *place);
  }
}

void RememberWindowPlace(SDL_Window* window) {
  if (!window) return;
  const std::filesystem::path file = WindowPlaceFile();
  // The last ordinary place is only needed while the window is enlarged.
  const bool enlarged =
      (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) != 0;
  const WindowPlace place =
      ReadWindowPlace(window, enlarged ? LoadWindowPlace(file) : std::nullopt);
  // ParseWindowPlace would refuse such a size, so the file keeps its earlier place.
  if (place.width < kMinWidth || place.height < kMinHeight) return;  // never seen at a size
  SaveWindowPlace(file, place);
}

}  // namespace eng::sdl
