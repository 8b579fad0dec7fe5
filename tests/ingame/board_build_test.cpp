// Building a stage: cell names and frame sizes, the tray's rows and order in both modes,
// footprints, and the stages that cannot be played (missing, broken, past the last one, or
// well-formed without one source, a fish and a pipe).
#include <memory>

#include "in_game_fixture.h"
#include "ingame/map_item_view.h"
#include "platform/engine.h"
#include "screens/scene_names.h"
#include "screens/stage_choice.h"

namespace ingame_test {
namespace {

TEST_F(InGameTest, ThreeByTwoBoardNamesItsCellsAndSizesTheFrame) {
  WriteStage(1, {{{13, 2, 14}, {15, 15, 15}}});
  Parts m = Start(kClassicMode, 1);
  std::vector<std::string> names;
  for (auto& cell : m.board.allCells) names.push_back(cell->gameObject().name);
  EXPECT_EQ(names, (std::vector<std::string>{"Grid_0X0", "Grid_0X1", "Grid_1X0", "Grid_1X1",
                                             "Grid_2X0", "Grid_2X1"}));
  EXPECT_EQ(m.board.FrameSize(), (eng::Vec2{440, 312}));
  EXPECT_EQ(m.framing.boardFrame->rectTransform()->size(), (eng::Vec2{440, 312}));
  EXPECT_EQ(m.framing.boardFrameShadow->rectTransform()->size(), (eng::Vec2{420, 292}));
  EXPECT_EQ(Cell(0, 0).gameObject().tag, "Pipe_Grid");
  // Cells are 128 apart with row 0 on top, centred on the board root.
  EXPECT_EQ(Cell(0, 0).transform().localPosition, (eng::Vec3{-128, 64, 0}));
  EXPECT_EQ(Cell(2, 1).transform().localPosition, (eng::Vec3{128, -64, 0}));
  // Fixed contents are CellUse::Fixed with their piece; a stored pipe leaves a free cell.
  EXPECT_EQ(Cell(0, 0).cellUse, CellUse::Fixed);
  EXPECT_EQ(PieceAt(0, 0), kWaterSource);
  EXPECT_EQ(Cell(1, 0).cellUse, CellUse::Free);
  EXPECT_EQ(Cell(1, 0).Piece(), nullptr);
  EXPECT_EQ(PieceAt(1, 1), kRock);
  EXPECT_TRUE(m.session.IsInPlay());
}

TEST_F(InGameTest, StagePillKeepsCaptionAndNumberApartInEveryLanguage) {
  // "Уровень1000": the caption ran into the number. Both share one line at one size now,
  // a space apart, inside the pill's rounded ends.
  WriteStage(1, {{{13, 2, 14}, {15, 15, 15}}});
  Parts m = Start(kClassicMode, 1);
  eng::GetService<StageChoice>().stage = 1000;
  for (Language language : {kEnglish, kKorean, kChineseSimplified, kJapanese, kGerman, kRussian}) {
    SCOPED_TRACE(static_cast<int>(language));
    eng::GetService<PlayerData>().record().settings.language = language;
    m.hud.RefreshLabels();
    const eng::Text& caption = *m.hud.stageCaption.get();
    const eng::Text& number = *m.hud.stageLabel.get();
    EXPECT_EQ(number.text, "1000");
    EXPECT_EQ(caption.fontSize, number.fontSize);
    EXPECT_EQ(caption.layout(nullptr).fontSize, caption.fontSize) << "drawn as laid out";
    const float captionRight =
        caption.transform().localPosition.x + caption.rectTransform()->size().x / 2;
    const float numberLeft =
        number.transform().localPosition.x - number.rectTransform()->size().x / 2;
    const float numberRight = numberLeft + number.rectTransform()->size().x;
    const float captionLeft = captionRight - caption.rectTransform()->size().x;
    EXPECT_LE(captionRight, numberLeft + 4) << "the slack of the two boxes may touch, no more";
    EXPECT_GE(captionLeft, -92.0f);
    EXPECT_LE(numberRight, 92.0f);
  }
}

TEST_F(InGameTest, ClassicTrayRowsAreBalancedAndCentred) {
  struct Case {
    int kinds;
    std::vector<int> rows;  // entries in each row, top first
  };
  const Case cases[] = {{5, {5}}, {6, {3, 3}}, {7, {4, 3}}, {9, {5, 4}}, {11, {4, 4, 3}}};
  int stage = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kinds) + " kinds");
    // The source and the first six kinds on top, the rest, the fish and rocks below.
    std::vector<std::vector<int>> rows = {{13}, {}};
    for (int n = 0; n < c.kinds; ++n) rows[n < 6 ? 0 : 1].push_back(PipeKinds()[n]);
    rows[1].push_back(14);
    for (auto& row : rows) row.resize(7, 15);
    WriteStage(stage, {rows});
    Parts m = Start(kClassicMode, stage++);
    ASSERT_EQ(m.tray.trayEntries.size(), static_cast<size_t>(c.kinds));
    const float y0 = m.board.lastCellPosition.y - 264;
    int n = 0;
    for (size_t row = 0; row < c.rows.size(); ++row) {
      for (int column = 0; column < c.rows[row]; ++column, ++n) {
        const TrayEntry& e = Entry(PipeKinds()[n]);  // in tray order
        EXPECT_EQ(e.transform().localPosition,
                  (eng::Vec3{148.0f * (column - (c.rows[row] - 1) / 2.0f), y0 - 148.0f * row, 0}))
            << e.gameObject().name;
        EXPECT_EQ(e.itemCount, 1);
        EXPECT_EQ(e.countLabel->text, "1");
      }
    }
    EXPECT_EQ(Entry(kStraightTopBottom).gameObject().name, "PIPE_USE_(PT_U_B)");
    ExpectViewsShowTheBoard();
  }
}

