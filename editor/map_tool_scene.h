// The stage editor scene: its name and the builder that lays out the map, the palette, the
// mode drop-down, the stage and play-area fields, the load and save buttons and the status
// line on one 720 x 1280 canvas, and hands them to MapTool_PipeDataManager.
#pragma once

inline constexpr const char* kMapToolScene = "MapTool";

// Where the map and the palette sit on the canvas (centre origin, y up) and their scales:
// the editor's cells are 128 units apart, as on the game's board, drawn smaller to fit.
inline constexpr float kMapToolMapY = 270.0f;
inline constexpr float kMapToolMapScale = 0.72f;
inline constexpr float kMapToolPaletteY = -110.0f;
inline constexpr float kMapToolPaletteScale = 0.6f;

void BuildMapToolScene();
