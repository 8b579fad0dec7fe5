// The layout check: walks every screen of the screen table in every language, with ads
// filling and with none, and prints one line per fault found (row, language, ads, kind,
// element, figures). With --known it fails only on findings the list does not name and on
// lines of the list that name nothing any more.
//   layout_check [--known FILE] [--row NAME]... [--lang CODE]... [--ads fill|none] [--list]
//                [--jobs N] [--texts]   (--texts also writes every text in front with its sizes)
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "app/layout_check/check_run.h"
#include "app/layout_check/known_findings.h"
#include "app/layout_check/parallel_walks.h"
#include "app/layout_check/screen_table.h"
#include "platform/assets.h"
#include "platform/log.h"

namespace {

using namespace layout_check;

struct Options {
  std::string known;
  Coverage cover;
  bool list = false;
  bool texts = false;
  int jobs = 0;  // worker processes; 0: as many as the machine has cores, up to four
};

int Usage(const std::string& why) {
  std::cerr << "layout check: " << why
            << "\nusage: layout_check [--known FILE] [--row NAME]... [--lang CODE]... "
               "[--ads fill|none] [--jobs N] [--list] [--texts]\n";
  return 2;
}

// Returns 0 when the options are sound, else the exit status.
int ReadOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--list" || arg == "--texts") {
      (arg == "--list" ? options.list : options.texts) = true;
      continue;
    }
    if (i + 1 >= argc) return Usage(arg + " needs a value");
    const std::string value = argv[++i];
    if (arg == "--jobs") {
      options.jobs = std::atoi(value.c_str());
      if (options.jobs < 1) return Usage("--jobs takes a number from 1");
    } else if (arg == "--known") {
      options.known = value;
    } else if (arg == "--row") {
      if (!FindRow(value)) return Usage("no screen named " + value + " (see --list)");
      options.cover.rows.push_back(value);
      options.cover.allRows = false;
    } else if (arg == "--lang") {
      if (LanguageOfCode(value) == kLanguageCount) return Usage("no language " + value);
      options.cover.languages.push_back(value);
      options.cover.allLanguages = false;
    } else if (arg == "--ads") {
      if (value != "fill" && value != "none") return Usage("--ads is fill or none");
      options.cover.ads.push_back(AdsName(value == "fill"));
      options.cover.allAds = false;
    } else {
      return Usage("unknown option " + arg);
    }
  }
  return 0;
}

bool Wanted(const std::vector<std::string>& chosen, bool all, const std::string& value) {
  if (all) return true;
  for (const std::string& c : chosen) {
    if (c == value) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const int status = ReadOptions(argc, argv, options)) return status;
  if (options.list) {
    for (const ScreenRow& row : ScreenTable()) std::cout << row.name << "  " << row.what << "\n";
    return 0;
  }
  std::vector<KnownFinding> known;
  if (!options.known.empty()) {
    auto read = ReadKnownFindings(options.known);
    if (!read) return 2;
    known = std::move(*read);
  }
  eng::SetLogThreshold(eng::LogLevel::Error);  // the game's own log lines would drown the findings

  const Coverage& cover = options.cover;
  struct Walk {
    const ScreenRow* row;
    TourSettings settings;
  };
  std::vector<Walk> walks;
  for (const bool adsFill : {true, false}) {
    if (!Wanted(cover.ads, cover.allAds, AdsName(adsFill))) continue;
    for (int k = 0; k < kLanguageCount; ++k) {
      const Language language = static_cast<Language>(k);
      if (!Wanted(cover.languages, cover.allLanguages, LanguageCode(language))) continue;
      for (const ScreenRow& row : ScreenTable()) {
        if (RunsWith(row, adsFill) && Wanted(cover.rows, cover.allRows, row.name)) {
          walks.push_back({&row, {language, adsFill}});
        }
      }
    }
  }
  // Each process opens its own fonts: the workers start before any is opened.
  const eng::Assets assets(eng::Assets::DefaultRoot());
  std::unique_ptr<eng::sdl::FontLibrary> fonts;
  const int jobs = options.texts ? 1
                   : options.jobs > 0
                       ? options.jobs
                       : static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
  const auto found = RunWalks(walks.size(), jobs, [&](std::size_t i) {
    if (!fonts) fonts = std::make_unique<eng::sdl::FontLibrary>();
    return CheckRow(*walks[i].row, walks[i].settings, assets, *fonts,
                    options.texts ? &std::cout : nullptr);
  });
  if (!found) return 2;
  int fresh = 0, tolerated = 0;
  for (const std::vector<Finding>& findings : *found) {
    for (const Finding& finding : findings) {
      auto named = std::find_if(known.begin(), known.end(),
                                [&](const KnownFinding& line) { return Names(line, finding); });
      if (named != known.end()) {
        ++named->matched;
        ++tolerated;
      } else {
        ++fresh;
        std::cout << (options.known.empty() ? "" : "NEW ") << finding.Line() << "\n";
      }
    }
  }
  int stale = 0;
  for (const KnownFinding& line : known) {
    if (line.matched > 0 || !cover.Covers(line)) continue;
    ++stale;
    std::cout << "GONE " << options.known << ":" << line.lineNumber << ": " << line.text
              << "  (no longer found: take the line out of the list)\n";
  }
  std::cout << "layout check: " << walks.size() << " screens walked, " << fresh
            << (options.known.empty() ? " findings" : " new findings") << ", " << tolerated
            << " known, " << stale << " known lines that found nothing\n";
  return fresh == 0 && stale == 0 ? 0 : 1;
}
