// MapTool_PlayTest: carries the stage editor's session across a play test. F5 in the editor
// saves the stage and loads the game scene with it; this object survives the scene change,
// and F5 in any other scene brings the editor back, which then reopens the same stage, mode
// and palette choice.
#pragma once

#include "core/pipe_types.h"
#include "platform/scene.h"

class MapTool_PlayTest : public eng::Component {
 public:
  static constexpr const char* kGameScene = "1_PipeInGame";

  int Stage_ = 0;
  PIPEGAME_TYPE Mode_ = PGT_ROTATION;
  PIPE_TYPE Selected_ = PT_U_B;
  bool Playing_ = false;    // the game scene was asked for and the editor has not come back
  bool Returning_ = false;  // the editor is loading again and should reopen the session

  // The one session object, made (and kept across scene loads) on first use.
  static MapTool_PlayTest& Get();
  // The session object if there is one.
  static MapTool_PlayTest* Find();

  void Update() override;
};
