// StageLibrary: stage loading for the game scene and the stage editor (the map read last and
// its piece counts) and the board's picture catalogue. Which stage to play is not kept here:
// scenes hand it over through StageChoice.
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
  Unreadable,  // the file is not a valid stage (or is too large for one)
  Unplayable,  // a valid stage without one source, a fish and a pipe: the game scene refuses
               // to play it (the editor still loads it, to mend it)
};

// What reading one stage file gave: the map when the status is Loaded.
struct StageRead {
  MapLoadStatus status = MapLoadStatus::NoStage;
  StageMap map;
};

class StageLibrary : public PieceCounts {
 public:
  StageMap stageMap;
  // False until a map is read, and again after a failed read, so no stale board is built.
  bool isMapLoaded = false;
  MapLoadStatus lastLoad = MapLoadStatus::NoStage;

  // Picture catalogue: asset paths by picture key.
  std::map<int, std::string> picturePaths;
  std::map<ExtraPicture, std::string> otherPicturePaths;

  // Reads the stage file of a number in a mode (through the one stage reader and its size
  // cap) and counts its pipes. A failure is logged, clears the counts and leaves no map in
  // play (except for a number of 0 or less, as the game always had it, which keeps the
  // previous map). Never answers Unplayable: whether a stage can be played is the game
  // scene's call.
  MapLoadStatus LoadMap(int stageNumber, GameMode mode);
  // Reads the stage file of a number in a mode, leaving the map read last as it is. A file
  // that is missing or cannot be read is logged.
  StageRead ReadStage(int stageNumber, GameMode mode) const;
  const StageMap& CurrentMap() const { return stageMap; }

  void LoadPictures();
  void LoadOtherPictures();
  // The catalogue picture of a key; empty when the key has none.
  std::string PictureOf(int key) const;
  std::string OtherPictureOf(ExtraPicture key) const;

 private:
  void AddFilledPictures();
};
