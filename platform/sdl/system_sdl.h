// The desktop's system services: addresses open in the user's browser or mail program
// through SDL_OpenURL, which starts the program directly rather than through a shell; the
// user's languages come from the environment and SDL (a phone's settings).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/render.h"
#include "platform/system.h"

namespace eng {

class SdlSystem : public System {
 public:
  using System::System;
  bool OpenURL(std::string_view address) override;
  // The environment's languages (as System reads them), then SDL_GetPreferredLocales, less
  // the languages no installed font can draw.
  std::vector<std::string> PreferredLanguages() const override;
};

// "ko_KR" -> the face its text needs (Latin for every language the Latin face covers).
FontFace FaceOfLocale(std::string_view language);

// The languages whose face `hasFont` says is there, in order; each one left out is logged
// once as a warning naming the font package.
std::vector<std::string> KeepDrawableLanguages(const std::vector<std::string>& languages,
                                               const std::function<bool(FontFace)>& hasFont);

// ALSA prints its own errors on standard error while SDL looks for a sound device (eight
// lines on a computer without a sound card); from now on they go to the log as info lines.
// Does nothing where ALSA is not installed.
void SendAlsaMessagesToLog();

}  // namespace eng
