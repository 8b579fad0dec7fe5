// Writes and reads the save text. Reading looks keys up by name, ignores unknown keys,
// reads numbers as integers (a fraction truncated, a decimal text as its number, kept in the
// 32-bit range), says which values it could not take as they are, and never reads past an
// array's end.
#include "data/save_text.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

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

namespace {

// Reads the fields of a checked save object and names, in key order, those whose value it
// could not take as it is.
class FieldReader {
 public:
  explicit FieldReader(const nlohmann::json& root) : root_(root) {}

  // A required number, or an optional one that is 0 when absent.
  int32_t Int(const char* key) {
    bool exact = true;
    const int32_t value = json_fields::ToInt32(json_fields::Member(root_, key), &exact);
    if (!exact && root_.contains(key)) Note(key);
    return value;
  }
  // A count the player spends: never negative.
  int32_t Count(const char* key) {
    const int32_t value = Int(key);
    if (value < 0) Note(key);
    return std::max(0, value);
  }
  bool Flag(const char* key) {
    bool exact = true;
    const bool value = json_fields::ToBool(json_fields::Member(root_, key), &exact);
    if (!exact && root_.contains(key)) Note(key);
    return value;
  }
  Language LanguageOf(const char* key) {
    const int32_t number = Int(key);
    const Language language = LanguageFromNumber(number);
    if (language != number) Note(key);
    return language;
  }
  // Entry k of the array `key`; entries at `kept` and beyond are dropped, so any but a 0 there
  // counts as changed.
  void Entries(const char* key, size_t kept, const std::function<void(size_t, int32_t)>& take) {
    const auto& array = root_[key];
    for (size_t k = 0; k < array.size(); ++k) {
      bool exact = true;
      const int32_t value = json_fields::ToInt32(array[k], &exact);
      if (!exact || (k >= kept && value != 0)) Note(key);
      if (k < kept) take(k, value);
    }
  }
  std::string altered() const {
    std::string names;
    for (const char* key : altered_) names += (names.empty() ? "" : ", ") + std::string(key);
    return names;
  }

 private:
  void Note(const char* key) {
    if (std::find(altered_.begin(), altered_.end(), std::string_view(key)) == altered_.end()) {
      altered_.push_back(key);
    }
  }
  const nlohmann::json& root_;
  std::vector<const char*> altered_;
};

}  // namespace

std::unique_ptr<PlayerRecord> ReadSaveText(std::string_view text, std::string* reason,
                                           std::string* altered) {
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!CheckShape(root, reason)) return nullptr;

  FieldReader read(root);
  auto u = std::make_unique<PlayerRecord>();
  u->hints = read.Count("HintItem_");
  u->winCount = read.Int("iWinCount");
  u->lossCount = read.Int("iLoseCount");
  u->signedIn = read.Flag("bGoogleLogin");
  u->isReview = read.Flag("isReview");
  u->basketCarrots = read.Count("CarrotBasketCount_");
  u->settings.soundOn = read.Flag("bIsPlaySound");
  u->settings.musicOn = read.Flag("bIsPlayMusic");
  u->settings.language = read.LanguageOf("eLanguage");
  u->settings.termsAccepted = read.Flag("bAgreeTermCond");
  u->settings.privacyAccepted = read.Flag("bAgreePersonalInfo");
  u->classicStagesWon = read.Int("Pipe_Stage_");
  u->rotationStagesWon = read.Int("Pipe_Stage_R_");

  const size_t used = std::min<size_t>(root["Score"].size(), PieceRules::kLastStage);
  read.Entries("Score", used, [&](size_t k, int32_t v) { u->stageScores[k].score = v; });
  read.Entries("Star", used, [&](size_t k, int32_t v) { u->stageScores[k].stars = v; });
  if (altered != nullptr) *altered = read.altered();
  return u;
}
