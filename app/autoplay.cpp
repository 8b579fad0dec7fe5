// The autoplay: a player made of pointer events. For each stage it takes every stored
// pipe from its tray entry to its cell (in rotation mode turning it first in the tray or
// afterwards on the board, by taps), waits for the win and the result screen, checks that
// the stage was recorded, puts off the rating request, presses the next-stage button and
// closes the interstitial that may follow; a message that pops up as a stage starts is
// closed as a player would. Frame times are measured around each fixed step.
#include "app/autoplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "data/player_data.h"
#include "data/stage_library.h"
#include "ingame/board_cell.h"
#include "ingame/board_framing.h"
#include "ingame/board_view.h"
#include "ingame/carried_layer.h"
#include "ingame/in_game_panels.h"
#include "ingame/in_game_scene.h"
#include "ingame/stage_session.h"
#include "ingame/tray_entry.h"
#include "ingame/tray_view.h"
#include "ingame/tutorial_overlay.h"
#include "ingame/win_sequence.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "screens/message_popup.h"
#include "screens/scene_names.h"
#include "screens/stage_choice.h"

namespace app {
namespace {

constexpr int kDragSteps = 4;
constexpr int kSettleFrames = 120;  // a landing takes 6 frames; this is the give-up point
// The success sequence walks every route one step per half second (a long three-way stage
// takes over 15 s) before the win picture's 4 s: a minute is the give-up point.
constexpr int kWinFrames = 60 * 60;
constexpr int kAdFrames = 10;  // an interstitial shows 3 frames after it is asked for
constexpr int kNoticeFrames = 2;  // a notice about the record shows at the end of a frame

// Wall time for the frame costs the run reports (the game's own time is the fixed step).
double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

class Player {
 public:
  Player(GameApp& game, const AutoplayConfig& config) : game_(game), config_(config) {
    // The draw step is timed on its own, so the game's own work per frame is known.
    game_.engine().SetDrawHook([this] {
      const double start = Seconds();
      eng::sdl::SdlRenderer& renderer = game_.renderer();
      if (++frame_ % config_.presentEvery == 0) {
        renderer.RenderFrame(game_.engine());
      } else {
        eng::DrawList list;
        renderer.CollectFrame(game_.engine(), list);
      }
      drawSeconds_ = Seconds() - start;
    });
  }

  bool PlayMode(GameMode mode) {
    eng::GetService<StageChoice>().Choose(mode, 1);
    if (!game_.engine().world().LoadScene(kInGameScene)) {
      return Fail("the game scene is not registered");
    }
    Step();
    for (int stage = 1; stage <= config_.stages; ++stage) {
      if (!PlayStage(mode, stage)) return false;
      ++won_;
    }
    return true;
  }

  void Report(const char* mode, int won) const {
    std::printf("autoplay %s: %d of %d stages won\n", mode, won, config_.stages);
  }

