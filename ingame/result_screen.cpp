// The result screen: its timed sequence, the basket display, the buttons with their
// interstitials, the use-all-pipes panel and the rating request; and the overlay's layout.
#include "ingame/result_screen.h"

#include <algorithm>
#include <string>

#include "data/build_settings.h"
#include "data/player_data.h"
#include "data/pref_keys.h"
#include "data/sounds.h"
#include "data/stage_library.h"
#include "ingame/in_game_names.h"
#include "ingame/stage_progress.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/system.h"
#include "platform/tween.h"
#include "screens/basket_look.h"
#include "screens/message_popup.h"
#include "screens/scene_names.h"
#include "screens/stage_choice.h"
#include "screens/widgets.h"
#include "services/ad_placement.h"
#include "services/native_ad_card.h"
#include "services/network_a_ads.h"

namespace {

void SetShown(const eng::Ref<eng::SceneObject>& object, bool shown) {
  if (eng::SceneObject* o = object.get()) o->SetActive(shown);
}

bool IsOnScreen(const eng::Ref<eng::SceneObject>& object) {
  // activeInHierarchy also needs every parent to be active, so a panel under a hidden root counts
  // as not on screen.
  const eng::SceneObject* o = object.get();
  return o != nullptr && o->activeInHierarchy();
}

// Without an engine or a system the answer is offline, which leads to the basket instead of an ad.
bool Online() {
  eng::Engine* engine = eng::CurrentEngine();
  const eng::System* system = engine ? engine->system() : nullptr;
  return system != nullptr && system->IsInternetReachable();
}

void Click() { eng::GetService<Sounds>().PlaySound(SEF_BTN_1, false, false); }

// Writes "EVALUATION" and opens the store page.
void RateInStore() {
  eng::Engine* engine = eng::CurrentEngine();
  if (!engine) return;
  if (eng::Preferences* store = engine->preferences()) {
    // RecordWin asks only whether this key exists, so its presence is the whole answer. A failed
    // write is logged and the store still opens; the request then comes back at a later win.
    if (!store->SetString(PrefKeys::kGameRated, "")) {
      eng::LogError("the player's answer to the rating request could not be kept");
    }
  }
  eng::System* system = engine->system();
  if (!system || !system->OpenURL(BuildSettings::kStoreUrl)) {
    eng::LogError(std::string("could not open the store page ") + BuildSettings::kStoreUrl);
  }
}

}  // namespace

void ResultScreen::Start() {
  const eng::TextLanguage language = widgets::PlayerTextLanguage();
  // captions_ holds the labels whose text never changes, filled in by Create.
  for (auto& [label, id] : captions_) {
    if (eng::Text* t = label.get()) {
      t->text = widgets::Localized(id);
      t->language = language;
    }
  }
  // These labels get their text when they are shown; only the language is set here.
  for (eng::Text* t : {stageLabel.get(), messageLabel.get(), explanationLabel.get()}) {
    if (t) t->language = language;
  }
  if (!Online()) return;
  // An ad is requested only when none is loaded yet, and not at all while offline.
  if (NetworkAAds& ads = eng::GetService<NetworkAAds>(); !ads.nativeAd) ads.RequestNativeAd();
}

void ResultScreen::ShowStageResult(bool won) {
  eng::LogInfo("the result screen opens for stage " +
               std::to_string(eng::GetService<StageChoice>().stage) +
               (won ? ", won" : ""));
  // The board is stopped before the busy check, so even a call that is then ignored stops play.
  if (stopPlay) stopPlay();
  // One sequence at a time: a second call while one runs is ignored.
  if (busy_) return;
  // Stays set after the sequence ends, while the panel is up; OnNextStagePressed clears it.
  // Leaving for the lobby loads another scene instead.
  busy_ = true;
  sequence_ = StartRoutine(PlayResultSequence());
}

