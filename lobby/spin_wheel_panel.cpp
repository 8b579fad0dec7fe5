// The lucky wheel: its daily windows, the draw, the ten turns, the prize flight and the
// countdown to the next video spin.
#include "lobby/spin_wheel_panel.h"

#include <cmath>
#include <string>

#include "core/picture_catalogue.h"
#include "data/player_data.h"
#include "data/pref_keys.h"
#include "data/sounds.h"
#include "data/time_text.h"
#include "lobby/lobby_random.h"
#include "lobby/lobby_services.h"
#include "lobby/spin_clock.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/system.h"
#include "platform/tween.h"
#include "screens/message_popup.h"
#include "screens/rewarded_video.h"
#include "screens/widgets.h"
#include "services/game_edition.h"

namespace {

std::string HintPicture() {
  for (const ExtraPictureEntry& entry : ExtraPictureCatalogue()) {
    if (entry.index == ExtraPicture::HintItemIcon) return entry.path;
  }
  return "96_PipeInGame/00_Sprites/205_HitItem";
}

std::string FillPlaceholder(std::string text, const std::string& value) {
  const auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

void StoreNow(const char* key, std::int64_t now) {
  eng::Preferences* store = eng::GetEngine().preferences();
  if (store == nullptr || !store->SetString(key, std::to_string(now))) {
    eng::LogError(std::string("the spin wheel could not store the time of the spin under ") + key);
  }
}

std::optional<std::int64_t> StoredTime(const char* key, std::int64_t now) {
  eng::Preferences* store = eng::GetEngine().preferences();
  if (store == nullptr) return std::nullopt;
  return ReadSpinTime(*store, key, now);
}

std::int64_t Now() {
  eng::System* system = eng::GetEngine().system();
  return system ? system->UnixTime() : 0;
}

void SetShown(const eng::Ref<eng::SceneObject>& object, bool shown) {
  if (eng::SceneObject* o = object.get()) o->SetActive(shown);
}

// Turns a direction about the z axis.
eng::Vec3 TurnZ(eng::Vec3 v, float degrees) {
  const float radians = degrees * 3.14159265f / 180.0f;
  return {v.x * std::cos(radians) - v.y * std::sin(radians),
          v.x * std::sin(radians) + v.y * std::cos(radians), v.z};
}

}  // namespace

void SpinWheelPanel::Awake() { slots = MakeWheelSlots(); }

void SpinWheelPanel::OnEnable() {
  RefreshButtons();
  FillSlots();
}

void SpinWheelPanel::Show() {
  gameObject().SetActive(true);
  SetShown(prizeGlow, false);
  if (eng::SceneObject* body = slidingBody.get()) SlideIn(*body);
}

void SpinWheelPanel::RefreshButtons() {
  if (eng::Text* wish = spinningLabel.get()) wish->gameObject().SetActive(spinning);
  PlayerData& user = eng::GetService<PlayerData>();
  if (eng::Text* label = hintCountLabel.get()) {
    label->text = std::to_string(user.record().hints);
  }
  if (eng::Text* t = titleLabel.get()) t->text = widgets::Localized(SI_024);
  if (countdown_) {
    StopRoutine(countdown_);
    countdown_ = {};
  }
  const std::int64_t now = Now();
  if (IsFreeSpinReady(StoredTime(PrefKeys::kFreeSpinTakenAt, now), now)) {
    freeSpinsLeft = 1;
    SetShown(freeSpinButton, true);
    SetShown(videoSpinButton, false);
    // The lock belongs to the video button: left up, it would cover the free spin that
    // came back after a day.
    ShowVideoLock(false);
    return;
  }
  SetShown(freeSpinButton, false);
  freeSpinsLeft = 0;
  if (!eng::GetService<GameEdition>().showsAds) {
    // Without videos the day's spin was the free one: the lock says to come back tomorrow.
    SetShown(videoSpinButton, false);
    SetShown(videoLock, true);
    eng::SceneObject* lock = videoLock.get();
    if (eng::Text* label = lock ? widgets::FirstText(*lock, true) : nullptr) {
      label->text = widgets::Localized(SI_029);
    }
    return;
  }
  SetShown(videoSpinButton, true);
  const std::int64_t left = SecondsUntilVideoSpin(StoredTime(PrefKeys::kAdSpinTakenAt, now), now);
  if (left > 0) {
    ShowVideoLock(true);
    if (isActiveAndEnabled()) countdown_ = StartRoutine(CountDownToVideoSpin());
  } else {
    ShowVideoLock(false);
  }
}

void SpinWheelPanel::ShowVideoLock(bool shown) {
  SetShown(videoLock, shown);
  // The video button under the lock is out of use, for the keys and the pointer alike.
  if (eng::SceneObject* button = videoSpinButton.get()) {
    if (auto* control = button->GetComponent<eng::Selectable>()) control->interactable = !shown;
  }
}

eng::Routine SpinWheelPanel::CountDownToVideoSpin() {
  eng::SceneObject* lock = videoLock.get();
  // Looked up with the hidden ones too: the panel may still be coming into view.
  eng::Ref<eng::Text> label = lock ? widgets::FirstText(*lock, true) : nullptr;
  if (!label) co_return;
  const std::optional<std::int64_t> lastVideoSpin = StoredTime(PrefKeys::kAdSpinTakenAt, Now());
  for (;;) {
    const std::int64_t left = SecondsUntilVideoSpin(lastVideoSpin, Now());
    if (left < 1) {
      countdown_ = {};
      RefreshButtons();
      co_return;
    }
    if (eng::Text* text = label.get()) {
      text->text = FillPlaceholder(widgets::Localized(SI_027),
                                   TimeText::TimeLeft(static_cast<std::int32_t>(left)));
    }
    co_await eng::Wait(1.0);
  }
}

void SpinWheelPanel::FillSlots() {
  const std::string picture = HintPicture();
  for (int k = 0; k < kSlots && k < static_cast<int>(slots.size()); ++k) {
    if (eng::Image* image = slotPictures[k].get()) image->sprite = picture;
    if (eng::Text* count = slotCountLabels[k].get()) {
      count->text = std::to_string(slots[k].itemCount);
    }
  }
}

void SpinWheelPanel::OnSpinPressed() {
  if (spinning || waitingForVideo()) return;
  SetShown(prizeGlow, false);
  const std::int64_t now = Now();
  if (freeSpinsLeft > 0) {
    --freeSpinsLeft;
    StoreNow(PrefKeys::kFreeSpinTakenAt, now);
    Spin();
    // The reminders call the player back for the next free spin.
    if (auto& schedule = LobbyServices::Get().ScheduleReminders) schedule(true);
    return;
  }
  // The lock is kept here as well as drawn: a press that reaches the video button while
  // the day is not over (or in an edition without videos) never starts another paid spin.
  if (!eng::GetService<GameEdition>().showsAds) return;
  if (SecondsUntilVideoSpin(StoredTime(PrefKeys::kAdSpinTakenAt, now), now) > 0) return;

  // One video at a time: presses wait for its outcome, which always comes (the reward, or
  // a message that there is no video or no reward).
  eng::Ref<SpinWheelPanel> self = *this;
  const int request = ++requestsMade_;
  videoRequest_ = request;
  RewardedVideo::Show(
      [self, request] {
        if (SpinWheelPanel* p = self.get()) p->SpinForVideo(request);
      },
      [self, request] {
        SpinWheelPanel* p = self.get();
        if (p != nullptr && p->videoRequest_ == request) p->videoRequest_ = 0;
      });
}

void SpinWheelPanel::SpinForVideo(int request) {
  // One reward per video: a second report of the same show grants nothing.
  if (request == 0 || videoRequest_ != request) return;
  videoRequest_ = 0;
  if (auto& send = LobbyServices::Get().SendAnalyticsEvent) send(kVideoSpinEvent, "1");
  StoreNow(PrefKeys::kAdSpinTakenAt, Now());
  Spin();
}

void SpinWheelPanel::Spin() {
  spinning = true;
  SetShown(freeSpinButton, false);
  SetShown(videoSpinButton, false);
  ShowVideoLock(false);
  if (prizeLabel) prizeLabel->text.clear();
  if (eng::Text* wish = spinningLabel.get()) {
    wish->text = widgets::Localized(SI_067);
    wish->gameObject().SetActive(true);
  }
  const int32_t draw = lobby_random::Between(0, 99);
  int winner = PickWheelSlot(slots, draw);
  if (winner < 0) {
    eng::LogError("the spin wheel's slot weights do not cover the draw " + std::to_string(draw) +
                  "; the first slot wins");
    winner = 0;
  }
  lastWinner_ = winner;
  eng::LogInfo("the spin wheel stops on slot " + std::to_string(winner) + " (" +
               std::to_string(slots[winner].itemCount) + " hints)");
  eng::GetService<Sounds>().PlaySound(SPIN_WHEEL, false, false);

  eng::SceneObject* disc = wheelDisc.get();
  if (disc == nullptr) {
    FlyPrize(winner);
    return;
  }
  // Start from the same drawn angle within one turn, so every spin makes its ten turns
  // forward (a second spin from 3816 degrees would otherwise turn back a little).
  eng::Transform& t = disc->transform();
  t.localEulerAngles.z = std::fmod(t.localEulerAngles.z, 360.0f);
  eng::Ref<SpinWheelPanel> self = *this;
  eng::Tweens()
      .LocalRotate(t, {0, 0, kSpinDegrees + kSlotAngle * static_cast<float>(winner)}, kSpinSeconds,
                   eng::RotateMode::FastBeyond360)
      .SetLink(*this)
      .OnComplete([self, winner] {
        if (SpinWheelPanel* p = self.get()) p->FlyPrize(winner);
      });
}

void SpinWheelPanel::FlyPrize(int winner) {
  eng::GetService<Sounds>().PlaySound(SPIN_WHEEL_GET, false, false);
  eng::GetService<PlayerData>().SaveRecord();
  const WheelSlot prize = slots[winner];
  eng::Image* slot = slotPictures[winner].get();
  if (slot == nullptr) {
    CreditPrize(prize.prizeKind, prize.itemCount);
    return;
  }
  const eng::Vec3 from = slot->transform().position();
  if (eng::SceneObject* effect = prizeGlow.get()) {
    effect->SetActive(true);
    effect->transform().SetPosition(from);
    effect->transform().localEulerAngles = {0, 0, 0};
    eng::Tweens().LocalRotate(effect->transform(), {0, 0, 360}, 3.0f,
                              eng::RotateMode::FastBeyond360);
  }
  // The copy that flies: the slot's picture, upright, at the slot's place.
  eng::Vec2 size = slot->rectTransform() ? slot->rectTransform()->size() : eng::Vec2{96, 96};
  eng::SceneObject& copy = eng::CreateUiObject("Prize", &transform(), size);
  auto& image = copy.AddComponent<eng::Image>();
  image.sprite = slot->sprite;
  image.raycastTarget = false;
  copy.transform().SetEulerAngles({0, 0, 0});
  copy.transform().SetPosition(from);
  copy.transform().localScale = {1, 1, 1};

  eng::Vec3 target{0, 0, 0};
  if (prize.prizeKind == PrizeKind::Hint) {
    if (eng::SceneObject* counter = hintIcon.get()) target = counter->transform().position();
  }
  const eng::Vec3 toTarget = target - from;
  const float distance = toTarget.Length();
  eng::Vec3 direction = distance > 0 ? toTarget / distance : eng::Vec3{0, 1, 0};
  // The flight bends to one side or the other, a sixth of a turn off the straight line.
  direction = TurnZ(direction, lobby_random::Between(0, 1) == 0 ? 60.0f : -60.0f);
  const eng::Vec3 bend = from + direction * (distance * 0.5f);

  eng::Ref<SpinWheelPanel> self = *this;
  eng::Ref<eng::SceneObject> flying = copy;
  eng::Tweens()
      .Path(copy.transform(), {bend, target}, kFlightSeconds)
      .SetEase(eng::Ease::InOutQuart)
      .SetLink(*this)
      .OnComplete([self, flying, prize] {
        if (SpinWheelPanel* p = self.get()) p->CreditPrize(prize.prizeKind, prize.itemCount);
        eng::GetService<Sounds>().PlaySound(SPIN_WHEEL_GET, false, false);
        eng::Destroy(flying.get());
      });
}

void SpinWheelPanel::CreditPrize(PrizeKind kind, int32_t count) {
  spinning = false;
  PlayerData& user = eng::GetService<PlayerData>();
  if (kind == PrizeKind::Hint) user.record().hints += count;
  user.SaveRecord();
  if (eng::Text* t = prizeLabel.get())
    t->text = FillPlaceholder(widgets::Localized(SI_028), std::to_string(count));
  RefreshButtons();
}

void SpinWheelPanel::OnClosePressed() {
  if (spinning) return;
  gameObject().SetActive(false);
}

SpinWheelPanel& SpinWheelPanel::Create(eng::SceneObject& canvasRoot) {
  widgets::PanelParts parts =
      widgets::PanelBody(canvasRoot, "Panel_SpinWheel", {0, -30}, {660, 1060}, true);
  auto& panel = parts.root->AddComponent<SpinWheelPanel>();
  eng::Ref<SpinWheelPanel> self = panel;
  parts.close->onClick.AddListener([self] {
    if (SpinWheelPanel* p = self.get()) p->OnClosePressed();
  });
  panel.slidingBody = *parts.background;
  panel.titleLabel = *parts.title;
  eng::SceneObject& body = *parts.background;

  const widgets::CounterParts counter =
      widgets::CounterPill(body, {"HintCounter", "Object_HintItem", "Label_HintItem"}, {-190, 410});
  panel.hintIcon = counter.icon->gameObject();
  panel.hintCountLabel = *counter.count;

  const eng::Vec2 centre{0, 60};
  widgets::Picture(body, "Rim", "wheel/rim", centre, {560, 560}).raycastTarget = false;
  eng::Image& disc = widgets::Picture(body, "Spin", "wheel/disc", centre, {500, 500});
  disc.raycastTarget = false;
  panel.wheelDisc = disc.gameObject();
  // The won slot's glow lies on the disc under the prizes, so it lights the slot without
  // washing out the prize on it.
  eng::Image& glow =
      widgets::Picture(disc.gameObject(), "Effect", "wheel/glow", {0, 0}, {200, 200});
  glow.raycastTarget = false;
  panel.prizeGlow = glow.gameObject();
  for (int k = 0; k < kSlots; ++k) {
    // Slot k sits 72k degrees clockwise from the top, so it is under the pointer when the
    // disc has turned 72k degrees the other way.
    const float radians = kSlotAngle * static_cast<float>(k) * 3.14159265f / 180.0f;
    const eng::Vec2 dir{std::sin(radians), std::cos(radians)};
    eng::Image& prize = widgets::Picture(disc.gameObject(), "RewardSprite_" + std::to_string(k),
                                         "205_HitItem", dir * 165.0f, {92, 92});
    prize.transform().localEulerAngles = {0, 0, -kSlotAngle * static_cast<float>(k)};
    prize.raycastTarget = false;
    panel.slotPictures[k] = prize;
    eng::Text& count = widgets::Label(disc.gameObject(), "RewardCount_" + std::to_string(k),
                                      dir * 85.0f, {60, 50}, type_scale::kTitle);
    count.transform().localEulerAngles = {0, 0, -kSlotAngle * static_cast<float>(k)};
    panel.slotCountLabels[k] = count;
  }
  widgets::Picture(body, "Hub", "wheel/hub", centre, {110, 110}).raycastTarget = false;
  widgets::Picture(body, "Pointer", "wheel/pointer", {centre.x, centre.y + 250 + 44}, {80, 104})
      .raycastTarget = false;

  auto spin = [self] {
    if (SpinWheelPanel* p = self.get()) p->OnSpinPressed();
  };
  eng::Text& free =
      widgets::CaptionButton(body, "BTN_FreeSpin", "ui/btn_wide_orange", {0, -300}, spin);
  free.text = widgets::Localized(SI_025);
  panel.freeSpinButton = free.transform().parent()->gameObject();
  eng::Text& video = widgets::CaptionButton(body, "BTN_AdsSpin", "ui/btn_video", {0, -300}, spin,
                                            widgets::kVideoPillLook);
  video.text = widgets::Localized(SI_026);
  panel.videoSpinButton = video.transform().parent()->gameObject();

  // The lock covers the video button (and takes its presses) until the day is over.
  eng::SceneObject& lock = widgets::Element(body, "Object_Lock", {0, -300}, {360, 110});
  // Opaque: the video button's caption and play mark must not show through under the lock.
  // Sliced, so the grey pill keeps its round ends at the video pill's width.
  widgets::SlicedPicture(lock, "Cover", "ui/btn_wide_grey", {0, 0}, widgets::kVideoPillLook.size,
                         48);
  widgets::Picture(lock, "Lock", "ui/lock", {0, 6}, {80, 80});
  widgets::Label(lock, "Text_LeftTime", {0, -92}, {560, 50}, type_scale::kCaption);
  panel.videoLock = lock;
  lock.SetActive(false);
  panel.prizeLabel =
      widgets::Label(body, "Text_Prize", {0, -440}, {560, 60}, type_scale::kSubtitle);
  panel.spinningLabel =
      widgets::Label(body, "Text_Spinning", {0, -300}, {560, 60}, type_scale::kSubtitle);
  panel.spinningLabel->gameObject().SetActive(false);
  return panel;
}
