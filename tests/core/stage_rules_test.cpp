// Judging stages: what makes a stage unfit to ship, and that generated stages are fit,
// deterministic and shaped for the first tutorials.
#include "core/stage_rules.h"

#include <gtest/gtest.h>

#include "tests/core/board_text.h"
#include "tools/stagegen/stage_generator.h"

namespace {
bool Has_Problem(const StageJudgement& judged, const std::string& fragment) {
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
    const JSON_MapData_Root map = Map_Of_Text(c.board, 0, 0, c.stage == 9 ? 5 : c.stage);
    const StageJudgement judged = Judge_Stage(map, c.stage, true);
    EXPECT_TRUE(Has_Problem(judged, c.problem))
        << c.name << ": got " << (judged.ok() ? "no problem" : judged.problems[0]);
  }
}

TEST(StageRules, LayoutProblems) {
  JSON_MapData_Root outside = Map_Of_Text({"S-F"}, 2, 2, 5);
  outside.Cell(0, 0).PIPE_TYPE_ = PT_U_B;
  EXPECT_TRUE(Has_Problem(Judge_Stage(outside, 5, false), "outside the play area"));

  JSON_MapData_Root rock = Map_Of_Text({"S-F", "###", "###"}, 0, 0, 5);
  rock.Cell(0, 1).PIPE_TYPE_ = PT_ROCK_02_TL;
  rock.Cell(1, 1).PIPE_TYPE_ = PT_ROCK_02_TR;
  rock.Cell(0, 2).PIPE_TYPE_ = PT_ROCK_02_BR;  // swapped with its neighbour
  rock.Cell(1, 2).PIPE_TYPE_ = PT_ROCK_02_BL;
  EXPECT_TRUE(Has_Problem(Judge_Stage(rock, 5, false), "big rock quarter out of place"));
  rock.Cell(0, 2).PIPE_TYPE_ = PT_ROCK_02_BL;
  rock.Cell(1, 2).PIPE_TYPE_ = PT_ROCK_02_BR;
  EXPECT_TRUE(Judge_Stage(rock, 5, true).ok());

  JSON_MapData_Root print = Map_Of_Text({"S-F"}, 0, 0, 5);
  print.Cell(2, 0).ITEM_COUNT_ = 1;
  EXPECT_TRUE(Has_Problem(Judge_Stage(print, 5, false), "footprint on fixed cell"));
}

TEST(StageRules, FactsOfAGoodStage) {
  const JSON_MapData_Root map = Map_Of_Text({"FTG", "#|.", "#S#"}, 0, 0, 5);
  const StageJudgement judged = Judge_Stage(map, 5, true);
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
    const GeneratedStage first = Generate_Stage(c.stage, c.seed);
    const GeneratedStage again = Generate_Stage(c.stage, c.seed);
    ASSERT_TRUE(first.ok) << c.stage;
    EXPECT_EQ(Write_Map_Json(first.map), Write_Map_Json(again.map)) << c.stage;
    EXPECT_TRUE(Judge_Stage(first.map, c.stage, true).ok()) << c.stage;
  }
  EXPECT_NE(Write_Map_Json(Generate_Stage(400, 1).map), Write_Map_Json(Generate_Stage(400, 2).map));
}

TEST(StageGenerator, TutorialStages) {
  const JSON_MapData_Root one = Generate_Stage(1, 77).map;
  EXPECT_EQ(one.Board_Type(1, 1), PT_R_L);
  int pipes = 0;
  for (const JSON_PIPE& cell : one.PIPE_ARRAY_)
    pipes += PIPECONST::IsPIPE(PIPE_TYPE(cell.PIPE_TYPE_));
  EXPECT_EQ(pipes, 1) << "stage 1 teaches one move";
  const JSON_MapData_Root two = Generate_Stage(2, 77).map;
  EXPECT_TRUE(PIPECONST::IsPIPE(two.Board_Type(2, 1)));
}

TEST(StageGenerator, BlocksOfTenRiseInEffort) {
  const std::vector<GeneratedStage> set = Generate_Stage_Set(1, 20, 11, 4);
  ASSERT_EQ(set.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(set[i].ok) << i + 1;
    EXPECT_EQ(set[i].map.MAP_INDEX_, i + 1);
  }
  const auto effort = [&](int stage) {
    const StageFacts& f = set[stage - 1].judgement.facts;
    return f.classicNodes + f.rotationNodes;
  };
  for (int stage = 4; stage <= 20; ++stage) {
    if (stage != 11) {
      EXPECT_LE(effort(stage - 1), effort(stage)) << stage;
    }
  }
  // The tutorial layouts stay first, and any range gives the same stages.
  EXPECT_EQ(Write_Map_Json(set[0].map), Write_Map_Json(Generate_Stage(1, 11).map));
  const std::vector<GeneratedStage> part = Generate_Stage_Set(14, 15, 11, 2);
  EXPECT_EQ(Write_Map_Json(part[1].map), Write_Map_Json(set[14].map));
}
