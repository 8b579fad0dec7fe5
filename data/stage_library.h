// StageLibrary: the stage in play for the whole run (number, mode, hint count, the map
// and its piece counts) and the board's picture catalogue. The lobby hands the chosen
// stage over through it; the game scene and the stage editor read it.
#pragma once

#include <map>
#include <string>

#include "core/picture_catalogue.h"
#include "core/piece_counts.h"
#include "core/stage_map.h"

// What became of the last LoadMap.
enum class MapLoadStatus {
  Loaded,      // a new map is in play
  NoStage,     // a number of 0 or less: nothing read, the previous map stays
  BeyondLast,  // a number past the last stage: every stage has been cleared
  Missing,     // no stage file for the number
  Unreadable,  // the file is not a valid stage
};

class StageLibrary : public PieceCounts {
 public:
  int currentStage = 0;
  int hintCount = 0;
  GameMode gameMode = kClassicMode;
  StageMap stageMap;
  // False until a map is read, and again after a failed read, so no stale board is built.
  bool isMapLoaded = false;
  MapLoadStatus lastLoad = MapLoadStatus::NoStage;

  // Picture catalogue: asset paths by picture key.
  std::map<int, std::string> picturePaths;
  std::map<ExtraPicture, std::string> otherPicturePaths;

  void SetStage(int Stage, int hints, GameMode mode);
  MapLoadStatus LoadCurrentStage() { return LoadMap(currentStage); }
  // Reads the stage file of a number and counts its pipes. A failure is logged, clears the
  // counts and leaves no map in play (except for a number of 0 or less, as the game always
  // had it, which keeps the previous map).
  MapLoadStatus LoadMap(int stageNumber);
  const StageMap& CurrentMap() const { return stageMap; }

  void LoadPictures();
  void LoadOtherPictures();
  // The catalogue picture of a key; empty when the key has none.
  std::string PictureOf(int key) const;
  std::string OtherPictureOf(ExtraPicture key) const;

 private:
  void AddFilledPictures();
};
