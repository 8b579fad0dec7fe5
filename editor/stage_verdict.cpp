// The verdict line after a save.
#include "editor/stage_verdict.h"

#include "core/stage_rules.h"
#include "editor/map_tool_messages.h"

std::string Stage_Verdict(const JSON_MapData_Root& map, int stageNumber, uint64_t nodeLimit) {
  const StageJudgement judged = Judge_Stage(map, stageNumber, true, nodeLimit);
  if (judged.ok()) return std::string(map_tool_message::kVerified);
  std::string text(map_tool_message::kVerifyFailed);
  text += judged.problems.front();
  if (judged.problems.size() > 1) {
    text += " (+" + std::to_string(judged.problems.size() - 1) + ")";
  }
  return text;
}
