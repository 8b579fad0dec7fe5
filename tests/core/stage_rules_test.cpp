// Judging stages: what makes a stage unfit to ship, and that generated stages are fit,
// deterministic and shaped for the first tutorials.
#include "core/stage_rules.h"

#include <gtest/gtest.h>

#include "tests/core/board_text.h"
#include "tools/stagegen/stage_generator.h"

namespace {
// The first tests draw small stages as text, break one rule in each and expect JudgeStage to list
// a problem whose message contains a given fragment. The generator tests then run GenerateStage
// and GenerateStageSet, and pass single stages back through JudgeStage, so both sides are held to
// the same rules. Matching by fragment through HasProblem leaves the rest of a message free to
// change, and lets a board have further problems besides the expected one.
bool HasProblem(const StageJudgement& judged, const std::string& fragment) {
  for (const auto& problem : judged.problems) {
    if (problem.find(fragment) != std::string::npos) return true;
  }
  return false;
}
}  // namespace

TEST(StageRules, BrokenStagesNameTheirProblem) {
  struct Case {
    const char* name;
    std::vector<std::string> board;
    int stage;
    const char* problem;
  };
  // Cells count from 0, column first. In the stage 2 row, (2, 1) is the third cell of the lower
  // line, a '#', although the line above has a pipe there. In "S|F" the pipe opens up and down, so
  // water from the source on its left never enters it.
  const Case cases[] = {
      {"two sources", {"S-7", "#S|", "##F"}, 5, "2 water sources"},
      {"no fish", {"S-#"}, 5, "0 fish"},
      {"four fish", {"FTGF", "#|#|", "GS##"}, 5, "4 fish"},
      {"nothing to place", {"S#F"}, 5, "no pipe to place"},
      {"solution does not win", {"S|F"}, 5, "does not win"},
      {"fish only the source touches", {"S-7", "F#|", "##G"}, 5, "does not win"},
      {"fish next to the source, wet round about", {"SF", "LJ"}, 5, "next to the source"},
      {"fish passing water on", {"S-F-G"}, 5, "not at an end"},
      {"loop", {"S7#", "L+F", "#J#"}, 5, "loop"},
      {"stored pipe that stays dry", {"S-F", "#-#"}, 5, "stays dry"},
      {"second way in rotation mode", {"S-7", "..F"}, 5, "another rotation solution"},
      {"stage 1 without its straight", {"S7#", "#|#", "#F#"}, 1, "stage 1 needs"},
      {"stage 2 without a pipe on (2, 1)", {"S--F", "####"}, 2, "stage 2 needs"},
      {"index differs", {"S-F"}, 9, "MAP_INDEX_ is 5"},
  };
  for (const Case& c : cases) {
    // The last row builds a map numbered 5 and judges it as stage 9, so the two numbers disagree.
    // The other rows use one number for both, which keeps that problem out of their results.
    const StageMap map = MapOfText(c.board, 0, 0, c.stage == 9 ? 5 : c.stage);
    const StageJudgement judged = JudgeStage(map, c.stage, true);
    // The first problem is read only after ok() turns out false, since a stage without problems
    // has no entry to print.
    EXPECT_TRUE(HasProblem(judged, c.problem))
        << c.name << ": got " << (judged.ok() ? "no problem" : judged.problems[0]);
  }
}

TEST(StageRules, LayoutProblems) {
  // The text is laid down from (2, 2), so the play area starts there and the pipe put on (0, 0)
  // lies outside it.
  StageMap outside = MapOfText({"S-F"}, 2, 2, 5);
  outside.Cell(0, 0).kind = kStraightTopBottom;
  EXPECT_TRUE(HasProblem(JudgeStage(outside, 5, false), "outside the play area"));

  // The rock fills the 2 by 2 block from (0, 1) to (1, 2), below the one row that carries water.
  StageMap rock = MapOfText({"S-F", "###", "###"}, 0, 0, 5);
  rock.Cell(0, 1).kind = kBigRockTopLeft;
  rock.Cell(1, 1).kind = kBigRockTopRight;
  rock.Cell(0, 2).kind = kBigRockBottomRight;  // swapped with its neighbour
  rock.Cell(1, 2).kind = kBigRockBottomLeft;
  EXPECT_TRUE(HasProblem(JudgeStage(rock, 5, false), "big rock quarter out of place"));
  // With the lower quarters put right, the same map has no problem left, so the failure above came
  // from their order alone.
  rock.Cell(0, 2).kind = kBigRockBottomLeft;
  rock.Cell(1, 2).kind = kBigRockBottomRight;
  EXPECT_TRUE(JudgeStage(rock, 5, true).ok());

  StageMap print = MapOfText({"S-F"}, 0, 0, 5);
  // (2, 0) holds the fish, a fixed cell, so a footprint count there must be reported.
  print.Cell(2, 0).itemCount = 1;
  EXPECT_TRUE(HasProblem(JudgeStage(print, 5, false), "footprint on fixed cell"));
}

