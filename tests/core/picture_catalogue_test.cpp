// The picture catalogue: loading order, paths, the pictures the kinds table names, and how
// each pipe is drawn.
#include "core/picture_catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/piece_rules.h"

TEST(PictureCatalogueTest, PipePicturesComeFirstAndWetOnesLast) {
  const auto catalogue = PictureCatalogue();
  // Asserted, because the indexing below would run past the end of a shorter list.
  ASSERT_EQ(catalogue.size(), 43u);
  // Pipe keys start at 1 and list positions at 0, so key k stands at k - 1. The pattern has a
  // literal 0 before its two-digit field: key 1 gives P_001_1 and key 11 gives P_011_1.
  for (int k = 1; k <= 11; ++k) {
    EXPECT_EQ(catalogue[k - 1].key, k);
    EXPECT_EQ(catalogue[k - 1].path,
              PieceRules::FormatNumber("96_PipeInGame/00_Sprites/P_0{0:00}_1", k));
  }
  const auto fill = WetPictureCatalogue();
  ASSERT_EQ(fill.size(), 15u);
  // A wet picture's key is the dry one plus 100, and its file name is the dry name with a g added:
  // 101 is P_001_1g.
  for (int k = 101; k <= 111; ++k) {
    EXPECT_EQ(fill[k - 101].path,
              PieceRules::FormatNumber("96_PipeInGame/00_Sprites/P_0{0:00}_1g", k - 100));
  }
  EXPECT_EQ(fill.back().key, 124);
  EXPECT_STREQ(fill.back().path, "96_PipeInGame/00_Sprites/fish_back_fill");

  std::set<int> keys;
  for (const PictureEntry& entry : catalogue) {
    // insert reports false for a key that is already in the set, which is how a duplicate shows.
    EXPECT_TRUE(keys.insert(entry.key).second) << "key " << entry.key << " twice";
    EXPECT_EQ(std::string(entry.path).rfind("96_PipeInGame/00_Sprites/", 0), 0u);
  }
  // Kinds without a picture of their own.
  for (int key : {12, 22, 23}) EXPECT_EQ(keys.count(key), 0u) << key;
  for (int key : {0, 13, 14, 15, 19, 20, 21, 24, 150, 201, 205}) EXPECT_EQ(keys.count(key), 1u);

  const auto etc = ExtraPictureCatalogue();
  ASSERT_EQ(etc.size(), 4u);
  EXPECT_EQ(etc[3].index, ExtraPicture::HintItemIcon);
  EXPECT_STREQ(etc[3].path, "96_PipeInGame/00_Sprites/205_HitItem");
}

// The kinds table and the catalogue are separate lists joined by number alone. A kind given a new
// picture key without a catalogue entry fails here, with its label in the trace.
TEST(PictureCatalogueTest, EveryPictureOfTheKindsTableIsInTheCatalogue) {
  std::set<int> keys;
  for (const PictureEntry& entry : PictureCatalogue()) keys.insert(entry.key);
  std::set<int> wetKeys;
  for (const PictureEntry& entry : WetPictureCatalogue()) wetKeys.insert(entry.key);
  for (const PieceKindInfo& info : AllKinds()) {
    SCOPED_TRACE(info.label);
    if (info.picture != kNoPicture) {
      EXPECT_EQ(keys.count(info.picture), 1u);
    }
    // Wet keys are looked up in their own list; a kind without a wet picture is skipped.
    if (info.wetPicture != kNoPicture) {
      EXPECT_EQ(wetKeys.count(info.wetPicture), 1u);
    }
  }
}

TEST(PictureCatalogueTest, PipePoses) {
  struct Case {
    PieceKind kind;
    int key;
    float angle;
  };
  // Each shape has one picture, and the angle turns it into the other kinds. The corner picture
  // shows right-bottom at 0, and one clockwise turn on, bottom-left uses it at 270.
  const Case cases[] = {
      {kStraightTopBottom, 1, 0},
      {kStraightRightLeft, 1, 270},
      {kCornerRightBottom, 3, 0},
      {kCornerBottomLeft, 3, 270},
      {kCornerTopLeft, 3, 180},
      {kCornerTopRight, 3, 90},
      {kTeeTopRightLeft, 7, 0},
      {kTeeTopRightBottom, 7, 270},
      {kTeeRightBottomLeft, 7, 180},
      {kTeeTopBottomLeft, 7, 90},
      {kCross, 11, 0},
  };
  for (const Case& c : cases) {
    const auto pose = PicturePoseOf(c.kind);
    ASSERT_TRUE(pose.has_value()) << c.kind;
    EXPECT_EQ(*pose, (PipePicturePose{c.key, c.angle})) << c.kind;
    // A clockwise quarter turn lowers the angle by 90 degrees; the straight picture looks
    // the same half a turn on, so from 270 back to 0 it takes the shorter way up.
    if (c.kind != kCross) {
      // Example: the right-bottom corner goes from 0 to 270, and the shorter way there is -90. The
      // cross is left out because it turns into itself and its angle does not change.
      const auto turned = PicturePoseOf(TurnedClockwise(c.kind));
      const float expected = c.kind == kStraightRightLeft ? 90.0f : -90.0f;
      EXPECT_FLOAT_EQ(ShorterTurn(pose->angle, turned->angle), expected) << c.kind;
    }
  }
  // Only pipes have a pose; the source, the fish, the rock and the end marker give no value.
  for (PieceKind other : {kNoPiece, kWaterSource, kFishLook1, kRock, kPipeKindsEnd}) {
    EXPECT_FALSE(PicturePoseOf(other).has_value()) << other;
  }
}

TEST(PictureCatalogueTest, TurnsTakeTheShorterWay) {
  struct Case {
    float from, to, turn;
  };
  // The result lies above -180 and goes up to 180. From 0 to 270 the plain difference of 270
  // becomes -90, from -90 to 180 it does too, and an exact half turn stays positive.
  const Case cases[] = {{90, 0, -90},  {270, 0, 90},  {0, 270, -90},  {0, 90, 90},
                        {180, 180, 0}, {0, 180, 180}, {-90, 180, -90}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(ShorterTurn(c.from, c.to), c.turn) << c.from << " -> " << c.to;
  }
}
