// The names of the game's scenes, as the world registers and loads them. They are shown to
// nobody but are part of the game's interface to scripts and tests: keep them byte for byte.
#pragma once

inline constexpr const char* kIntroScene = "Intro";
inline constexpr const char* kLobbyScene = "0_Lobby";
inline constexpr const char* kInGameScene = "1_PipeInGame";
inline constexpr const char* kStageEditorScene = "MapTool";
inline constexpr const char* kStageMapScene = "StageMap";
