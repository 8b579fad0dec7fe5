// The checks, the write and the verdict of a save.
#include "editor/stage_saving.h"

#include "core/piece_rules.h"
#include "editor/editor_messages.h"
#include "editor/stage_file_store.h"
#include "editor/stage_verdict.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"

// Counts sources and fish, resolves the save path, writes the file, then reads it back for the
// verdict. Each step before the write can end the save with a message, so a map with two sources
// or no fish never reaches the disk. Once the write succeeds the outcome is saved, whatever the
// verdict says.
SaveOutcome SavePaintedStage(const StageMap& map, GameMode mode) {
  int sources = 0, fish = 0;
  for (const StageCell& cell : map.cells) {
    const auto kind = static_cast<PieceKind>(cell.kind);
    if (kind == kWaterSource) ++sources;
    if (IsFish(kind)) ++fish;
  }
  if (sources != 1) return {false, std::string(editor_message::kOneSource)};
  if (fish == 0) return {false, std::string(editor_message::kSomeFish)};

  const int stage = map.stageNumber;
  const std::string path = PieceRules::StageSavePath(stage, mode);
  const eng::Assets* assets = eng::GetEngine().assets();
  if (!assets) {
    eng::LogError("stage " + std::to_string(stage) + " cannot be saved: there is no asset folder");
    return {false, std::string(editor_message::kSaveFailed) + "no asset folder"};
  }
  const StageFileTarget target = ResolveSavePath(path, assets->root());
  // A refused path and a failed write both end up in problem, so one branch logs and reports
  // either.
  const std::string problem = target.ok() ? WriteStageFile(target.file, map) : target.error;
  if (!problem.empty()) {
    eng::LogError("stage " + std::to_string(stage) + " could not be saved: " + problem);
    return {false, std::string(editor_message::kSaveFailed) + problem};
  }
  eng::LogInfo("stage " + std::to_string(stage) + " saved to " + target.file.string());
  // Judge what is on disk now, as the game will read it.
  const StageReadResult written = ReadStageFile(target.file.string());
  // A file that cannot be read back gives the reader's error in place of a verdict.
  const std::string verdict = written.ok
                                  ? StageVerdict(written.map, stage, kVerifyNodeLimit)
                                  : std::string(editor_message::kVerifyFailed) + written.error;
  return {true, std::string(editor_message::kSaved) + "\n" + verdict};
}
