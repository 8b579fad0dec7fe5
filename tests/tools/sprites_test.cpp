// Checks the game's art: every sprite path written in the code draws as a picture, every
// picture in the assets tree draws, the set stays small, and the pipe pictures open exactly
// on the sides their type says, with one pipe width, so pieces meet at cell edges.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = TOVELIN_ASSET_DIR;
const fs::path kSource = TOVELIN_SOURCE_DIR;
constexpr const char* kSpriteRoot = "96_PipeInGame/";

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Loads a picture as ARGB8888 at its own size; null when SDL2_image cannot draw it.
Surface LoadPicture(const fs::path& file) {
  Surface raw(IMG_Load(file.c_str()));
  if (!raw) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

Uint32 PixelAt(const SDL_Surface* s, int x, int y) {
  return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}
Uint8 AlphaAt(const SDL_Surface* s, int x, int y) { return Uint8(PixelAt(s, x, y) >> 24); }

// Empty string when the picture draws with a size and at least one visible pixel.
std::string WhyNotDrawable(const fs::path& file) {
  Surface s = LoadPicture(file);
  if (!s) return std::string("does not load: ") + IMG_GetError();
  if (s->w <= 0 || s->h <= 0) return "has no size";
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (AlphaAt(s.get(), x, y) > 0) return "";
  return "draws nothing (every pixel transparent)";
}

// The string literals of a C++ source, comments skipped (plain and raw literals); literals
// that stand side by side ("96_PipeInGame/" "00_Sprites/x") are joined as the compiler does.
std::vector<std::string> StringLiterals(const std::string& text) {
  std::vector<std::string> out;
  const size_t n = text.size();
  size_t lastEnd = std::string::npos;  // just past the previous literal
  auto add = [&](size_t start, std::string lit, size_t end) {
    const bool adjacent = lastEnd != std::string::npos && lastEnd <= start &&
                          text.find_first_not_of(" \t\r\n", lastEnd) >= start;
    if (adjacent && !out.empty()) {
      out.back() += lit;
    } else {
      out.push_back(std::move(lit));
    }
    lastEnd = end;
  };
  for (size_t i = 0; i < n;) {
    const char c = text[i];
    if (c == '/' && i + 1 < n && text[i + 1] == '/') {
      i = text.find('\n', i);
      if (i == std::string::npos) break;
    } else if (c == '#' && text.find_first_not_of(" \t", i + 1) < n &&
               text.compare(text.find_first_not_of(" \t", i + 1), 7, "include") == 0) {
      i = text.find('\n', i);  // header names are not pictures
      if (i == std::string::npos) break;
    } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
      i = text.find("*/", i + 2);
      if (i == std::string::npos) break;
      i += 2;
    } else if (c == 'R' && i + 1 < n && text[i + 1] == '"') {
      const size_t open = text.find('(', i + 2);
      if (open == std::string::npos) break;
      const std::string close = ')' + text.substr(i + 2, open - i - 2) + '"';
      const size_t end = text.find(close, open + 1);
      if (end == std::string::npos) break;
      add(i, text.substr(open + 1, end - open - 1), end + close.size());
      i = end + close.size();
    } else if (c == '\'') {  // character literal (or digit separator: harmless either way)
      ++i;
      while (i < n && text[i] != '\'' && text[i] != '\n') i += (text[i] == '\\') ? 2 : 1;
      ++i;
    } else if (c == '"') {
      const size_t start = i;
      std::string lit;
      for (++i; i < n && text[i] != '"' && text[i] != '\n'; ++i) {
        if (text[i] == '\\' && i + 1 < n) ++i;
        lit += text[i];
      }
      ++i;
      add(start, std::move(lit), i);
    } else {
      ++i;
    }
  }
  return out;
}

struct PathUse {
  std::string path;  // as the game asks for it, starting at "96_PipeInGame/"
  fs::path file;     // where it was written
};

