// Drawing the sheet with SDL surfaces; the labels in the game's own Latin face.
#include "sheet_grid.h"

#include <SDL.h>
#include <SDL_image.h>

#include <iostream>

#include "platform/sdl/font_library.h"

namespace screen_sheet {
namespace {

// Sizes one surface from the row and column counts, fills it with the paper colour, then draws
// column headings, row names and scaled shots at positions worked out from the same GridOptions.
// The size formula and the cell positions must change together, or cells run off the sheet. Shots
// are loaded and freed one at a time.
constexpr Uint8 kPaper[3] = {0xF4, 0xEE, 0xE2};

// Blits a label (white text tinted dark) with its top-left at x, y.
void DrawLabel(eng::sdl::FontLibrary& fonts, SDL_Surface* sheet, const std::string& text, int x,
               int y) {
  SDL_Surface* label = fonts.Render(text, eng::FontFace::Latin, 22, eng::TextAlign::Left);
  if (!label) return;
  // The colour mod multiplies each channel, so white text takes exactly this colour.
  SDL_SetSurfaceColorMod(label, 0x3A, 0x2E, 0x24);
  SDL_Rect at{x, y, label->w, label->h};
  SDL_BlitSurface(label, nullptr, sheet, &at);
  SDL_FreeSurface(label);
}

}  // namespace

bool SaveSheet(const std::vector<SheetRow>& rows, const std::vector<std::string>& columns,
               const std::filesystem::path& out, const GridOptions& o) {
  const int cols = static_cast<int>(columns.size());
  // Each column brings its own gap and one more closes the right edge: six columns at the defaults
  // give 250 + 6 * 188 + 8 = 1386.
  const int width = o.labelWidth + cols * (o.shotWidth + o.gap) + o.gap;
  const int height =
      o.headerHeight + static_cast<int>(rows.size()) * (o.shotHeight + o.gap) + o.gap;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!sheet) {
    std::cerr << "screen sheet: cannot make a " << width << "x" << height << " sheet\n";
    return false;
  }
  SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, kPaper[0], kPaper[1], kPaper[2]));
  eng::sdl::FontLibrary fonts;
  for (int c = 0; c < cols; ++c) {
    // Uses the same x as the cells below, so a heading starts at its column's left edge.
    DrawLabel(fonts, sheet, columns[c], o.labelWidth + c * (o.shotWidth + o.gap) + o.gap, 8);
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int top = o.headerHeight + static_cast<int>(r) * (o.shotHeight + o.gap);
    DrawLabel(fonts, sheet, rows[r].name, 8, top + o.shotHeight / 2 - 12);
    // A row with fewer shots than columns leaves the rest as paper; extra shots are ignored.
    for (int c = 0; c < cols && c < static_cast<int>(rows[r].shots.size()); ++c) {
      const std::filesystem::path& file = rows[r].shots[c];
      // No path means no shot was made, which stays blank; a path that fails to load turns red
      // below.
      if (file.empty()) continue;
      SDL_Rect cell{o.labelWidth + c * (o.shotWidth + o.gap) + o.gap, top, o.shotWidth,
                    o.shotHeight};
      SDL_Surface* shot = IMG_Load(file.string().c_str());
      if (!shot) {
        SDL_FillRect(sheet, &cell, SDL_MapRGB(sheet->format, 0xD0, 0x30, 0x30));
        continue;
      }
      // Stretches to the whole cell without keeping proportions, so shotWidth and shotHeight
      // should match the shots' shape.
      SDL_BlitScaled(shot, nullptr, sheet, &cell);
      SDL_FreeSurface(shot);
    }
  }
  const bool saved = IMG_SavePNG(sheet, out.string().c_str()) == 0;
  if (!saved) std::cerr << "screen sheet: cannot write " << out << ": " << IMG_GetError() << "\n";
  SDL_FreeSurface(sheet);
  return saved;
}

}  // namespace screen_sheet
