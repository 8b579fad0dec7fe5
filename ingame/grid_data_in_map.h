// GridData_InMap: one cell of the board. It is either free for the player's pieces
// (GT_USE) or holds the fixed piece the map put there (GT_NONE); it answers the water
// rules, and takes the presses, drags and releases that move its piece.
#pragma once

#include "core/pipe_const.h"
#include "ingame/pipe_data_in_map.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/scene.h"

class GridData_InMap : public eng::Component {
 public:
  static constexpr const char* kTag = "Pipe_Grid";

  eng::Ref<eng::SpriteRenderer> Image_BackGround_;
  eng::Ref<eng::SpriteRenderer> Image_Selected_;
  GRID_TYPE GRID_TYPE_ = GT_USE;
  eng::Ref<PipeData_InMap> PipeData_InMap_;
  bool isDragStarted_ = false;
  bool isClicking_ = false;
  float fClickTime_ = 0;
  float fClickGap_ = 0.3f;
  int32_t X_ = -1;
  int32_t Y_ = -1;
  // A piece is on its way here (a landing or an exchange): the cell is neither a drop
  // target nor pressable until it arrives, so two pieces never land on one cell.
  bool isReserved_ = false;

  void Set_Data(PIPE_TYPE pType, int32_t X, int32_t Y);
  void Make_Set_Pipe(PipeData_InMap* pPipeData_InMap);
  void Change_Pipe(PIPE_TYPE pType);
  void Del_Pipe();
  bool IsCanWaterIn(PIPE_WAY_TYPE pWaytType) const;
  void Set_Selected_Image(bool isOn);
  PipeData_InMap* Piece() const { return PipeData_InMap_.get(); }

  // Input (the pointer side of the cell).
  void _Make_DragObject();
  void MoveBack();
  // Puts a lifted piece back on this cell without any other change (the stage was won
  // while it was held).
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
  void Exchange_With(GridData_InMap& target);
};