// Strips a picture file extension that the code may have written.
std::string WithoutExtension(std::string path) {
  for (const std::string ext : {".svg", ".png"})
    if (path.size() > ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0)
      path.resize(path.size() - ext.size());
  return path;
}

// Every sprite path of the game's code (stage maps excluded): literals that hold a full path,
// and, in a file that joins names to a sprite folder constant or builds with the shared
// widgets, the names it joins ("ui/btn_close" to "96_PipeInGame/00_Sprites/",
// "set_Button_Save" to "96_PipeInGame/").
std::vector<PathUse> SpritePathsInCode() {
  static const std::string kSpriteFolder = std::string(kSpriteRoot) + "00_Sprites/";
  static const std::regex relative(R"([A-Za-z0-9_]+(/[A-Za-z0-9_{}%:.\-]+)+)");
  std::vector<PathUse> uses;
  for (const char* dir :
       {"core", "data", "screens", "ingame", "lobby", "editor", "services", "app"}) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(kSource / dir, ec), end; !ec && it != end;
         it.increment(ec)) {
      const std::string ext = it->path().extension().string();
      if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".cc"))
        continue;
      std::ifstream in(it->path());
      std::stringstream text;
      text << in.rdbuf();
      const std::vector<std::string> literals = StringLiterals(text.str());
      // The shared widgets take names under the sprite folder, so a file that builds with
      // them joins its names to it too.
      bool joinsSprites = text.str().find("#include \"screens/widgets.h\"") != std::string::npos;
      bool joinsButtons = false;
      for (const std::string& lit : literals) {
        const size_t at = lit.find(kSpriteRoot);
        if (at == std::string::npos || lit.find("01_MapData") != std::string::npos) continue;
        std::string path = lit.substr(at);
        path = WithoutExtension(path.substr(0, path.find_first_of(" \t\"'")));
        joinsSprites |= path == kSpriteFolder;
        joinsButtons |= path == kSpriteRoot;
        uses.push_back({path, it->path()});
      }
      for (const std::string& lit : literals) {
        if (joinsSprites && std::regex_match(lit, relative) &&
            fs::is_directory(kAssets / kSpriteFolder / lit.substr(0, lit.find('/')))) {
          uses.push_back({kSpriteFolder + WithoutExtension(lit), it->path()});
        }
        if (joinsButtons && lit.rfind("set_Button_", 0) == 0 &&
            lit.find('/') == std::string::npos) {
          uses.push_back({kSpriteRoot + lit, it->path()});
          if (lit.find("_disable") == std::string::npos)
            uses.push_back({kSpriteRoot + lit + "_disable", it->path()});
        }
      }
    }
  }
  return uses;
}

