// The rows of the screen table. Each reaches its screen the way a player would where a tap
// gets there; a few call the game's own entry point where the way there is long (a won
// stage, an ad asked for at a chosen moment, a message the game shows after a failure).
#include "app/layout_check/screen_table.h"

#include <string>

#include "data/player_data.h"
#include "data/pref_keys.h"
#include "editor/editor_scene.h"
#include "ingame/in_game_panels.h"
#include "ingame/result_screen.h"
#include "lobby/come_back_reminders.h"
#include "platform/engine.h"
#include "platform/headless/headless_system.h"
#include "screens/message_popup.h"
#include "screens/scene_names.h"
#include "screens/widgets.h"
#include "services/network_a_ads.h"
#include "services/network_b_ads.h"

namespace layout_check {
namespace {

// The lobby of a returning player, its buttons in and its ads loaded.
void Lobby(ScreenTour& tour) {
  // Has to be stored before the intro opens; the "consent" row leaves this step out and gets the
  // privacy panel instead.
  tour.AcceptedTermsEarlier();
  // The intro moves on to the lobby by itself within these two seconds, 120 frames.
  tour.Open(kIntroScene, 2.0);
}

// The helpers stack: each starts from a freshly opened lobby, so a row calls just the deepest one
// it needs and not Lobby as well.
void Settings(ScreenTour& tour) {
  Lobby(tour);
  tour.Tap("BTN_Setting");
}

// Signed in through the sign-in card, back in the reloaded lobby's settings.
void SignedInSettings(ScreenTour& tour) {
  Settings(tour);
  tour.Tap("BTN_Login");
  // The longer path pins the tap to the card's own button; Tap accepts any graphic whose path ends
  // in the given names.
  tour.Tap("GameServices_SignIn/SafeArea/Card/SignIn", 2.0);
  // Signing in reloads the lobby, which leaves the settings closed, so they are opened a second
  // time.
  tour.Tap("BTN_Setting");
}

void Wheel(ScreenTour& tour) {
  Lobby(tour);
  tour.Tap("BTN_SpinWheel");
}

void Popup(ScreenTour& tour, StringId text) {
  Lobby(tour);
  // Without a popup in the scene nothing is shown, and CheckRow then reports the row as
  // screen-not-reached instead of crashing here.
  if (MessagePopup* popup = MessagePopup::OfScene()) {
    popup->ShowMessage(widgets::Localized(text), [] {}, "", nullptr);
  }
  tour.Wait(0.5);
}

// The seen mark is kept per stage, so it is written for the very stage about to load, and before
// Play loads it. The tutorial rows call Play directly and so still get their lessons.
void Stage(ScreenTour& tour, GameMode mode, int stage) {
  // Stages with a tutorial are played as by a player who has seen it.
  tour.Store().SetString(PrefKeys::TutorialSeenKey(stage), "0");
  tour.Play(mode, stage, 2.0);
}

// A stage won: the win picture, then the result panel.
void Won(ScreenTour& tour, int stage) {
  Stage(tour, kClassicMode, stage);
  if (auto* result = eng::FindObjectOfType<ResultScreen>()) result->ShowStageResult(true);
  // Waits out the win picture and one second more, so that the probes meet the result panel and
  // not the picture before it.
  tour.Wait(ResultScreen::kWinPictureSeconds + 1.0);
}

// The count has to be saved before Stage loads the scene, since Record() loads the record anew on
// each call. With 0 hints the tap opens the choice panel; with 2 it pays with an item and shows
// the solution.
void HintStage(ScreenTour& tour, int hints) {
  tour.Record().hints = hints;
  tour.SaveRecord();
  Stage(tour, kClassicMode, 3);
  tour.Tap("Canvas/BTN_Hint");
}

// The board sizes of the shipped stages, 3 x 3 to 7 x 7: a stage of each.
struct BoardSize {
  const char* name;
  int stage;
};
// The names become part of the row names, "4x4" giving "classic-4x4" and "rotation-4x4", so
// renaming one also orphans the lines of the known list that use it. The same stage number is
// played in both modes.
constexpr BoardSize kBoards[] = {
    {"3x3", 3}, {"4x4", 27}, {"5x5", 121}, {"6x6", 351}, {"7x7", 950},
};

// A row's fields are name, description, way there, element shown, element closed by Escape, ad
// fills and size floor. Leaving out the fifth, or giving nullptr to reach the later ones, means
// that Escape is not tried. The order here is the order in which the screens are walked and
// reported.
std::vector<ScreenRow> MakeTable() {
  std::vector<ScreenRow> rows = {
      {"intro", "the intro's logo and spinner, the first frame of a start",
       [](ScreenTour& t) {
         t.AcceptedTermsEarlier();
         // Zero seconds still runs one frame, as Frames never returns less than 1; a longer wait
         // would let the lobby replace the intro.
         t.Open(kIntroScene, 0);
       },
       "Canvas/Spinner"},
      {"consent", "a first run: the terms and privacy panel over the lobby",
       [](ScreenTour& t) { t.Open(kIntroScene, 2.0); }, "Panel_Privacy"},
      {"lobby", "the lobby of a returning player", Lobby, "BTN_Start_Classic"},
      {"settings", "the lobby's settings", Settings, "Panel_Setting", "Panel_Setting"},
      {"language-list", "the language list opened from the settings",
       [](ScreenTour& t) {
         Settings(t);
         t.Tap("BTN_Language");
       },
       "Panel_Language", "Panel_Language"},
      {"wheel", "the lucky wheel with its free spin", Wheel, "Panel_SpinWheel",
       "Panel_SpinWheel"},
      {"wheel-spinning", "the lucky wheel while it turns",
       [](ScreenTour& t) {
         Wheel(t);
         // One second catches the wheel still turning; "wheel-won" makes the same tap and waits
         // four for the prize.
         t.Tap("BTN_FreeSpin", 1.0);
       },
       "Panel_SpinWheel"},
      {"wheel-won", "the lucky wheel after the free spin: the prize and the video spin",
       [](ScreenTour& t) {
         Wheel(t);
         t.Tap("BTN_FreeSpin", 4.0);
       },
       "Panel_SpinWheel", "Panel_SpinWheel"},
      {"wheel-locked", "the lucky wheel with both spins taken today: the lock and its countdown",
       [](ScreenTour& t) {
         // The headless clock's start is used, not the machine's time, so both spins count as
         // taken on the game's own day. They are stored before the lobby opens.
         const std::string now = std::to_string(eng::HeadlessSystem::kStartUnixTime);
         t.Store().SetString(PrefKeys::kFreeSpinTakenAt, now);
         t.Store().SetString(PrefKeys::kAdSpinTakenAt, now);
         Wheel(t);
       },
       "Panel_SpinWheel", "Panel_SpinWheel"},
      {"wheel-video", "the video spin's rewarded ad over the wheel",
       [](ScreenTour& t) {
         Wheel(t);
         // The free spin is used up first, because the video spin is offered after it. The row
         // runs with ads filling only, as there is no video to show otherwise.
         t.Tap("BTN_FreeSpin", 4.0);
         t.Tap("BTN_AdsSpin", 1.0);
       },
       "HouseAd_Rewarded", "HouseAd_Rewarded", AdRuns::FillOnly},
      {"basket", "the carrot basket, half full",
       [](ScreenTour& t) {
         // The basket is filled and saved before the lobby opens, so the game starts out with the
         // 17 carrots.
         t.Record().basketCarrots = 17;
         t.SaveRecord();
         Lobby(t);
         t.Tap("BTN_BankChest");
       },
       "Panel_CarrotBasket", "Panel_CarrotBasket"},
      {"popup-question", "the message popup asking before a cloud load",
       [](ScreenTour& t) { Popup(t, SI_057); }, "Panel_Message/Root", "Panel_Message/Root"},
      {"popup-notice", "the message popup telling of a failed save",
       [](ScreenTour& t) { Popup(t, SI_047); }, "Panel_Message/Root", "Panel_Message/Root"},
      {"sign-in", "the sign-in card from the settings",
       [](ScreenTour& t) {
         Settings(t);
         // Stops at the open card, where SignedInSettings would go on to sign in.
         t.Tap("BTN_Login", 0.5);
       },
       "GameServices_SignIn", "GameServices_SignIn"},
      {"achievements", "the achievements screen of a signed-in player",
       [](ScreenTour& t) {
         SignedInSettings(t);
         t.Tap("BTN_Achivements", 0.5);
       },
       "GameServices_Achievements", "GameServices_Achievements"},
      {"leaderboard", "the leaderboard of a signed-in player",
       [](ScreenTour& t) {
         SignedInSettings(t);
         t.Tap("BTN_LeaderBoard", 0.5);
       },
       "GameServices_Leaderboard", "GameServices_Leaderboard"},
      {"cloud-save-question", "the question before a cloud save, over the settings",
       [](ScreenTour& t) {
         SignedInSettings(t);
         t.Tap("BTN_Save", 0.5);
       },
       "Panel_Message/Root", "Panel_Message/Root"},
      {"cloud-save-done", "the notice after a cloud save, over the settings",
       [](ScreenTour& t) {
         SignedInSettings(t);
         t.Tap("BTN_Save", 0.5);
         // Confirms the question. Question and notice appear in the same popup, so the three
         // seconds have to cover the closing of the one, the save, and the opening of the other.
         t.Tap("Panel_Message/Root/Body/Button_CallBack", 3.0);
       },
       "Panel_Message/Root", "Panel_Message/Root"},
      {"reminder-toast", "a come-back reminder falling due in the lobby",
       [](ScreenTour& t) {
         Lobby(t);
         // Scheduled before the clock moves, since a reminder is set relative to the time at which
         // it is made.
         ComeBackReminders::ScheduleReminders(true);
         // 25 * 3600 is 90,000 seconds, an hour past a full day. PassTime moves the clock without
         // running a frame, so the wait after it is what lets the toast appear.
         t.PassTime(25 * 3600);
         t.Wait(0.5);
       },
       "Reminder_Toast"},
  };
  // Two modes by five board sizes make ten rows, from "classic-3x3" to "rotation-7x7".
  for (const GameMode mode : {kClassicMode, kRotationMode}) {
    for (const BoardSize& board : kBoards) {
      // Copied out so that the row's function holds its own number; it runs long after this loop
      // has ended.
      const int stage = board.stage;
      rows.push_back({std::string(mode == kRotationMode ? "rotation-" : "classic-") + board.name,
                      "a stage of this board size in play",
                      [mode, stage](ScreenTour& t) { Stage(t, mode, stage); }, "Canvas/BTN_Hint"});
    }
  }
  // A list of its own so that these rows come after the generated board rows.
  const std::vector<ScreenRow> more = {
      {"tutorial-classic-1", "classic stage 1's first lesson: the finger from tray to cell",
       [](ScreenTour& t) { t.Play(kClassicMode, 1, 2.0); }, "Root_Tutorial/Panel_Back"},
      {"tutorial-classic-2", "classic stage 2's lesson with its message",
       [](ScreenTour& t) { t.Play(kClassicMode, 2, 2.0); }, "Panel_Back/Message_Box"},
      {"tutorial-rotation-1", "rotation stage 1's lesson with its message",
       [](ScreenTour& t) { t.Play(kRotationMode, 1, 2.0); }, "Panel_Back/Message_Box"},
      {"hint-choice", "the hint's choice panel when no hint items are left",
       [](ScreenTour& t) { HintStage(t, 0); }, "Root_Select/BackGround", "Root_Select/BackGround"},
      {"hint-overlay", "a hint paid with an item: the solution over the dimmed board",
       [](ScreenTour& t) { HintStage(t, 2); }, "BTN_Close_Hint", "BTN_Close_Hint"},
      {"hint-no-video", "the hint's video asked for with no ad to show",
       [](ScreenTour& t) {
         HintStage(t, 0);
         // The choice panel opened by having no hints offers this video. With ads filling it would
         // play, hence the row's NoneOnly.
         t.Tap("BTN_Ad", 1.0);
       },
       "Pipe_InGame_Popup/Root", "Pipe_InGame_Popup/Root", AdRuns::NoneOnly},
      {"ingame-settings", "the game scene's settings",
       [](ScreenTour& t) {
         Stage(t, kClassicMode, 3);
         t.Tap("Canvas/BTN_Setting");
       },
       "Root_Setting", "Root_Setting"},
      {"use-all-pipes", "the notice that every pipe must be used",
       [](ScreenTour& t) {
         Stage(t, kClassicMode, 3);
         // Called directly, which spares the tour laying pipes. If the panels are missing, the
         // element is not drawn and the row is reported as not reached.
         if (auto* panels = eng::FindObjectOfType<InGamePanels>()) panels->ShowUseAllPipes();
         t.Wait(0.5);
       },
       "Panel_UseAllPipe", "Panel_UseAllPipe"},
      {"result-native", "the result screen with the native ad card",
       [](ScreenTour& t) { Won(t, 3); }, "Panel_Result", nullptr, AdRuns::FillOnly},
      {"result-basket", "the result screen with the carrot basket (no ad to show)",
       [](ScreenTour& t) { Won(t, 3); }, "Panel_Result", nullptr, AdRuns::NoneOnly},
      {"rating-request", "the rating request after the first win of classic stage 20",
       [](ScreenTour& t) { Won(t, ResultScreen::kRatingStage); }, "Panel_Message/Root",
       "Panel_Message/Root"},
      {"ad-a-interstitial", "network A's interstitial over the lobby",
       [](ScreenTour& t) {
         Lobby(t);
         // Asked for after Lobby, whose two seconds give the ad time to load; asked for earlier,
         // there might be none to show.
         eng::GetService<NetworkAAds>().ShowInterstitial();
         t.Wait(0.5);
       },
       "HouseAd_Interstitial", "HouseAd_Interstitial", AdRuns::FillOnly},
      {"ad-a-rewarded", "network A's rewarded video over the lobby",
       [](ScreenTour& t) {
         Lobby(t);
         // The callback ignores the outcome, because the row looks at the ad while it plays and
         // needs no reward.
         eng::GetService<NetworkAAds>().ShowRewardedAd([](bool) {});
         t.Wait(1.0);
       },
       "HouseAd_Rewarded", "HouseAd_Rewarded", AdRuns::FillOnly},
      {"ad-b-interstitial", "network B's interstitial over the lobby",
       [](ScreenTour& t) {
         Lobby(t);
         eng::GetService<NetworkBAds>().ShowInterstitial();
         t.Wait(0.5);
       },
       "HouseAd_Rewarded", "HouseAd_Rewarded", AdRuns::FillOnly},  // B's are all videos
      {"ad-b-rewarded", "network B's rewarded video over the lobby",
       [](ScreenTour& t) {
         Lobby(t);
         eng::GetService<NetworkBAds>().ShowVideo([](eng::ads::ShowResult) {});
         t.Wait(1.0);
       },
       "HouseAd_Rewarded", "HouseAd_Rewarded", AdRuns::FillOnly},
      {"editor", "the stage editor", [](ScreenTour& t) { t.Open(kStageEditorScene, 1.0); },
       "Root_Pipe_Using", nullptr, AdRuns::Both, type_scale::kToolMinSize},
  };
  rows.insert(rows.end(), more.begin(), more.end());
  return rows;
}

}  // namespace

const std::vector<ScreenRow>& ScreenTable() {
  // Built once, on the first call, and not changed afterwards. Callers keep pointers to rows, as
  // FindRow and the list of walks do, so the vector must not grow or be rebuilt later.
  static const std::vector<ScreenRow> table = MakeTable();
  return table;
}

// Names need to be unique: of two alike this finds the first, while a walk chosen by name would
// take both.
const ScreenRow* FindRow(std::string_view name) {
  for (const ScreenRow& row : ScreenTable()) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

bool RunsWith(const ScreenRow& row, bool adsFill) {
  // For a row tied to one fill, the two sides must agree: NoneOnly with adsFill false compares
  // false with false and runs; with adsFill true it does not.
  return row.ads == AdRuns::Both || (row.ads == AdRuns::FillOnly) == adsFill;
}

}  // namespace layout_check
