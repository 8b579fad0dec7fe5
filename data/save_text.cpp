// Writes and reads the save text. Reading looks keys up by name, ignores unknown keys,
// reads numbers as the game always has (32-bit float, truncated) and never reads past an
// array's end.
#include "data/save_text.h"

#include <algorithm>

#include "core/piece_rules.h"
#include "data/json_fields.h"

namespace {

const char* const kRequiredKeys[] = {
    "HintItem_",      "bIsPlaySound",       "bIsPlayMusic", "eLanguage",
    "bAgreeTermCond", "bAgreePersonalInfo", "Score",        "Star"};

bool Fail(std::string* reason, std::string text) {
  if (reason) *reason = std::move(text);
  return false;
}

bool CheckShape(const nlohmann::json& root, std::string* reason) {
  if (root.is_discarded()) return Fail(reason, "not valid JSON");
  if (!root.is_object()) return Fail(reason, "not a JSON object");
  for (const char* key : kRequiredKeys) {
    if (!root.contains(key)) return Fail(reason, std::string("missing key \"") + key + "\"");
  }
  const auto& score = root["Score"];
  const auto& star = root["Star"];
  if (!score.is_array() || !star.is_array())
    return Fail(reason, "\"Score\" or \"Star\" is not an array");
  const size_t used = std::min<size_t>(score.size(), PieceRules::kLastStage);
  if (star.size() < used) {
    return Fail(reason, "\"Star\" has " + std::to_string(star.size()) + " values for " +
                            std::to_string(used) + " scores");
  }
  return true;
}

// The save object of a record, keys in their stored order.
nlohmann::ordered_json ToJson(const PlayerRecord& record) {
  const PlayerRecord& u = record;
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
  data["HintItem_"] = u.hints;
  data["iWinCount"] = u.winCount;
  data["iLoseCount"] = u.lossCount;
  data["bGoogleLogin"] = u.signedIn;
  data["isReview"] = u.isReview;
  data["CarrotBasketCount_"] = u.basketCarrots;
  data["bIsPlaySound"] = u.settings.soundOn;
  data["bIsPlayMusic"] = u.settings.musicOn;
  data["eLanguage"] = static_cast<int32_t>(u.settings.language);
  data["bAgreeTermCond"] = u.settings.termsAccepted;
  data["bAgreePersonalInfo"] = u.settings.privacyAccepted;
  data["Pipe_Stage_"] = u.classicStagesWon;
  data["Pipe_Stage_R_"] = u.rotationStagesWon;
  nlohmann::ordered_json score = nlohmann::ordered_json::array();
  nlohmann::ordered_json star = nlohmann::ordered_json::array();
  score.get_ref<nlohmann::ordered_json::array_t&>().reserve(PieceRules::kLastStage);
  star.get_ref<nlohmann::ordered_json::array_t&>().reserve(PieceRules::kLastStage);
  for (const StageScore& stage : u.stageScores) {
    score.push_back(stage.score);
    star.push_back(stage.stars);
  }
  data["Score"] = std::move(score);
  data["Star"] = std::move(star);
  return data;
}

}  // namespace

std::string SaveTextOf(const PlayerRecord& record) {
  return ToJson(record).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::unique_ptr<PlayerRecord> ReadSaveText(std::string_view text, std::string* reason) {
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!CheckShape(root, reason)) return nullptr;

  using json_fields::Member;
  using json_fields::ToBool;
  using json_fields::ToInt32;
  auto u = std::make_unique<PlayerRecord>();
  // Counts the player spends can never be negative.
  u->hints = std::max(0, ToInt32(root["HintItem_"]));
  // Optional keys: an absent key reads as null, which gives 0 / false.
  u->winCount = ToInt32(Member(root, "iWinCount"));
  u->lossCount = ToInt32(Member(root, "iLoseCount"));
  u->signedIn = ToBool(Member(root, "bGoogleLogin"));
  u->isReview = ToBool(Member(root, "isReview"));
  u->basketCarrots = std::max(0, ToInt32(Member(root, "CarrotBasketCount_")));
  u->classicStagesWon = ToInt32(Member(root, "Pipe_Stage_"));
  u->rotationStagesWon = ToInt32(Member(root, "Pipe_Stage_R_"));

  u->settings.soundOn = ToBool(root["bIsPlaySound"]);
  u->settings.musicOn = ToBool(root["bIsPlayMusic"]);
  u->settings.language = LanguageFromNumber(json_fields::ToInt32(root["eLanguage"]));
  u->settings.termsAccepted = ToBool(root["bAgreeTermCond"]);
  u->settings.privacyAccepted = ToBool(root["bAgreePersonalInfo"]);

  const auto& score = root["Score"];
  const auto& star = root["Star"];
  const size_t used = std::min<size_t>(score.size(), PieceRules::kLastStage);
  for (size_t k = 0; k < used; ++k) {
    u->stageScores[k].score = ToInt32(score[k]);
    u->stageScores[k].stars = ToInt32(star[k]);
  }
  return u;
}
