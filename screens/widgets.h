// The one set of interface builders every scene uses: elements, pictures, labels on the type
// scale in the player's font, buttons with an action, caption buttons, the hint counter pill,
// input fields and the body every sliding panel shares (dim, sliced panel, title ribbon,
// close button). Each builder takes the parent first, then the object's name, then where.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/scene.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "screens/player_text.h"
#include "screens/type_scale.h"

namespace widgets {

inline constexpr const char* kSpriteFolder = "96_PipeInGame/00_Sprites/";
inline constexpr eng::Color kInk{0x5B / 255.0f, 0x46 / 255.0f, 0x36 / 255.0f, 1};
inline constexpr eng::Color kLinkColor{0x1F / 255.0f, 0x87 / 255.0f, 0xD1 / 255.0f, 1};
inline constexpr eng::Color kWhite{1, 1, 1, 1};
inline constexpr eng::Color kSkyColor{0xE6 / 255.0f, 0xF7 / 255.0f, 1, 1};  // behind the sky
// How much a button shrinks while it is held.
inline constexpr float kPressedScale = 0.94f;

// Whose language picks a label's font face.
enum class LabelFace {
  PlayerLanguage,  // texts in the player's language: everything the string table gives
  OwnCharacters,   // texts of one fixed language (the editor's Korean, typed digits)
};

// The look of a caption button: its size, the caption's box on it and the caption's style.
// kPillLook is the game's; a few screens keep older looks of their own (listed beside them)
// until a layout round unifies them.
struct CaptionLook {
  eng::Vec2 size{280, 96};
  eng::Vec2 captionAt{0, 2};
  eng::Vec2 captionSize{236, 64};
  TextStyle style = type_scale::kButton;
  float pressedScale = kPressedScale;
  LabelFace face = LabelFace::PlayerLanguage;
};
inline constexpr CaptionLook kPillLook{};
// The video pill: its play mark on the left, the caption right of it.
// Wider than a plain pill: the play mark takes its left end, and the caption keeps the full
// button size in the longer languages ("Смотреть видео", "Mit Video drehen").
inline constexpr CaptionLook kVideoPillLook{
    .size = {340, 96}, .captionAt = {34, 2}, .captionSize = {236, 64}};

// The asset path of a picture: under kSpriteFolder, unless it is a full asset path already
// ("96_PipeInGame/..."); empty stays empty.
std::string PicturePath(std::string_view picture);

// An element at `at` (its centre, in the parent's space) of `size`.
eng::SceneObject& Element(eng::SceneObject& parent, std::string name, eng::Vec2 at, eng::Vec2 size);
// An empty element over the whole of its parent: the root of a panel or an overlay.
eng::SceneObject& Cover(eng::SceneObject& parent, std::string name);
// A picture (see PicturePath); an empty picture draws plain white, to be tinted.
eng::Image& Picture(eng::SceneObject& parent, std::string name, std::string_view picture,
                    eng::Vec2 at, eng::Vec2 size);
// A picture drawn in nine parts: the corners keep their size, `border` units in from each side.
eng::Image& SlicedPicture(eng::SceneObject& parent, std::string name, std::string_view picture,
                          eng::Vec2 at, eng::Vec2 size, float border);
// The see-through backdrop over the whole of its parent; it takes every press that reaches it.
eng::Image& Dim(eng::SceneObject& parent, std::string name);
// A label that shrinks to fit its box (down to the style's floor), centred.
eng::Text& Label(eng::SceneObject& parent, std::string name, eng::Vec2 at, eng::Vec2 size,
                 TextStyle style, eng::Color color = kInk,
                 LabelFace face = LabelFace::PlayerLanguage);
// A picture turning clockwise, once every `secondsPerTurn`, for as long as it lives; it lets
// presses through.
eng::Image& TurningPicture(eng::SceneObject& parent, std::string name, std::string_view picture,
                           eng::Vec2 at, eng::Vec2 size, float secondsPerTurn);
// The highlight ring of a full basket, turning once every six seconds.
eng::Image& TurningRing(eng::SceneObject& parent, std::string name, eng::Vec2 at, eng::Vec2 size);
// A picture button running `onClick` (may be empty); shrinks a little while held.
eng::Button& PictureButton(eng::SceneObject& parent, std::string name, std::string_view picture,
                           eng::Vec2 at, eng::Vec2 size, std::function<void()> onClick);
// A button picture with a white caption across it; returns the caption, whose parent is the
// button (and which is the button's first text).
eng::Text& CaptionButton(eng::SceneObject& parent, std::string name, std::string_view picture,
                         eng::Vec2 at, std::function<void()> onClick,
                         const CaptionLook& look = kPillLook);

// A counter: a pill with an icon on its left and the count right of it. Its look (sizes and
// places) is data: kCounterLook is the hint counter of the panels, kHudCounterLook the
// wider counters over the board.
struct CounterNames {
  std::string pill, icon, count;
};
struct CounterLook {
  eng::Vec2 size{200, 70};
  eng::Vec2 iconAt{-62, 0};
  float iconSize = 64;
  eng::Vec2 countAt{26, 0};
  eng::Vec2 countSize{110, 50};
  TextStyle style = type_scale::kButton;
};
inline constexpr CounterLook kCounterLook{};
inline constexpr CounterLook kHudCounterLook{.size = {216, 72},
                                             .iconAt = {-72, 2},
                                             .iconSize = 50,
                                             .countAt = {22, 2},
                                             .countSize = {130, 56},
                                             .style = type_scale::kButton};
struct CounterParts {
  eng::Image* pill = nullptr;
  eng::Image* icon = nullptr;
  eng::Text* count = nullptr;
};
// The icon is the hint's unless another is given. Presses go through a counter.
CounterParts CounterPill(eng::SceneObject& parent, const CounterNames& names, eng::Vec2 at,
                         std::string_view icon = "205_HitItem",
                         const CounterLook& look = kCounterLook);

// A number field: a white box with the typed text in ink, at most `characterLimit` characters.
// The typed text picks its face by its own characters.
eng::InputField& NumberField(eng::SceneObject& parent, std::string name, eng::Vec2 at,
                             eng::Vec2 size, int characterLimit, TextStyle style);

// A panel's body: an element of `size` at `at` holding the sliced panel picture ("Panel").
eng::SceneObject& PanelBox(eng::SceneObject& parent, std::string name, eng::Vec2 at,
                           eng::Vec2 size);
// The title ribbon across the top of a panel box of `size`, and its white title.
eng::Text& TitleRibbon(eng::SceneObject& box, eng::Vec2 size);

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

// A plain screen of the game: a camera clearing to the sky's colour and a canvas showing the
// sky picture; returns the canvas object, for the screen's interface.
eng::SceneObject& SkyCanvas();

// The keyboard focus ring in the game's look: a rounded gold frame with an ink edge.
eng::FocusRingLook FocusRing();

// The first text on an object or below it (active ones only, unless asked), or null.
eng::Text* FirstText(eng::SceneObject& object, bool includeInactive = false);

}  // namespace widgets