TEST_F(InGameTest, RotationTrayListsShapeGroupsInTheOrderFirstMet) {
  // The stored array runs down each column first, so the corner in column 0 comes first.
  WriteStage(1, {{{3, 2, 13}, {14, 1, 15}, {15, 4, 15}}});
  Parts m = Start(kRotationMode, 1);
  ASSERT_EQ(m.tray.trayEntries.size(), 2u);
  const TrayEntry& corner = Entry(kCornerRightBottom);
  const TrayEntry& straight = Entry(kStraightTopBottom);
  EXPECT_EQ(corner.itemCount, 2);
  EXPECT_EQ(straight.itemCount, 2);
  EXPECT_FLOAT_EQ(corner.transform().localPosition.x, 64.0f - 276.0f / 2);
  EXPECT_FLOAT_EQ(straight.transform().localPosition.x, corner.transform().localPosition.x + 148);
  EXPECT_EQ(&Entry(kCornerTopRight), &corner);  // every corner finds the group's entry
  EXPECT_TRUE(corner.turnMarker->gameObject().activeSelf());
  ExpectViewsShowTheBoard();
}

TEST_F(InGameTest, FootprintsLieOnlyWhereTheMapCountsThem) {
  WriteStage(1, {{{13, 2, 14}, {0, 0, 0}}, {{{0, 1}, 2}, {{1, 1}, 0}}});
  Parts m = Start(kClassicMode, 1);
  ASSERT_EQ(m.board.footprints.size(), 1u);
  const MapItemView& item = *m.board.footprints[0];
  EXPECT_EQ(item.itemKind, kItemFootprint);
  EXPECT_EQ(item.itemCount, 2);
  EXPECT_EQ(item.boardX, 0);
  EXPECT_EQ(item.boardY, 1);
  EXPECT_TRUE(item.itemPicture->gameObject().activeInHierarchy());
  EXPECT_FALSE(item.itemCountLabel->gameObject().activeSelf());
  EXPECT_EQ(item.transform().parent(), &Cell(0, 1).transform());
}

// A stored type the board has no kind for (23, 30, a picture key, a negative number) is a
// free cell that takes a piece, like an empty one; the type 22 is a fixed piece closed on
// every side; a footprint count below 1 lays nothing.
TEST_F(InGameTest, TypesWithoutAKindMakeFreeCells) {
  WriteStage(1, {{{13, 2, 14}, {23, 30, 150}, {-4, 22, 0}}, {{{0, 1}, -2}, {{2, 2}, 3}}});
  Parts m = Start(kClassicMode, 1);
  ASSERT_EQ(m.board.allCells.size(), 9u);
  EXPECT_TRUE(m.session.IsInPlay());
  for (const CellPos free : {CellPos{0, 1}, CellPos{1, 1}, CellPos{2, 1}, CellPos{0, 2}}) {
    EXPECT_EQ(Cell(free.x, free.y).cellUse, CellUse::Free) << free.x << "," << free.y;
    EXPECT_EQ(Cell(free.x, free.y).Piece(), nullptr);
  }
  EXPECT_EQ(Cell(1, 2).cellUse, CellUse::Fixed);
  ASSERT_EQ(m.board.footprints.size(), 1u);
  EXPECT_EQ(m.board.footprints[0]->boardX, 2);
}

