// Drawing a piece's picture at its angle.
#include "ingame/piece_picture.h"

#include "core/picture_catalogue.h"
#include "data/stage_library.h"
#include "platform/engine.h"
#include "platform/tween.h"

void DrawPiecePicture(PieceKind kind, eng::SpriteRenderer& renderer, float turnSeconds) {
  float angle = 0;
  if (auto pose = PicturePoseOf(kind)) {
    renderer.sprite = eng::GetService<StageLibrary>().PictureOf(pose->key);
    angle = pose->angle;
  }
  eng::Transform& t = renderer.transform();
  // A turn still running ends where it was going, so quick taps never lose a quarter.
  eng::Tweens().KillTweensOf(renderer.gameObject(), true);
  if (turnSeconds > 0) {
    const float from = t.localEulerAngles.z;
    const float to = from + ShorterTurn(from, angle);
    eng::Tweens()
        .LocalRotate(t, {0, 0, to}, turnSeconds, eng::RotateMode::FastBeyond360)
        .OnComplete([ref = eng::Ref<eng::SpriteRenderer>(&renderer), angle] {
          if (ref) ref->transform().localEulerAngles = {0, 0, angle};
        });
  } else {
    t.localEulerAngles = {0, 0, angle};
  }
}
