// The names the game scene is known by: its own, the lobby's it leads back to, and the
// object that carries its session, which scripts, autoplay and tests find.
#pragma once

namespace ingame {

inline constexpr const char* kSceneName = "1_PipeInGame";
inline constexpr const char* kLobbyScene = "0_Lobby";
// The object that carries the session (StageSession) and the parts it is wired to
// (BoardView, TrayView, PieceMover, WinSequence, InGamePanels, ...).
inline constexpr const char* kSessionObject = "PipeInGameManager";

}  // namespace ingame
