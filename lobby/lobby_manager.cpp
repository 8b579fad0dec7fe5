// The lobby's entry, consent gate, labels, backdrop sequences and the start of a game.
#include "lobby/lobby_manager.h"

#include <algorithm>
#include <string>

#include "data/const.h"
#include "data/sound_manager.h"
#include "data/string_manager.h"
#include "data/user_data_manager.h"
#include "lobby/lobby_random.h"
#include "lobby/lobby_services.h"
#include "lobby/lobby_ui.h"
#include "lobby/panel_carrot_basket.h"
#include "lobby/panel_privacy.h"
#include "lobby/panel_setting.h"
#include "lobby/panel_spin_wheel.h"
#include "lobby/rabbit_character.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "services/ad_manager.h"
#include "services/video_ad_manager.h"

// Runs the lobby from entry to the start of a pipe game, through one shared instance that GetInst
// finds or makes. Init loads the record, sounds and strings, sets the clouds, rabbit and ground
// moving, and ends either at the consent panel or in Show_Lobby_Buttons. Both start buttons meet
// in GoToPipeGame, which turns the last stage won into the next one and loads the game scene.
// Setting the stage and registering local pushes go through optional functions in Lobby_Services,
// tested before each call.
eng::Ref<Lobby_Manager> Lobby_Manager::sInstance;

// Tries the registered instance, then one already in the world, then makes a new object, and
// registers whatever the last two steps give. It returns null only when there is no engine, so
// callers that may run without one must check.
Lobby_Manager* Lobby_Manager::GetInst() {
  if (Lobby_Manager* registered = sInstance.get()) {
    // An instance already marked for destruction is passed over, so callers are not handed an
    // object about to vanish.
    if (!registered->destroyPending()) return registered;
  }
  eng::Engine* engine = eng::CurrentEngine();
  if (engine == nullptr) return nullptr;
  if (auto* found = engine->world().FindObjectOfType<Lobby_Manager>(true)) {
    sInstance = found;
    return found;
  }
  eng::SceneObject& object = engine->world().CreateObject("Lobby_Manager");
  Lobby_Manager& created = object.AddComponent<Lobby_Manager>();
  sInstance = created;
  return &created;
}

// Replaces whatever was registered before, so the instance that woke last is the one GetInst tries
// first.
void Lobby_Manager::Awake() { sInstance = this; }

void Lobby_Manager::Init() {
  eng::GetService<AdManager>().Init();
  eng::GetService<VideoAdManager>().Init();
  UserData_Manager& user = eng::GetService<UserData_Manager>();
  // Must come before Set_UI_Label, which reads the stages and the carrot count straight from the
  // record.
  user.LoadFile(false);
  eng::GetService<SoundManager>().LoadSound();
  eng::GetService<String_Manager>().LoadString();
  eng::GetService<SoundManager>().PlaySound(BGM_1, true, true);

  // Both routines start ahead of the consent check, so the backdrop already moves while the
  // consent panel is open.
  StartRoutine(_Make_Cloud());
  StartRoutine(_Move_Rabbit());
  Set_UI_Label();

  // The ground rolls under the rabbit: one full turn every 10 s, for as long as the scene
  // lives. A turn in the screen's plane, since a turn about x would be drawn as a squash.
  if (eng::SceneObject* ground = Ground_.get()) {
    eng::Transform& t = ground->transform();
    eng::Vec3 to = t.localEulerAngles;
    // The target is a full turn beyond the present angle, for example 30 to 390, and FastBeyond360
    // makes the tween travel all of it. Start and end look alike, so the restart of each loop does
    // not show, and linear easing keeps the speed even across it.
    to.z += 360.0f;
    eng::Tweens()
        .LocalRotate(t, to, 10.0f, eng::RotateMode::FastBeyond360)
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Restart);
  }
  if (eng::SceneObject* buttons = Bottom_Buttons_.get()) {
    buttons->transform().localPosition = {0, kButtonsHiddenY, 0};
  }
  if (eng::Camera* camera = Camera_Character_.get()) {
    camera->transform().localEulerAngles = {kCameraEntryTilt, 0, 0};
  }

  Panel_Privacy* privacy = Panel_Privacy_.get();
  // Without a consent panel there is no gate, and the buttons come in at once.
  if (privacy && privacy->IsNeedShow()) {
    privacy->Show();  // the buttons stay below until both documents are accepted
    return;
  }
  Show_Lobby_Buttons();
}