eng::Routine ResultScreen::PlayResultSequence() {
  // The ad card and the basket take the same place in the panel, so each path shows one and hides
  // the other. The choice is made before the win picture, so the panel is ready when it opens.
  if (Online()) {
    SetShown(basketArea, false);
    SetShown(nativeAdArea, true);
    TryShowNativeAd();
  } else {
    SetShown(basketArea, true);
    SetShown(nativeAdArea, false);
    ShowBasket();
  }
  eng::GetService<Sounds>().PlaySound(WIN, false, false);
  ShowWinPicture(true);
  co_await eng::Wait(kWinPictureSeconds / 2);
  co_await eng::Wait(kWinPictureSeconds / 2);
  ShowWinPicture(false);
  if (eng::Text* t = stageLabel.get()) {
    t->text = widgets::Localized(SI_045) + " " +
              std::to_string(eng::GetService<StageChoice>().stage);
  }
  SetShown(resultPanel, true);
  // The win goes into the record before SaveRecord writes it, and the request comes last, so the
  // win is handed over for saving whatever the player answers.
  const bool askRating = RecordWin();
  eng::GetService<PlayerData>().SaveRecord();
  if (askRating) {
    // Without a popup in the scene nothing is asked and the key stays absent, so the next win of
    // that stage tries again.
    if (MessagePopup* popup = MessagePopup::OfScene()) {
      popup->ShowMessage(widgets::Localized(SI_010), RateInStore, "", nullptr);
    }
  }
}

// Records the win in every mode first; the checks after that only decide whether to ask for a
// rating.
bool ResultScreen::RecordWin() {
  PlayerData& user = eng::GetService<PlayerData>();
  const StageChoice& choice = eng::GetService<StageChoice>();
  PlayerRecord& info = user.record();
  RecordStageCleared(info, choice.mode, choice.stage);
  // Stage numbers exist in both modes, so without this check stage 20 of rotation mode would ask
  // too.
  if (choice.mode == kRotationMode) return false;
  // Every win of the stage asks until the player went to rate: closing the request is no
  // answer, and the key stays absent.
  if (choice.stage != kRatingStage) return false;
  eng::Engine* engine = eng::CurrentEngine();
  const eng::Preferences* store = engine ? engine->preferences() : nullptr;
  // With no preferences the answer could neither be looked up nor kept, so nothing is asked.
  return store != nullptr && !store->HasKey(PrefKeys::kGameRated);
}

// Falls back to the basket when there is no card view or the view has no ad to show, so the
// panel's middle is not left empty while online.
void ResultScreen::TryShowNativeAd() {
  NativeAdCard* view = nativeAdView.get();
  if (view && view->TryShowNativeAd()) return;
  // TryShowNativeAd has asked for an ad for the next time already.
  SetShown(nativeAdArea, false);
  SetShown(basketArea, true);
  ShowBasket();
}

void ResultScreen::ShowBasket() {
  PlayerData& user = eng::GetService<PlayerData>();
  const int32_t carrots = user.record().basketCarrots;
  // The count text, bar fill, picture and full flag all come from this one value, so they agree
  // with each other.
  const BasketLook d = BasketLook::Of(carrots);
  if (eng::Text* t = hintCountLabel.get()) {
    t->text = std::to_string(user.record().hints);
  }
  if (eng::Text* t = explanationLabel.get()) t->text = widgets::Localized(SI_036);
  if (eng::Text* t = countLabel.get()) t->text = d.countText;
  // The bar is held as a Selectable, so it is cast back here; if it is gone or is no Slider, only
  // the bar is skipped.
  if (auto* slider = dynamic_cast<eng::Slider*>(carrotBar.get())) {
    // Sets the fill without telling value listeners, since this is a display and not a player's
    // change.
    slider->SetValueWithoutNotify(d.fill);
  }
  if (eng::Image* image = basketPicture.get()) {
    image->sprite = std::string(widgets::kSpriteFolder) + d.picture;
  }
  SetShown(fullBasketRing, d.full);
}

void ResultScreen::ShowWinPicture(bool visible) {
  const int32_t stage = eng::GetService<StageChoice>().stage;
  // Stage 1 gives 0, stage 5 gives 4 % 3 = 1. The remainder of a negative number is negative in
  // C++, so adding 3 keeps the index in 0 to 2: stage 0 gives -1, then 2.
  const int shown = ((stage - 1) % 3 + 3) % 3;
  SetShown(winBackdrop, visible);
  // An effect that is already there is kept, so showing the picture twice does not make a second
  // one.
  if (visible && winEffectTemplate && !effect_) {
    // Under the win backdrop, so it lies behind the picture and goes when it hides.
    eng::SceneObject* backdrop = winBackdrop.get();
    eng::SceneObject& effect =
        eng::Instantiate(winEffectTemplate, backdrop ? &backdrop->transform() : &transform());
    const eng::SceneObject* at = winEffectSpot.get();
    // The spot is a child of the root and the backdrop covers that root, so the spot's local
    // position is used for the effect as it is. Without a spot the effect sits at the centre.
    effect.transform().localPosition = at ? at->transform().localPosition : eng::Vec3{};
    effect.transform().localScale = {1, 1, 1};
    effect.SetActive(true);
    effect_ = &effect;
  } else if (!visible) {
    // The effect goes with the picture, so it never stays over the panel or piles up.
    eng::Destroy(effect_.get());
    // Cleared so that the next showing makes a new effect.
    effect_ = nullptr;
  }
  for (size_t k = 0; k < winPictures.size(); ++k) {
    // Every picture is set on each call: showing one hides the other two, and hiding clears all
    // three.
    SetShown(winPictures[k], visible && static_cast<int>(k) == shown);
  }
}

