// Layout of the stage map: the sky, a title ribbon with the way back to the lobby, a tab per
// mode with its cleared count, and the scrolling grid below, all kept clear of the banner.
#include "stagemap/stage_map_scene.h"

#include <string>

#include "core/piece_rules.h"
#include "data/player_data.h"
#include "data/strings.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/screen_insets.h"
#include "platform/ui.h"
#include "screens/how_to_play_panel.h"
#include "screens/scene_names.h"
#include "screens/type_scale.h"
#include "screens/widgets.h"
#include "stagemap/stage_grid.h"

namespace stagemap {
namespace {

constexpr float kTopBarHeight = 300;  // the title, the tabs and the counts
// Enough cells for the tallest view (the whole canvas) and a row cut at each end.
constexpr int kCellRows = static_cast<int>(eng::kCanvasHeight / StageGrid::kPitch) + 2;

// An element anchored to the top edge of its parent, `down` units below it.
eng::SceneObject& AtTop(eng::SceneObject& object, eng::Vec2 at) {
  auto* rect = object.GetComponent<eng::RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  rect->SetAnchoredPosition(at);
  return object;
}

void BuildTopBar(StageGrid& map, eng::SceneObject& area) {
  Strings& strings = eng::GetService<Strings>();
  eng::SceneObject& ribbon =
      AtTop(widgets::Picture(area, "TitleRibbon", "ui/panel_title", {0, 0}, {480, 100})
                .gameObject(),
            {0, -70});
  widgets::Label(ribbon, "Title", {0, 6}, {380, 60}, type_scale::kTitle, widgets::kWhite).text =
      strings.Text(SI_070);
  eng::Button& back = widgets::PictureButton(area, "BTN_Lobby", "ui/btn_lobby", {0, 0},
                                             {100, 100}, eng::Bind(&map, &StageGrid::BackToLobby));
  back.isCancel = true;
  AtTop(back.gameObject(), {-295, -70});

  const StringId names[2] = {SI_041, SI_042};
  for (int m = 0; m < 2; ++m) {
    const GameMode mode = m == 1 ? kRotationMode : kClassicMode;
    const float x = m == 0 ? -160.0f : 160.0f;
    eng::Text& caption = widgets::CaptionButton(
        area, m == 0 ? "BTN_Mode_Classic" : "BTN_Mode_Rotation", "ui/btn_wide_grey", {0, 0},
        [ref = eng::Ref<StageGrid>(&map), mode] {
          if (StageGrid* shown = ref.get()) shown->ShowMode(mode);
        });
    caption.text = strings.Text(names[m]);
    eng::SceneObject& tab = caption.transform().parent()->gameObject();
    AtTop(tab, {x, -180});
    map.modeTabs[m] = *tab.GetComponent<eng::Image>();
    eng::Text& count = widgets::Label(area, m == 0 ? "Count_Classic" : "Count_Rotation", {0, 0},
                                      {260, 44}, type_scale::kButton, widgets::kInk,
                                      widgets::LabelFace::OwnCharacters);
    AtTop(count.gameObject(), {x, -262});
    map.clearedCounts[m] = count;
  }
}

void BuildGrid(StageGrid& map, eng::SceneObject& area) {
  eng::SceneObject& view = eng::CreateUiObject("Grid_View", &area.transform());
  auto* rect = view.GetComponent<eng::RectTransform>();
  rect->anchorMin = {0.5f, 0};
  rect->anchorMax = {0.5f, 1};
  rect->sizeDelta = {StageGrid::kPitch * StageGrid::kColumns, -(kTopBarHeight + 30)};
  rect->SetAnchoredPosition({0, -(kTopBarHeight - 30) / 2});
  // The view takes the wheel and drags between and round the cells.
  view.AddComponent<eng::Image>().color = {1, 1, 1, 0};
  view.AddComponent<eng::RectMask>();
  auto& scroll = view.AddComponent<eng::ScrollRect>();
  scroll.wheelStep = StageGrid::kPitch;

  const int rows = (PieceRules::kLastStage + StageGrid::kColumns - 1) / StageGrid::kColumns;
  eng::SceneObject& content = eng::CreateUiObject(
      "Grid_Content", &view.transform(),
      {StageGrid::kPitch * StageGrid::kColumns, StageGrid::kPitch * static_cast<float>(rows)});
  scroll.content = content;
  scroll.Clamp();
  map.scroll = scroll;
  map.content = content;
  for (int k = 0; k < kCellRows * StageGrid::kColumns; ++k) {
    StageGridCell& cell = StageGridCell::Create(content, k, {StageGrid::kCellSize, StageGrid::kCellSize});
    cell.onPlay = [ref = eng::Ref<StageGrid>(&map)](int stage) {
      if (StageGrid* shown = ref.get()) shown->Play(stage);
    };
    map.cells.push_back(cell);
  }
}

}  // namespace

void BuildStageMapScene() {
  eng::GetService<PlayerData>().LoadRecord(false);
  eng::GetService<Strings>().LoadStringTable();
  eng::SceneObject& canvasObject = widgets::SkyCanvas();
  eng::SceneObject& area = eng::CreateSafeArea(canvasObject.transform());
  StageGrid& map = eng::CreateObject("StageMap_Manager").AddComponent<StageGrid>();
  BuildTopBar(map, area);
  BuildGrid(map, area);
  HowToPlayPanel::Create(area);
}

void RegisterStageMapScene(eng::World& world) {
  world.RegisterScene(kStageMapScene, [] { BuildStageMapScene(); });
}

}  // namespace stagemap
