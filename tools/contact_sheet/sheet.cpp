// Draws the contact sheet with software surfaces only (no window, no GPU).
#include "sheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

#include "picture_files.h"

namespace contact_sheet {

namespace fs = std::filesystem;

namespace {

// Computes a grid from the number of files, then fills it cell by cell: checkerboard first,
// picture blended over it, label below. Each picture surface is freed before the next is loaded,
// so only the sheet and the font live through the whole loop. A picture that fails is counted and
// painted red without stopping the run, while failing to create or save the sheet returns -1.
constexpr int kPad = 8;
constexpr int kLabelHeight = 38;

void FillChecker(SDL_Surface* s, const SDL_Rect& area) {
  const int tile = 10;
  const Uint32 light = SDL_MapRGB(s->format, 250, 250, 250);
  const Uint32 dark = SDL_MapRGB(s->format, 226, 226, 232);
  for (int y = 0; y < area.h; y += tile) {
    for (int x = 0; x < area.w; x += tile) {
      // Tiles at the right and bottom edges are cut to the area, so a size that is no multiple of
      // 10 does not spill into the padding or label.
      SDL_Rect r{area.x + x, area.y + y, std::min(tile, area.w - x), std::min(tile, area.h - y)};
      SDL_FillRect(s, &r, ((x / tile + y / tile) % 2) ? dark : light);
    }
  }
}

std::string LabelFor(const fs::path& file, const fs::path& root) {
  std::error_code ec;
  fs::path rel = fs::relative(file, root, ec);
  // Falls back to the bare file name, so a picture still gets a label when no relative path can be
  // made.
  if (ec || rel.empty()) rel = file.filename();
  rel.replace_extension();
  // The generic form uses forward slashes on every platform, which DrawLabel relies on to split
  // folder from name.
  return rel.generic_string();
}

void DrawLine(SDL_Surface* sheet, TTF_Font* font, const std::string& text, SDL_Color colour,
              const SDL_Rect& area) {
  // A missing font makes this a no-op, so MakeSheet can go on without labels.
  if (!font || text.empty()) return;
  SDL_Surface* line = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
  if (!line) return;
  SDL_Rect dst{area.x, area.y, line->w, line->h};
  if (line->w > area.w) {  // squeeze long names rather than cut them
    dst.w = area.w;
    // Height shrinks by the same ratio, in whole pixels: a 300 x 18 line in a width of 162 becomes
    // 162 x 9.
    dst.h = line->h * area.w / line->w;
  }
  dst.x = area.x + (area.w - dst.w) / 2;
  dst.y = area.y + (area.h - dst.h) / 2;
  SDL_BlitScaled(line, nullptr, sheet, &dst);
  SDL_FreeSurface(line);
}

// The folder on a grey first line, the picture's own name under it.
void DrawLabel(SDL_Surface* sheet, TTF_Font* font, const std::string& text, const SDL_Rect& area) {
  // Splits at the last slash: "ui/icons/star" gives "ui/icons/" above "star". Without a slash the
  // name is centred in the full label area.
  const size_t slash = text.rfind('/');
  const int half = area.h / 2;
  if (slash == std::string::npos) {
    DrawLine(sheet, font, text, SDL_Color{40, 40, 48, 255}, area);
    return;
  }
  DrawLine(sheet, font, text.substr(0, slash + 1), SDL_Color{130, 130, 140, 255},
           SDL_Rect{area.x, area.y, area.w, half});
  // The lower line takes area.h - half, so an odd height loses no pixel.
  DrawLine(sheet, font, text.substr(slash + 1), SDL_Color{40, 40, 48, 255},
           SDL_Rect{area.x, area.y + half, area.w, area.h - half});
}

}  // namespace

int MakeSheet(const std::vector<fs::path>& files, const fs::path& root, const fs::path& out,
              const SheetOptions& options) {
  const int count = int(files.size());
  // Never more columns than files, and at least one, which also keeps the divisions below valid: 3
  // files with 8 columns asked for give 3, no files give 1.
  const int columns = std::max(1, std::min(options.columns, std::max(count, 1)));
  // Rounds up so a part-filled last row gets its place: 20 files in 8 columns give 27 / 8 = 3
  // rows.
  const int rows = std::max(1, (count + columns - 1) / columns);
  const int cellW = options.cellSize + kPad * 2;
  const int cellH = options.cellSize + kPad * 2 + kLabelHeight;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, columns * cellW, rows * cellH, 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (!sheet) {
    std::fprintf(stderr, "contact_sheet: no memory for the sheet: %s\n", SDL_GetError());
    return -1;
  }
  SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 255, 255, 255));
  TTF_Font* font = options.fontFile.empty() ? nullptr : TTF_OpenFont(options.fontFile.c_str(), 13);
  if (!font) std::fprintf(stderr, "contact_sheet: no label font (%s)\n", options.fontFile.c_str());

  int failed = 0;
  for (int i = 0; i < count; ++i) {
    const SDL_Rect cell{(i % columns) * cellW, (i / columns) * cellH, cellW, cellH};
    const SDL_Rect area{cell.x + kPad, cell.y + kPad, options.cellSize, options.cellSize};
    FillChecker(sheet, area);
    SDL_Surface* picture = LoadFitted(files[i], options.cellSize, options.cellSize);
    if (picture) {
      SDL_Rect dst{area.x + (area.w - picture->w) / 2, area.y + (area.h - picture->h) / 2,
                   picture->w, picture->h};
      // Blending lets the checkerboard show through transparent pixels.
      SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(picture, nullptr, sheet, &dst);
      SDL_FreeSurface(picture);
    } else {
      ++failed;
      // Covers the checkerboard already drawn here, so a failure cannot pass for an empty picture.
      SDL_FillRect(sheet, &area, SDL_MapRGB(sheet->format, 230, 60, 60));
    }
    DrawLabel(sheet, font, LabelFor(files[i], root),
              SDL_Rect{cell.x + 2, area.y + area.h + 2, cellW - 4, kLabelHeight - 4});
  }
  if (font) TTF_CloseFont(font);
  const int saved = IMG_SavePNG(sheet, out.c_str());
  SDL_FreeSurface(sheet);
  if (saved != 0) {
    std::fprintf(stderr, "contact_sheet: cannot write %s: %s\n", out.c_str(), IMG_GetError());
    return -1;
  }
  return failed;
}

}  // namespace contact_sheet
