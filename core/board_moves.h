// The player's moves as pure operations on the board value. Each returns the board after
// the move, or nothing when the move is not allowed, so a refused gesture changes nothing.
// Every move keeps the pieces: of each tray slot, those on the board and those left in the
// tray always add up to what the stage has.
#pragma once

#include <optional>

#include "core/board_state.h"

// One piece of the slot's shown kind onto a free cell; a piece already there goes back to
// its own slot. Refused for an empty slot, a fixed cell or one off the board.
std::optional<BoardState> Place(const BoardState& board, int slot, CellPos to);
// A placed piece onto another free cell; with a piece there, the two change places.
std::optional<BoardState> Move(const BoardState& board, CellPos from, CellPos to);
// A placed piece back to the slot of the kind it left the tray as.
std::optional<BoardState> SendBack(const BoardState& board, CellPos from);
// Every placed piece back to its slot (the retry button); refused when none is placed.
std::optional<BoardState> SendAllBack(const BoardState& board);
// A placed piece a quarter turn clockwise, in rotation mode (a cross turns onto itself).
std::optional<BoardState> Turn(const BoardState& board, CellPos at);
// The shown kind of a tray slot a quarter turn clockwise, in rotation mode.
std::optional<BoardState> TurnSlot(const BoardState& board, int slot);
// Every stored pipe of the play area on its cell, each taken from its slot, after every
// placed piece went back (the developer's solve button). Refused when a slot runs short.
std::optional<BoardState> PlaceSolution(const BoardState& board, const StageMap& map);
