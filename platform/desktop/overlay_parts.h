// The building blocks the desktop stand-in canvases share (house ads, game services): the
// persistent canvas, the full-screen cover, pictures and texts in the game's colours, and
// the delivery of an event a few frames later, as a phone service answers.
#pragma once

#include <functional>
#include <string>

#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace eng::desktop {

inline constexpr const char* kOverlaySprites = "96_PipeInGame/00_Sprites/";
inline constexpr Color kOverlayInk{0x5B / 255.0f, 0x46 / 255.0f, 0x36 / 255.0f, 1};
inline constexpr Color kOverlayCream{0xFF / 255.0f, 0xF8 / 255.0f, 0xEC / 255.0f, 1};
// The backdrop of a full-screen cover: the dim's colour, without its see-through.
inline constexpr Color kOverlayNight{0x2E / 255.0f, 0x24 / 255.0f, 0x20 / 255.0f, 1};

// An object on the UI layer with a canvas drawn at `sortingOrder`, kept across scene loads.
SceneObject& CreateOverlayCanvas(const char* name, int sortingOrder);

// How much of the game a cover lets through: a dialog dims it, a full-screen ad or service
// screen hides it.
enum class CoverBackdrop { Dim, Opaque };

// A stretched object under `parent` whose backdrop takes every press meant for the game
// behind it; what the cover shows goes under the returned object.
SceneObject& CreateCover(const char* name, Transform& parent,
                         CoverBackdrop backdrop = CoverBackdrop::Dim);

// An image on `object`; `picture` is a name under the sprite folder, or null for a plain
// rectangle.
Image& AddOverlayImage(SceneObject& object, const char* picture);

// A best-fit text object under `parent`, centred at `at`.
Text& AddOverlayText(Transform& parent, const char* name, Vec2 at, Vec2 size, float fontSize,
                     Color color, const std::string& value,
                     TextAnchor alignment = TextAnchor::MiddleCenter);

// Waits `frames` frames, then runs `action`.
Routine DeliverAfter(int frames, std::function<void()> action);

}  // namespace eng::desktop
