// The save path mapped into the asset folder: the resource prefix stands for the asset root,
// and no path, however written, reaches a file outside it.
#include "editor/stage_file_store.h"

#include <gtest/gtest.h>

#include "tests/editor/stage_editor_fixture.h"

namespace stage_editor_test {
namespace {

TEST(StageFileStore, SavePathsMapIntoTheAssetFolderOnly) {
  TemporaryFolder root;
  TemporaryFolder outside;
  fs::create_directories(root.path() / "96_PipeInGame");
  fs::create_directory_symlink(outside.path(), root.path() / "96_PipeInGame" / "01_MapData");
  fs::create_directories(root.path() / "00_Data");
  struct Case {
    const char* savePath;
    const char* file;  // relative to the root; null when refused
  };
  const Case cases[] = {
      {"Assets/Resources/96_PipeInGame/01_MapData/PM_012.json", nullptr},  // through the link
      {"Assets/Resources/00_Data/PM_012.json", "00_Data/PM_012.json"},
      {"Assets/Resources/../PM_012.json", nullptr},
      {"Assets/Resources/00_Data/../../PM_012.json", nullptr},
      {"Assets/Resources//etc/passwd", nullptr},
      {"Assets/Resources/00_Data\\PM_012.json", nullptr},
      {"/tmp/PM_012.json", nullptr},
      {"Assets/Other/PM_012.json", nullptr},
      {"Assets/Resources/", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.savePath);
    const StageFileTarget target = ResolveSavePath(c.savePath, root.path());
    if (c.file) {
      EXPECT_TRUE(target.ok()) << target.error;
      EXPECT_EQ(target.file, root.path() / c.file);
    } else {
      EXPECT_FALSE(target.ok());
      EXPECT_TRUE(target.file.empty());
    }
  }
}

TEST(StageFileStore, TheEditorsSavePathIsTheGamesStageFile) {
  TemporaryFolder root;
  const StageFileTarget target =
      ResolveSavePath(PieceRules::StageSavePath(12, kRotationMode), root.path());
  ASSERT_TRUE(target.ok()) << target.error;
  EXPECT_EQ(target.file,
            root.path() / (PieceRules::StageAssetPath(12, kClassicMode) + std::string(".json")));
}

}  // namespace
}  // namespace stage_editor_test
