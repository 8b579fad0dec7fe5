// The lucky wheel: its daily windows, the draw, the ten turns, the prize flight and the
// countdown to the next video spin.
#include "lobby/panel_spin_wheel.h"

#include <cmath>
#include <string>

#include "core/sprite_catalogue.h"
#include "data/const.h"
#include "data/pp_key.h"
#include "data/sound_manager.h"
#include "data/user_data_manager.h"
#include "data/util_functions.h"
#include "lobby/lobby_manager.h"
#include "lobby/lobby_random.h"
#include "lobby/lobby_services.h"
#include "lobby/lobby_ui.h"
#include "lobby/panel_message.h"
#include "lobby/rewarded_video.h"
#include "lobby/spin_clock.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/system.h"
#include "platform/tween.h"

namespace {

// Each time the panel is enabled, UISet compares stored spin times with the clock and offers the
// free spin, the video spin or the locked video button. A press leads through OnBTN_Spin, and for
// a video through Video_Spin, to Spin, which draws the winner before the disc moves. The end of
// the turn starts Prize_Flight, and the end of the flight runs _UpItem, which credits the prize
// and calls UISet again. Spinning_ is set from the draw until the credit and holds off further
// presses and closing, while videoRequest_ does the same for presses during a video.
std::string HintPicture() {
  for (const SpriteEtcEntry& entry : Get_Sprite_ETC_Catalogue()) {
    if (entry.index == SPRITE_INDEX::SI_HINT_ITEM_4) return entry.path;
  }
  // Used when the catalogue has no entry for the hint picture, so the slots still get a path.
  return "96_PipeInGame/00_Sprites/205_HitItem";
}

// Fills the first {0} of a caption; a text without the mark comes back unchanged.
std::string Replace0(std::string text, const std::string& value) {
  const auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

// The time is kept as decimal text. A failed write is logged and the caller carries on with its
// spin.
void StoreNow(const char* key, std::int64_t now) {
  eng::Preferences* store = eng::GetEngine().preferences();
  if (store == nullptr || !store->SetString(key, std::to_string(now))) {
    eng::LogError(std::string("spin wheel: could not store ") + key);
  }
}

std::optional<std::int64_t> StoredTime(const char* key, std::int64_t now) {
  eng::Preferences* store = eng::GetEngine().preferences();
  // Without a store there is no known time, which callers receive as an empty optional rather than
  // as time 0.
  if (store == nullptr) return std::nullopt;
  return Read_Spin_Time(*store, key, now);
}

// Turns a direction about the z axis.
eng::Vec3 TurnZ(eng::Vec3 v, float degrees) {
  const float r = degrees * 3.14159265f / 180.0f;
  return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r), v.z};
}

}  // namespace

void Panel_SpinWheel::Init() {
  // A second call must not rebuild the table: FirstSet and Spin both index it, and the slot
  // pictures are drawn from it.
  if (Init_) return;
  REWARD_DATA_LIST_ = Make_Roulette_Table();
  Init_ = true;
}

void Panel_SpinWheel::OnEnable() {
  UISet();
  FirstSet();
}

void Panel_SpinWheel::Show() {
  gameObject().SetActive(true);
  // Hides the glow left over from an earlier win.
  Set_Shown(Effect_, false);
  if (eng::SceneObject* body = BackGround_.get()) Show_Base(*body);
}

std::int64_t Panel_SpinWheel::Now() const {
  eng::System* system = eng::GetEngine().system();
  // Falls back to 0 when the platform offers no clock.
  return system ? system->UnixTime() : 0;
}

void Panel_SpinWheel::Set_Shown(const eng::Ref<eng::SceneObject>& object, bool shown) {
  if (eng::SceneObject* o = object.get()) o->SetActive(shown);
}

