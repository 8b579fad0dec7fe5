// The result screen: its timed sequence, the basket display, the buttons with their
// interstitials, the use-all-pipes panel and the rating request; and the overlay's layout.
#include "ingame/root_pipe_result.h"

#include <algorithm>
#include <string>

#include "data/const.h"
#include "data/pp_key.h"
#include "data/sound_manager.h"
#include "data/user_data_manager.h"
#include "ingame/pipe_data_manager.h"
#include "ingame/pipe_in_game_manager.h"
#include "lobby/lobby_ui.h"
#include "lobby/panel_carrot_basket.h"
#include "lobby/panel_message.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/system.h"
#include "platform/tween.h"
#include "services/ad_manager.h"
#include "services/ad_placement.h"
#include "services/native_ad_view.h"

namespace {

// A reference whose get() gives null is skipped, so parts of the layout that are absent need no
// check at the call.
void Set_Shown(const eng::Ref<eng::SceneObject>& object, bool shown) {
  if (eng::SceneObject* o = object.get()) o->SetActive(shown);
}

bool Is_Shown(const eng::Ref<eng::SceneObject>& object) {
  const eng::SceneObject* o = object.get();
  return o != nullptr && o->activeInHierarchy();
}

// A missing engine or system counts as offline, which sends Show_Success to the basket and keeps
// Start from asking for an ad.
bool Online() {
  eng::Engine* engine = eng::CurrentEngine();
  const eng::System* system = engine ? engine->system() : nullptr;
  return system != nullptr && system->IsInternetReachable();
}

void Click() { eng::GetService<SoundManager>().PlaySound(SEF_BTN_1, false, false); }

}  // namespace

void Root_PipeResult::Start() {
  const eng::TextLanguage language = lobby_ui::TextLanguageOf(lobby_ui::PlayerLanguage());
  for (auto& [label, id] : captions_) {
    if (eng::Text* t = label.get()) {
      t->text = lobby_ui::Lang(id);
      t->language = language;
    }
  }
  // These three get only the language here. Their text depends on the moment and is written later,
  // by Show_Success, Show_UseAllPipe and Show_Basket.
  for (eng::Text* t : {Text_Stage_.get(), Text_Message_.get(), Text_Explain_.get()}) {
    if (t) t->language = language;
  }
  if (!Online()) return;
  if (AdManager& ads = eng::GetService<AdManager>(); !ads.NativeAd_) ads.NativeAd_Init();
}

// Has to run before Record_Win raises the stored stage. Called after the win of stage 20 it would
// keep 20 instead of 19, and the first win would pass for a replay.
void Root_PipeResult::Remember_Progress() {
  UserData_Manager& user = eng::GetService<UserData_Manager>();
  const ZT_sUserInfo& info = *user.ZT_sUserInfo_;
  progressBefore_ = eng::GetService<PipeDataManager>().PIPEGAME_TYPE_ == PGT_ROTATION
                        ? info.Pipe_Stage_R_
                        : info.Pipe_Stage_;
}

// The argument only reaches the log; both values run the same sequence. The status is set ahead of
// the busy_ test, so even an ignored call leaves the game at PGS_FINISH.
void Root_PipeResult::Show_Result(bool IsSucceed) {
  eng::LogInfo("Show_Result " + std::string(IsSucceed ? "true" : "false"));
  if (PipeInGameManager* manager = PipeInGameManager::Instance()) {
    manager->PIPEGAME_STATUS_ = PGS_FINISH;
  }
  // One sequence at a time: a second call while one runs is ignored.
  if (busy_) return;
  // Set before the routine starts, so a call made during its first steps is already turned away.
  // It stays true after the sequence ends, while the panel is up, until OnBTN_NextStage clears it.
  busy_ = true;
  sequence_ = StartRoutine(Show_Success());
}

