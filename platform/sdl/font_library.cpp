// The game's font faces: which file each comes from and lazy opening of faces.
#include "platform/sdl/font_library.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/sdl/font_match.h"
#include "platform/text.h"

namespace eng::sdl {
namespace {

// Turns a face and a pixel size into an open SDL_ttf font, and measures or draws text with it.
// Text calls go through FaceFor to Face, which on first use takes the file from a slot already
// open, from a lookup begun by LookUpAhead or from the finder, in that order. The font then stays
// in its face's slot and is resized on demand, while a failure marks the slot for good.
struct FaceInfo {
  const char* pattern;   // what the system's font lookup is asked for
  const char* fileName;  // the file the game expects (checked in the match)
  int index;             // face within the file
  const char* fallbackPath;
};

const FaceInfo& Info(FontFace face) {
  static const FaceInfo kInfo[] = {
      {"Noto Sans:style=Regular", "NotoSans-Regular.ttf", 0,
       "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"},
      {"Noto Sans CJK JP:style=Regular", "NotoSansCJK-Regular.ttc", 0,
       "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"},
      {"Noto Sans CJK KR:style=Regular", "NotoSansCJK-Regular.ttc", 1,
       "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"},
      {"Noto Sans CJK SC:style=Regular", "NotoSansCJK-Regular.ttc", 2,
       "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"},
  };
  // The enumerator's number picks the row without a range check, so rows must stand in the order
  // of the enum's values.
  return kInfo[static_cast<int>(face)];
}

const char* LanguageOfFace(FontFace face) {
  switch (face) {
    case FontFace::Japanese: return "ja";
    case FontFace::Korean: return "ko";
    case FontFace::SimplifiedChinese: return "zh-cn";
    case FontFace::Latin: break;
  }
  return nullptr;
}

// The views point into `text`, which must outlive them. Empty lines are kept: "a\n\nb" gives "a",
// "" and "b", and an empty text gives one empty line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl == std::string_view::npos ? nl : nl - start));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace

std::optional<FontFile> FindFontFile(FontFace face) {
  const FaceInfo& info = Info(face);
  if (auto path = MatchFontFile(info.pattern, info.fileName)) {
    return FontFile{*path, info.index};
  }
  // With an error code, a path that cannot be examined counts as absent instead of throwing.
  std::error_code ec;
  if (std::filesystem::exists(info.fallbackPath, ec))
    return FontFile{info.fallbackPath, info.index};
  if (const char* language = LanguageOfFace(face)) {
    // Another font has its own face numbering, so the index comes from the match and not from the
    // table.
    if (auto any = MatchFontForLanguage(language)) return FontFile{any->path, any->index};
  }
  return std::nullopt;
}

FontLibrary::FontLibrary(Finder find) : find_(find ? std::move(find) : Finder(FindFontFile)) {}

void FontLibrary::LookUpAhead(FontFace face) {
  const int i = static_cast<int>(face);
  // A lookup is started at most once while its answer is pending, and not for a face already open
  // or given up.
  if (ahead_[i].valid() || slots_[i].font || slots_[i].failed) return;
#ifdef __EMSCRIPTEN__
  // The page's fonts are files of its own, found at once; and a page without threads
  // would wait on the lookup for ever.
  (void)i;
#else
  // Where no thread can be started, it runs when Face asks.
  ahead_[i] = std::async(std::launch::async | std::launch::deferred, find_, face);
#endif
}

// Fonts are closed here; a lookup still running on its thread is then waited for when its future
// in `ahead_` is destroyed.
FontLibrary::~FontLibrary() {
  for (Slot& slot : slots_) {
    if (slot.font) TTF_CloseFont(slot.font);
  }
}

int FontLibrary::openFaces() const {
  return static_cast<int>(
      std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.font != nullptr; }));
}