  void ReportFrames() const {
    auto line = [](const char* what, std::vector<double> ms) {
      if (ms.empty()) return;
      std::sort(ms.begin(), ms.end());
      auto at = [&ms](double q) {
        return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))];
      };
      const auto over = [&ms](double limit) {
        return std::count_if(ms.begin(), ms.end(), [limit](double v) { return v > limit; });
      };
      std::printf(
          "%s ms over %zu frames: p50 %.3f  p90 %.3f  p99 %.3f  p99.9 %.3f  max %.3f  "
          ">4 ms %ld  >16 ms %ld\n",
          what, ms.size(), at(0.5), at(0.9), at(0.99), at(0.999), ms.back(),
          static_cast<long>(over(4.0)), static_cast<long>(over(16.0)));
    };
    const char* names[kKinds] = {"playing", "building a stage", "saving the record"};
    for (int k = 0; k < kKinds; ++k) {
      std::printf("-- frames %s\n", names[k]);
      line("game work", workMs_[k]);
      line("drawing", drawMs_[k]);
    }
  }

  int won() const { return won_; }
  int interstitials() const { return interstitials_; }

 private:
  bool Fail(const std::string& why) {
    std::fprintf(stderr, "autoplay: %s\n", why.c_str());
    return false;
  }

  // Frames sort into three kinds, reported apart: those that build a stage (a scene load
  // or the next stage), those that save the record (a carrot arrives), and the rest.
  enum Kind { kPlay, kBuild, kSave, kKinds };

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      const WinSequence* before = ingame::FindInGamePart<WinSequence>(game_.engine().world());
      const int stage = eng::GetService<StageChoice>().stage;
      const int flying = before ? before->CarrotsInFlight() : 0;
      const bool loading = game_.engine().world().sceneLoadPending();
      drawSeconds_ = 0;
      const double start = Seconds();
      game_.StepScripted();
      const double total = Seconds() - start;
      const WinSequence* after = ingame::FindInGamePart<WinSequence>(game_.engine().world());
      Kind kind = kPlay;
      if (loading || stage != eng::GetService<StageChoice>().stage) {
        kind = kBuild;
      } else if (after && after->CarrotsInFlight() < flying) {
        kind = kSave;
      }
      workMs_[kind].push_back((total - drawSeconds_) * 1000.0);
      drawMs_[kind].push_back(drawSeconds_ * 1000.0);
    }
  }

  bool WaitFor(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  void Tap(eng::Vec2 at) {
    game_.input().QueuePointerDown(0, at);
    Step();
    game_.input().QueuePointerUp(0, at);
    Step();
  }

  void Drag(eng::Vec2 from, eng::Vec2 to) {
    game_.input().QueuePointerDown(0, from);
    Step();
    for (int i = 1; i <= kDragSteps; ++i) {
      game_.input().QueuePointerMove(0,
                                     eng::Vec2::Lerp(from, to, static_cast<float>(i) / kDragSteps));
      Step();
    }
    game_.input().QueuePointerUp(0, to);
    Step();
  }

  bool PlayStage(GameMode mode, int stage) {
    const std::string name =
        (mode == kRotationMode ? "rotation stage " : "classic stage ") + std::to_string(stage);
    const eng::World& world = game_.engine().world();
    StageSession* session = ingame::FindInGamePart<StageSession>(world);
    const BoardView* board = ingame::FindInGamePart<BoardView>(world);
    const TrayView* tray = ingame::FindInGamePart<TrayView>(world);
    const BoardFraming* framing = ingame::FindInGamePart<BoardFraming>(world);
    const WinSequence* win = ingame::FindInGamePart<WinSequence>(world);
    const InGamePanels* panels = ingame::FindInGamePart<InGamePanels>(world);
    const StageChoice& choice = eng::GetService<StageChoice>();
    if (!session || !board || !tray || !framing || !win || !panels ||
        !WaitFor([&] { return session->IsInPlay(); }, 30)) {
      return Fail(name + ": the stage did not start");
    }
    if (choice.stage != stage)
      return Fail(name + ": the scene plays stage " + std::to_string(choice.stage));
    // A message that pops up as the stage starts (a notice about the saved record) is
    // read and closed, as a player would, before the first piece is taken.
    Step(kNoticeFrames);
    if (!ClosePopup()) return Fail(name + ": the popup stays");
    // A tutorial message that holds the touches goes away with a tap on it, as a player's.
    if (const TutorialOverlay* tutorial = session->tutorial.get();
        tutorial && tutorial->CatchesTouches()) {
      Tap({eng::kCanvasWidth / 2, eng::kCanvasHeight / 2});
      if (tutorial->CatchesTouches()) return Fail(name + ": the tutorial message stays");
    }
    const StageMap& map = eng::GetService<StageLibrary>().CurrentMap();
    std::vector<CellPos> cells;
    for (int x = 0; x < map.Width(); ++x) {
      for (int y = 0; y < map.Height(); ++y) {
        if (IsPipe(map.BoardKindAt(x, y))) cells.push_back({x, y});
      }
    }
    const CarriedLayer* air = ingame::FindInGamePart<CarriedLayer>(world);
    if (!air) return Fail(name + ": the stage has no carried layer");
    const eng::Vec3 gap = air->LiftOffset();
    for (size_t n = 0; n < cells.size(); ++n) {
      const PieceKind want = map.BoardKindAt(cells[n].x, cells[n].y);
      BoardCell* cell = board->FindCell(cells[n].x, cells[n].y);
      TrayEntry* entry = tray->FindEntry(want);
      if (!cell || !entry || entry->itemCount <= 0) return Fail(name + ": no piece for a cell");
      const eng::Vec2 entryAt = framing->BoardToScreen(entry->transform().position());
      const eng::Vec2 cellAt = framing->BoardToScreen(cell->transform().position());
      // Every other piece in rotation mode is turned on the board, never the last one (a
      // wrong turn there could wet every fish and ask for the pieces back).
      const bool turnOnBoard = mode == kRotationMode && n % 2 == 1 && n + 1 < cells.size();
      if (mode == kRotationMode && !turnOnBoard) {
        for (int turn = 0; turn < 4 && entry->kind != want; ++turn) Tap(entryAt);
        if (entry->kind != want) return Fail(name + ": the tray entry does not turn");
      }
      Drag(entryAt, framing->BoardToScreen(cell->transform().position() - gap));
      if (!WaitFor([&] { return cell->Piece() && !cell->isReserved && !entry->carriedPiece; },
                   kSettleFrames)) {
        return Fail(name + ": a piece did not land");
      }
      if (turnOnBoard) {
        for (int turn = 0; turn < 4 && cell->Piece() && cell->Piece()->kind != want; ++turn) {
          Tap(cellAt);
        }
      }
      if (!cell->Piece() || cell->Piece()->kind != want) {
        return Fail(name + ": a piece stands wrong");
      }
    }
    ResultScreen* result = panels->resultScreen.get();
    if (!result ||
        !WaitFor([&] { return win->stageWon && result->IsResultShown(); }, kWinFrames)) {
      return Fail(name + ": the stage was not won");
    }
    const PlayerRecord& info = eng::GetService<PlayerData>().record();
    if ((mode == kRotationMode ? info.rotationStagesWon : info.classicStagesWon) < stage) {
      return Fail(name + ": the win was not recorded");
    }
    // The rating request (after classic stage 20) is put off with its close button.
    if (!ClosePopup()) return Fail(name + ": the popup stays");
    if (!TapObject(result->nextStageButton.get())) return Fail(name + ": no next button");
    // An interstitial may follow; it is closed as a player would.
    if (WaitFor([&] { return FindAd() != nullptr; }, kAdFrames)) {
      Tap({eng::kCanvasWidth / 2 + eng::desktop::kCloseX,
           eng::kCanvasHeight / 2 + eng::desktop::kCloseY});
      if (!WaitFor([&] { return FindAd() == nullptr; }, kAdFrames)) {
        return Fail(name + ": the interstitial does not close");
      }
      ++interstitials_;
    }
    return true;
  }

  // Closes the scene's message popup with its close button when it is shown; false when it
  // stays.
  bool ClosePopup() {
    MessagePopup* popup = game_.engine().world().FindObjectOfType<MessagePopup>(true);
    if (!popup || !popup->IsShown()) return true;
    eng::SceneObject* root = popup->overlay.get();
    eng::Transform* close = root ? root->transform().Find("Body/Button_Close") : nullptr;
    return close && TapObject(&close->gameObject()) && !popup->IsShown();
  }

  // Taps the centre of an interface element; false when it has no place on screen.
  bool TapObject(eng::SceneObject* object) {
    eng::Affine2D toScreen;
    if (!object || !eng::LocalToScreenMatrix(*object, toScreen)) return false;
    Tap(toScreen.TransformPoint({0, 0}));
    return true;
  }

  eng::SceneObject* FindAd() const {
    return game_.engine().world().Find(eng::desktop::kInterstitialObject);
  }

  GameApp& game_;
  AutoplayConfig config_;
  long frame_ = 0;
  double drawSeconds_ = 0;
  int won_ = 0;
  int interstitials_ = 0;
  std::vector<double> workMs_[kKinds];
  std::vector<double> drawMs_[kKinds];
};

}  // namespace

int RunAutoplay(GameApp& game, const AutoplayConfig& config) {
  const double start = Seconds();
  Player player(game, config);
  const bool classic = player.PlayMode(kClassicMode);
  const int classicWon = player.won();
  player.Report("classic", classicWon);
  const bool rotation = classic && player.PlayMode(kRotationMode);
  player.Report("rotation", player.won() - classicWon);
  std::printf("autoplay: %d interstitials closed\n", player.interstitials());
  player.ReportFrames();
  std::printf("autoplay took %.1f s\n", Seconds() - start);
  return classic && rotation ? 0 : 1;
}

}  // namespace app