void Panel_SpinWheel::UISet() {
  UserData_Manager& user = eng::GetService<UserData_Manager>();
  if (eng::Text* label = Label_HintItem_.get()) {
    label->text = std::to_string(user.ZT_sUserInfo_->HintItem_);
  }
  if (eng::Text* t = Text_Title_.get()) t->text = lobby_ui::Lang(SI_024);
  // Stops the running countdown first, so repeated refreshes never leave two routines writing to
  // the same label.
  if (countdown_) {
    StopRoutine(countdown_);
    countdown_ = {};
  }
  // One reading of the clock serves both checks below, so they judge the same moment.
  const std::int64_t now = Now();
  if (Is_Free_Spin_Ready(StoredTime(PP_KEY::FREE_SPIN, now), now)) {
    // OnBTN_Spin reads this count to tell a free spin from a video spin, so it has to match the
    // button shown.
    LeftSpinCount_ = 1;
    Set_Shown(BTN_FreeSpin_, true);
    Set_Shown(BTN_AdsSpin_, false);
    // The lock belongs to the video button: left up, it would cover the free spin that
    // came back after a day.
    Set_Shown(Object_Lock_, false);
    return;
  }
  Set_Shown(BTN_FreeSpin_, false);
  Set_Shown(BTN_AdsSpin_, true);
  LeftSpinCount_ = 0;
  const std::int64_t left = Ad_Spin_Left(StoredTime(PP_KEY::AD_SPIN, now), now);
  if (left > 0) {
    Set_Shown(Object_Lock_, true);
    // The countdown is started only on an active panel; OnEnable runs UISet again when the panel
    // comes back.
    if (isActiveAndEnabled()) countdown_ = StartRoutine(Show_LeftTime(left));
  } else {
    Set_Shown(Object_Lock_, false);
  }
}

eng::Routine Panel_SpinWheel::Show_LeftTime(int64_t leftsec) {
  eng::SceneObject* lock = Object_Lock_.get();
  // Looked up with the hidden ones too: the panel may still be coming into view.
  eng::Ref<eng::Text> label = lock ? lobby_ui::FirstText(*lock, true) : nullptr;
  if (!label) co_return;
  // The start time is read once, but the time left is worked out from the clock on every pass, so
  // late wake-ups do not add up to a wrong countdown.
  const std::optional<std::int64_t> t = StoredTime(PP_KEY::AD_SPIN, Now());
  (void)leftsec;
  for (;;) {
    const std::int64_t left = Ad_Spin_Left(t, Now());
    if (left < 1) {
      // The handle is cleared before UISet, which would otherwise try to stop the very routine
      // that is calling it.
      countdown_ = {};
      UISet();
      co_return;
    }
    if (eng::Text* text = label.get()) {
      text->text = Replace0(lobby_ui::Lang(SI_027),
                            Util_Functions::GetLeftTimeString(static_cast<std::int32_t>(left)));
    }
    co_await eng::Wait(1.0);
  }
}

void Panel_SpinWheel::FirstSet() {
  const std::string picture = HintPicture();
  // Bounded by the slots and by the table, so an empty or short table leaves the remaining slots
  // untouched.
  for (int k = 0; k < kSlots && k < static_cast<int>(REWARD_DATA_LIST_.size()); ++k) {
    if (eng::Image* image = RewardSprite_[k].get()) image->sprite = picture;
    if (eng::Text* count = RewardCount_[k].get()) {
      count->text = std::to_string(REWARD_DATA_LIST_[k].ITEM_COUNT_);
    }
  }
}

void Panel_SpinWheel::OnBTN_Spin() {
  if (Spinning_ || waitingForVideo()) return;
  Set_Shown(Effect_, false);
  const std::int64_t now = Now();
  if (LeftSpinCount_ > 0) {
    --LeftSpinCount_;
    // The time is stored before the wheel turns, so the free spin counts as used even if the turn
    // never finishes.
    StoreNow(PP_KEY::FREE_SPIN, now);
    Spin();
    if (Lobby_Manager* lobby = Lobby_Manager::GetInst()) lobby->RegisterLocalPush(true);
    return;
  }
  // The lock is kept here as well as drawn: a press that reaches the video button while
  // the day is not over never starts another paid spin.
  if (Ad_Spin_Left(StoredTime(PP_KEY::AD_SPIN, now), now) > 0) return;

  // One video at a time: presses wait for its outcome, which always comes (the reward, or
  // a message that there is no video or no reward).
  eng::Ref<Panel_SpinWheel> self = *this;
  const int request = ++requestsMade_;
  // Set before the video is requested, so an outcome reported at once still finds its own number
  // here.
  videoRequest_ = request;
  Rewarded_Video::Show(
      [self, request] {
        if (Panel_SpinWheel* p = self.get()) p->Video_Spin(request);
      },
      [self, request] {
        // Only the request still pending is cleared; a late report for an older video leaves a
        // newer one waiting.
        Panel_SpinWheel* p = self.get();
        if (p != nullptr && p->videoRequest_ == request) p->videoRequest_ = 0;
      });
}