void ResultScreen::ShowUseAllPipes() {
  if (eng::Text* t = messageLabel.get()) t->text = widgets::Localized(SI_046);
  SetShown(useAllPipesPanel, true);
}

void ResultScreen::OnNextStagePressed() {
  // Hiding the panel below makes this check fail, so a second quick press cannot skip a stage.
  if (!IsResultShown()) return;
  Click();
  // Leaves before anything is changed, so without a builder the panel stays up and the stage
  // number stays as it was.
  if (!buildNextStage) return;
  StageChoice& choice = eng::GetService<StageChoice>();
  // The choice must name the new stage, with the hints now in the record, before buildNextStage
  // runs.
  choice.stage += 1;
  choice.hintCount = eng::GetService<PlayerData>().record().hints;
  SetShown(resultPanel, false);
  // Released before building, so the next stage's win can start its own sequence.
  busy_ = false;
  // A stage that cannot be built tells the player and leads to the lobby instead.
  buildNextStage();
  AdPlacement::ShowInterstitialIfDue();
}

void ResultScreen::OnLobbyPressed() {
  if (!IsResultShown()) return;
  Click();
  // The interstitial, when one is due, stays over the lobby as it loads.
  AdPlacement::ShowInterstitialIfDue();
  eng::LoadScene(kLobbyScene);
}

void ResultScreen::OnClosePressed() {
  // The panel is hidden first, then the board takes its pieces back; without a callback the panel
  // simply closes.
  SetShown(useAllPipesPanel, false);
  if (sendPiecesBack) sendPiecesBack();
}

bool ResultScreen::IsResultShown() const { return IsOnScreen(resultPanel); }
bool ResultScreen::IsUseAllPipesShown() const { return IsOnScreen(useAllPipesPanel); }

// ---- layout ----

namespace {

using widgets::Element;
using widgets::Label;
using widgets::Picture;

// The rays behind the win picture, turning slowly.
eng::SceneObject& WinEffect(eng::Transform* parent) {
  return widgets::TurningPicture(parent->gameObject(), "Win_Effect", "result/win_effect", {0, 0},
                                 {720, 720}, 12.0f)
      .gameObject();
}

void BuildBasket(ResultScreen& result, eng::SceneObject& area) {
  // The ring is made before the basket picture at the same spot, so it lies behind it.
  result.fullBasketRing =
      widgets::TurningRing(area, "Rot_Circle", {-150, 20}, {250, 250}).gameObject();
  result.basketPicture = Picture(area, "Basket", "basket/basket_0", {-150, 20}, {200, 200});
  const widgets::CounterParts hints =
      widgets::CounterPill(area, {"Hint", "Icon", "Text_Hint"}, {110, 70});
  // The result's hint icon is drawn a little smaller than the shared pill's.
  hints.icon->rectTransform()->SetSize({60, 60});
  result.hintCountLabel = *hints.count;
  eng::SceneObject& bar = Element(area, "Slider_Carrot", {110, -10}, {230, 36});
  widgets::SlicedPicture(bar, "Back", "ui/bar_back", {0, 0}, {230, 36}, 18);
  eng::Image& fill = Picture(bar, "Fill", "ui/bar_fill", {0, 0}, {230, 36});
  // A filled image is cut off according to the slider's value, so the bar shows a share instead of
  // being squeezed.
  fill.type = eng::ImageType::Filled;
  auto& slider = bar.AddComponent<eng::Slider>();
  // The slider only displays the count; the player cannot drag it.
  slider.interactable = false;
  slider.fillImage = fill;
  // Stored by its base class; ShowBasket casts it back to a Slider.
  result.carrotBar = static_cast<eng::Selectable&>(slider);
  Picture(bar, "Carrot", "203_Carrot", {-120, 0}, {56, 56});
  result.countLabel = Label(area, "Text_Count", {110, -62}, {200, 46}, type_scale::kLabel);
  result.explanationLabel = Label(area, "Text_Explain", {0, -150}, {440, 110}, type_scale::kNote);
}

}  // namespace

