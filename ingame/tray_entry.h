// TrayEntry: one entry of the tray under the board, showing a kind of piece and how many
// are left. It recognises the finger's gesture on it (a press lifts at once in classic mode,
// after a short hold in rotation mode, where a tap turns the entry instead); what the
// gesture does is PieceGestures'. The count it shows follows the session's tray, behind by
// the pieces in the finger and those still flying home. An entry with none left looks used
// up: its piece greyed and no badge.
#pragma once

#include <cstdint>

#include "core/piece_kinds.h"
#include "ingame/carried_piece.h"
#include "ingame/piece_gestures.h"
#include "ingame/press_hold_drag.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/text.h"

class TrayEntry : public eng::Component {
 public:
  eng::Ref<eng::TextMesh> countLabel;
  eng::Ref<eng::SpriteRenderer> countBadge;  // the disc the count stands on
  PieceKind kind = kCornerBottomLeft;  // the face it shows
  int slot = -1;                       // its slot of the session's tray
  eng::Ref<eng::SpriteRenderer> piecePicture;
  eng::Ref<eng::SpriteRenderer> turnMarker;
  eng::Ref<CarriedPiece> carriedPiece;
  eng::Ref<eng::SpriteRenderer> selectionRing;
  bool isFlyingBack = false;
  bool isLanding = false;  // the carried picture is on its way into a cell
  int32_t itemCount = 0;
  PressHoldDrag press;
  eng::Ref<PieceGestures> mover;  // what the gestures on this entry do

  void Fill(int traySlot, PieceKind face, int32_t count);
  void ShowKind(PieceKind face, float turnSeconds);
  void AddToCount(int32_t change);
  bool LooksUsedUp() const { return itemCount <= 0; }
  void SetSelected(bool selected);
  void DestroyCarried();
  bool IsPressPending() const { return press.IsPressPending(); }
  // A used-up piece is drawn faded grey, so a finished tray reads as empty at a glance.
  static constexpr eng::Color kUsedUpTint{0.62f, 0.6f, 0.58f, 0.45f};

  void Update() override;
  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;
  void OnBeginDrag(const eng::PointerEvent& e) override;
  void OnDrag(const eng::PointerEvent& e) override;

 private:
  void ShowCount();
};