void Panel_SpinWheel::Video_Spin(int request) {
  // One reward per video: a second report of the same show grants nothing.
  if (request == 0 || videoRequest_ != request) return;
  // Clearing the number is what makes the reward single: if request 1 is reported twice, the
  // second report finds 0 and returns above.
  videoRequest_ = 0;
  if (auto& send = Lobby_Services::Get().AnalyticsEventSend) send(kSpinEvent, "1");
  // The day of the video spin starts at the reward, not at the press, so a video without a reward
  // does not use it up.
  StoreNow(PP_KEY::AD_SPIN, Now());
  Spin();
}

void Panel_SpinWheel::Spin() {
  Spinning_ = true;
  // All three stay hidden during the turn and flight; UISet, called from _UpItem, brings back the
  // right one.
  Set_Shown(BTN_FreeSpin_, false);
  Set_Shown(BTN_AdsSpin_, false);
  Set_Shown(Object_Lock_, false);
  if (Text_Prize_) Text_Prize_->text.clear();
  const int32_t r = lobby_random::Between(0, 99);
  // Five weights of 20 cover 0 to 99, so a draw of 45 falls in 40 to 59 and wins slot 2.
  int winner = Pick_Roulette_Slot(REWARD_DATA_LIST_, r);
  if (winner < 0) {
    eng::LogError("spin wheel: the slot weights do not cover " + std::to_string(r));
    winner = 0;
  }
  lastWinner_ = winner;
  eng::LogInfo("winnumber:" + std::to_string(winner) +
               ", FileName:" + REWARD_DATA_LIST_[winner].FILE_NAME_);
  eng::GetService<SoundManager>().PlaySound(SPIN_WHEEL, false, false);

  eng::SceneObject* disc = Spin_.get();
  // With no disc to turn, the prize is still paid, straight from the flight.
  if (disc == nullptr) {
    Prize_Flight(winner);
    return;
  }
  // Start from the same drawn angle within one turn, so every spin makes its ten turns
  // forward (a second spin from 3816 degrees would otherwise turn back a little).
  eng::Transform& t = disc->transform();
  // After slot 3 the angle is 3816, which becomes 216; a next win of slot 1 then turns forward
  // from 216 to 3672.
  t.localEulerAngles.z = std::fmod(t.localEulerAngles.z, 360.0f);
  eng::Ref<Panel_SpinWheel> self = *this;
  eng::Tweens()
      .LocalRotate(t, {0, 0, kSpinTurns + kSlotAngle * static_cast<float>(winner)}, kSpinSeconds,
                   eng::RotateMode::FastBeyond360)
      .SetLink(*this)
      .OnComplete([self, winner] {
        if (Panel_SpinWheel* p = self.get()) p->Prize_Flight(winner);
      });
}

