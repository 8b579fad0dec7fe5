// The stage in play and the picture catalogue.
#include "ingame/pipe_data_manager.h"

#include "data/const.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"

// Keeps the stage in play and looks up picture paths by key. First_Init stores the stage, the hint
// count and the game type; the type must be set before Load_Map, which builds the file path from
// it. Load_Map reads and prepares the map and records how that went. The Load_Sprite methods fill
// the tables that the Get_Sprite methods search.
void PipeDataManager::First_Init(int Stage, int HintItem, PIPEGAME_TYPE GType) {
  Cur_Stage_ = Stage;
  Hint_Count_ = HintItem;
  PIPEGAME_TYPE_ = GType;
}

MapLoadStatus PipeDataManager::Load_Map(int StageNumber) {
  Clear();
  if (StageNumber <= 0) return LastLoad_ = MapLoadStatus::NoStage;
  IsMapLoaded_ = false;
  if (StageNumber > Const::MAX_STAGE_) {
    eng::LogInfo("Load_Map: stage " + std::to_string(StageNumber) + " is past the last stage");
    return LastLoad_ = MapLoadStatus::BeyondLast;
  }
  const std::string path = PIPECONST::Get_Map_Path(StageNumber, PIPEGAME_TYPE_);
  eng::Engine* engine = eng::CurrentEngine();
  eng::Assets* assets = engine ? engine->assets() : nullptr;
  if (!assets || !assets->HasText(path)) {
    eng::LogError("Load_Map: no stage file " + path);
    return LastLoad_ = MapLoadStatus::Missing;
  }
  // The bare file name goes to the reader as the source: "a/b.json" gives "b.json", and a path
  // without a slash is kept whole.
  const std::string source = path.substr(path.rfind('/') + 1);
  MapReadResult read = Read_Map_Json(assets->LoadText(path), source);
  if (!read.ok) {
    eng::LogError("Load_Map: " + read.error);
    return LastLoad_ = MapLoadStatus::Unreadable;
  }
  JSON_MapData_Root_ = read.map;
  JSON_MapData_Root_.Load();
  Count(JSON_MapData_Root_);
  // Set last, once the map has been read, prepared and counted, so a failed read doesn't leave the
  // stage marked as loaded.
  IsMapLoaded_ = true;
  return LastLoad_ = MapLoadStatus::Loaded;
}

void PipeDataManager::Load_Sprite() {
  // A filled table is left as it is, so repeated calls cost nothing.
  if (!Sprite_Dic_.empty()) return;
  // The filled pictures are the catalogue's tail; they are added last.
  const auto all = Get_Sprite_Catalogue();
  const size_t boardPictures = all.size() - Get_Sprite_Catalogue_Fill().size();
  for (size_t i = 0; i < boardPictures; ++i) Sprite_Dic_.emplace(all[i].key, all[i].path);
  Load_Sprite_FILL();
}

void PipeDataManager::Load_Sprite_FILL() {
  for (const SpriteEntry& e : Get_Sprite_Catalogue_Fill()) Sprite_Dic_.emplace(e.key, e.path);
}

void PipeDataManager::Load_Sprite_ETC() {
  if (!Sprite_ETC_.empty()) return;
  for (const SpriteEtcEntry& e : Get_Sprite_ETC_Catalogue()) Sprite_ETC_.emplace(e.index, e.path);
}

std::string PipeDataManager::Get_Sprite(int idx) const {
  auto it = Sprite_Dic_.find(idx);
  // An unknown key gives an empty path and adds nothing to the table.
  return it == Sprite_Dic_.end() ? std::string() : it->second;
}

std::string PipeDataManager::Get_Sprite_ETC(SPRITE_INDEX idx) const {
  auto it = Sprite_ETC_.find(idx);
  return it == Sprite_ETC_.end() ? std::string() : it->second;
}