// Runs as a coroutine. The card or basket is filled while the result panel is still hidden, then
// the picture plays, and the panel appears complete. Record_Win changes the record in memory only,
// so it must come before SaveFile, and the rating popup comes last, when the win has been handed
// to the save.
eng::Routine Root_PipeResult::Show_Success() {
  if (Online()) {
    Set_Shown(Root_Item_, false);
    Set_Shown(Root_Native_, true);
    // May swap the card just shown for the basket, so being online does not guarantee the card.
    Check_Native();
  } else {
    Set_Shown(Root_Item_, true);
    Set_Shown(Root_Native_, false);
    Show_Basket();
  }
  eng::GetService<SoundManager>().PlaySound(WIN, false, false);
  Show_Rabbit_Win(true);
  co_await eng::Wait(kWinPictureSeconds / 2);
  co_await eng::Wait(kWinPictureSeconds / 2);
  Show_Rabbit_Win(false);
  // Cur_Stage_ is still the stage just won here; OnBTN_NextStage raises it later.
  if (eng::Text* t = Text_Stage_.get()) {
    t->text = lobby_ui::Lang(SI_045) + " " +
              std::to_string(eng::GetService<PipeDataManager>().Cur_Stage_);
  }
  Set_Shown(Panel_Result_, true);
  const bool askRating = Record_Win();
  eng::GetService<UserData_Manager>().SaveFile();
  if (askRating) {
    // The popup keeps a reference rather than a bare pointer, and the callback looks the component
    // up again when pressed, doing nothing if it is gone.
    eng::Ref<Root_PipeResult> self(this);
    if (Panel_Message* popup = Panel_Message::GetInst()) {
      popup->Show_Message(
          lobby_ui::Lang(SI_010),
          [self] {
            if (Root_PipeResult* r = self.get()) r->Click_Evaluate();
          },
          "", nullptr);
    }
  }
}

// Example: with progress 19, winning classic stage 20 stores 20 and, as 19 is below kRatingStage,
// goes on to the preference check. Replaying stage 20 with progress 25 keeps 25 and returns false.
// Rotation mode has its own counter and leaves early, so it does not ask.
bool Root_PipeResult::Record_Win() {
  UserData_Manager& user = eng::GetService<UserData_Manager>();
  const PipeDataManager& data = eng::GetService<PipeDataManager>();
  ZT_sUserInfo& info = *user.ZT_sUserInfo_;
  // A replayed earlier stage never takes progress back.
  if (data.PIPEGAME_TYPE_ == PGT_ROTATION) {
    info.Pipe_Stage_R_ = std::max(info.Pipe_Stage_R_, data.Cur_Stage_);
    return false;
  }
  info.Pipe_Stage_ = std::max(info.Pipe_Stage_, data.Cur_Stage_);
  // Only the first win of the stage asks, and never once the player went to rate.
  if (data.Cur_Stage_ != kRatingStage || progressBefore_ >= kRatingStage) return false;
  // Without a preference store it cannot be told whether the player went to rate, so the answer is
  // no. Only the presence of the key counts, not its value.
  eng::Engine* engine = eng::CurrentEngine();
  const eng::Preferences* store = engine ? engine->preferences() : nullptr;
  return store != nullptr && !store->HasKey(PP_KEY::EVALUATION);
}

// A missing view is treated like a missing ad. On success the card stays as Show_Success left it;
// otherwise the two roots end up exactly as in the offline branch.
void Root_PipeResult::Check_Native() {
  UI_NativeAds* view = UI_NativeAds_.get();
  if (view && view->Check_Native()) return;
  // Check_Native has asked for an ad for the next time already.
  Set_Shown(Root_Native_, false);
  Set_Shown(Root_Item_, true);
  Show_Basket();
}

// Basket_Display::Of turns the carrot count into the text, fill, picture and full flag; this
// method only copies them to the widgets. It reads the record on each call, so it must be called
// again for later changes to show.
void Root_PipeResult::Show_Basket() {
  UserData_Manager& user = eng::GetService<UserData_Manager>();
  const int32_t carrots = user.ZT_sUserInfo_->CarrotBasketCount_;
  const Basket_Display d = Basket_Display::Of(carrots);
  if (eng::Text* t = Text_Hint_.get()) {
    t->text = std::to_string(user.ZT_sUserInfo_->HintItem_);
  }
  if (eng::Text* t = Text_Explain_.get()) t->text = lobby_ui::Lang(SI_036);
  if (eng::Text* t = Text_Count_.get()) t->text = d.countText;
  // The field holds the base type, so the slider has to be cast back before its value can be set.
  if (auto* slider = dynamic_cast<eng::Slider*>(Slider_Carrot_.get())) {
    slider->SetValueWithoutNotify(d.fill);
  }
  if (eng::Image* image = Image_Basket_.get()) {
    image->sprite = std::string(lobby_ui::kSprites) + d.picture;
  }
  Set_Shown(Rot_Circle_, d.full);
}

