// PipeData_InMap: one piece on the board (the water source, a fish, a rock or a pipe the
// player put down). It knows its type, its open sides and its water, and draws itself:
// the picture at its angle, the water fading in and out, the flash, the highlight and the
// carrot a fish waits with.
#pragma once

#include <array>
#include <cstdint>

#include "core/pipe_const.h"
#include "platform/animation.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/tween.h"

class GridData_InMap;

class PipeData_InMap : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> Image_;           // the piece's picture, turned for pipes
  eng::Ref<eng::SpriteRenderer> Water_Image_;     // water over it: alpha 0 dry, 1 wet
  eng::Ref<eng::SpriteRenderer> Blink_;           // the flash; hidden until it flashes
  eng::Ref<eng::SpriteRenderer> Image_Item_;      // the carrot on a fish cell
  eng::Ref<eng::SpriteRenderer> Image_Selected_;  // highlight while its cell is a drop target
  eng::Ref<eng::SpriteRenderer> Image_Fish_;      // the fish over its basin, dry or happy

  PIPE_TYPE PIPE_TYPE_ = PT_NONE;
  PIPE_TYPE PIPE_TYPE_ORIGINAL_ = PT_NONE;  // as set up; turning leaves it
  // The cell that holds the piece (a GridData_InMap; see Cell()).
  eng::Ref<eng::Component> GridData_InMap_;
  bool BeforeWaterOn_ = false;
  bool IsWaterOn_ = false;
  std::array<uint8_t, PWT_COUNT> Pipe_Water_In_{};
  eng::Ref<eng::Animator> Animator_;
  eng::Ref<eng::Animator> Animator_Spin_;
  eng::Tween Tweener_;
  // Flying between two cells of an exchange: presses on its cells wait until it lands.
  bool isMoving_ = false;

  void Set_Data_PIPE(PIPE_TYPE pType);
  void SetImage(float fRotSec);
  void Set_OpenPath();
  uint8_t IsOpen(PIPE_WAY_TYPE InWay) const { return Pipe_Water_In_[InWay]; }
  void OnWater(bool IsOn) {
    BeforeWaterOn_ = IsWaterOn_;
    IsWaterOn_ = IsOn;
  }
  void DrawWater();
  void _Rotation_By_Click();
  void Blink(float fBlinkTime);
  void Blink_2(float fBlinkTime);
  void Play_Animation();
  void Set_ItemSprite(bool isOnOff);
  GridData_InMap* Cell() const;
  // A piece lifted off its cell is drawn above every other piece until it is seated again.
  void Set_Lifted(bool lifted);

 private:
  void ShowFish();
  bool lifted_ = false;
};

// Shows or hides the object of a renderer (nothing for a renderer that is gone).
void Set_Shown(const eng::Ref<eng::SpriteRenderer>& renderer, bool shown);
