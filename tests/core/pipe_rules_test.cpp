// The piece rules: type classes, connection rule, open sides, quarter turns, shape groups,
// the drag offset and the path formatting.
#include <gtest/gtest.h>

#include "core/core_log.h"
#include "core/pipe_const.h"

TEST(PipeRules, ConnectionRuleBlocksOnlySourceAndGoal) {
  struct Case {
    PIPE_TYPE a, b;
    bool connects;
  };
  // The source and a fish are tried in both orders, since the rule must not depend on which cell
  // asks. Source to source and fish to fish connect.
  const Case cases[] = {
      {PT_END_FISH, PT_START_WATER, false},
      {PT_START_WATER, PT_END_FISH_03, false},
      {PT_START_WATER, PT_END_FISH_02, false},
      {PT_START_WATER, PT_U_B, true},
      {PT_END_FISH, PT_END_FISH_02, true},
      {PT_END_FISH_03, PT_U_R_B_L, true},
      {PT_U_B, PT_END_FISH, true},
      {PT_START_WATER, PT_START_WATER, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PIPECONST::IsCanConnect_By_Type(c.a, c.b), c.connects) << c.a << " " << c.b;
  }
}

TEST(PipeRules, TypeClasses) {
  // Pipes are the numbers 1 to 11, and both ends are checked: 0 and 12 lie just outside, and 101
  // is far above.
  for (int t : {0, 12, 13, 22, 101, 150}) EXPECT_FALSE(PIPECONST::IsPIPE(PIPE_TYPE(t))) << t;
  for (int t : {1, 6, 11}) EXPECT_TRUE(PIPECONST::IsPIPE(PIPE_TYPE(t))) << t;
  // The three fish numbers are not in a row: 14 stands apart from 20 and 21, so a simple range
  // would take in others such as 15, the rock.
  for (int t : {14, 20, 21}) EXPECT_TRUE(PIPECONST::IsFinish_Fish(PIPE_TYPE(t))) << t;
  for (int t : {13, 15, 114, 120}) EXPECT_FALSE(PIPECONST::IsFinish_Fish(PIPE_TYPE(t))) << t;
  // The two end markers differ: the one after the board pieces counts as fixed content, the one
  // after the pipes does not.
  EXPECT_TRUE(PIPECONST::IsFixed_Content(PT_TOTAL_COUNT));
  EXPECT_FALSE(PIPECONST::IsFixed_Content(PT_COUNT));
  EXPECT_FALSE(PIPECONST::IsFixed_Content(PT_NONE_1));
  // A known type only needs to be in the enum, so a picture number such as 150 passes, while 23
  // falls into a gap.
  EXPECT_TRUE(PIPECONST::IsKnown_Type(150));
  EXPECT_FALSE(PIPECONST::IsKnown_Type(23));
  EXPECT_FALSE(PIPECONST::IsKnown_Type(-1));
}

TEST(PipeRules, OpenSidesFollowTheLetters) {
  // The sides are numbers and not bools so that the row compares directly with the array
  // Get_Open_Sides returns.
  struct Case {
    PIPE_TYPE type;
    std::array<uint8_t, 4> open;  // top, right, bottom, left
  };
  const Case cases[] = {
      {PT_NONE, {0, 0, 0, 0}},          {PT_U_B, {1, 0, 1, 0}},         {PT_R_L, {0, 1, 0, 1}},
      {PT_R_B, {0, 1, 1, 0}},           {PT_B_L, {0, 0, 1, 1}},         {PT_U_L, {1, 0, 0, 1}},
      {PT_U_R, {1, 1, 0, 0}},           {PT_U_R_L, {1, 1, 0, 1}},       {PT_U_R_B, {1, 1, 1, 0}},
      {PT_R_B_L, {0, 1, 1, 1}},         {PT_U_B_L, {1, 0, 1, 1}},       {PT_U_R_B_L, {1, 1, 1, 1}},
      {PT_COUNT, {0, 0, 0, 0}},         {PT_START_WATER, {1, 1, 1, 1}}, {PT_END_FISH, {1, 1, 1, 1}},
      {PT_END_FISH_02, {1, 1, 1, 1}},   {PT_END_FISH_03, {1, 1, 1, 1}}, {PT_ROCK_01, {0, 0, 0, 0}},
      {PT_ROCK_02_TL, {0, 0, 0, 0}},    {PT_TOTAL_COUNT, {0, 0, 0, 0}}, {PT_U_B_FILL, {0, 0, 0, 0}},
      {PT_END_FISH_FILL, {0, 0, 0, 0}}, {S_CARROT, {0, 0, 0, 0}},
  };
  // All four sides are compared at once. Rocks, markers and pictures are closed on each side, and
  // the source and the fish are open on each.
  for (const Case& c : cases) EXPECT_EQ(PIPECONST::Get_Open_Sides(c.type), c.open) << c.type;
}

