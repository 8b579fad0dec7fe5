// The desktop's system services: addresses open in the user's browser or mail program
// through SDL_OpenURL, which starts the program directly rather than through a shell.
#pragma once

#include "platform/system.h"

namespace eng {

class SdlSystem : public System {
 public:
  using System::System;
  bool OpenURL(std::string_view address) override;
};

}  // namespace eng
