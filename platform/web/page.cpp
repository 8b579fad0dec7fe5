// The page's hooks through emscripten: short JavaScript bodies for what only the page knows.
#include "platform/web/page.h"

#include <emscripten.h>

#include <utility>
#include <vector>

namespace eng::web {
namespace {

// clang-format off
EM_JS(int, PageQueryLength, (), { return lengthBytesUTF8(location.search); });
EM_JS(void, CopyPageQuery, (char* out, int size), { stringToUTF8(location.search, out, size); });
// Reports each change once, since reading clears the page's flag. HEAP32 counts in four-byte
// steps, hence the shift: byte address 1000 is index 250, and the height goes to 251.
EM_JS(int, TakeCanvasSizeJs, (int* size), {
  var page = Module['tovelinPage'];
  if (!page || !page.changed) return 0;
  page.changed = false;
  HEAP32[size >> 2] = page.width;
  HEAP32[(size >> 2) + 1] = page.height;
  return 1;
});
EM_JS(void, ShowFirstFrameJs, (), { if (Module['tovelinPage']) Module['tovelinPage'].firstFrame(); });
EM_JS(void, MarkInteractiveLobbyFrameJs, (), {
  if (Module['tovelinPage']) Module['tovelinPage'].lobbyInteractive();
});
EM_JS(void, StartReportingJs, (), { if (Module['tovelinPage']) Module['tovelinPage'].reporting = true; });
EM_JS(int, WebGlDeviceNameJs, (char* out, int size), {
  var name = "";
  try {
    var canvas = document.createElement('canvas');
    var gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
    if (gl) {
      var info = gl.getExtension('WEBGL_debug_renderer_info');
      // Without the debug extension the plain renderer name is used, and "WebGL" stands in for an
      // empty one.
      name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || 'WebGL');
      var lose = gl.getExtension('WEBGL_lose_context');
      // Browsers limit the number of live WebGL contexts, so this one is given up at once and not
      // left to garbage collection.
      if (lose) lose.loseContext();
    }
  } catch (e) {
    name = "";
  }
  stringToUTF8(name, out, size);
  return lengthBytesUTF8(name);
});
// clang-format on

std::function<std::string()>& Reporter() {
  static std::function<std::string()> reporter;
  return reporter;
}

}  // namespace

std::string PageQuery() {
  // The extra byte holds the terminating zero that stringToUTF8 writes.
  std::vector<char> text(static_cast<size_t>(PageQueryLength()) + 1);
  CopyPageQuery(text.data(), static_cast<int>(text.size()));
  return std::string(text.data());
}

void FitWindowToCanvas(SDL_Window* window) {
  int size[2] = {0, 0};
  // When the page reports no change, the window is left alone.
  if (!TakeCanvasSizeJs(size) || size[0] <= 0 || size[1] <= 0) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  // Setting the size only when it differs avoids needless resize work.
  if (w != size[0] || h != size[1]) SDL_SetWindowSize(window, size[0], size[1]);
}

void ShowFirstFrame() { ShowFirstFrameJs(); }

void MarkInteractiveLobbyFrame() { MarkInteractiveLobbyFrameJs(); }

void SetStateReporter(std::function<std::string()> reporter) {
  // Stored before the page is told that reporting is on, so the page finds it when it asks.
  Reporter() = std::move(reporter);
  StartReportingJs();
}

std::string WebGlDeviceName() {
  // A longer name is cut to fit, including its terminating zero.
  char name[256];
  WebGlDeviceNameJs(name, sizeof name);
  return name;
}

}  // namespace eng::web

// The page's `tovelin.state()` (page.js) reads this; the text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tovelin_page_state() {
  static std::string text;
  auto& reporter = eng::web::Reporter();
  // Until a reporter is set the page gets an empty JSON object, which still parses.
  text = reporter ? reporter() : "{}";
  return text.c_str();
}
