// The game rabbit: its clips, idle loop, steps, facing and win pose, and its template.
#include "ingame/rabbit_character_3d.h"

#include "data/sound_manager.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "platform/tween.h"

namespace {
constexpr const char* kRabbitSprites = "96_PipeInGame/00_Sprites/rabbit/";
constexpr std::string_view kSortCharacter = "SLayer_Character";
// The pictures' feet lie 68 px below their centre; the rabbit stands a little below the
// middle of its cell, so the cell's pipe stays in view under it.
constexpr float kFeetToCentre = 68.0f;
constexpr float kFeetOnCell = -36.0f;
// The held carrot, from the feet, facing right.
const eng::Vec3 kCarrotAt{38, 50, 0};

eng::AnimationClip Frames(const char* name, const std::string& stem, int count, float fps,
                          bool loop) {
  eng::AnimationClip clip;
  clip.name = name;
  clip.frameRate = fps;
  clip.loop = loop;
  for (int i = 0; i < count; ++i) clip.spriteFrames.push_back(stem + std::to_string(i));
  return clip;
}
}  // namespace

// ---- the picture of a side ----

void RabbitFacingPicture::SetSprite(std::string path) {
  stem_ = std::move(path);
  Show();
}

void RabbitFacingPicture::Set_Facing(bool isLeft) {
  FacingLeft_ = isLeft;
  Show();
}

void RabbitFacingPicture::Show() {
  eng::SpriteRenderer* picture = Picture_.get();
  if (!picture || stem_.empty()) return;
  picture->sprite = stem_ + (FacingLeft_ ? "_left" : "_right");
}

// ---- the rabbit ----

void RabbitCharacter3D::OnEnable() {
  if (!initialised_) {
    initialised_ = true;
    Init();
  } else {
    // Routines stop with the object; the idle loop lives as long as the rabbit.
    StartRoutine(Idle());
  }
}

void RabbitCharacter3D::Init() {
  if (eng::SceneObject* carrot = Carrot_.get()) carrot->SetActive(false);
  PlayAni(kIdle1);
  StartRoutine(Idle());
  IsWinOkay_ = false;
}

eng::Routine RabbitCharacter3D::Idle() {
  for (;;) {
    eng::System* system = eng::GetEngine().system();
    co_await eng::Wait(system ? system->RandomInt(5, 10) : 7);
    if (IsMoving_) continue;
    PlayAni(kIdle2);
    const eng::Animation* animation = Animation_.get();
    const eng::AnimationClip* twitch = animation ? animation->GetClip(kIdle2) : nullptr;
    co_await eng::Wait(twitch ? twitch->length() : 0.0);
    if (!IsMoving_) PlayAni(kIdle1);
  }
}

eng::Routine RabbitCharacter3D::Move_To_Object(eng::Vec3 MovePos) {
  IsMoving_ = true;
  const eng::Animation* animation = Animation_.get();
  if (const eng::AnimationClip* walk = animation ? animation->GetClip(kWalk) : nullptr) {
    fTime_ = walk->length();
  }
  if (CurPos_.x < MovePos.x) {
    Change_Front(kFaceRight);
  } else if (CurPos_.x > MovePos.x) {
    Change_Front(kFaceLeft);
  }
  eng::Tweens().Move(transform(), MovePos, fTime_).SetEase(eng::Ease::Linear);
  PlayAni(kWalk);
  CurPos_ = MovePos;
  eng::GetService<SoundManager>().PlaySound(RABBIT_MOVE_1, false, false);
  // Nothing of the rabbit is touched after the wait, so a rabbit taken away mid-step
  // leaves its walker nothing stale to read.
  co_await eng::Wait(fTime_);
}

void RabbitCharacter3D::Change_Front(float Rot) {
  eng::SceneObject* character = Character_.get();
  if (!character) return;
  eng::Vec3 angles = character->transform().eulerAngles();
  angles.y = Rot;
  character->transform().SetEulerAngles(angles);
  // Facing the viewer (0) keeps the side the rabbit last looked to.
  if (Rot != 0.0f) {
    if (auto* picture = character->GetComponent<RabbitFacingPicture>()) {
      picture->Set_Facing(Rot > 0.0f);
    }
  }
}

void RabbitCharacter3D::PlayAni(std::string_view anim) {
  eng::Animation* animation = Animation_.get();
  if (!animation) return;
  animation->Stop();
  animation->Play(anim);
}

void RabbitCharacter3D::PlayWin() {
  Change_Front(0);
  if (eng::SceneObject* carrot = Carrot_.get()) {
    const eng::SceneObject* character = Character_.get();
    const auto* picture = character ? character->GetComponent<RabbitFacingPicture>() : nullptr;
    const bool left = picture && picture->FacingLeft_;
    carrot->transform().localPosition = {left ? -kCarrotAt.x : kCarrotAt.x, kCarrotAt.y, 0};
    carrot->SetActive(true);
  }
  PlayAni(kWin);
  IsWinOkay_ = true;
}

void RabbitCharacter3D::Set_Shown(bool shown) {
  if (eng::SceneObject* character = Character_.get()) character->SetActive(shown);
}

bool RabbitCharacter3D::IsShown() const {
  const eng::SceneObject* character = Character_.get();
  return character && character->activeSelf();
}

void RabbitCharacter3D::Add_Clips(eng::Animation& animation) {
  const std::string stem = kRabbitSprites;
  animation.AddClip(Frames(kIdle1, stem + "game_idle1_", 2, 2.0f, true));
  animation.AddClip(Frames(kIdle2, stem + "game_idle2_", 3, 4.0f, false));
  animation.AddClip(Frames(kWalk, stem + "game_walk_", 4, 8.0f, false));
  animation.AddClip(Frames(kWin, stem + "game_win_", 2, 1.0f / 0.3f, true));
}

eng::SceneObject& RabbitCharacter3D::Make(eng::Transform* parent) {
  eng::SceneObject& root = eng::CreateObject("Rabbit", parent);
  auto& rabbit = root.AddComponent<RabbitCharacter3D>();

  eng::SceneObject& character = eng::CreateObject("Character", &root.transform());
  character.layer = root.layer;
  character.transform().localPosition = {0, kFeetOnCell, 0};
  auto& facing = character.AddComponent<RabbitFacingPicture>();
  auto& animation = character.AddComponent<eng::Animation>();
  Add_Clips(animation);

  eng::SceneObject& picture = eng::CreateObject("Picture", &character.transform());
  picture.layer = root.layer;
  picture.transform().localPosition = {0, kFeetToCentre, 0};
  auto& sprite = picture.AddComponent<eng::SpriteRenderer>();
  sprite.SetSortingLayer(kSortCharacter);
  sprite.SetSize({128, 160});
  facing.Picture_ = &sprite;

  eng::SceneObject& carrot = eng::CreateObject("Carrot", &character.transform());
  carrot.layer = root.layer;
  carrot.transform().localPosition = kCarrotAt;
  auto& carrotSprite = carrot.AddComponent<eng::SpriteRenderer>();
  carrotSprite.sprite = "96_PipeInGame/00_Sprites/rabbit/carrot_held";
  carrotSprite.SetSortingLayer(kSortCharacter);
  carrotSprite.sortingOrder = 1;
  carrotSprite.SetSize({64, 64});
  carrot.SetActive(false);  // held in the win pose only

  rabbit.Character_ = &character;
  rabbit.Animation_ = &animation;
  rabbit.Carrot_ = &carrot;
  return root;
}
