// The game's type scale: every interface text takes its size from the part it plays, so the
// same kind of text looks the same on every screen. A style is a size and the floor that best
// fit may shrink a text to when it does not fit its box (translations run long).
#pragma once

struct TextStyle {
  float size = 0;     // em height on the 720 x 1280 canvas
  float minSize = 0;  // best fit shrinks no further than this

  // The same size with another floor. Only for the texts that keep an older floor (see the
  // list below); new texts take the scale as it is.
  constexpr TextStyle WithMinSize(float floor) const { return {size, floor}; }
};

namespace type_scale {

// How far a text of the game may shrink: the smallest text a player reads without effort on
// the 720 x 1280 canvas (a phone shows the canvas at about half size). The layout check holds
// every screen of the game to it. Labels of one role on a screen share one size
// (TextSizeGroup), so none is left smaller than its neighbours.
inline constexpr float kMinSize = 20;
// The stage editor is a desktop tool seen on a monitor close to full size, and denser than
// the game's screens: its labels may shrink further.
inline constexpr float kToolMinSize = 12;
// Best fit may take a label down to this share of its style's size; further, it reads as a
// smaller role (a title under the size of the lines below it), and the layout check says so:
// such a text wants two lines or a wider box.
inline constexpr float kShrinkLimit = 0.75f;

inline constexpr TextStyle kHeadline{46, kMinSize};  // the start buttons' next stage
inline constexpr TextStyle kTitle{40, kMinSize};     // panel titles, the result's stage, big counts
inline constexpr TextStyle kSubtitle{38, kMinSize};  // the spin wheel's prize line
inline constexpr TextStyle kBody{36, kMinSize};      // messages, the language list, basket count
inline constexpr TextStyle kButton{34, kMinSize};    // pill captions, counters, links
inline constexpr TextStyle kLabel{32, kMinSize};     // short lines: waits, in-game messages
inline constexpr TextStyle kCaption{30, kMinSize};   // explanations under a picture, times left
inline constexpr TextStyle kSmall{28, kMinSize};     // longer explanations, the editor's buttons
inline constexpr TextStyle kNote{26, kMinSize};      // captions under round buttons, the build
inline constexpr TextStyle kFine{24, kMinSize};      // the editor's cell coordinates
inline constexpr TextStyle kFinest{22, kMinSize};    // the editor's field names and help line

// Where the scale would want another size or floor (kept as they are until a layout round
// retunes them, so every screen stays as the player knows it):
// - kSubtitle (38) is used once, by the wheel's prize line: kTitle or kBody would do.
// - The language list's captions use kBody, the other pill buttons kButton.
// - The editor's labels keep a floor of 12 (kToolMinSize).
// - kLabel, kCaption and kSmall (32, 30, 28) stand close together: two steps would do.

}  // namespace type_scale
