// The name of the object that carries the game scene's session, which scripts, autoplay and
// tests find (the scene names themselves are in screens/scene_names.h).
#pragma once

namespace ingame {

// The object that carries the session (StageSession) and the parts it is wired to
// (BoardView, TrayView, PieceMover, WinSequence, InGamePanels, ...).
inline constexpr const char* kSessionObject = "PipeInGameManager";

}  // namespace ingame
