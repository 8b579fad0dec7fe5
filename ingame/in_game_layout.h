// Where the game scene puts things: object layers seen by each camera, sorting orders of
// the board, the sizes of cells, tray entries and items, and the screen bands kept for the
// interface above and below the board. Shared by the scene builder and its components.
#pragma once

#include <string_view>

#include "data/game_layers.h"

namespace ingame {

// Object layers: the backdrop camera sees only the backdrop; the board camera the board;
// the hint camera only what the hint panel lifts onto the hint layer.
inline constexpr int kLayerHint = 8;
inline constexpr int kLayerBackdrop = 10;

// Sorting layers of the board, bottom to top (data/game_layers.h has the whole order).
inline constexpr std::string_view kSortBoard = GameLayers::kBoard;
inline constexpr std::string_view kSortPipe = GameLayers::kPipe;
inline constexpr std::string_view kSortItem = GameLayers::kItem;
inline constexpr std::string_view kSortHint = GameLayers::kHint;

inline constexpr float kCell = 128.0f;          // a board cell, in board units
// The frame's width round the cells: its rim and a margin of its recess, so the outlets of
// a source or fish on an edge cell end inside the recess instead of on the rim.
inline constexpr float kFrameBorder = 28.0f;
inline constexpr float kTrayStep = 148.0f;      // tray entries, centre to centre
inline constexpr float kTrayDrop = 200.0f;      // gap between the board's last row and the tray
inline constexpr float kTrayPieceScale = 0.9f;  // a piece drawn on its tray slot
inline constexpr float kLiftedScale = 1.1f;     // a carried picture under the finger

// Canvas bands (720 x 1280 reference pixels) left free for the interface; the board
// camera fits the board and tray between them.
inline constexpr float kTopBand = 176.0f;
inline constexpr float kBottomBand = 176.0f;
inline constexpr float kSideMargin = 16.0f;
// Boards are never drawn larger than their art.
inline constexpr float kMaxPixelsPerUnit = 1.0f;

// Asset paths of the scene's own pictures.
inline constexpr std::string_view kSpriteFrame = "96_PipeInGame/00_Sprites/board/frame";
inline constexpr std::string_view kSpriteFrameShadow =
    "96_PipeInGame/00_Sprites/board/frame_shadow";
inline constexpr std::string_view kSpriteHighlight =
    "96_PipeInGame/00_Sprites/board/cell_highlight";
inline constexpr std::string_view kSpriteFlash = "96_PipeInGame/00_Sprites/board/cell_flash";
inline constexpr std::string_view kSpriteTray = "96_PipeInGame/00_Sprites/board/tray";
inline constexpr std::string_view kSpriteTraySlot = "96_PipeInGame/00_Sprites/board/tray_slot";
inline constexpr std::string_view kSpriteTraySelected =
    "96_PipeInGame/00_Sprites/board/tray_selected";
inline constexpr std::string_view kSpriteTurnMarker = "96_PipeInGame/00_Sprites/board/turn_marker";
inline constexpr std::string_view kSpriteCountBadge = "96_PipeInGame/00_Sprites/board/count_badge";
inline constexpr std::string_view kSpriteBackground = "96_PipeInGame/00_Sprites/ingame/background";
inline constexpr std::string_view kSpriteHudPill = "96_PipeInGame/00_Sprites/ingame/hud_pill";
// Without the pale well the icon sits in: an empty well reads as a missing icon.
inline constexpr std::string_view kSpriteHudPillPlain =
    "96_PipeInGame/00_Sprites/ingame/hud_pill_plain";
inline constexpr std::string_view kSpriteSourceBasin = "96_PipeInGame/00_Sprites/fish_back";
inline constexpr std::string_view kSpriteSourceSpring = "96_PipeInGame/00_Sprites/start";
inline constexpr std::string_view kSpriteWaterFish =
    "96_PipeInGame/00_Sprites/water/water_fish_back";
inline constexpr std::string_view kSpriteWaterPrefix = "96_PipeInGame/00_Sprites/water/water_0";

}  // namespace ingame