TEST(PipeRules, QuarterTurnCycles) {
  struct Case {
    PIPE_TYPE from, next;
  };
  // There are three cycles: the straights swap, the corners take four steps and so do the tees.
  // The cross has no row because it stays as it is.
  const Case cases[] = {
      {PT_U_B, PT_R_L},     {PT_R_L, PT_U_B},     {PT_R_B, PT_B_L},     {PT_B_L, PT_U_L},
      {PT_U_L, PT_U_R},     {PT_U_R, PT_R_B},     {PT_U_R_L, PT_U_R_B}, {PT_U_R_B, PT_R_B_L},
      {PT_R_B_L, PT_U_B_L}, {PT_U_B_L, PT_U_R_L},
  };
  for (const Case& c : cases) EXPECT_EQ(PIPECONST::Get_Rotated_Type(c.from), c.next) << c.from;

  for (int t = 0; t <= 205; ++t) {
    // The numbers up to 205 have gaps, and those are passed over before the cast to the enum.
    if (!PIPECONST::IsKnown_Type(t)) continue;
    const auto type = static_cast<PIPE_TYPE>(t);
    PIPE_TYPE turned = type;
    for (int i = 0; i < 4; ++i) {
      turned = PIPECONST::Get_Rotated_Type(turned);
      // A turn keeps the shape and turns the open sides clockwise.
      EXPECT_EQ(PIPECONST::Get_Shape_Key(turned), PIPECONST::Get_Shape_Key(type)) << t;
    }
    // Four turns are a full circle for every known type, including those that do not turn.
    EXPECT_EQ(turned, type) << "four turns bring back " << t;
    // The cross counts as a pipe but looks the same after a turn, so it belongs with the types
    // that give themselves back.
    if (!PIPECONST::IsPIPE(type) || type == PT_U_R_B_L) {
      EXPECT_EQ(PIPECONST::Get_Rotated_Type(type), type) << t << " never turns";
    } else {
      const uint8_t mask = PIPECONST::Get_Open_Mask(type);
      // The next side clockwise is one bit higher, and the highest bit wraps to the lowest: 0110
      // becomes 1100, and 1100 becomes 1001. The mask with 0xF drops the bit that was shifted out.
      const uint8_t clockwise = static_cast<uint8_t>(((mask << 1) | (mask >> 3)) & 0xF);
      EXPECT_EQ(PIPECONST::Get_Open_Mask(PIPECONST::Get_Rotated_Type(type)), clockwise) << t;
    }
  }
  EXPECT_EQ(PIPECONST::Get_Rotated_Type(PIPECONST::Get_Rotated_Type(PT_U_B)), PT_U_B);
}

TEST(PipeRules, ShapeKeys) {
  struct Case {
    PIPE_TYPE type, key;
  };
  // A shape's key is the first type of its cycle, so PT_U_R maps to PT_R_B and PT_U_B_L to
  // PT_U_R_L. Types that are no pipes share the key PT_NONE.
  const Case cases[] = {{PT_U_B, PT_U_B},         {PT_R_L, PT_U_B},          {PT_R_B, PT_R_B},
                        {PT_U_R, PT_R_B},         {PT_U_R_L, PT_U_R_L},      {PT_U_B_L, PT_U_R_L},
                        {PT_U_R_B_L, PT_U_R_B_L}, {PT_START_WATER, PT_NONE}, {PT_NONE, PT_NONE}};
  for (const Case& c : cases) EXPECT_EQ(PIPECONST::Get_Shape_Key(c.type), c.key) << c.type;
}

