// The verdict line after a save.
#include "editor/stage_verdict.h"

#include "core/stage_rules.h"
#include "editor/editor_messages.h"

// Runs the stage rules with the uniqueness search on and shortens the result to one line.
std::string StageVerdict(const StageMap& map, int stageNumber, uint64_t nodeLimit) {
  const StageJudgement judged = JudgeStage(map, stageNumber, true, nodeLimit);
  if (judged.ok()) return std::string(editor_message::kVerified);
  std::string text(editor_message::kVerifyFailed);
  text += judged.problems.front();
  // Three problems show the first one followed by " (+2)".
  if (judged.problems.size() > 1) {
    text += " (+" + std::to_string(judged.problems.size() - 1) + ")";
  }
  return text;
}
