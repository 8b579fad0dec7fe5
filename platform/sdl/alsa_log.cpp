// ALSA's own messages routed to the log: the sound library of Linux prints its complaints
// straight to standard error unless a handler is set. (The browser build has no ALSA and
// leaves this file out: platform/web/sdl/alsa_log_web.cpp.)
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/log.h"
#include "platform/sdl/system_sdl.h"

namespace eng {
namespace {

// ALSA's error handler: file, line, function, error number, then a printf format.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler);

void LogAlsaMessage(const char* /*file*/, int /*line*/, const char* function, int /*err*/,
                    const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  LogInfo(std::string("sound (ALSA, ") + (function ? function : "?") + "): " + text);
}

}  // namespace

void SendAlsaMessagesToLog() {
  // The same library SDL opens later; it stays loaded so the handler stays in place.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set) set(&LogAlsaMessage);
}

}  // namespace eng