// Every picture under the assets folder, by asset path (relative, no extension).
std::vector<std::pair<std::string, fs::path>> AssetPictures() {
  std::vector<std::pair<std::string, fs::path>> found;
  for (const auto& e : fs::recursive_directory_iterator(kAssets)) {
    const std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".svg" && ext != ".png")) continue;
    fs::path rel = fs::relative(e.path(), kAssets);
    rel.replace_extension();
    found.emplace_back(rel.generic_string(), e.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// A path with format placeholders ("{0:00}", "{}", "%02d", "%s") becomes a pattern.
bool HasPlaceholder(const std::string& path) {
  return path.find('{') != std::string::npos || path.find('%') != std::string::npos;
}
std::regex PatternOf(const std::string& path) {
  static const std::regex placeholder(R"(\{[^}]*\}|%[-+ #0-9.]*[a-z])");
  static const std::regex special(R"([.^$|()\[\]*+?\\{}])");
  std::string pattern;
  auto it = std::sregex_iterator(path.begin(), path.end(), placeholder);
  size_t last = 0;
  for (; it != std::sregex_iterator(); ++it) {
    pattern += std::regex_replace(path.substr(last, it->position() - last), special, R"(\$&)");
    pattern += "[^/]+";
    last = it->position() + it->length();
  }
  pattern += std::regex_replace(path.substr(last), special, R"(\$&)");
  return std::regex(pattern);
}

TEST(Sprites, EveryPathInTheCodeDraws) {
  const auto pictures = AssetPictures();
  const auto uses = SpritePathsInCode();
  ASSERT_FALSE(uses.empty()) << "no sprite path found under " << kSource;
  std::set<std::string> checked;
  for (const PathUse& use : uses) {
    if (!checked.insert(use.path).second) continue;
    SCOPED_TRACE(use.path + " (in " + use.file.lexically_relative(kSource).string() + ")");
    std::vector<fs::path> files;
    if (HasPlaceholder(use.path)) {
      const std::regex pattern = PatternOf(use.path);
      for (const auto& [name, file] : pictures)
        if (std::regex_match(name, pattern)) files.push_back(file);
    } else if (!use.path.empty() && use.path.back() == '/') {
      EXPECT_TRUE(fs::is_directory(kAssets / use.path)) << "no such picture folder";
      continue;
    } else {
      for (const auto& [name, file] : pictures)
        if (name == use.path) files.push_back(file);
      // A stem the code completes at run time ("…/P_0", "…/game_walk_") names all that follow.
      const char last = use.path.back();
      if (files.empty() && (last == '_' || last == '-' || (last >= '0' && last <= '9')))
        for (const auto& [name, file] : pictures)
          if (name.rfind(use.path, 0) == 0) files.push_back(file);
    }
    EXPECT_FALSE(files.empty()) << "no picture in assets/ for this sprite path";
    for (const fs::path& f : files) EXPECT_EQ(WhyNotDrawable(f), "") << f;
  }
}

TEST(Sprites, PlaceholderPathsExpandToTheirPictures) {
  struct Case {
    std::string path, name;
    bool matches;
  };
  const Case cases[] = {
      {"96_PipeInGame/00_Sprites/P_0{0:00}_1", "96_PipeInGame/00_Sprites/P_011_1", true},
      {"96_PipeInGame/00_Sprites/P_0{0:00}_1", "96_PipeInGame/00_Sprites/P_011_1g", false},
      {"96_PipeInGame/00_Sprites/P_0%02d_1g", "96_PipeInGame/00_Sprites/P_003_1g", true},
      {"96_PipeInGame/00_Sprites/cloud_{:02}", "96_PipeInGame/00_Sprites/cloud_03", true},
      {"96_PipeInGame/00_Sprites/cloud_{:02}", "96_PipeInGame/00_Sprites/ui/cloud_03", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::regex_match(c.name, PatternOf(c.path)), c.matches) << c.path << " / " << c.name;
  }
  const auto lits = StringLiterals(
      "a = \"x/96_PipeInGame/a\"; // \"96_PipeInGame/comment\"\n"
      "/* \"96_PipeInGame/block\" */ b = R\"(96_PipeInGame/raw)\"; c = '\"'; d = \"q\\\"\";\n"
      "e = \"96_PipeInGame/\"\n    \"00_Sprites/ui/x\"; f = {\"y\", \"z\"};\n#include "
      "\"ui/h.h\"\n");
  EXPECT_EQ(lits, (std::vector<std::string>{"x/96_PipeInGame/a", "96_PipeInGame/raw", "q\"",
                                            "96_PipeInGame/00_Sprites/ui/x", "y", "z"}));
}

TEST(Sprites, EveryPictureDrawsAndTheSetIsSmall) {
  const auto pictures = AssetPictures();
  ASSERT_GT(pictures.size(), 100u);
  uintmax_t bytes = 0;
  for (const auto& [name, file] : pictures) {
    EXPECT_EQ(WhyNotDrawable(file), "") << name;
    bytes += fs::file_size(file);
  }
  EXPECT_LT(bytes, uintmax_t(2) * 1024 * 1024) << "all art together must stay under 2 MiB";
}

// Pipe types 1 … 11: open sides (top, right, bottom, left), the drawn picture key and its
// counter-clockwise angle on the board.
struct PipeLook {
  int type;
  std::array<bool, 4> open;
  int key, angle;
};
constexpr PipeLook kPipes[] = {
    {1, {1, 0, 1, 0}, 1, 0},   {2, {0, 1, 0, 1}, 1, 270}, {3, {0, 1, 1, 0}, 3, 0},
    {4, {0, 0, 1, 1}, 3, 270}, {5, {1, 0, 0, 1}, 3, 180}, {6, {1, 1, 0, 0}, 3, 90},
    {7, {1, 1, 0, 1}, 7, 0},   {8, {1, 1, 1, 0}, 7, 270}, {9, {0, 1, 1, 1}, 7, 180},
    {10, {1, 0, 1, 1}, 7, 90}, {11, {1, 1, 1, 1}, 11, 0},
};

std::string PipePath(int n, const char* suffix) {
  char name[64];
  std::snprintf(name, sizeof name, "96_PipeInGame/00_Sprites/P_0%02d_1%s.svg", n, suffix);
  return name;
}

// Along side `side` (0 top … 3 left), one pixel in from the edge: the opaque span's length
// around the midpoint, 0 when the midpoint is transparent.
int OpenSpan(const SDL_Surface* s, int side) {
  const int n = s->w, in = 1;
  auto at = [&](int t) {
    switch (side) {
      case 0:
        return AlphaAt(s, t, in);
      case 1:
        return AlphaAt(s, n - 1 - in, t);
      case 2:
        return AlphaAt(s, t, n - 1 - in);
      default:
        return AlphaAt(s, in, t);
    }
  };
  const int mid = n / 2;
  if (at(mid) < 128) return 0;
  int lo = mid, hi = mid;
  while (lo > 0 && at(lo - 1) >= 128) --lo;
  while (hi < n - 1 && at(hi + 1) >= 128) ++hi;
  return hi - lo + 1;
}

TEST(Sprites, PipesOpenOnTheirSidesWithOneWidth) {
  std::set<int> spans;
  for (const PipeLook& p : kPipes) {
    // The picture key is turned by the board; side d on screen shows the key's side
    // (d + angle / 90) mod 4, since a counter-clockwise quarter turn brings right to top.
    Surface key = LoadPicture(kAssets / PipePath(p.key, ""));
    Surface own = LoadPicture(kAssets / PipePath(p.type, ""));
    Surface filled = LoadPicture(kAssets / PipePath(p.type, "g"));
    char water[64];
    std::snprintf(water, sizeof water, "96_PipeInGame/00_Sprites/water/water_%03d.svg", p.key);
    Surface wet = LoadPicture(kAssets / water);
    ASSERT_TRUE(key && own && filled && wet) << "pipe type " << p.type;
    ASSERT_EQ(key->w, 128);
    for (int d = 0; d < 4; ++d) {
      SCOPED_TRACE("pipe type " + std::to_string(p.type) + ", side " + std::to_string(d));
      const int turned = (d + p.angle / 90) % 4;
      const int spanKey = OpenSpan(key.get(), turned);
      EXPECT_EQ(spanKey > 0, p.open[d]);
      EXPECT_EQ(OpenSpan(own.get(), d) > 0, p.open[d]);
      EXPECT_EQ(OpenSpan(filled.get(), d) > 0, p.open[d]);
      EXPECT_EQ(OpenSpan(wet.get(), turned) > 0, p.open[d]) << "water layer";
      if (p.open[d]) {
        spans.insert(spanKey);
        spans.insert(OpenSpan(own.get(), d));
      }
    }
  }
  ASSERT_FALSE(spans.empty());
  EXPECT_LE(*spans.rbegin() - *spans.begin(), 2) << "pipe ends differ in width";
}

}  // namespace