TEST(StageRules, FactsOfAGoodStage) {
  // Water rises from the source through the straight into the tee and splits to both fish. That
  // makes two pieces, one fork and two routes. Only the '.' counts as empty; the '#' cells do not.
  const StageMap map = MapOfText({"FTG", "#|.", "#S#"}, 0, 0, 5);
  const StageJudgement judged = JudgeStage(map, 5, true);
  ASSERT_TRUE(judged.ok()) << judged.problems[0];
  EXPECT_EQ(judged.facts.pieces, 2);
  EXPECT_EQ(judged.facts.fish, 2);
  EXPECT_EQ(judged.facts.forks, 1);
  EXPECT_EQ(judged.facts.tees, 1);
  EXPECT_EQ(judged.facts.routes, 2);
  EXPECT_EQ(judged.facts.emptyCells, 1);
  EXPECT_GT(judged.facts.rotationNodes, 0u);
}

TEST(StageGenerator, SameSeedSameStageAndEveryStageFit) {
  struct Case {
    int stage;
    uint64_t seed;
  };
  const Case cases[] = {{1, 1}, {2, 1}, {3, 1}, {57, 3}, {150, 9}, {333, 20261223}, {900, 5}};
  for (const Case& c : cases) {
    const GeneratedStage first = GenerateStage(c.stage, c.seed);
    const GeneratedStage again = GenerateStage(c.stage, c.seed);
    ASSERT_TRUE(first.ok) << c.stage;
    // Comparing the written text covers what WriteStageText puts out for a map, so a generator
    // that drew on anything besides stage and seed could show up here.
    EXPECT_EQ(WriteStageText(first.map), WriteStageText(again.map)) << c.stage;
    EXPECT_TRUE(JudgeStage(first.map, c.stage, true).ok()) << c.stage;
  }
  // The seed has to matter too: a generator that ignored it would pass the loop above.
  EXPECT_NE(WriteStageText(GenerateStage(400, 1).map), WriteStageText(GenerateStage(400, 2).map));
}

TEST(StageGenerator, TutorialStages) {
  const StageMap one = GenerateStage(1, 77).map;
  EXPECT_EQ(one.BoardKindAt(1, 1), kStraightRightLeft);
  int pipes = 0;
  // Each pipe adds 1 to the sum. Together with the check of (1, 1), a total of 1 means that
  // straight is the only pipe in the stage.
  for (const StageCell& cell : one.cells) pipes += IsPipe(PieceKind(cell.kind));
  EXPECT_EQ(pipes, 1) << "stage 1 teaches one move";
  const StageMap two = GenerateStage(2, 77).map;
  EXPECT_TRUE(IsPipe(two.BoardKindAt(2, 1)));
}

TEST(StageGenerator, BlocksOfTenRiseInEffort) {
  const std::vector<GeneratedStage> set = GenerateStageSet(1, 20, 11, 4);
  ASSERT_EQ(set.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(set[i].ok) << i + 1;
    EXPECT_EQ(set[i].map.stageNumber, i + 1);
  }
  // Stage n sits at index n - 1. Its effort is the sum of the nodes counted for both modes, so one
  // mode may drop between stages if the other makes up for it.
  const auto effort = [&](int stage) {
    const StageFacts& f = set[stage - 1].judgement.facts;
    return f.classicNodes + f.rotationNodes;
  };
  for (int stage = 4; stage <= 20; ++stage) {
    // Stage 11 opens the second block of ten and may be easier than stage 10, so that pair is not
    // compared. Equal effort within a block is allowed.
    if (stage != 11) {
      EXPECT_LE(effort(stage - 1), effort(stage)) << stage;
    }
  }
  // The tutorial layouts stay first, and any range gives the same stages.
  EXPECT_EQ(WriteStageText(set[0].map), WriteStageText(GenerateStage(1, 11).map));
  const std::vector<GeneratedStage> part = GenerateStageSet(14, 15, 11, 2);
  // The range starts at 14, so part[1] is stage 15, which is set[14] in the longer run. The stages
  // must match although the range and the last argument differ.
  EXPECT_EQ(WriteStageText(part[1].map), WriteStageText(set[14].map));
}
