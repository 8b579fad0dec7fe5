// The game rabbit: its clips, idle loop, steps, facing and win pose, and its template.
#include "ingame/route_rabbit.h"

#include "data/game_layers.h"
#include "data/sounds.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "platform/tween.h"

namespace {
constexpr const char* kRabbitSprites = "96_PipeInGame/00_Sprites/rabbit/";
constexpr std::string_view kSortCharacter = GameLayers::kCharacter;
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

void RabbitFacingPicture::SetFacing(bool isLeft) {
  facingLeft = isLeft;
  Show();
}

void RabbitFacingPicture::Show() {
  eng::SpriteRenderer* picture = renderer.get();
  if (!picture || stem_.empty()) return;
  picture->sprite = stem_ + (facingLeft ? "_left" : "_right");
}

// ---- the rabbit ----

void RouteRabbit::OnEnable() {
  if (!initialised_) {
    initialised_ = true;
    Init();
  } else {
    // Routines stop with the object; the idle loop lives as long as the rabbit.
    StartRoutine(Idle());
  }
}

void RouteRabbit::Init() {
  if (eng::SceneObject* carrot = heldCarrot.get()) carrot->SetActive(false);
  PlayClip(kIdle1);
  StartRoutine(Idle());
  isHome = false;
}

eng::Routine RouteRabbit::Idle() {
  for (;;) {
    eng::System* system = eng::GetEngine().system();
    co_await eng::Wait(system ? system->RandomInt(5, 10) : 7);
    if (isWalking) continue;
    PlayClip(kIdle2);
    const eng::Animation* animation = clipPlayer.get();
    const eng::AnimationClip* twitch = animation ? animation->GetClip(kIdle2) : nullptr;
    co_await eng::Wait(twitch ? twitch->length() : 0.0);
    if (!isWalking) PlayClip(kIdle1);
  }
}

eng::Routine RouteRabbit::WalkTo(eng::Vec3 stepTarget) {
  isWalking = true;
  const eng::Animation* animation = clipPlayer.get();
  if (const eng::AnimationClip* walk = animation ? animation->GetClip(kWalk) : nullptr) {
    stepSeconds = walk->length();
  }
  if (lastTarget.x < stepTarget.x) {
    TurnTo(kFaceRight);
  } else if (lastTarget.x > stepTarget.x) {
    TurnTo(kFaceLeft);
  }
  eng::Tweens().Move(transform(), stepTarget, stepSeconds).SetEase(eng::Ease::Linear);
  PlayClip(kWalk);
  lastTarget = stepTarget;
  eng::GetService<Sounds>().PlaySound(RABBIT_MOVE_1, false, false);
  // Nothing of the rabbit is touched after the wait, so a rabbit taken away mid-step
  // leaves its walker nothing stale to read.
  co_await eng::Wait(stepSeconds);
}

void RouteRabbit::TurnTo(float yaw) {
  eng::SceneObject* character = facingPart.get();
  if (!character) return;
  eng::Vec3 angles = character->transform().eulerAngles();
  angles.y = yaw;
  character->transform().SetEulerAngles(angles);
  // Facing the viewer (0) keeps the side the rabbit last looked to.
  if (yaw != 0.0f) {
    if (auto* picture = character->GetComponent<RabbitFacingPicture>()) {
      picture->SetFacing(yaw > 0.0f);
    }
  }
}

void RouteRabbit::PlayClip(std::string_view clipName) {
  eng::Animation* animation = clipPlayer.get();
  if (!animation) return;
  animation->Stop();
  animation->Play(clipName);
}

void RouteRabbit::PlayWin() {
  TurnTo(0);
  if (eng::SceneObject* carrot = heldCarrot.get()) {
    const eng::SceneObject* character = facingPart.get();
    const auto* picture = character ? character->GetComponent<RabbitFacingPicture>() : nullptr;
    const bool left = picture && picture->facingLeft;
    carrot->transform().localPosition = {left ? -kCarrotAt.x : kCarrotAt.x, kCarrotAt.y, 0};
    carrot->SetActive(true);
  }
  PlayClip(kWin);
  isHome = true;
}

void RouteRabbit::SetShown(bool shown) {
  if (eng::SceneObject* character = facingPart.get()) character->SetActive(shown);
}

bool RouteRabbit::IsShown() const {
  const eng::SceneObject* character = facingPart.get();
  return character && character->activeSelf();
}

void RouteRabbit::AddClips(eng::Animation& animation) {
  const std::string stem = kRabbitSprites;
  animation.AddClip(Frames(kIdle1, stem + "game_idle1_", 2, 2.0f, true));
  animation.AddClip(Frames(kIdle2, stem + "game_idle2_", 3, 4.0f, false));
  animation.AddClip(Frames(kWalk, stem + "game_walk_", 4, 8.0f, false));
  animation.AddClip(Frames(kWin, stem + "game_win_", 2, 1.0f / 0.3f, true));
}

eng::SceneObject& RouteRabbit::Make(eng::Transform* parent) {
  eng::SceneObject& root = eng::CreateObject("Rabbit", parent);
  auto& rabbit = root.AddComponent<RouteRabbit>();

  eng::SceneObject& character = eng::CreateObject("Character", &root.transform());
  character.layer = root.layer;
  character.transform().localPosition = {0, kFeetOnCell, 0};
  auto& facing = character.AddComponent<RabbitFacingPicture>();
  auto& animation = character.AddComponent<eng::Animation>();
  AddClips(animation);

  eng::SceneObject& picture = eng::CreateObject("Picture", &character.transform());
  picture.layer = root.layer;
  picture.transform().localPosition = {0, kFeetToCentre, 0};
  auto& sprite = picture.AddComponent<eng::SpriteRenderer>();
  sprite.SetSortingLayer(kSortCharacter);
  sprite.SetSize({128, 160});
  facing.renderer = &sprite;

  eng::SceneObject& carrot = eng::CreateObject("Carrot", &character.transform());
  carrot.layer = root.layer;
  carrot.transform().localPosition = kCarrotAt;
  auto& carrotSprite = carrot.AddComponent<eng::SpriteRenderer>();
  carrotSprite.sprite = "96_PipeInGame/00_Sprites/rabbit/carrot_held";
  carrotSprite.SetSortingLayer(kSortCharacter);
  carrotSprite.sortingOrder = 1;
  carrotSprite.SetSize({64, 64});
  carrot.SetActive(false);  // held in the win pose only

  rabbit.facingPart = &character;
  rabbit.clipPlayer = &animation;
  rabbit.heldCarrot = &carrot;
  return root;
}
