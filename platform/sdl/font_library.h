// The game's fonts on SDL_ttf: Noto Sans for Latin and Cyrillic, and the Japanese, Korean and
// Simplified Chinese faces of Noto Sans CJK. Files are found through the system's font lookup
// (font_match.h) and each face is opened only when a text first needs it (start-up stays fast
// and small). Without Noto Sans CJK another installed font of the language serves; without
// any, Latin texts of that language are drawn with Noto Sans and CJK texts are left out (never
// drawn as empty boxes).
#pragma once

#include <SDL_ttf.h>

#include <array>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/render.h"

namespace eng::sdl {

// A font file and the face within it.
struct FontFile {
  std::string path;
  int index = 0;
};

class FontLibrary {
 public:
  using Finder = std::function<std::optional<FontFile>(FontFace)>;
  // `find` locates a face's file (FindFontFile; tests hand in their own).
  explicit FontLibrary(Finder find = nullptr);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Starts looking up a face's file on a worker thread (the system's font lookup reads
  // its whole configuration, some milliseconds at start); Face takes the answer.
  void LookUpAhead(FontFace face);
  // The open face at a pixel size, or null (logged once) when no font file is found.
  TTF_Font* Face(FontFace face, int pixelSize);
  // The box of a (possibly multi-line) text at a pixel size.
  Vec2 Measure(std::string_view text, FontFace face, int pixelSize);
  // The box at any size, as the renderer draws it: measured at the nearest whole pixel size
  // and scaled to the size asked for.
  Vec2 MeasureAtSize(std::string_view text, FontFace face, float fontSize);
  // White text on a transparent surface, lines aligned; null on failure. Caller frees it.
  SDL_Surface* Render(std::string_view text, FontFace face, int pixelSize, TextAlign align);

  // How many faces are open (start-up cost check).
  int openFaces() const;

 private:
  struct Slot {
    TTF_Font* font = nullptr;
    int size = 0;
    bool failed = false;
    std::string path;  // the file it was opened from
  };
  // The face to draw `text` with: `face`, or Noto Sans when `face` is missing and the text
  // has no CJK character.
  TTF_Font* FaceFor(std::string_view text, FontFace face, int pixelSize);

  Finder find_;
  std::array<Slot, 4> slots_;
  std::array<std::future<std::optional<FontFile>>, 4> ahead_;  // lookups under way
};

// The font file and face index for a face: through the system's lookup, else the Debian paths.
// Empty when neither exists.
std::optional<FontFile> FindFontFile(FontFace face);

}  // namespace eng::sdl
