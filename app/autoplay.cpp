// The autoplay: a player made of pointer events. For each stage it takes every stored
// pipe from its tray entry to its cell (in rotation mode turning it first in the tray or
// afterwards on the board, by taps), waits for the win and the result screen, checks that
// the stage was recorded, puts off the rating request, presses the next-stage button and
// closes the interstitial that may follow. Frame times are measured around each fixed step.
#include "app/autoplay.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "data/user_data_manager.h"
#include "ingame/grid_data_in_map.h"
#include "ingame/pipe_data_manager.h"
#include "ingame/pipe_data_use.h"
#include "ingame/pipe_in_game_manager.h"
#include "ingame/root_tutorial.h"
#include "lobby/panel_message.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace app {
namespace {

constexpr int kDragSteps = 4;
constexpr int kSettleFrames = 120;  // a landing takes 6 frames; this is the give-up point
// The success sequence walks every route one step per half second (a long three-way stage
// takes over 15 s) before the win picture's 4 s: a minute is the give-up point.
constexpr int kWinFrames = 60 * 60;
constexpr int kAdFrames = 10;  // an interstitial shows 3 frames after it is asked for

double Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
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

  bool PlayMode(PIPEGAME_TYPE mode) {
    UserData_Manager& user = eng::GetService<UserData_Manager>();
    user.PIPEGAME_TYPE_ = mode;
    eng::GetService<PipeDataManager>().Cur_Stage_ = 1;
    if (!game_.engine().world().LoadScene(PipeInGameManager::kSceneName)) {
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
      const PipeInGameManager* before = PipeInGameManager::Instance();
      const int stage = eng::GetService<PipeDataManager>().Cur_Stage_;
      const int flying = before ? before->Carrots_In_Flight() : 0;
      const bool loading = game_.engine().world().sceneLoadPending();
      drawSeconds_ = 0;
      const double start = Seconds();
      game_.StepScripted();
      const double total = Seconds() - start;
      const PipeInGameManager* after = PipeInGameManager::Instance();
      Kind kind = kPlay;
      if (loading || stage != eng::GetService<PipeDataManager>().Cur_Stage_) {
        kind = kBuild;
      } else if (after && after->Carrots_In_Flight() < flying) {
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

  bool PlayStage(PIPEGAME_TYPE mode, int stage) {
    const std::string name =
        (mode == PGT_ROTATION ? "rotation stage " : "classic stage ") + std::to_string(stage);
    PipeInGameManager* manager = PipeInGameManager::Instance();
    const PipeDataManager& data = eng::GetService<PipeDataManager>();
    if (!manager || !WaitFor([&] { return manager->Is_Playing(); }, 30)) {
      return Fail(name + ": the stage did not start");
    }
    if (data.Cur_Stage_ != stage)
      return Fail(name + ": the scene plays stage " + std::to_string(data.Cur_Stage_));
    // A tutorial message that holds the touches goes away with a tap on it, as a player's.
    if (const Root_Tutorial* tutorial = manager->Tutorial();
        tutorial && tutorial->Catches_Touches()) {
      Tap({eng::kCanvasWidth / 2, eng::kCanvasHeight / 2});
      if (tutorial->Catches_Touches()) return Fail(name + ": the tutorial message stays");
    }
    const JSON_MapData_Root& map = data.Get_MapData();
    std::vector<PipePos> cells;
    for (int x = 0; x < map.Width(); ++x) {
      for (int y = 0; y < map.Height(); ++y) {
        if (PIPECONST::IsPIPE(map.Board_Type(x, y))) cells.push_back({x, y});
      }
    }
    const eng::Vec3 gap = manager->Lift_Offset();
    for (size_t n = 0; n < cells.size(); ++n) {
      const PIPE_TYPE want = map.Board_Type(cells[n].x, cells[n].y);
      GridData_InMap* cell = manager->Find_GridData_InMap(cells[n].x, cells[n].y);
      PipeData_Use* entry = manager->Find_PipeData_Use(want);
      if (!cell || !entry || entry->ItemCount_ <= 0) return Fail(name + ": no piece for a cell");
      const eng::Vec2 entryAt = manager->Screen_Point(entry->transform().position());
      const eng::Vec2 cellAt = manager->Screen_Point(cell->transform().position());
      // Every other piece in rotation mode is turned on the board, never the last one (a
      // wrong turn there could wet every fish and ask for the pieces back).
      const bool turnOnBoard = mode == PGT_ROTATION && n % 2 == 1 && n + 1 < cells.size();
      if (mode == PGT_ROTATION && !turnOnBoard) {
        for (int turn = 0; turn < 4 && entry->PIPE_TYPE_ != want; ++turn) Tap(entryAt);
        if (entry->PIPE_TYPE_ != want) return Fail(name + ": the tray entry does not turn");
      }
      Drag(entryAt, manager->Screen_Point(cell->transform().position() - gap));
      if (!WaitFor([&] { return cell->Piece() && !cell->isReserved_ && !entry->MoveObject_; },
                   kSettleFrames)) {
        return Fail(name + ": a piece did not land");
      }
      if (turnOnBoard) {
        for (int turn = 0; turn < 4 && cell->Piece() && cell->Piece()->PIPE_TYPE_ != want; ++turn) {
          Tap(cellAt);
        }
      }
      if (!cell->Piece() || cell->Piece()->PIPE_TYPE_ != want) {
        return Fail(name + ": a piece stands wrong");
      }
    }
    Root_PipeResult* result = manager->Root_PipeResult_.get();
    if (!result ||
        !WaitFor([&] { return manager->IsStageWon_ && result->IsResultShown(); }, kWinFrames)) {
      return Fail(name + ": the stage was not won");
    }
    const ZT_sUserInfo& info = *eng::GetService<UserData_Manager>().ZT_sUserInfo_;
    if ((mode == PGT_ROTATION ? info.Pipe_Stage_R_ : info.Pipe_Stage_) < stage) {
      return Fail(name + ": the win was not recorded");
    }
    // The rating request (after classic stage 20) is put off with its close button.
    if (Panel_Message* popup = Panel_Message::GetInst(); popup && popup->IsShown()) {
      eng::SceneObject* root = popup->Root_.get();
      eng::Transform* close = root ? root->transform().Find("Body/Button_Close") : nullptr;
      if (!close || !TapObject(&close->gameObject())) return Fail(name + ": the popup stays");
    }
    if (!TapObject(result->BTN_NextStage_.get())) return Fail(name + ": no next button");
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
  const bool classic = player.PlayMode(PGT_CLASSIC);
  const int classicWon = player.won();
  player.Report("classic", classicWon);
  const bool rotation = classic && player.PlayMode(PGT_ROTATION);
  player.Report("rotation", player.won() - classicWon);
  std::printf("autoplay: %d interstitials closed\n", player.interstitials());
  player.ReportFrames();
  std::printf("autoplay took %.1f s\n", Seconds() - start);
  return classic && rotation ? 0 : 1;
}

}  // namespace app
