// EditorFit: keeps the editor's layout clear of a banner. The editor's rows fill the whole
// canvas, and a banner can be up when it comes back from a play test (the game scene's
// result screen starts the ads), so its content is shrunk into the part the banner leaves.
#pragma once

#include "platform/screen_insets.h"

class EditorFit : public eng::InsetsFollower {
 protected:
  void Fit(float top, float bottom) override;
};
