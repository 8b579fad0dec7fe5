// Screen sheets: walks every screen of the layout check's screen table in all six languages
// on the headless game, draws each with the software renderer, keeps each shot in
// FOLDER/screens/ROW-LANG-ADS.png and lays them out on FOLDER/screens-ADS-N.png, a row per
// screen and a column per language, a few screens a sheet. With --compare, the shots of two
// such folders (before and after a change) side by side instead, for every shot in both.
//   screen_sheet --out FOLDER [--ads fill|none] [--row NAME]... [--per-sheet N]
//   screen_sheet --compare BEFORE AFTER --out FOLDER [--per-sheet N]
#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/layout_check/check_run.h"
#include "app/layout_check/screen_table.h"
#include "app/layout_check/screen_tour.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/sdl/sdl_renderer.h"
#include "sheet_grid.h"

namespace {

using namespace layout_check;

struct Options {
  std::filesystem::path out;
  std::filesystem::path before, after;  // --compare
  bool adsFill = true;
  std::vector<std::string> rows;
  int perSheet = 8;
};

int Usage(const std::string& why) {
  std::cerr << "screen sheet: " << why
            << "\nusage: screen_sheet --out FOLDER [--ads fill|none] [--row NAME]... "
               "[--per-sheet N]\n       screen_sheet --compare BEFORE AFTER --out FOLDER "
               "[--per-sheet N]\n";
  return 2;
}

bool Wanted(const Options& options, const ScreenRow& row) {
  if (!RunsWith(row, options.adsFill)) return false;
  if (options.rows.empty()) return true;
  for (const std::string& name : options.rows) {
    if (name == row.name) return true;
  }
  return false;
}

// Draws one screen in one language; the shot's path, or empty when it could not be made.
std::filesystem::path Shoot(const ScreenRow& row, Language language, const Options& options,
                            const eng::Assets& assets, const std::filesystem::path& pictures) {
  eng::sdl::WindowOptions window;
  window.software = true;
  window.hidden = true;
  window.pictureCache = pictures;  // each picture is rasterised once for the whole run
  std::unique_ptr<eng::sdl::SdlRenderer> renderer = eng::sdl::SdlRenderer::Create(&assets, window);
  if (!renderer) return {};
  const std::filesystem::path file = options.out / "screens" /
                                     (row.name + "-" + LanguageCode(language) + "-" +
                                      AdsName(options.adsFill) + ".png");
  ScreenTour tour({language, options.adsFill}, std::move(renderer));
  row.reach(tour);
  tour.Wait(0.1);
  if (!tour.renderer().SaveScreenshot(file.string())) return {};
  return file;
}

// Lays the shots both folders have side by side, a row per shot; returns the exit status.
int Compare(const Options& options) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(options.after / "screens", error)) {
    const std::filesystem::path name = entry.path().filename();
    if (name.extension() == ".png" &&
        std::filesystem::exists(options.before / "screens" / name)) {
      names.push_back(name.string());
    }
  }
  if (error || names.empty()) return Usage("no shots in both folders' screens/");
  std::sort(names.begin(), names.end());
  int sheets = 0, failed = 0;
  for (std::size_t first = 0; first < names.size();
       first += static_cast<std::size_t>(options.perSheet)) {
    std::vector<screen_sheet::SheetRow> rows;
    for (std::size_t i = first;
         i < names.size() && i < first + static_cast<std::size_t>(options.perSheet); ++i) {
      rows.push_back({std::filesystem::path(names[i]).stem().string(),
                      {options.before / "screens" / names[i], options.after / "screens" / names[i]}});
    }
    const std::filesystem::path sheet =
        options.out / ("compare-" + std::to_string(++sheets) + ".png");
    if (screen_sheet::SaveSheet(rows, {"before", "after"}, sheet,
                                  {.shotWidth = 360, .shotHeight = 640, .labelWidth = 260})) {
      std::cout << sheet.string() << "\n";
    } else {
      ++failed;
    }
  }
  return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage(arg + " needs a value");
    const std::string value = argv[++i];
    if (arg == "--compare") {
      if (i + 1 >= argc) return Usage("--compare needs two folders");
      options.before = value;
      options.after = argv[++i];
    } else if (arg == "--out") {
      options.out = value;
    } else if (arg == "--ads") {
      if (value != "fill" && value != "none") return Usage("--ads is fill or none");
      options.adsFill = value == "fill";
    } else if (arg == "--row") {
      if (!FindRow(value)) return Usage("no screen named " + value);
      options.rows.push_back(value);
    } else if (arg == "--per-sheet") {
      options.perSheet = std::max(1, std::atoi(value.c_str()));
    } else {
      return Usage("unknown option " + arg);
    }
  }
  if (options.out.empty()) return Usage("--out is needed");
  std::error_code error;
  std::filesystem::create_directories(options.out / "screens", error);
  std::filesystem::create_directories(options.out / "pictures", error);
  if (error) return Usage("cannot make " + options.out.string() + ": " + error.message());
  if (!options.after.empty()) return Compare(options);
  eng::SetLogThreshold(eng::LogLevel::Error);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::cerr << "screen sheet: cannot start SDL video: " << SDL_GetError() << "\n";
    return 1;
  }
  const eng::Assets assets(eng::Assets::DefaultRoot());
  std::vector<std::string> columns;
  for (int k = 0; k < kLanguageCount; ++k) columns.push_back(LanguageCode(static_cast<Language>(k)));

  std::vector<screen_sheet::SheetRow> rows;
  int failed = 0, sheets = 0;
  auto flush = [&] {
    if (rows.empty()) return;
    const std::filesystem::path sheet =
        options.out / ("screens-" + std::string(AdsName(options.adsFill)) + "-" +
                       std::to_string(++sheets) + ".png");
    if (screen_sheet::SaveSheet(rows, columns, sheet)) std::cout << sheet.string() << "\n";
    else ++failed;
    rows.clear();
  };
  for (const ScreenRow& row : ScreenTable()) {
    if (!Wanted(options, row)) continue;
    screen_sheet::SheetRow sheetRow{row.name, {}};
    for (int k = 0; k < kLanguageCount; ++k) {
      std::filesystem::path shot =
          Shoot(row, static_cast<Language>(k), options, assets, options.out / "pictures");
      if (shot.empty()) ++failed;
      sheetRow.shots.push_back(std::move(shot));
    }
    rows.push_back(std::move(sheetRow));
    if (static_cast<int>(rows.size()) >= options.perSheet) flush();
  }
  flush();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (failed > 0) std::cerr << "screen sheet: " << failed << " shots or sheets could not be made\n";
  return failed == 0 ? 0 : 1;
}
