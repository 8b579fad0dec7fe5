// The lobby's entry, consent gate, labels, backdrop sequences and the start of a game.
#include "lobby/lobby.h"

#include <algorithm>
#include <string>

#include "core/piece_rules.h"
#include "data/player_data.h"
#include "data/player_record.h"
#include "data/sounds.h"
#include "data/strings.h"
#include "lobby/basket_panel.h"
#include "lobby/consent_panel.h"
#include "lobby/lobby_random.h"
#include "lobby/lobby_services.h"
#include "lobby/settings_panel.h"
#include "lobby/spin_wheel_panel.h"
#include "lobby/walking_rabbit.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "screens/scene_names.h"
#include "screens/stage_choice.h"
#include "screens/widgets.h"
#include "services/network_a_ads.h"
#include "services/network_b_ads.h"

void Lobby::Init() {
  eng::GetService<NetworkAAds>().RequestLobbyAds();
  eng::GetService<NetworkBAds>().Start();
  PlayerData& user = eng::GetService<PlayerData>();
  user.LoadRecord(false);
  eng::GetService<Sounds>().LoadSoundList();
  eng::GetService<Strings>().LoadStringTable();
  eng::GetService<Sounds>().PlaySound(BGM_1, true, true);

  StartRoutine(DriftClouds());
  StartRoutine(_Move_Rabbit());
  RefreshLabels();

  // The ground rolls under the rabbit: one full turn every 10 s, for as long as the scene
  // lives. A turn in the screen's plane, since a turn about x would be drawn as a squash.
  if (eng::SceneObject* ground = planet.get()) {
    eng::Transform& t = ground->transform();
    eng::Vec3 to = t.localEulerAngles;
    to.z += 360.0f;
    eng::Tweens()
        .LocalRotate(t, to, 10.0f, eng::RotateMode::FastBeyond360)
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Restart);
  }
  if (eng::SceneObject* buttons = bottomButtons.get()) {
    buttons->transform().localPosition = {0, kButtonsHiddenY, 0};
  }
  if (eng::Camera* camera = characterCamera.get()) {
    camera->transform().localEulerAngles = {kCameraEntryTilt, 0, 0};
  }

  ConsentPanel* privacy = consentPanel.get();
  if (privacy && privacy->IsConsentNeeded()) {
    privacy->Show();  // the buttons stay below until both documents are accepted
    return;
  }
  BringInButtons();
}

void Lobby::BringInButtons() {
  if (ConsentPanel* privacy = consentPanel.get()) privacy->OnExitPressed();
  if (eng::Camera* camera = characterCamera.get()) {
    eng::Tweens().LocalRotate(camera->transform(), {kCameraOpenTilt, 0, 0}, 1.0f,
                              eng::RotateMode::FastBeyond360);
  }
  if (eng::SceneObject* buttons = bottomButtons.get()) {
    eng::Transform& t = buttons->transform();
    eng::Tweens()
        .LocalMove(t, {t.localPosition.x, kButtonsShownY, t.localPosition.z}, 1.0f)
        .SetEase(eng::Ease::InOutSine);
  }
}

void Lobby::RefreshLabels() {
  PlayerData& user = eng::GetService<PlayerData>();
  const PlayerRecord& info = user.record();
  if (eng::Text* t = classicCaption.get()) t->text = widgets::Localized(SI_041);
  if (eng::Text* t = rotationCaption.get()) t->text = widgets::Localized(SI_042);
  if (eng::Text* t = classicStageLabel.get()) t->text = NextStageLabel(info.classicStagesWon);
  if (eng::Text* t = rotationStageLabel.get()) {
    t->text = NextStageLabel(info.rotationStagesWon);
  }
  if (eng::SceneObject* ring = fullBasketRing.get()) {
    ring->SetActive(info.basketCarrots == PlayerRecord::kBasketCarrotLimit);
  }
}

void Lobby::OnClassicStartPressed() {
  eng::GetService<Sounds>().PlaySound(SEF_BTN_1, false, false);
  PlayNextStage(kClassicMode);
}

void Lobby::OnRotationStartPressed() { PlayNextStage(kRotationMode); }

void Lobby::PlayNextStage(GameMode mode) {
  const PlayerRecord& info = eng::GetService<PlayerData>().record();
  eng::GetService<StageChoice>().Choose(
      mode, StageChoice::NextAfter(mode == kRotationMode ? info.rotationStagesWon
                                                         : info.classicStagesWon));
  eng::LoadScene(kInGameScene);
}

void Lobby::OnSettingsPressed() {
  if (SettingsPanel* panel = settingsPanel.get()) panel->Show();
}

void Lobby::OnSpinWheelPressed() {
  if (SpinWheelPanel* panel = spinWheelPanel.get()) panel->Show();
}

void Lobby::OnBasketPressed() {
  if (BasketPanel* panel = basketPanel.get()) panel->Show();
}

void Lobby::OnApplicationPause(bool pause) {
  eng::LogError(std::string("OnApplicationPause : ") + (pause ? "true" : "false"));
  auto& schedule = LobbyServices::Get().ScheduleReminders;
  if (pause && schedule) schedule(false);
}

void Lobby::MakeCloud(bool firstWave) {
  eng::SceneObject* root = cloudRoot.get();
  if (root == nullptr || cloudTemplates.empty()) return;
  const int pick = lobby_random::Between(0, static_cast<int>(cloudTemplates.size()) - 1);
  eng::SceneObject& cloud = eng::Instantiate(cloudTemplates[pick], &root->transform());
  const float y = lobby_random::Real(kCloudMinY, kCloudMaxY);
  float travel = lobby_random::Real(kCloudMinTime, kCloudMaxTime);
  float x = kCloudStartX;
  if (firstWave) {
    travel = static_cast<float>(lobby_random::Between(5, 6));
    x = static_cast<float>(lobby_random::Between(-500, 499));
  }
  cloud.transform().localPosition = {x, y, 0};
  eng::Ref<eng::SceneObject> ref = cloud;
  eng::Vec3 to = cloud.transform().localPosition;
  to.x = kCloudEndX;
  eng::Tweens()
      .LocalMove(cloud.transform(), to, travel)
      .SetEase(eng::Ease::Linear)
      .OnComplete([ref] { eng::Destroy(ref.get()); });
}

eng::Routine Lobby::DriftClouds() {
  for (;;) {
    const bool first = cloudWave_ == 0;
    const int count = first ? kFirstWaveClouds : lobby_random::Between(1, 5);
    for (int i = 0; i < count; ++i) MakeCloud(first);
    co_await eng::Wait(cloudIntervalSeconds);
    ++cloudWave_;
  }
}

std::string Lobby::NextStageLabel(int32_t lastWon) {
  const int32_t next = StageChoice::NextAfter(lastWon);
  if (next <= PieceRules::kLastStage) return std::to_string(next);
  return std::to_string(PieceRules::kLastStage) + "/" + std::to_string(PieceRules::kLastStage);
}

bool Lobby::RabbitWalksLeft(int d, float x) {
  if (d == 0) return !(x < kRabbitMinX);
  return x > kRabbitMaxX;
}

eng::Routine Lobby::_Move_Rabbit() {
  for (;;) {
    WalkingRabbit* rabbit = walkingRabbit.get();
    if (rabbit == nullptr) co_return;
    const int d = lobby_random::Between(0, 1);
    const eng::Vec3 at = rabbit->transform().localPosition;
    const bool left = RabbitWalksLeft(d, at.x);
    const float step = static_cast<float>(lobby_random::Between(80, 199));
    co_await rabbit->WalkTo({left ? at.x - step : at.x + step, at.y, at.z});
  }
}
