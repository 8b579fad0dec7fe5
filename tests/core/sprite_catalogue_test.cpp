// The picture catalogue: loading order, paths, and how each pipe type is drawn.
#include "core/sprite_catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/pipe_const.h"

// The position in each list matters here, not just the content: keys 1 to 11 must sit at indices 0
// to 10, and the filled pictures 101 to 111 at the same indices of their own list. Key 103, for
// example, is fill[2] and its path ends in P_003_1g.
TEST(SpriteCatalogue, PipePicturesComeFirstAndFilledOnesLast) {
  const auto catalogue = Get_Sprite_Catalogue();
  ASSERT_EQ(catalogue.size(), 43u);
  for (int k = 1; k <= 11; ++k) {
    EXPECT_EQ(catalogue[k - 1].key, k);
    EXPECT_EQ(catalogue[k - 1].path,
              PIPECONST::Format_Number("96_PipeInGame/00_Sprites/P_0{0:00}_1", k));
  }
  const auto fill = Get_Sprite_Catalogue_Fill();
  ASSERT_EQ(fill.size(), 15u);
  for (int k = 101; k <= 111; ++k) {
    EXPECT_EQ(fill[k - 101].path,
              PIPECONST::Format_Number("96_PipeInGame/00_Sprites/P_0{0:00}_1g", k - 100));
  }
  EXPECT_EQ(fill.back().key, 124);
  EXPECT_STREQ(fill.back().path, "96_PipeInGame/00_Sprites/fish_back_fill");

  std::set<int> keys;
  for (const SpriteEntry& entry : catalogue) {
    // insert reports false in second when the key is already in the set, which exposes a
    // duplicate.
    EXPECT_TRUE(keys.insert(entry.key).second) << "key " << entry.key << " twice";
    EXPECT_EQ(std::string(entry.path).rfind("96_PipeInGame/00_Sprites/", 0), 0u);
  }
  // Types without a picture of their own.
  for (int key : {12, 22, 23}) EXPECT_EQ(keys.count(key), 0u) << key;
  for (int key : {0, 13, 14, 15, 19, 20, 21, 24, 150, 201, 205}) EXPECT_EQ(keys.count(key), 1u);

  const auto etc = Get_Sprite_ETC_Catalogue();
  ASSERT_EQ(etc.size(), 4u);
  EXPECT_EQ(etc[3].index, SPRITE_INDEX::SI_HINT_ITEM_4);
  EXPECT_STREQ(etc[3].path, "96_PipeInGame/00_Sprites/205_HitItem");
}

// Eleven pipe types share four pictures, 1, 3, 7 and 11, and differ only in angle. PT_R_B is
// picture 3 at 0; turned clockwise it becomes PT_B_L at 270, a shorter turn of -90.
TEST(SpriteCatalogue, PipePoses) {
  struct Case {
    PIPE_TYPE type;
    int key;
    float angle;
  };
  const Case cases[] = {
      {PT_U_B, 1, 0},     {PT_R_L, 1, 270},  {PT_R_B, 3, 0},      {PT_B_L, 3, 270},
      {PT_U_L, 3, 180},   {PT_U_R, 3, 90},   {PT_U_R_L, 7, 0},    {PT_U_R_B, 7, 270},
      {PT_R_B_L, 7, 180}, {PT_U_B_L, 7, 90}, {PT_U_R_B_L, 11, 0},
  };
  for (const Case& c : cases) {
    const auto pose = Get_Pipe_Picture_Pose(c.type);
    // Stops the test before an empty pose is dereferenced below.
    ASSERT_TRUE(pose.has_value()) << c.type;
    EXPECT_EQ(*pose, (PipePicturePose{c.key, c.angle})) << c.type;
    // A clockwise quarter turn lowers the angle by 90 degrees; the straight picture looks
    // the same half a turn on, so from 270 back to 0 it takes the shorter way up.
    if (c.type != PT_U_R_B_L) {
      const auto turned = Get_Pipe_Picture_Pose(PIPECONST::Get_Rotated_Type(c.type));
      const float expected = c.type == PT_R_L ? 90.0f : -90.0f;
      EXPECT_FLOAT_EQ(Get_Shorter_Turn(pose->angle, turned->angle), expected) << c.type;
    }
  }
  for (PIPE_TYPE other : {PT_NONE, PT_START_WATER, PT_END_FISH, PT_ROCK_01, PT_COUNT}) {
    EXPECT_FALSE(Get_Pipe_Picture_Pose(other).has_value()) << other;
  }
}

// The turn is the difference brought into the range above -180 up to and including 180. From 270
// to 0 the raw -270 becomes 90, from -90 to 180 the raw 270 becomes -90, and an exact half turn
// stays positive.
TEST(SpriteCatalogue, TurnsTakeTheShorterWay) {
  struct Case {
    float from, to, turn;
  };
  const Case cases[] = {{90, 0, -90},  {270, 0, 90},  {0, 270, -90},  {0, 90, 90},
                        {180, 180, 0}, {0, 180, 180}, {-90, 180, -90}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Get_Shorter_Turn(c.from, c.to), c.turn) << c.from << " -> " << c.to;
  }
}
