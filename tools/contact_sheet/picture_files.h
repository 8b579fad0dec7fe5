// Finding and loading the pictures the contact sheet draws: every .svg/.png under a folder
// (sorted, so sheets are stable between runs) and rasterising one at a chosen size.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

namespace contact_sheet {

// Every .svg and .png under `root`, recursively, sorted by path.
std::vector<std::filesystem::path> FindPictures(const std::filesystem::path& root);

// Rasterises a picture so that it fits in w × h, keeping its aspect ratio (SVG is drawn
// sharp at that size, PNG is scaled). Returns an ARGB8888 surface, or null with a message
// on stderr.
SDL_Surface* LoadFitted(const std::filesystem::path& file, int w, int h);

// Rasterises an SVG at exactly its own document size (PNG as it is).
SDL_Surface* LoadNatural(const std::filesystem::path& file);

}  // namespace contact_sheet
