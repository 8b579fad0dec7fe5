// A piece on the board: its picture, open sides and water.
#include "ingame/pipe_data_in_map.h"

#include <string>

#include "ingame/grid_data_in_map.h"
#include "ingame/in_game_layout.h"
#include "ingame/pipe_data_manager.h"
#include "ingame/pipe_in_game_manager.h"
#include "platform/engine.h"

namespace {
// The water layer of a pipe picture key: water/water_001, _003, _007 or _011.
std::string WaterSprite(int pictureKey) {
  std::string number = std::to_string(pictureKey);
  // Keys below 10 get a leading zero: 7 becomes "07", while 11 stays as it is.
  if (number.size() < 2) number = "0" + number;
  return std::string(ingame::kSpriteWaterPrefix) + number;
}
}  // namespace

void Set_Shown(const eng::Ref<eng::SpriteRenderer>& renderer, bool shown) {
  if (eng::SpriteRenderer* r = renderer.get()) r->gameObject().SetActive(shown);
}

void PipeData_InMap::Set_Data_PIPE(PIPE_TYPE pType) {
  PIPE_TYPE_ = PIPE_TYPE_ORIGINAL_ = pType;
  // Set before SetImage, whose OnWater(true) copies the old state into BeforeWaterOn_. The source
  // thus starts with both flags true, as if it had been wet all along.
  if (pType == PT_START_WATER) IsWaterOn_ = true;
  SetImage(0);
  Set_OpenPath();
}

void PipeData_InMap::SetImage(float fRotSec) {
  const PipeDataManager& data = eng::GetService<PipeDataManager>();
  const PIPE_TYPE t = PIPE_TYPE_;
  eng::SpriteRenderer* image = Image_.get();
  eng::SpriteRenderer* water = Water_Image_.get();
  if (image) PipeInGameManager::Set_Sprite(t, *image, fRotSec);
  // Hidden for all kinds first. Only the fish branch shows it again, through ShowFish.
  Set_Shown(Image_Fish_, false);
  if (PIPECONST::IsPIPE(t)) {
    Set_Shown(Image_Item_, false);
    if (water) water->sprite = WaterSprite(Get_Pipe_Picture_Pose(t)->key);
    // A newly drawn pipe counts as dry, also after a turn, until OnWater is called with true. The
    // overlay's alpha is left to DrawWater.
    OnWater(false);
  } else if (t == PT_START_WATER) {
    // The source is the stone basin with its spring drawn over it, always wet.
    if (image) image->sprite = std::string(ingame::kSpriteSourceBasin);
    if (water) {
      water->sprite = std::string(ingame::kSpriteSourceSpring);
      water->color.a = 1.0f;
    }
    Set_Shown(Image_Item_, false);
    OnWater(true);
  } else if (PIPECONST::IsFinish_Fish(t)) {
    if (image) image->sprite = data.Get_Sprite(PT_FISH_WAIT_BACK);
    if (water) water->sprite = std::string(ingame::kSpriteWaterFish);
    if (eng::SpriteRenderer* item = Image_Item_.get()) item->sprite = data.Get_Sprite(S_CARROT);
    Set_Shown(Image_Item_, true);
    // This branch leaves the water flags alone, so the fish is drawn by the state it already has.
    ShowFish();
  } else {
    if (image) image->sprite = data.Get_Sprite(t);
    if (water) water->sprite.clear();
    Set_Shown(Image_Item_, false);
    OnWater(false);
  }
}

// A fish lies gasping while dry and jumps happily once water reaches it.
void PipeData_InMap::ShowFish() {
  eng::SpriteRenderer* fish = Image_Fish_.get();
  if (!fish || !PIPECONST::IsFinish_Fish(PIPE_TYPE_)) return;
  // The wet picture's key is the fish's type plus 100; the type itself is the key of the dry one.
  fish->sprite = eng::GetService<PipeDataManager>().Get_Sprite(PIPE_TYPE_ + (IsWaterOn_ ? 100 : 0));
  fish->gameObject().SetActive(true);
}

void PipeData_InMap::Set_OpenPath() { Pipe_Water_In_ = PIPECONST::Get_Open_Sides(PIPE_TYPE_); }

void PipeData_InMap::DrawWater() {
  if (PIPE_TYPE_ == PT_START_WATER) return;
  ShowFish();
  // A pipe that was wet and still is needs no new fade, so its water doesn't start over. The fish
  // is refreshed before this return.
  if (IsWaterOn_ && BeforeWaterOn_) return;
  // The old fade is stopped first, or two tweens would pull the same alpha different ways. Filling
  // takes 1.5 seconds and drying 0.5.
  if (Tweener_.IsActive()) Tweener_.Kill();
  eng::SpriteRenderer* water = Water_Image_.get();
  if (!water) return;
  Tweener_ = eng::Tweens().Fade(*water, IsWaterOn_ ? 1.0f : 0.0f, IsWaterOn_ ? 1.5f : 0.5f);
}

void PipeData_InMap::_Rotation_By_Click() {
  // Only types from PT_U_B to PT_U_B_L turn; the source, fish and other kinds outside that range
  // ignore the call.
  if (PIPE_TYPE_ < PT_U_B || PIPE_TYPE_ > PT_U_B_L) return;
  PIPE_TYPE_ = PIPECONST::Get_Rotated_Type(PIPE_TYPE_);
  SetImage(0.1f);
  // The open sides must follow the new type, or water would be traced through the old openings.
  Set_OpenPath();
}

void PipeData_InMap::Blink(float fBlinkTime) {
  eng::SpriteRenderer* flash = Blink_.get();
  if (!flash) return;
  flash->gameObject().SetActive(true);
  eng::Tweens().Fade(*flash, 0.0f, fBlinkTime);
}

void PipeData_InMap::Blink_2(float fBlinkTime) {
  eng::SpriteRenderer* image = Image_.get();
  if (!image) return;
  eng::Transform& t = image->transform();
  const eng::Vec3 old = t.localScale;
  // The picture jumps to 1.1 times its size and eases back to the scale it had at the call.
  t.localScale = old * 1.1f;
  eng::Tweens().Scale(t, old, fBlinkTime).SetEase(eng::Ease::InOutSine);
}

void PipeData_InMap::Play_Animation() {
  if (eng::Animator* a = Animator_.get()) {
    a->SetEnabled(true);
    a->Play("WaterAnimation");
  }
  if (eng::Animator* a = Animator_Spin_.get()) {
    a->SetEnabled(true);
    a->Play("Spin1");
  }
}

GridData_InMap* PipeData_InMap::Cell() const {
  // The reference is held as a plain component, so it is cast back here. The result is null when
  // there is no cell or the component is of another type.
  return dynamic_cast<GridData_InMap*>(GridData_InMap_.get());
}

void PipeData_InMap::Set_Lifted(bool lifted) {
  // Repeated calls with the same state must do nothing, since the order is shifted and not set. A
  // picture at 5 goes to 10005 and back to 5, and picture and water keep their order to each
  // other.
  if (lifted == lifted_) return;
  lifted_ = lifted;
  constexpr int kLiftedOrder = 10000;
  for (eng::SpriteRenderer* r : {Image_.get(), Water_Image_.get()}) {
    if (r) r->sortingOrder += lifted ? kLiftedOrder : -kLiftedOrder;
  }
}

void PipeData_InMap::Set_ItemSprite(bool isOnOff) { Set_Shown(Image_Item_, isOnOff); }
