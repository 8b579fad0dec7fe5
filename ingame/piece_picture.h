// How every piece picture of the game scene is drawn (on the board, in the tray, carried):
// a pipe as its shape's picture at the kinds table's angle, turning there the shorter way.
#pragma once

#include "core/piece_kinds.h"
#include "platform/render.h"

// Draws a pipe's picture at its angle (turning it over turnSeconds seconds when positive);
// other kinds keep the renderer's picture and stand at angle 0.
void DrawPiecePicture(PieceKind kind, eng::SpriteRenderer& renderer, float turnSeconds);
