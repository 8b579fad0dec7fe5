// contact_sheet: renders the game's pictures for people to look at.
//   contact_sheet [--out FILE] [--cell PX] [--columns N] [--root DIR] FOLDER|FILE|PATH...
//     PATH is an asset path as the game asks for it (no extension), looked up under --root;
//     a picture that is missing or unreadable shows as a red cell and makes the exit code 1.
//   contact_sheet --render FILE.svg SIZE OUT.png        one picture at SIZE × SIZE (icons)
//   contact_sheet --compose LAYOUT ASSET_DIR OUT.png    a mock-up scene (see compose.h)
// Works without a display (SDL_VIDEODRIVER=offscreen); everything is drawn in software.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "compose.h"
#include "font_lookup.h"
#include "sheet.h"
#include "picture_files.h"

namespace fs = std::filesystem;
using namespace contact_sheet;

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: contact_sheet [--out FILE] [--cell PX] [--columns N] [--root DIR] "
               "FOLDER|FILE...\n"
               "       contact_sheet --render FILE.svg SIZE OUT.png\n"
               "       contact_sheet --compose LAYOUT ASSET_DIR OUT.png\n");
  return 2;
}

bool ParseInt(const char* text, int lo, int hi, int& value) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (!end || *end != '\0' || v < lo || v > hi) return false;
  value = int(v);
  return true;
}

int RenderOnePicture(const fs::path& file, const char* sizeText, const fs::path& out) {
  int size = 0;
  if (!ParseInt(sizeText, 1, 4096, size)) return Usage();
  SDL_Surface* s = LoadFitted(file, size, size);
  if (!s) return 1;
  const int saved = IMG_SavePNG(s, out.c_str());
  SDL_FreeSurface(s);
  if (saved != 0) {
    std::fprintf(stderr, "contact_sheet: cannot write %s: %s\n", out.c_str(), IMG_GetError());
    return 1;
  }
  return 0;
}

int Run(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "--render") {
    return argc == 5 ? RenderOnePicture(argv[2], argv[3], argv[4]) : Usage();
  }
  if (argc >= 2 && std::string(argv[1]) == "--compose") {
    return argc == 5 ? (Compose(argv[2], argv[3], argv[4]) ? 0 : 1) : Usage();
  }
  SheetOptions options;
  fs::path out = "contact_sheet.png";
  fs::path root;
  std::vector<fs::path> files;
  std::vector<std::string> assetPaths;  // resolved under the root once it is known
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--out" && hasValue) {
      out = argv[++i];
    } else if (arg == "--cell" && hasValue) {
      if (!ParseInt(argv[++i], 16, 1024, options.cellSize)) return Usage();
    } else if (arg == "--columns" && hasValue) {
      if (!ParseInt(argv[++i], 1, 64, options.columns)) return Usage();
    } else if (arg == "--root" && hasValue) {
      root = argv[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else {
      std::error_code ec;
      if (fs::is_directory(arg, ec)) {
        if (root.empty()) root = arg;
        for (auto& f : FindPictures(arg)) files.push_back(f);
      } else if (fs::is_regular_file(arg, ec)) {
        files.emplace_back(arg);
      } else {
        assetPaths.push_back(arg);
      }
    }
  }
  for (const std::string& path : assetPaths) {
    const fs::path base = root.empty() ? fs::path(".") : root;
    fs::path found = base / (path + ".svg");
    std::error_code ec;
    if (!fs::is_regular_file(found, ec)) found = base / (path + ".png");
    if (!fs::is_regular_file(found, ec)) found = base / path;  // drawn as a red "missing" cell
    files.push_back(found);
  }
  if (files.empty()) return Usage();
  if (root.empty()) root = files.front().parent_path();
  options.fontFile = FindLabelFont();
  const int failed = MakeSheet(files, root, out, options);
  if (failed < 0) return 1;
  std::printf("contact_sheet: %zu pictures, %d unreadable, written to %s\n", files.size(), failed,
              out.c_str());
  return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "contact_sheet: SDL_Init failed: %s\n", SDL_GetError());
    return 1;
  }
  if (TTF_Init() != 0) std::fprintf(stderr, "contact_sheet: no fonts: %s\n", TTF_GetError());
  const int rc = Run(argc, argv);
  TTF_Quit();
  SDL_Quit();
  return rc;
}
