// PipeData_Use: one entry of the tray under the board, showing a kind of piece and how many
// are left. A press lifts a piece from it (at once in classic mode, after a short hold in
// rotation mode, where a tap turns the entry instead); the carried picture lands on the
// cell under it, swaps with the piece there, or flies back.
#pragma once

#include <cstdint>

#include "core/pipe_types.h"
#include "ingame/pipe_data_move.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/text.h"

class PipeData_Use : public eng::Component {
 public:
  eng::Ref<eng::TextMesh> Text_Count_;
  PIPE_TYPE PIPE_TYPE_ = PT_B_L;
  eng::Ref<eng::SpriteRenderer> Sprite_Pipe_;
  eng::Ref<eng::SpriteRenderer> Sprite_Rot_;
  eng::Ref<PipeData_Move> MoveObject_;
  eng::Ref<eng::SpriteRenderer> Sprite_Selected_;
  bool isMovingBack_ = false;
  int32_t ItemCount_ = 0;
  bool isClicking_ = false;
  float fClickTime_ = 0;
  float fClickGap_ = 0.3f;

  void Set_Data(PIPE_TYPE pType, int32_t PipeCount);
  void Set_Sprite(float fRotSec);
  void Add_Count(int32_t Count);
  void Set_Selected(bool select);
  void _Rotation_By_Click();
  void _Make_DragObject();
  void Back_MoveObject();
  void Del_MoveObject();
  // Drops a carried picture and gives its piece back to the count, without a flight (the
  // stage was won while it was held).
  void Cancel_Lift();

  void Update() override;
  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;
  void OnBeginDrag(const eng::PointerEvent& e) override;
  void OnDrag(const eng::PointerEvent& e) override;

 private:
  void End_Press() {
    isClicking_ = false;
    fClickTime_ = 0;
  }
  void Land_On(class GridData_InMap& cell);
  bool isLanding_ = false;  // the carried picture is on its way into a cell
};