void Lobby_Manager::Show_Lobby_Buttons() {
  if (Panel_Privacy* privacy = Panel_Privacy_.get()) privacy->OnBTN_Exit();
  if (eng::Camera* camera = Camera_Character_.get()) {
    // Runs for one second beside the buttons' slide, so the tilt and the slide end together.
    eng::Tweens().LocalRotate(camera->transform(), {kCameraOpenTilt, 0, 0}, 1.0f,
                              eng::RotateMode::FastBeyond360);
  }
  if (eng::SceneObject* buttons = Bottom_Buttons_.get()) {
    eng::Transform& t = buttons->transform();
    eng::Tweens()
        .LocalMove(t, {t.localPosition.x, kButtonsShownY, t.localPosition.z}, 1.0f)
        .SetEase(eng::Ease::InOutSine);
  }
}

void Lobby_Manager::Set_UI_Label() {
  UserData_Manager& user = eng::GetService<UserData_Manager>();
  const ZT_sUserInfo& info = *user.ZT_sUserInfo_;
  if (eng::Text* t = Text_Button_Classic_.get()) t->text = lobby_ui::Lang(SI_041);
  if (eng::Text* t = Text_Button_Rotation_.get()) t->text = lobby_ui::Lang(SI_042);
  if (eng::Text* t = Text_Button_Classic_Stage_.get()) t->text = Next_Stage_Label(info.Pipe_Stage_);
  if (eng::Text* t = Text_Button_Rotation_Stage_.get()) {
    t->text = Next_Stage_Label(info.Pipe_Stage_R_);
  }
  if (eng::SceneObject* ring = Rot_Circle_.get()) {
    // An exact match: the ring is lit only at the limit itself and switched off at any other
    // count.
    ring->SetActive(info.CarrotBasketCount_ == Const::MAX_BASKET_CARROT_COUNT);
  }
}

void Lobby_Manager::OnBTN_Start() {
  eng::GetService<SoundManager>().PlaySound(SEF_BTN_1, false, false);
  GoToPipeGame(PGT_CLASSIC);
}

void Lobby_Manager::OnBTN_Start_Rotation() { GoToPipeGame(PGT_ROTATION); }

// The mode goes into the user data and the stage through the service, both before the scene load,
// because the game scene is entered with them already set.
void Lobby_Manager::GoToPipeGame(PIPEGAME_TYPE GameType) {
  UserData_Manager& user = eng::GetService<UserData_Manager>();
  user.PIPEGAME_TYPE_ = GameType;
  const ZT_sUserInfo& info = *user.ZT_sUserInfo_;
  const int32_t stage =
      Next_Stage(GameType == PGT_ROTATION ? info.Pipe_Stage_R_ : info.Pipe_Stage_);
  if (auto& setStage = Lobby_Services::Get().SetCurStage) setStage(stage);
  eng::LoadScene(kGameScene);
}

void Lobby_Manager::OnBTN_Setting() {
  if (Panel_Setting* panel = Panel_Setting_.get()) panel->Show();
}

void Lobby_Manager::OnBTN_SpinWheel() {
  if (Panel_SpinWheel* panel = Panel_SpinWheel_.get()) panel->Show();
}

void Lobby_Manager::OnBTN_BankChest() {
  if (Panel_CarrotBasket* panel = Panel_CarrotBasket_.get()) panel->Show();
}

void Lobby_Manager::RegisterLocalPush(bool isForce) {
  if (auto& registerPush = Lobby_Services::Get().RegisterLocalPush) registerPush(isForce);
}

void Lobby_Manager::OnApplicationPause(bool pause) {
  eng::LogError(std::string("OnApplicationPause : ") + (pause ? "true" : "false"));
  if (pause) RegisterLocalPush(false);
}

