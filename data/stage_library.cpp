// Stage loading and the picture catalogue.
#include "data/stage_library.h"

#include "core/piece_rules.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"

MapLoadStatus StageLibrary::LoadMap(int stageNumber, GameMode mode) {
  Clear();
  if (stageNumber <= 0) return lastLoad = MapLoadStatus::NoStage;
  isMapLoaded = false;
  if (stageNumber > PieceRules::kLastStage) {
    eng::LogInfo("Load_Map: stage " + std::to_string(stageNumber) + " is past the last stage");
    return lastLoad = MapLoadStatus::BeyondLast;
  }
  const std::string path = PieceRules::StageAssetPath(stageNumber, mode);
  eng::Engine* engine = eng::CurrentEngine();
  eng::Assets* assets = engine ? engine->assets() : nullptr;
  if (!assets || !assets->HasText(path)) {
    eng::LogError("Load_Map: no stage file " + path);
    return lastLoad = MapLoadStatus::Missing;
  }
  const std::string source = path.substr(path.rfind('/') + 1);
  StageReadResult read = ReadStageText(assets->LoadText(path), source);
  if (!read.ok) {
    eng::LogError("Load_Map: " + read.error);
    return lastLoad = MapLoadStatus::Unreadable;
  }
  stageMap = read.map;
  stageMap.Load();
  Count(stageMap);
  isMapLoaded = true;
  return lastLoad = MapLoadStatus::Loaded;
}

void StageLibrary::LoadPictures() {
  if (!picturePaths.empty()) return;
  // The filled pictures are the catalogue's tail; they are added last.
  const auto all = PictureCatalogue();
  const size_t boardPictures = all.size() - WetPictureCatalogue().size();
  for (size_t i = 0; i < boardPictures; ++i) picturePaths.emplace(all[i].key, all[i].path);
  AddFilledPictures();
}

void StageLibrary::AddFilledPictures() {
  for (const PictureEntry& e : WetPictureCatalogue()) picturePaths.emplace(e.key, e.path);
}

void StageLibrary::LoadOtherPictures() {
  if (!otherPicturePaths.empty()) return;
  for (const ExtraPictureEntry& e : ExtraPictureCatalogue())
    otherPicturePaths.emplace(e.index, e.path);
}

std::string StageLibrary::PictureOf(int key) const {
  auto it = picturePaths.find(key);
  return it == picturePaths.end() ? std::string() : it->second;
}

std::string StageLibrary::OtherPictureOf(ExtraPicture key) const {
  auto it = otherPicturePaths.find(key);
  return it == otherPicturePaths.end() ? std::string() : it->second;
}
