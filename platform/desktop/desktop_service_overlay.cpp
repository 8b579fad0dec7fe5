// The game-service canvas: sign-in card, achievement and leaderboard screens, reminder
// toasts, and the delayed delivery of service events.
#include "platform/desktop/desktop_service_overlay.h"

#include <algorithm>
#include <utility>

#include "platform/desktop/overlay_parts.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/screen_insets.h"
#include "platform/ui.h"

namespace eng::desktop {
namespace {

// Builds the game-service screens in code on one canvas and runs posted actions after a delay. Get
// finds or makes the canvas, and PostLater uses it to run routines, so service events need a
// running engine too. The sign-in card, the full screen and the toast each have a handle of their
// own, and showing a new one destroys the old one of its kind. Button listeners and the toast's
// routine hold Ref handles and test them before use, because the objects may be gone by the time
// they run.
constexpr Color kInkSoft{0x7A / 255.0f, 0x63 / 255.0f, 0x52 / 255.0f, 1};
constexpr Color kPanel{0xFF / 255.0f, 0xF1 / 255.0f, 0xD6 / 255.0f, 1};
constexpr Color kGold{0xFF / 255.0f, 0xCE / 255.0f, 0x3A / 255.0f, 1};
constexpr Color kGrey{0xCF / 255.0f, 0xC8 / 255.0f, 0xBF / 255.0f, 1};
constexpr Color kGoldSoft{0xFF / 255.0f, 0xEC / 255.0f, 0xA8 / 255.0f, 1};
// The achievement and leaderboard card: its ribbon and close button stay below the banner
// (the card is centred in the safe area, 1168 high while the banner shows).
constexpr Vec2 kScreenCard{660, 1080};
// Children are placed from the card's centre with y upwards, so half of 1080 puts the top edge at
// 540; the screens measure their rows down from there.
constexpr float kScreenTop = kScreenCard.y / 2;
// The toast hangs this far below the top of the safe area; without a banner its lower edge
// stays above the lobby's logo.
constexpr float kToastGap = 2;
constexpr Vec2 kToastSize{660, 126};

Ref<ServiceOverlay>& CurrentOverlay() {
  static Ref<ServiceOverlay> overlay;  // a handle of another engine's world reads as null
  return overlay;
}

// Slicing keeps the 64-unit corners undistorted while the middle stretches, so one picture serves
// cards of different sizes.
Image& AddPanel(SceneObject& object) {
  Image& image = AddOverlayImage(object, "ui/panel");
  image.type = ImageType::Sliced;
  image.border = {64, 64, 64, 64};
  return image;
}

// The pill is 280 wide, so two of them centred at x = -140 and 140 meet in the middle of the
// sign-in card and leave 20 free on each side of its 600.
Button& AddPillButton(Transform& parent, const char* name, Vec2 at, const char* picture,
                      const std::string& caption, Color captionColor = Color::White()) {
  SceneObject& object = CreateUiObject(name, &parent, {280, 96});
  object.transform().localPosition = {at.x, at.y, 0};
  AddOverlayImage(object, picture);
  auto& button = object.AddComponent<Button>();
  button.pressedScale = 0.94f;
  AddOverlayText(object.transform(), "Caption", {0, 4}, {230, 60}, 34, captionColor, caption);
  return button;
}

}  // namespace

ServiceOverlay& ServiceOverlay::Get() {
  Ref<ServiceOverlay>& overlay = CurrentOverlay();
  // A canvas already marked for destruction can still be reached through the handle but must not
  // be reused: anything added to it would go with it.
  if (ServiceOverlay* existing = overlay.get(); existing && !existing->destroyPending()) {
    return *existing;
  }
  ServiceOverlay& created =
      CreateOverlayCanvas("GameServices", kServiceCanvasOrder).AddComponent<ServiceOverlay>();
  overlay = created;
  return created;
}

// The engine is tested before Get, which would otherwise create a canvas with no engine to own it.
// On false the action is dropped and never runs, so a caller who must answer somebody has to look
// at the result.
bool ServiceOverlay::PostLater(std::function<void()> action, int frames) {
  if (CurrentEngine() == nullptr) {
    LogError("a game-service event came with no engine running and is dropped");
    return false;
  }
  Get().Post(std::move(action), frames);
  return true;
}

void ServiceOverlay::Post(std::function<void()> action, int frames) {
  // A count of 0 or less is raised to 1, so no caller can ask for delivery without a frame's wait;
  // code that posts an event may finish its own work first.
  StartRoutine(DeliverAfter(std::max(frames, 1), std::move(action)));
}

void ServiceOverlay::ShowSignInDialog(const std::string& playerName,
                                      std::function<void(bool)> onAnswer) {
  if (SceneObject* old = signIn_.get()) {
    Destroy(old);
    // The caller of a replaced card still gets its answer, a refusal. The slot is emptied here and
    // the old callback posted, so it can't run while the new card is half built.
    if (auto earlier = std::exchange(signInAnswer_, nullptr)) Post([earlier] { earlier(false); });
  }
  signInAnswer_ = std::move(onAnswer);
  SceneObject& root = CreateCover(kSignInObject, transform());
  SceneObject& area = CreateSafeArea(root.transform());

  SceneObject& card = CreateUiObject("Card", &area.transform(), {600, 520});
  AddPanel(card);
  AddOverlayText(card.transform(), "Title", {0, 180}, {520, 70}, 44, kOverlayInk, "Tovelin Games");
  AddOverlayText(card.transform(), "Question", {0, 70}, {500, 110}, 30, kInkSoft,
                 "Sign in on this computer to keep your progress in the cloud, as");
  AddOverlayText(card.transform(), "Player", {0, -20}, {500, 60}, 38, kOverlayInk, playerName);
  // The listeners keep a handle rather than `this`, so a click that arrives after the overlay is
  // gone does nothing.
  Ref<ServiceOverlay> self = *this;
  auto answer = [self](bool accepted) {
    if (ServiceOverlay* overlay = self.get()) overlay->AnswerSignIn(accepted);
  };
  AddPillButton(card.transform(), "SignIn", {140, -170}, "ui/btn_wide_green", "Sign in")
      .onClick.AddListener([answer] { answer(true); });
  // Ink on the light grey pill: white on it could hardly be read.
  Button& cancel = AddPillButton(card.transform(), "Cancel", {-140, -170}, "ui/btn_wide_grey",
                                 "Cancel", kOverlayInk);
  cancel.isCancel = true;
  cancel.onClick.AddListener([answer] { answer(false); });
  signIn_ = root;
}

// The card and its handle are cleared before the callback runs, so the callback may open another
// dialog without this call destroying it. The exchange empties the slot, so a second click finds
// nothing to call and the answer is given once.
void ServiceOverlay::AnswerSignIn(bool accepted) {
  if (SceneObject* root = signIn_.get()) Destroy(root);
  signIn_ = nullptr;
  if (auto done = std::exchange(signInAnswer_, nullptr)) done(accepted);
}

// Gives the frame shared by the achievements and the leaderboard and returns the card for the
// caller to fill. Closing first keeps one screen open at a time.
SceneObject& ServiceOverlay::BuildScreen(const char* name, const std::string& title) {
  CloseScreen();
  SceneObject& root = CreateCover(name, transform());

  SceneObject& area = CreateSafeArea(root.transform());

  SceneObject& card = CreateUiObject("Card", &area.transform(), kScreenCard);
  AddPanel(card);
  SceneObject& ribbon = CreateUiObject("TitleRibbon", &card.transform(), {480, 100});
  // The centre lies at y = 510, so the ribbon of height 100 spans 460 to 560 and stands 20 above
  // the card.
  ribbon.transform().localPosition = {0, kScreenTop - 30, 0};
  AddOverlayImage(ribbon, "ui/panel_title");
  AddOverlayText(ribbon.transform(), "Title", {0, 4}, {400, 64}, 42, Color::White(), title);

  SceneObject& close = CreateUiObject("Close", &card.transform(), {80, 80});
  // At x = 330 - 40 = 290 the button spans 250 to 330: it ends flush with the card and leaves 10
  // free beside the ribbon, which ends at 240.
  close.transform().localPosition = {kScreenCard.x / 2 - 40, kScreenTop - 30, 0};
  AddOverlayImage(close, "ui/btn_close");
  auto& button = close.AddComponent<Button>();
  button.pressedScale = 0.92f;
  button.isCancel = true;
  Ref<ServiceOverlay> self = *this;
  button.onClick.AddListener([self] {
    if (ServiceOverlay* overlay = self.get()) overlay->CloseScreen();
  });
  screen_ = root;
  return card;
}

void ServiceOverlay::CloseScreen() {
  if (SceneObject* old = screen_.get()) Destroy(old);
  screen_ = nullptr;
}

void ServiceOverlay::ShowAchievements(const std::vector<cloud::Achievement>& achievements) {
  SceneObject& card = BuildScreen(kAchievementsObject, "Achievements");
  const int unlocked = static_cast<int>(std::count_if(achievements.begin(), achievements.end(),
                                                      [](const auto& a) { return a.unlocked; }));
  AddOverlayText(
      card.transform(), "Summary", {0, kScreenTop - 110}, {560, 44}, 28, kInkSoft,
      std::to_string(unlocked) + " of " + std::to_string(achievements.size()) + " unlocked");
  // Two columns of rows, so all sixteen fit without scrolling.
  constexpr float kRowHeight = 112, kTop = kScreenTop - 190;
  for (size_t k = 0; k < achievements.size(); ++k) {
    const cloud::Achievement& a = achievements[k];
    const float x = k % 2 == 0 ? -150.0f : 150.0f;
    const float y = kTop - kRowHeight * static_cast<float>(k / 2);
    SceneObject& row =
        CreateUiObject("Achievement_" + std::to_string(k), &card.transform(), {290, 100});
    row.transform().localPosition = {x, y, 0};
    AddOverlayImage(row, nullptr).color = a.unlocked ? kGoldSoft : kPanel;
    SceneObject& medal = CreateUiObject("Medal", &row.transform(), {64, 64});
    medal.transform().localPosition = {-105, 0, 0};
    Image& medalImage = AddOverlayImage(medal, a.unlocked ? "202_Coin" : "ui/lock");
    if (!a.unlocked) medalImage.color = kGrey;
    AddOverlayText(row.transform(), "Title", {35, 20}, {200, 40}, 26,
                   a.unlocked ? kOverlayInk : kInkSoft, a.title, TextAnchor::MiddleLeft);
    AddOverlayText(row.transform(), "Progress", {35, -22}, {200, 34}, 22, kInkSoft,
                   std::to_string(a.progress) + " / " + std::to_string(a.goal) + " wins",
                   TextAnchor::MiddleLeft);
    // The progress bar under the texts.
    SceneObject& bar = CreateUiObject("Bar", &row.transform(), {200, 8});
    bar.transform().localPosition = {35, -44, 0};
    AddOverlayImage(bar, nullptr).color = kGrey;
    SceneObject& fill = CreateUiObject("Fill", &bar.transform(), {200, 8});
    Image& fillImage = AddOverlayImage(fill, nullptr);
    fillImage.color = kGold;
    fillImage.type = ImageType::Filled;
    // A goal of 0 gives an empty bar instead of a division by zero, and progress past the goal
    // stops at full. The cast avoids whole-number division: 3 of 10 gives 0.3, where integers
    // would give 0.
    fillImage.fillAmount =
        a.goal > 0 ? std::clamp(static_cast<float>(a.progress) / a.goal, 0.0f, 1.0f) : 0.0f;
  }
}

void ServiceOverlay::ShowLeaderboard(const std::string& title,
                                     const std::vector<LeaderboardRow>& rows) {
  SceneObject& card = BuildScreen(kLeaderboardObject, title);
  AddOverlayText(card.transform(), "Header", {0, kScreenTop - 120}, {560, 44}, 28, kInkSoft,
                 "Stages won in both modes");
  constexpr float kRowHeight = 96, kTop = kScreenTop - 210;
  // Nine rows are what the card holds: the ninth is at 330 - 768 = -438 with its lower edge at
  // -480, while a tenth would reach -576, past the card's edge at -540. Rows appear in the order
  // given; the rank is only printed, not sorted by.
  for (size_t k = 0; k < rows.size() && k < 9; ++k) {
    const LeaderboardRow& r = rows[k];
    SceneObject& row =
        CreateUiObject("Rank_" + std::to_string(r.rank), &card.transform(), {580, 84});
    row.transform().localPosition = {0, kTop - kRowHeight * static_cast<float>(k), 0};
    AddOverlayImage(row, nullptr).color = r.isPlayer ? kGoldSoft : kPanel;
    AddOverlayText(row.transform(), "Rank", {-240, 0}, {80, 60}, 40,
                   r.rank <= 3 ? kGold : kOverlayInk, std::to_string(r.rank));
    AddOverlayText(row.transform(), "Name", {-20, 0}, {320, 56}, 32, kOverlayInk, r.name,
                   TextAnchor::MiddleLeft);
    AddOverlayText(row.transform(), "Score", {220, 0}, {120, 56}, 32, kOverlayInk,
                   std::to_string(r.score), TextAnchor::MiddleRight);
  }
  if (rows.empty()) {
    AddOverlayText(card.transform(), "Empty", {0, kScreenTop - 290}, {560, 60}, 30, kInkSoft,
                   "No scores yet");
  }
}

void ServiceOverlay::ShowToast(const std::string& title, const std::string& text) {
  // A new toast takes the place of the one showing. The routine of the old one notices through its
  // own handle that its object is gone and ends.
  if (SceneObject* old = toast_.get()) Destroy(old);
  SceneObject& toast = CreateUiObject(kToastObject, &SafeLayer().transform(), kToastSize);
  // Hung from the top of the safe area, so it follows the banner as it comes and goes.
  RectTransform& place = *toast.GetComponent<RectTransform>();
  place.anchorMin = place.anchorMax = {0.5f, 1};
  // The position is that of the centre, so half the height is added to the gap: -2 - 63 = -65. The
  // toast then spans from 2 to 128 below the top of the safe area.
  place.SetAnchoredPosition({0, -kToastGap - kToastSize.y / 2});
  toast.AddComponent<CanvasGroup>().blocksRaycasts = false;  // the game stays playable
  AddPanel(toast).border = {48, 48, 48, 48};
  SceneObject& icon = CreateUiObject("Icon", &toast.transform(), {96, 96});
  icon.transform().localPosition = {-258, 0, 0};  // 96 high: inside the 126 of the toast
  AddOverlayImage(icon, "203_Carrot");
  AddOverlayText(toast.transform(), "Title", {50, 38}, {500, 44}, 32, kOverlayInk, title,
                 TextAnchor::MiddleLeft);
  // Two lines at the full size: the longer languages wrap rather than shrink.
  AddOverlayText(toast.transform(), "Text", {50, -13}, {500, 62}, 24, kInkSoft, text,
                 TextAnchor::MiddleLeft);
  toast_ = toast;
  StartRoutine(FadeToast(toast));
}

// Made at the first toast and kept for later ones. The cards don't share it; each builds a safe
// area under its own cover, which is destroyed with it.
SceneObject& ServiceOverlay::SafeLayer() {
  if (SceneObject* area = safeLayer_.get()) return *area;
  SceneObject& area = CreateSafeArea(transform(), "ToastArea");
  safeLayer_ = area;
  return area;
}

// The handle is taken by value, so it lives in the coroutine's own frame across the waits. Real
// time is used throughout, so the toast also goes away while game time is slowed or stopped.
Routine ServiceOverlay::FadeToast(Ref<SceneObject> toast) {
  co_await WaitRealtime(kToastSeconds);
  constexpr double kFadeSeconds = 0.5;
  const double start = GetTime().realtimeSinceStartup();
  for (;;) {
    // Looked up again in each frame, because a newer toast may have destroyed this one during the
    // wait.
    SceneObject* object = toast.get();
    if (object == nullptr || object->destroyPending()) co_return;
    // Runs from 0 to 1 over half a second: after 0.125 s it is 0.25 and the alpha 0.75. The end is
    // tested before the alpha is set, so the alpha never falls below zero.
    const double t = (GetTime().realtimeSinceStartup() - start) / kFadeSeconds;
    if (t >= 1) {
      Destroy(object);
      co_return;
    }
    object->GetComponent<CanvasGroup>()->alpha = static_cast<float>(1 - t);
    co_await NextFrame();
  }
}

}  // namespace eng::desktop