TEST(PipeRules, NeighboursAndOppositeSides) {
  // The letters T, R, B and L are top, right, bottom and left; y grows downwards, so top takes 1
  // from y.
  EXPECT_EQ(PIPECONST::Get_Next_Pos({2, 2}, PWT_T), (PipePos{2, 1}));
  EXPECT_EQ(PIPECONST::Get_Next_Pos({2, 2}, PWT_R), (PipePos{3, 2}));
  EXPECT_EQ(PIPECONST::Get_Next_Pos({2, 2}, PWT_B), (PipePos{2, 3}));
  EXPECT_EQ(PIPECONST::Get_Next_Pos({2, 2}, PWT_L), (PipePos{1, 2}));
  EXPECT_EQ(PIPECONST::Get_Opposite_Way(PWT_T), PWT_B);
  EXPECT_EQ(PIPECONST::Get_Opposite_Way(PWT_L), PWT_R);
}

TEST(PipeRules, SetGapFollowsTheScreenHeightAndLogs) {
  // Move_Gap_ is shared by the whole process, and this is its starting value. It can be seen only
  // before the first Set_Gap call, so a test that calls Set_Gap earlier in the same run would
  // break this check.
  EXPECT_EQ(PIPECONST::Move_Gap_, (PipeVec3{-120.0f, 120.0f, 0.0f}));
  // The capture has to exist before the calls below, or their log lines would be missed.
  CoreLogCapture log;
  // The y gap grows with the height: 1270 gives 120 and twice that gives 240. The call also sets x
  // to 0, where it was -120 at the start.
  PIPECONST::Set_Gap(1270.0f);
  EXPECT_EQ(PIPECONST::Move_Gap_, (PipeVec3{0.0f, 120.0f, 0.0f}));
  PIPECONST::Set_Gap(2540.0f);
  EXPECT_FLOAT_EQ(PIPECONST::Move_Gap_.y, 240.0f);
  // Each call logs its own gap exactly once.
  EXPECT_EQ(log.Count("gap 120"), 1u);
  EXPECT_EQ(log.Count("gap 240"), 1u);
}

TEST(PipeRules, NumberFormatting) {
  struct Case {
    const char* pattern;
    int number;
    const char* text;
  };
  // Padding adds zeros up to the width of the field and does not shorten: 12 becomes 012 and 1000
  // stays whole. The sign is written before the padded digits, and text after the field, such as
  // .json, is kept.
  const Case cases[] = {
      {PIPECONST::MAP_DATA_LOCATION_, 7, "96_PipeInGame/01_MapData/PM_007"},
      {PIPECONST::MAP_DATA_LOCATION_, 120, "96_PipeInGame/01_MapData/PM_120"},
      {PIPECONST::MAP_DATA_LOCATION_R_, 1000, "96_PipeInGame/01_MapData/PM_1000"},
      {PIPECONST::MAP_DATA_LOCATION_SAVE_, 12,
       "Assets/Resources/96_PipeInGame/01_MapData/PM_012.json"},
      {"96_PipeInGame/00_Sprites/P_0{0:00}_1", 1, "96_PipeInGame/00_Sprites/P_001_1"},
      {"96_PipeInGame/00_Sprites/P_0{0:00}_1", 11, "96_PipeInGame/00_Sprites/P_011_1"},
      {"TOTURIAL_{0}", 3, "TOTURIAL_3"},
      {"PM_{0:000}", -5, "PM_-005"},
      {"no field {", 1, "no field {"},
  };
  for (const Case& c : cases) EXPECT_EQ(PIPECONST::Format_Number(c.pattern, c.number), c.text);
  // The classic and the rotation game have separate path constants, but these must lead to the
  // same stage file.
  EXPECT_EQ(PIPECONST::Get_Map_Path(7, PGT_CLASSIC), PIPECONST::Get_Map_Path(7, PGT_ROTATION));
  EXPECT_EQ(PIPECONST::Get_Map_Save_Path(1000, PGT_ROTATION),
            "Assets/Resources/96_PipeInGame/01_MapData/PM_1000.json");
}

TEST(PipeRules, TypeNames) {
  // The name is the enum's own spelling. It works for pictures as well as for board pieces, and
  // items have a lookup of their own.
  EXPECT_EQ(PIPECONST::Get_Type_Name(PT_R_B), "PT_R_B");
  EXPECT_EQ(PIPECONST::Get_Type_Name(S_CARROT_SUCCESS), "S_CARROT_SUCCESS");
  EXPECT_EQ(PIPECONST::Get_Item_Type_Name(ISIT_COUNT), "ISIT_COUNT");
}