void Panel_SpinWheel::Prize_Flight(int winner) {
  eng::GetService<SoundManager>().PlaySound(SPIN_WHEEL_GET, false, false);
  eng::GetService<UserData_Manager>().SaveFile();
  const ROULETTE_DATA prize = REWARD_DATA_LIST_[winner];
  eng::Image* slot = RewardSprite_[winner].get();
  // With no slot picture there is nothing to fly, so the prize is credited at once; this also
  // clears Spinning_.
  if (slot == nullptr) {
    _UpItem(prize.ITEM_TYPE_, prize.ITEM_COUNT_);
    return;
  }
  const eng::Vec3 from = slot->transform().position();
  if (eng::SceneObject* effect = Effect_.get()) {
    effect->SetActive(true);
    effect->transform().SetPosition(from);
    effect->transform().localEulerAngles = {0, 0, 0};
    eng::Tweens().LocalRotate(effect->transform(), {0, 0, 360}, 3.0f,
                              eng::RotateMode::FastBeyond360);
  }
  // The copy that flies: the slot's picture, upright, at the slot's place.
  eng::Vec2 size = slot->rectTransform() ? slot->rectTransform()->size() : eng::Vec2{96, 96};
  // The copy is a child of the panel, not of the disc, so it does not take on the disc's turn.
  eng::SceneObject& copy = eng::CreateUiObject("Prize", &transform(), size);
  auto& image = copy.AddComponent<eng::Image>();
  image.sprite = slot->sprite;
  // The flying picture must not catch presses meant for what lies beneath it.
  image.raycastTarget = false;
  copy.transform().SetEulerAngles({0, 0, 0});
  copy.transform().SetPosition(from);
  copy.transform().localScale = {1, 1, 1};

  // Stays at the origin unless the prize is a hint and the counter exists.
  eng::Vec3 target{0, 0, 0};
  if (prize.ITEM_TYPE_ == IT_HINT) {
    if (eng::SceneObject* counter = Object_HintItem_.get())
      target = counter->transform().position();
  }
  const eng::Vec3 toTarget = target - from;
  const float d = toTarget.Length();
  // A zero distance would divide by zero, so straight up stands in as the direction.
  eng::Vec3 u = d > 0 ? toTarget / d : eng::Vec3{0, 1, 0};
  u = TurnZ(u, lobby_random::Between(0, 1) == 0 ? 60.0f : -60.0f);
  // The path bends through a point half the distance away, 60 degrees to either side. For a target
  // 200 straight up and a turn of +60, the bend lies about 87 to the left and 50 up.
  const eng::Vec3 bend = from + u * (d * 0.5f);

  eng::Ref<Panel_SpinWheel> self = *this;
  eng::Ref<eng::SceneObject> flying = copy;
  eng::Tweens()
      .Path(copy.transform(), {bend, target}, kFlightSeconds)
      .SetEase(eng::Ease::InOutQuart)
      .SetLink(*this)
      .OnComplete([self, flying, prize] {
        // The credit is made on landing, so the counter changes as the prize reaches it.
        if (Panel_SpinWheel* p = self.get()) p->_UpItem(prize.ITEM_TYPE_, prize.ITEM_COUNT_);
        eng::GetService<SoundManager>().PlaySound(SPIN_WHEEL_GET, false, false);
        eng::Destroy(flying.get());
      });
}

void Panel_SpinWheel::_UpItem(ITEM_TYPE ItemType, int32_t Count) {
  Spinning_ = false;
  UserData_Manager& user = eng::GetService<UserData_Manager>();
  // Only hints change the record; the add comes before SaveFile so that the saved record includes
  // the prize.
  if (ItemType == IT_HINT) user.ZT_sUserInfo_->HintItem_ += Count;
  user.SaveFile();
  if (eng::Text* t = Text_Prize_.get())
    t->text = Replace0(lobby_ui::Lang(SI_028), std::to_string(Count));
  // Comes last, so the counter shows the new total and the buttons follow the times just stored.
  UISet();
}

void Panel_SpinWheel::OnBTN_Close() {
  // Spinning_ also covers the flight, so the panel cannot be closed before the prize is credited.
  if (Spinning_) return;
  gameObject().SetActive(false);
}