ResultScreen& ResultScreen::Create(eng::SceneObject& canvasRoot) {
  eng::SceneObject& root = widgets::Cover(canvasRoot, "Root_PipeResult");
  auto& result = root.AddComponent<ResultScreen>();
  // The buttons are bound to this reference and not to a plain pointer.
  const eng::Ref<ResultScreen> self = result;
  // WinEffect is not run here; ShowWinPicture makes the effect from it when the picture is shown.
  result.winEffectTemplate = WinEffect;

  // The win picture over a light dim; the effect is put in behind it when shown.
  eng::SceneObject& win = widgets::Cover(root, "Panel_Win");
  widgets::Dim(win, "Dim").color.a = 0.6f;
  result.winBackdrop = win;
  result.winEffectSpot = Element(root, "Fish_Win", {0, 60}, {10, 10});
  for (int k = 0; k < 3; ++k) {
    // The index counts from 0 and the picture files from 1, so index 0, used for stage 1, shows
    // win_1.
    eng::Image& picture = Picture(root, "Rabbit_Win_" + std::to_string(k),
                                  "result/win_" + std::to_string(k + 1), {0, 60}, {560, 420});
    // The win pictures are decoration and must not take presses.
    picture.raycastTarget = false;
    picture.gameObject().SetActive(false);
    result.winPictures[k] = picture.gameObject();
  }
  win.SetActive(false);

  // The result panel.
  const widgets::PanelParts panelParts =
      widgets::PanelBody(root, "Panel_Result", {0, -30}, {620, 900}, false);
  eng::SceneObject& panel = *panelParts.root;
  eng::SceneObject& body = *panelParts.background;
  result.titleLabel = *panelParts.title;
  result.captions_.emplace_back(result.titleLabel, SI_039);
  // Not in captions_, because its text carries the stage number and is written each time the panel
  // opens.
  result.stageLabel = Label(body, "Text_Stage", {0, 350}, {500, 56}, type_scale::kTitle);
  eng::Text& praise =
      Label(body, "Text_Praise", {0, 296}, {500, 44}, type_scale::kCaption, widgets::kLinkColor);
  result.captions_.emplace_back(praise, SI_040);
  eng::SceneObject& native = Element(body, "Root_Native", {0, -10}, {470, 400});
  result.nativeAdView = NativeAdCard::Create(native.transform());
  result.nativeAdArea = native;
  // Lies at the same place as the ad area; it starts hidden and the result sequence picks one of
  // the two.
  eng::SceneObject& item = Element(body, "Root_Item", {0, -10}, {520, 400});
  BuildBasket(result, item);
  result.basketArea = item;
  item.SetActive(false);
  eng::Text& lobbyCaption =
      widgets::CaptionButton(body, "BTN_Exit", "ui/btn_wide_blue", {-150, -340},
                             eng::Bind(self, &ResultScreen::OnLobbyPressed));
  result.captions_.emplace_back(lobbyCaption, SI_003);
  // CaptionButton returns the caption, so the button itself is the caption's parent.
  result.lobbyButton = lobbyCaption.transform().parent()->gameObject();
  eng::Text& nextCaption =
      widgets::CaptionButton(body, "BTN_NextStage", "ui/btn_wide_green", {150, -340},
                             eng::Bind(self, &ResultScreen::OnNextStagePressed));
  result.captions_.emplace_back(nextCaption, SI_002);
  result.nextStageButton = nextCaption.transform().parent()->gameObject();
  result.resultPanel = panel;

  // The use-all-pipes panel.
  eng::SceneObject& useAll = widgets::Cover(root, "Panel_UseAllPipe");
  widgets::Dim(useAll, "Dim");
  eng::SceneObject& box = widgets::PanelBox(useAll, "BackGround", {0, 0}, {600, 440});
  Picture(box, "Fish", "win", {0, 130}, {128, 128});
  // Also left out of captions_: ShowUseAllPipes writes it at each opening.
  result.messageLabel = Label(box, "Text_Message", {0, -10}, {520, 140}, type_scale::kLabel);
  eng::Text& ok = widgets::CaptionButton(box, "BTN_Close", "ui/btn_wide_green", {0, -150},
                                         eng::Bind(self, &ResultScreen::OnClosePressed));
  result.captions_.emplace_back(ok, SI_005);
  result.useAllPipesPanel = useAll;
  useAll.SetActive(false);
  return result;
}