// The developer setting plays its stage in the scene's own mode and makes that the choice,
// whatever the lobby chose.
TEST_F(InGameTest, TestStageOverridesTheLobbysChoice) {
  WriteStage(5, {{{13, 2, 14}}});
  eng::GetService<PlayerData>().LoadRecord(false);
  eng::GetService<StageChoice>().Choose(kClassicMode, 1);
  test.world().RegisterScene("Developer", [] {
    ingame::BuildInGameScene();
    auto* m = eng::GetEngine().world().Find("PipeInGameManager")->GetComponent<StageSession>();
    m->developerStage = 5;
    m->developerMode = kRotationMode;
  });
  test.world().LoadScene("Developer");
  test.Step(2);
  EXPECT_EQ(eng::GetService<StageChoice>().stage, 5);
  EXPECT_EQ(eng::GetService<StageChoice>().mode, kRotationMode);
  EXPECT_EQ(scene().hud.stageLabel->text, "5");
  EXPECT_TRUE(scene().session.IsInPlay());
}

// A stage that cannot be played builds nothing, tells the player why and offers the way
// back to the lobby; the lobby scene does not exist yet, so its load is refused with a log
// line and the message stays.
struct Unplayable {
  const char* name;
  int stage;
  const char* fileText;  // null: no file
  const char* shown;
};

class UnplayableStageTest : public InGameTest, public ::testing::WithParamInterface<Unplayable> {};

TEST_P(UnplayableStageTest, ShowsAMessageInsteadOfABoard) {
  const Unplayable& c = GetParam();
  if (c.fileText) WriteStageText(c.stage, c.fileText);
  Parts m = Start(kClassicMode, c.stage);
  EXPECT_TRUE(m.board.allCells.empty());
  EXPECT_TRUE(m.tray.trayEntries.empty());
  EXPECT_FALSE(m.session.IsInPlay());
  EXPECT_FALSE(m.framing.boardFrame->gameObject().activeSelf());
  EXPECT_FALSE(m.framing.trayShelf->gameObject().activeSelf());
  ASSERT_TRUE(PopupShows(c.shown)) << (Popup() && Popup()->messageLabel ? Popup()->messageLabel->text : "");
  eng::ScopedLogCapture log;
  Popup()->OnActionPressed();
  test.Step(2);
  EXPECT_TRUE(log.Contains("no scene named '0_Lobby'"));
  EXPECT_TRUE(PopupShows(c.shown));
  EXPECT_EQ(test.world().activeScene(), kInGameScene);
}

// Well-formed stages the game cannot play: told as a stage that could not be loaded, never
// a board that can never be won (or one won before a piece is laid).
const std::string& StageFileOf(const StageRows& rows) {
  static std::vector<std::unique_ptr<std::string>> kept;
  kept.push_back(std::make_unique<std::string>(::WriteStageText(MakeStageMap(rows, 5))));
  return *kept.back();
}
const char* const kNoSource = StageFileOf({{{0, 2, 14}}}).c_str();
const char* const kTwoSources = StageFileOf({{{13, 2, 14}, {13, 2, 14}}}).c_str();
const char* const kNoPipe = StageFileOf({{{13, 0, 14}}}).c_str();
const char* const kNoFish = StageFileOf({{{13, 2, 0}}}).c_str();
// A good stage followed by two megabytes of spaces: past the one cap every stage read keeps.
const char* const kOversized = [] {
  static const std::string text = StageFileOf({{{13, 2, 14}}}) + std::string(2 << 20, ' ');
  return text.c_str();
}();

INSTANTIATE_TEST_SUITE_P(
    Stages, UnplayableStageTest,
    ::testing::Values(Unplayable{"missing", 5, nullptr, "This stage could not be loaded."},
                      Unplayable{"no_source", 5, kNoSource, "This stage could not be loaded."},
                      Unplayable{"two_sources", 5, kTwoSources, "This stage could not be loaded."},
                      Unplayable{"no_pipe", 5, kNoPipe, "This stage could not be loaded."},
                      Unplayable{"no_fish", 5, kNoFish, "This stage could not be loaded."},
                      Unplayable{"oversized", 5, kOversized, "This stage could not be loaded."},
                      Unplayable{"broken", 5, "{\"MAP_INDEX_\": 5, \"PIPE_ARRAY_\": [",
                                 "This stage could not be loaded."},
                      Unplayable{"cleared", 1001, nullptr,
                                 "You cleared all 1000 stages. Congratulations!"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ingame_test