void Root_PipeResult::Show_Rabbit_Win(bool isShow) {
  const int32_t stage = eng::GetService<PipeDataManager>().Cur_Stage_;
  // Stage 12 gives 11 % 3 = 2, the third picture. Adding 3 before the second remainder keeps the
  // index in range below stage 1: stage 0 gives -1, then 2, where a plain remainder would match no
  // picture.
  const int shown = ((stage - 1) % 3 + 3) % 3;
  Set_Shown(Panel_Win_, isShow);
  // The effect_ test keeps a repeated show from adding a second effect.
  if (isShow && Win_Effect_Template_ && !effect_) {
    // Under the win backdrop, so it lies behind the picture and goes when it hides.
    eng::SceneObject* backdrop = Panel_Win_.get();
    eng::SceneObject& effect =
        eng::Instantiate(Win_Effect_Template_, backdrop ? &backdrop->transform() : &transform());
    // Fish_Win_ hangs under the root and the effect under the backdrop. Both parents are stretched
    // over the same area, so the copied local position marks the same spot.
    const eng::SceneObject* at = Fish_Win_.get();
    effect.transform().localPosition = at ? at->transform().localPosition : eng::Vec3{};
    effect.transform().localScale = {1, 1, 1};
    effect.SetActive(true);
    effect_ = &effect;
  } else if (!isShow) {
    // The effect goes with the picture, so it never stays over the panel or piles up.
    eng::Destroy(effect_.get());
    effect_ = nullptr;
  }
  // Runs on hide too: the pictures are not children of Panel_Win_, so hiding the backdrop would
  // leave them on screen.
  for (size_t k = 0; k < Rabbit_Win_.size(); ++k) {
    Set_Shown(Rabbit_Win_[k], isShow && static_cast<int>(k) == shown);
  }
}

// busy_ is left alone, so IsBusy() does not report this panel; IsUseAllPipeShown() does.
void Root_PipeResult::Show_UseAllPipe() {
  if (eng::Text* t = Text_Message_.get()) t->text = lobby_ui::Lang(SI_046);
  Set_Shown(Panel_UseAllPipe_, true);
}

// The key is written before the page is opened, so an attempt that fails to open the store still
// counts and Record_Win will not ask again. Failures are only logged.
void Root_PipeResult::Click_Evaluate() {
  eng::Engine* engine = eng::CurrentEngine();
  if (!engine) return;
  if (eng::Preferences* store = engine->preferences()) {
    if (!store->SetString(PP_KEY::EVALUATION, "")) eng::LogError("EVALUATION could not be kept");
  }
  eng::System* system = engine->system();
  if (!system || !system->OpenURL(Const::STORE_URL_)) {
    eng::LogError(std::string("could not open the store page ") + Const::STORE_URL_);
  }
}

// The first test also absorbs a second press: the panel is hidden below, so one result advances
// the stage once. Without a manager it returns before anything changes and the panel stays up.
void Root_PipeResult::OnBTN_NextStage() {
  if (!IsResultShown()) return;
  Click();
  PipeInGameManager* manager = PipeInGameManager::Instance();
  if (!manager) return;
  PipeDataManager& data = eng::GetService<PipeDataManager>();
  data.Cur_Stage_ += 1;
  data.Hint_Count_ = eng::GetService<UserData_Manager>().ZT_sUserInfo_->HintItem_;
  Set_Shown(Panel_Result_, false);
  // Cleared before the next stage starts; left true, it would make Show_Result ignore that stage's
  // win.
  busy_ = false;
  // A stage that cannot be built tells the player and leads to the lobby instead.
  if (manager->Set_First()) manager->StartGame();
  AdPlacement::Show_Interstitial_IfDue();
}

// busy_ is not cleared here, so Show_Result stays blocked while the lobby load is under way.
void Root_PipeResult::OnBTN_Exit() {
  if (!IsResultShown()) return;
  Click();
  // The interstitial, when one is due, stays over the lobby as it loads.
  AdPlacement::Show_Interstitial_IfDue();
  eng::LoadScene(PipeInGameManager::kLobbyScene);
}

void Root_PipeResult::OnBTN_Close() {
  // Hidden first, so the panel closes even when there is no manager to retry the stage.
  Set_Shown(Panel_UseAllPipe_, false);
  if (PipeInGameManager* manager = PipeInGameManager::Instance()) manager->OnBTN_Retry();
}

// Narrower than IsBusy(), which is already true during the win picture. The two result buttons
// rely on this one, so they act only once the panel is really visible.
bool Root_PipeResult::IsResultShown() const { return Is_Shown(Panel_Result_); }
bool Root_PipeResult::IsUseAllPipeShown() const { return Is_Shown(Panel_UseAllPipe_); }

