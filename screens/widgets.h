// Small builders for the lobby's interface: pictures, labels in the player's language,
// buttons with an action, and the body every sliding panel shares (dim backdrop, sliced
// panel, title ribbon, close button). One way to lay out each kind of element.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "data/language.h"
#include "data/string_id.h"
#include "platform/scene.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace widgets {

inline constexpr const char* kSpriteFolder = "96_PipeInGame/00_Sprites/";
inline constexpr eng::Color kInk{0x5B / 255.0f, 0x46 / 255.0f, 0x36 / 255.0f, 1};
inline constexpr eng::Color kLinkColor{0x1F / 255.0f, 0x87 / 255.0f, 0xD1 / 255.0f, 1};
inline constexpr eng::Color kWhite{1, 1, 1, 1};

// The font choice for Han characters in a display language.
eng::TextLanguage TextLanguageOf(Language language);
// The text of `id` in the player's language.
std::string Localized(StringId id);
// The player's display language.
Language PlayerLanguage();

// An element at `at` (its centre, in the parent's space) of `size`.
eng::SceneObject& Element(eng::SceneObject& parent, std::string name, eng::Vec2 at, eng::Vec2 size);
// A picture under "96_PipeInGame/00_Sprites/" (a full asset path when it has a '/').
eng::Image& Picture(eng::SceneObject& parent, std::string name, std::string_view picture,
                    eng::Vec2 at, eng::Vec2 size);
// A label that shrinks to fit its box, in the player's language's font.
eng::Text& Label(eng::SceneObject& parent, std::string name, eng::Vec2 at, eng::Vec2 size,
                 float fontSize, eng::Color color = kInk);
// A picture button running `onClick`; shrinks a little while held.
eng::Button& PictureButton(eng::SceneObject& parent, std::string name, std::string_view picture,
                           eng::Vec2 at, eng::Vec2 size, std::function<void()> onClick);
// A pill button with a caption across it; the caption is the button's first text.
eng::Text& CaptionButton(eng::SceneObject& parent, std::string name, std::string_view picture,
                         eng::Vec2 at, std::function<void()> onClick, float fontSize = 34);

struct PanelParts {
  eng::SceneObject* root = nullptr;        // the panel's own object (inactive until shown)
  eng::SceneObject* background = nullptr;  // the body that slides in
  eng::Text* title = nullptr;
  eng::Button* close = nullptr;  // the round close button at the top right, when asked for
};
// A panel under `canvasRoot`: a dim backdrop over the screen that takes every press, and
// the body of `size` at `at` with its title ribbon and, when asked, a close button. The
// root starts inactive.
PanelParts PanelBody(eng::SceneObject& canvasRoot, std::string name, eng::Vec2 at, eng::Vec2 size,
                     bool withClose);

// The first text on an object or below it (active ones only, unless asked), or null.
eng::Text* FirstText(eng::SceneObject& object, bool includeInactive = false);

}  // namespace widgets
