// The browser has no ALSA: its sound goes through the page's Web Audio, whose complaints
// reach the browser's console on their own.
#include "platform/sdl/system_sdl.h"

namespace eng {

void SendAlsaMessagesToLog() {}

}  // namespace eng