// ---- layout ----

namespace {

using lobby_ui::Element;
using lobby_ui::Label;
using lobby_ui::Picture;

// Callers add it before the other children of its parent, so that it is drawn behind them.
eng::SceneObject& Dim(eng::SceneObject& parent, float alpha) {
  eng::SceneObject& dim = eng::CreateUiObject("Dim", &parent.transform());
  dim.GetComponent<eng::RectTransform>()->Stretch();
  auto& image = dim.AddComponent<eng::Image>();
  image.sprite = std::string(lobby_ui::kSprites) + "ui/dim";
  image.color.a = alpha;
  return dim;
}

eng::SceneObject& Cover(eng::SceneObject& parent, std::string name) {
  eng::SceneObject& root = eng::CreateUiObject(std::move(name), &parent.transform());
  root.GetComponent<eng::RectTransform>()->Stretch();
  return root;
}

eng::SceneObject& Body(eng::SceneObject& parent, eng::Vec2 at, eng::Vec2 size) {
  eng::SceneObject& body = Element(parent, "BackGround", at, size);
  eng::Image& panel = Picture(body, "Panel", "ui/panel", {0, 0}, size);
  // Slicing keeps the 64-unit corners undistorted at any panel size: at 620 by 900 only the middle
  // 492 by 772 stretches both ways.
  panel.type = eng::ImageType::Sliced;
  panel.border = {64, 64, 64, 64};
  return body;
}

// Used as the template function that builds a new effect for each win. A full turn in 12 seconds
// is 30 degrees a second. FastBeyond360 is needed because the shortest way to -360 is no turn at
// all, and linear easing keeps the endless loop from slowing at each restart.
eng::SceneObject& WinEffect(eng::Transform* parent) {
  eng::SceneObject& effect = eng::CreateUiObject("Win_Effect", parent, {720, 720});
  auto& image = effect.AddComponent<eng::Image>();
  image.sprite = std::string(lobby_ui::kSprites) + "result/win_effect";
  image.raycastTarget = false;
  eng::Tweens()
      .LocalRotate(effect.transform(), {0, 0, -360}, 12.0f, eng::RotateMode::FastBeyond360)
      .SetEase(eng::Ease::Linear)
      .SetLoops(-1);
  return effect;
}

// The pictures set here are only starting values; Show_Basket overwrites the basket picture, bar
// and texts before the panel opens.
void BuildBasket(Root_PipeResult& result, eng::SceneObject& area) {
  eng::Image& ring = Picture(area, "Rot_Circle", "ui/ring", {-150, 20}, {250, 250});
  ring.raycastTarget = false;
  eng::Tweens()
      .LocalRotate(ring.transform(), {0, 0, -360}, 6.0f, eng::RotateMode::FastBeyond360)
      .SetEase(eng::Ease::Linear)
      .SetLoops(-1);
  result.Rot_Circle_ = ring.gameObject();
  result.Image_Basket_ = Picture(area, "Basket", "basket/basket_0", {-150, 20}, {200, 200});
  eng::Image& hint = Picture(area, "Hint", "ingame/hud_pill", {110, 70}, {200, 70});
  Picture(hint.gameObject(), "Icon", "205_HitItem", {-62, 0}, {60, 60});
  result.Text_Hint_ = Label(hint.gameObject(), "Text_Hint", {26, 0}, {110, 50}, 34);
  eng::SceneObject& bar = Element(area, "Slider_Carrot", {110, -10}, {230, 36});
  eng::Image& back = Picture(bar, "Back", "ui/bar_back", {0, 0}, {230, 36});
  back.type = eng::ImageType::Sliced;
  back.border = {18, 18, 18, 18};
  eng::Image& fill = Picture(bar, "Fill", "ui/bar_fill", {0, 0}, {230, 36});
  // A filled image can be drawn in part, which is how the slider shows its value. The slider is
  // not interactable, so the player cannot drag it.
  fill.type = eng::ImageType::Filled;
  auto& slider = bar.AddComponent<eng::Slider>();
  slider.interactable = false;
  slider.fillImage = fill;
  result.Slider_Carrot_ = static_cast<eng::Selectable&>(slider);
  Picture(bar, "Carrot", "203_Carrot", {-120, 0}, {56, 56});
  result.Text_Count_ = Label(area, "Text_Count", {110, -62}, {200, 46}, 32);
  result.Text_Explain_ = Label(area, "Text_Explain", {0, -150}, {440, 110}, 26);
}

}  // namespace