Panel_SpinWheel& Panel_SpinWheel::Create(eng::SceneObject& canvasRoot) {
  lobby_ui::PanelParts parts =
      lobby_ui::PanelBody(canvasRoot, "Panel_SpinWheel", {0, -30}, {660, 1060}, true);
  auto& panel = parts.root->AddComponent<Panel_SpinWheel>();
  eng::Ref<Panel_SpinWheel> self = panel;
  parts.close->onClick.AddListener([self] {
    if (Panel_SpinWheel* p = self.get()) p->OnBTN_Close();
  });
  panel.BackGround_ = *parts.background;
  panel.Text_Title_ = *parts.title;
  eng::SceneObject& body = *parts.background;

  eng::Image& counter =
      lobby_ui::Picture(body, "HintCounter", "ingame/hud_pill", {-190, 410}, {200, 70});
  eng::Image& icon =
      lobby_ui::Picture(counter.gameObject(), "Object_HintItem", "205_HitItem", {-62, 0}, {64, 64});
  panel.Object_HintItem_ = icon.gameObject();
  panel.Label_HintItem_ =
      lobby_ui::Label(counter.gameObject(), "Label_HintItem", {26, 0}, {110, 50}, 34);

  const eng::Vec2 centre{0, 60};
  lobby_ui::Picture(body, "Rim", "wheel/rim", centre, {560, 560}).raycastTarget = false;
  eng::Image& disc = lobby_ui::Picture(body, "Spin", "wheel/disc", centre, {500, 500});
  disc.raycastTarget = false;
  panel.Spin_ = disc.gameObject();
  for (int k = 0; k < kSlots; ++k) {
    // Slot k sits 72k degrees clockwise from the top, so it is under the pointer when the
    // disc has turned 72k degrees the other way.
    const float a = kSlotAngle * static_cast<float>(k) * 3.14159265f / 180.0f;
    // Sine for x and cosine for y measure the angle clockwise from the top: slot 1, at 72 degrees,
    // gets about (0.95, 0.31).
    const eng::Vec2 dir{std::sin(a), std::cos(a)};
    eng::Image& prize = lobby_ui::Picture(disc.gameObject(), "RewardSprite_" + std::to_string(k),
                                          "205_HitItem", dir * 165.0f, {92, 92});
    // Turned back by its own slot angle, so the winning picture stands upright under the pointer:
    // for slot 1, 72 - 72 = 0.
    prize.transform().localEulerAngles = {0, 0, -kSlotAngle * static_cast<float>(k)};
    prize.raycastTarget = false;
    panel.RewardSprite_[k] = prize;
    eng::Text& count = lobby_ui::Label(disc.gameObject(), "RewardCount_" + std::to_string(k),
                                       dir * 85.0f, {60, 50}, 40, lobby_ui::kInk);
    count.transform().localEulerAngles = {0, 0, -kSlotAngle * static_cast<float>(k)};
    panel.RewardCount_[k] = count;
  }
  eng::Image& glow = lobby_ui::Picture(body, "Effect", "wheel/glow", centre, {200, 200});
  glow.raycastTarget = false;
  panel.Effect_ = glow.gameObject();
  lobby_ui::Picture(body, "Hub", "wheel/hub", centre, {110, 110}).raycastTarget = false;
  lobby_ui::Picture(body, "Pointer", "wheel/pointer", {centre.x, centre.y + 250 + 44}, {80, 104})
      .raycastTarget = false;

  // Both buttons share this handler; OnBTN_Spin decides which kind of spin it is from
  // LeftSpinCount_.
  auto spin = [self] {
    if (Panel_SpinWheel* p = self.get()) p->OnBTN_Spin();
  };
  eng::Text& free =
      lobby_ui::CaptionButton(body, "BTN_FreeSpin", "ui/btn_wide_orange", {0, -300}, spin);
  free.text = lobby_ui::Lang(SI_025);
  // CaptionButton returns the caption, so the button to show or hide is its parent.
  panel.BTN_FreeSpin_ = free.transform().parent()->gameObject();
  eng::Text& video = lobby_ui::CaptionButton(body, "BTN_AdsSpin", "ui/btn_video", {0, -300}, spin);
  video.text = lobby_ui::Lang(SI_026);
  panel.BTN_AdsSpin_ = video.transform().parent()->gameObject();

  // The lock covers the video button (and takes its presses) until the day is over.
  eng::SceneObject& lock = lobby_ui::Element(body, "Object_Lock", {0, -300}, {300, 110});
  eng::Image& cover = lobby_ui::Picture(lock, "Cover", "ui/btn_wide_grey", {0, 0}, {280, 96});
  cover.color = {1, 1, 1, 0.92f};
  lobby_ui::Picture(lock, "Lock", "ui/lock", {0, 6}, {80, 80});
  // Show_LeftTime finds this label as the first text under the lock; another text placed before it
  // would receive the countdown instead.
  lobby_ui::Label(lock, "Text_LeftTime", {0, -92}, {560, 50}, 30);
  panel.Object_Lock_ = lock;
  lock.SetActive(false);
  panel.Text_Prize_ = lobby_ui::Label(body, "Text_Prize", {0, -440}, {560, 60}, 38);
  return panel;
}