void Lobby_Manager::Make_One_Cloud(bool firstWave) {
  eng::SceneObject* root = Root_Cloud_.get();
  if (root == nullptr || Cloud_Template_.empty()) return;
  // The upper bound is the last valid index. The empty list has returned above, so the bound
  // cannot drop below 0.
  const int pick = lobby_random::Between(0, static_cast<int>(Cloud_Template_.size()) - 1);
  eng::SceneObject& cloud = eng::Instantiate(Cloud_Template_[pick], &root->transform());
  const float y = lobby_random::Real(kCloudMinY, kCloudMaxY);
  float travel = lobby_random::Real(kCloudMinTime, kCloudMaxTime);
  float x = kCloudStartX;
  // First-wave clouds begin anywhere from -500 to 499 and take 5 or 6 s whatever distance is left,
  // so their speeds differ widely: 1150 units in 5 s is 230 a second, 151 units in 6 s about 25.
  // Later clouds start from kCloudStartX with the longer range of times.
  if (firstWave) {
    travel = static_cast<float>(lobby_random::Between(5, 6));
    x = static_cast<float>(lobby_random::Between(-500, 499));
  }
  cloud.transform().localPosition = {x, y, 0};
  // The completion callback outlives this call, so it keeps a Ref and looks the cloud up only when
  // the crossing ends.
  eng::Ref<eng::SceneObject> ref = cloud;
  eng::Vec3 to = cloud.transform().localPosition;
  to.x = kCloudEndX;
  eng::Tweens()
      .LocalMove(cloud.transform(), to, travel)
      .SetEase(eng::Ease::Linear)
      .OnComplete([ref] { eng::Destroy(ref.get()); });
}

eng::Routine Lobby_Manager::_Make_Cloud() {
  for (;;) {
    // The counter rises only after the wait, so it is 0 for the first pass alone. That pass makes
    // kFirstWaveClouds clouds; each later one makes 1 to 5.
    const bool first = cloudWave_ == 0;
    const int count = first ? kFirstWaveClouds : lobby_random::Between(1, 5);
    for (int i = 0; i < count; ++i) Make_One_Cloud(first);
    co_await eng::Wait(fCloudMakeTime_);
    ++cloudWave_;
  }
}

int32_t Lobby_Manager::Next_Stage(int32_t lastWon) {
  // Clamped before adding, so a negative value gives 1 and a huge one cannot overflow: -3 gives 1,
  // 7 gives 8. MAX_STAGE_ or more gives MAX_STAGE_ + 1, which Next_Stage_Label reads as all stages
  // won.
  return std::clamp(lastWon, 0, Const::MAX_STAGE_) + 1;
}

std::string Lobby_Manager::Next_Stage_Label(int32_t lastWon) {
  const int32_t next = Next_Stage(lastWon);
  if (next <= Const::MAX_STAGE_) return std::to_string(next);
  return std::to_string(Const::MAX_STAGE_) + "/" + std::to_string(Const::MAX_STAGE_);
}

// The draw decides the direction unless the rabbit is past the bound on that side. Beyond
// kRabbitRight both draws give left, and below kRabbitLeft both give right. Exactly on a bound the
// draw still counts, so the rabbit can overshoot by up to one step before it turns back.
bool Lobby_Manager::Rabbit_Walks_Left(int d, float x) {
  if (d == 0) return !(x < kRabbitLeft);
  return x > kRabbitRight;
}

eng::Routine Lobby_Manager::_Move_Rabbit() {
  for (;;) {
    RabbitCharacter* rabbit = RabbitCharacter_.get();
    // Ends the routine for good; a rabbit set later would not start wandering by itself.
    if (rabbit == nullptr) co_return;
    const int d = lobby_random::Between(0, 1);
    const eng::Vec3 at = rabbit->transform().localPosition;
    const bool left = Rabbit_Walks_Left(d, at.x);
    const float step = static_cast<float>(lobby_random::Between(80, 199));
    // Waits for the walk to finish before the next draw, so the position read above is where the
    // last step ended. Only x changes, by 80 to 199 units.
    co_await rabbit->Move_To_Object({left ? at.x - step : at.x + step, at.y, at.z});
  }
}