// Only the panels and pictures are switched off; the root stays active, because Start and the
// result routine belong to the component on it.
Root_PipeResult& Root_PipeResult::Create(eng::SceneObject& canvasRoot) {
  eng::SceneObject& root = Cover(canvasRoot, "Root_PipeResult");
  auto& result = root.AddComponent<Root_PipeResult>();
  const eng::Ref<Root_PipeResult> self = result;
  result.Win_Effect_Template_ = WinEffect;

  // The win picture over a light dim; the effect is put in behind it when shown.
  eng::SceneObject& win = Cover(root, "Panel_Win");
  Dim(win, 0.6f);
  result.Panel_Win_ = win;
  // The marker and the pictures go under the root after the backdrop, so they are drawn over both
  // the dim and the effect.
  result.Fish_Win_ = Element(root, "Fish_Win", {0, 60}, {10, 10});
  for (int k = 0; k < 3; ++k) {
    eng::Image& picture = Picture(root, "Rabbit_Win_" + std::to_string(k),
                                  "result/win_" + std::to_string(k + 1), {0, 60}, {560, 420});
    picture.raycastTarget = false;
    picture.gameObject().SetActive(false);
    result.Rabbit_Win_[k] = picture.gameObject();
  }
  win.SetActive(false);

  // The result panel.
  eng::SceneObject& panel = Cover(root, "Panel_Result");
  Dim(panel, 1.0f);
  eng::SceneObject& body = Body(panel, {0, -30}, {620, 900});
  Picture(body, "TitleRibbon", "ui/panel_title", {0, 440}, {480, 100});
  result.Text_Title_ = Label(body, "Title", {0, 446}, {380, 60}, 40, lobby_ui::kWhite);
  // Pairs the label with its string; Start writes the text. Text_Stage_ is left out of the list
  // because its text carries the stage number.
  result.captions_.emplace_back(result.Text_Title_, SI_039);
  result.Text_Stage_ = Label(body, "Text_Stage", {0, 350}, {500, 56}, 40);
  eng::Text& praise = Label(body, "Text_Praise", {0, 296}, {500, 44}, 30, lobby_ui::kLink);
  result.captions_.emplace_back(praise, SI_040);
  // Shares its place with Root_Item below, so just one of the two may be active at a time.
  eng::SceneObject& native = Element(body, "Root_Native", {0, -10}, {470, 400});
  result.UI_NativeAds_ = UI_NativeAds::Create(native.transform());
  result.Root_Native_ = native;
  eng::SceneObject& item = Element(body, "Root_Item", {0, -10}, {520, 400});
  BuildBasket(result, item);
  result.Root_Item_ = item;
  item.SetActive(false);
  eng::Text& lobbyCaption =
      lobby_ui::CaptionButton(body, "BTN_Exit", "ui/btn_wide_blue", {-150, -340},
                              eng::Bind(self, &Root_PipeResult::OnBTN_Exit));
  result.captions_.emplace_back(lobbyCaption, SI_003);
  // CaptionButton returns the caption, so the button object is reached through its parent.
  result.BTN_Exit_ = lobbyCaption.transform().parent()->gameObject();
  eng::Text& nextCaption =
      lobby_ui::CaptionButton(body, "BTN_NextStage", "ui/btn_wide_green", {150, -340},
                              eng::Bind(self, &Root_PipeResult::OnBTN_NextStage));
  result.captions_.emplace_back(nextCaption, SI_002);
  result.BTN_NextStage_ = nextCaption.transform().parent()->gameObject();
  result.Panel_Result_ = panel;
  panel.SetActive(false);

  // The use-all-pipes panel.
  eng::SceneObject& useAll = Cover(root, "Panel_UseAllPipe");
  Dim(useAll, 1.0f);
  eng::SceneObject& box = Body(useAll, {0, 0}, {600, 440});
  Picture(box, "Fish", "win", {0, 130}, {128, 128});
  result.Text_Message_ = Label(box, "Text_Message", {0, -10}, {520, 140}, 32);
  eng::Text& ok = lobby_ui::CaptionButton(box, "BTN_Close", "ui/btn_wide_green", {0, -150},
                                          eng::Bind(self, &Root_PipeResult::OnBTN_Close));
  result.captions_.emplace_back(ok, SI_005);
  result.Panel_UseAllPipe_ = useAll;
  useAll.SetActive(false);
  return result;
}
