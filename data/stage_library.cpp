// Stage loading and the picture catalogue.
#include "data/stage_library.h"

#include <filesystem>
#include <optional>

#include "core/piece_rules.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"

// Finds a stage's file by number and mode, reads it, and keeps the resulting map with its piece
// counts; it also fills two tables from picture keys to asset paths. LoadMap changes the kept
// state, while ReadStage, which does the reading for it, only returns a result. The picture
// lookups answer with an empty string until LoadPictures or LoadOtherPictures has filled their
// table.
MapLoadStatus StageLibrary::LoadMap(int stageNumber, GameMode mode) {
  Clear();
  if (stageNumber <= 0) return lastLoad = MapLoadStatus::NoStage;
  // Lowered before the read, so each failure leaves it false; stageMap itself still holds the old
  // map then, which is why the flag has to be checked first.
  isMapLoaded = false;
  StageRead read = ReadStage(stageNumber, mode);
  if (read.status == MapLoadStatus::Loaded) {
    stageMap = std::move(read.map);
    stageMap.Load();
    Count(stageMap);
    isMapLoaded = true;
  }
  return lastLoad = read.status;
}

StageRead StageLibrary::ReadStage(int stageNumber, GameMode mode) const {
  StageRead read;
  if (stageNumber <= 0) return read;
  if (stageNumber > PieceRules::kLastStage) {
    // Logged as information, not as an error, because a player who clears the last stage gets here
    // in normal play.
    eng::LogInfo("stage " + std::to_string(stageNumber) + " lies past the last stage");
    read.status = MapLoadStatus::BeyondLast;
    return read;
  }
  const std::string path = PieceRules::StageAssetPath(stageNumber, mode);
  eng::Engine* engine = eng::CurrentEngine();
  eng::Assets* assets = engine ? engine->assets() : nullptr;
  const std::optional<std::filesystem::path> file =
      assets ? assets->Find(path, {".json"}) : std::nullopt;
  if (!file) {
    eng::LogError("stage " + std::to_string(stageNumber) + " has no stage file " + path);
    read.status = MapLoadStatus::Missing;
    return read;
  }
  // The one stage reader, with its size cap, for the game and the editor alike.
  StageReadResult text = ReadStageFile(file->string());
  if (!text.ok) {
    eng::LogError("stage " + std::to_string(stageNumber) + " cannot be read: " + text.error);
    read.status = MapLoadStatus::Unreadable;
    return read;
  }
  read.status = MapLoadStatus::Loaded;
  read.map = std::move(text.map);
  return read;
}

void StageLibrary::LoadPictures() {
  if (!picturePaths.empty()) return;
  // The filled pictures are the catalogue's tail; they are added last.
  const auto all = PictureCatalogue();
  // With 50 pictures in all and 20 filled ones, the loop adds positions 0 to 29 and
  // AddFilledPictures the other 20. This relies on the filled list being no longer than the whole,
  // or the unsigned subtraction would wrap.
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