// The slot keeps ownership of the font returned. Asking for the same face at another size resizes
// that same font, so a pointer kept from an earlier call changes size too.
TTF_Font* FontLibrary::Face(FontFace face, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 1024);
  Slot& slot = slots_[static_cast<int>(face)];
  if (slot.failed) return nullptr;
  if (!slot.font) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
      LogError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
      slot.failed = true;
      return nullptr;
    }
    // The CJK faces share one file: look it up once.
    std::optional<FontFile> file;
    // With Japanese open from NotoSansCJK-Regular.ttc, Korean takes the same path with index 1 and
    // needs no lookup. A substitute font with another file name is not shared.
    for (const Slot& other : slots_) {
      if (!other.path.empty() &&
          std::filesystem::path(other.path).filename() == Info(face).fileName) {
        file = FontFile{other.path, Info(face).index};
      }
    }
    if (!file) {
      std::future<std::optional<FontFile>>& ahead = ahead_[static_cast<int>(face)];
      // get() waits for a lookup still under way and leaves the future invalid, so the answer can
      // be taken once.
      file = ahead.valid() ? ahead.get() : find_(face);
    }
    if (!file) {
      // Latin has to be told apart first: LanguageOfFace returns null for it, which must not be
      // appended to a string.
      if (face == FontFace::Latin) {
        LogError(std::string("no font file for ") + Info(face).pattern +
                 " (fonts-noto-core has it); texts are not drawn");
      } else {
        LogWarning(std::string("no font for ") + LanguageOfFace(face) +
                   " text is installed (fonts-noto-cjk has it); such texts are left out");
      }
      slot.failed = true;
      return nullptr;
    }
    slot.font = TTF_OpenFontIndex(file->path.c_str(), pixelSize, file->index);
    if (!slot.font) {
      LogError("cannot open font " + file->path + ": " + TTF_GetError());
      slot.failed = true;
      return nullptr;
    }
    slot.size = pixelSize;
    // Set only once the font has opened, so the search through the other slots meets only paths
    // that worked.
    slot.path = file->path;
  } else if (slot.size != pixelSize) {
    TTF_SetFontSize(slot.font, pixelSize);
    slot.size = pixelSize;
  }
  return slot.font;
}

TTF_Font* FontLibrary::FaceFor(std::string_view text, FontFace face, int pixelSize) {
  if (TTF_Font* font = Face(face, pixelSize)) return font;
  // A Korean text such as "OK" can still be drawn in Latin, but one for which ChooseFontFace picks
  // another face gets null.
  if (face == FontFace::Latin || ChooseFontFace(text) != FontFace::Latin) return nullptr;
  return Face(FontFace::Latin, pixelSize);
}

Vec2 FontLibrary::Measure(std::string_view text, FontFace face, int pixelSize) {
  TTF_Font* font = FaceFor(text, face, pixelSize);
  if (!font) return {};
  auto lines = SplitLines(text);
  int widest = 0;
  for (std::string_view line : lines) {
    int w = 0, h = 0;
    std::string copy(line);
    // An empty line adds no width but still counts in the height below.
    if (!copy.empty() && TTF_SizeUTF8(font, copy.c_str(), &w, &h) == 0)
      widest = std::max(widest, w);
  }
  float height = static_cast<float>(TTF_FontLineSkip(font)) * static_cast<float>(lines.size());
  return {static_cast<float>(widest), height};
}

Vec2 FontLibrary::MeasureAtSize(std::string_view text, FontFace face, float fontSize) {
  // Size 17.6 is measured at 18 and scaled by 17.6 / 18; size 0.3 rounds to 0, is raised to 1 and
  // scaled by 0.3.
  const int px = std::max(1, static_cast<int>(std::lround(fontSize)));
  return Measure(text, face, px) * (fontSize / static_cast<float>(px));
}

SDL_Surface* FontLibrary::Render(std::string_view text, FontFace face, int pixelSize,
                                 TextAlign align) {
  TTF_Font* font = FaceFor(text, face, pixelSize);
  if (!font || text.empty()) return nullptr;
  int wrapAlign = align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                  : align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                               : TTF_WRAPPED_ALIGN_RIGHT;
  // The alignment is state of the shared font, so it is set before each drawing.
  TTF_SetFontWrappedAlign(font, wrapAlign);
  std::string copy(text);
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(font, copy.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!surface) LogError(std::string("cannot draw text: ") + TTF_GetError());
  return surface;
}

}  // namespace eng::sdl
