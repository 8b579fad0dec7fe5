// The stage editor scene: the builder that lays out the map, the palette, the
// mode drop-down, the stage and play-area fields, the load and save buttons and the status
// line on one 720 x 1280 canvas, and hands them to StageEditor.
#pragma once

// Where the map and the palette sit on the canvas (centre origin, y up) and their scales:
// the editor's cells are 128 units apart, as on the game's board, drawn smaller to fit.
inline constexpr float kEditorMapY = 270.0f;
inline constexpr float kEditorMapScale = 0.72f;
inline constexpr float kEditorPaletteY = -110.0f;
inline constexpr float kEditorPaletteScale = 0.6f;

void BuildEditorScene();
