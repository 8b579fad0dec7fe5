// PlayTestSession: carries the stage editor's session across a play test. F5 in the editor
// saves the stage and loads the game scene with it; this object survives the scene change,
// and F5 in any other scene brings the editor back, which then reopens the same stage, mode
// and palette choice.
#pragma once

#include "core/piece_kinds.h"
#include "platform/scene.h"

class PlayTestSession : public eng::Component {
 public:
  int stageNumber = 0;
  GameMode gameMode = kRotationMode;
  PieceKind selectedKind = kStraightTopBottom;
  bool playing = false;    // the game scene was asked for and the editor has not come back
  bool returning = false;  // the editor is loading again and should reopen the session

  // The one session object, made (and kept across scene loads) on first use.
  static PlayTestSession& Get();
  // The session object if there is one.
  static PlayTestSession* Find();

  void Update() override;
};
