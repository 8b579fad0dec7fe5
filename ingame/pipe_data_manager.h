// PipeDataManager: the stage in play for the whole run (number, mode, hint count, the map
// and its piece counts) and the board's picture catalogue. The lobby hands the chosen
// stage over through it; the game scene and the stage editor read it.
#pragma once

#include <map>
#include <string>

#include "core/map_data.h"
#include "core/pipe_counts.h"
#include "core/sprite_catalogue.h"

// What became of the last Load_Map.
enum class MapLoadStatus {
  Loaded,      // a new map is in play
  NoStage,     // a number of 0 or less: nothing read, the previous map stays
  BeyondLast,  // a number past the last stage: every stage has been cleared
  Missing,     // no stage file for the number
  Unreadable,  // the file is not a valid stage
};

class PipeDataManager : public PipeCounts {
 public:
  int Cur_Stage_ = 0;
  int Hint_Count_ = 0;
  PIPEGAME_TYPE PIPEGAME_TYPE_ = PGT_CLASSIC;
  JSON_MapData_Root JSON_MapData_Root_;
  // False until a map is read, and again after a failed read, so no stale board is built.
  bool IsMapLoaded_ = false;
  MapLoadStatus LastLoad_ = MapLoadStatus::NoStage;

  // Picture catalogue: asset paths by picture key.
  std::map<int, std::string> Sprite_Dic_;
  std::map<SPRITE_INDEX, std::string> Sprite_ETC_;

  void First_Init(int Stage, int HintItem, PIPEGAME_TYPE GType);
  MapLoadStatus Load_Data_Json() { return Load_Map(Cur_Stage_); }
  // Reads the stage file of a number and counts its pipes. A failure is logged, clears the
  // counts and leaves no map in play (except for a number of 0 or less, as the game always
  // had it, which keeps the previous map).
  MapLoadStatus Load_Map(int StageNumber);
  const JSON_MapData_Root& Get_MapData() const { return JSON_MapData_Root_; }

  void Load_Sprite();
  void Load_Sprite_ETC();
  // The catalogue picture of a key; empty when the key has none.
  std::string Get_Sprite(int idx) const;
  std::string Get_Sprite_ETC(SPRITE_INDEX idx) const;

 private:
  void Load_Sprite_FILL();
};
