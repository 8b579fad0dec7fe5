// Writes and reads the save text. Reading looks keys up by name, ignores unknown keys,
// reads numbers as the game always has (32-bit float, truncated) and never reads past an
// array's end.
#include "data/user_info_json.h"

#include <algorithm>

#include "data/json_fields.h"

namespace {

// Turns the player record into its save text and back. Writing copies the fields into an ordered
// JSON object and dumps it; reading parses without exceptions, lets CheckShape reject a text that
// lacks the needed structure, and only then converts the values into a fresh record. The reader
// depends on that order, because it indexes the keys listed here directly, while the other keys go
// through Member and may be absent.
const char* const kRequiredKeys[] = {
    "HintItem_",      "bIsPlaySound",       "bIsPlayMusic", "eLanguage",
    "bAgreeTermCond", "bAgreePersonalInfo", "Score",        "Star"};

// Returns false whatever happens, so a check can store its reason and leave in one statement; with
// a null reason the text is dropped.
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
  const size_t used = std::min<size_t>(score.size(), Const::MAX_STAGE_);
  // Only the scores that will be read need a star. With room for at least 5 stages, 5 scores and 4
  // stars fail, while 5 scores and 6 stars pass and the sixth star is ignored.
  if (star.size() < used) {
    return Fail(reason, "\"Star\" has " + std::to_string(star.size()) + " values for " +
                            std::to_string(used) + " scores");
  }
  return true;
}

ZT_eLocalizeType ToLanguage(const nlohmann::json& value) {
  const int32_t language = json_fields::ToInt32(value);
  // COUNT is an exclusive bound: a stored number equal to it, or outside the range on either side,
  // becomes Eng instead of an enum value that stands for no language.
  return (language >= Eng && language < COUNT) ? static_cast<ZT_eLocalizeType>(language) : Eng;
}

}  // namespace

namespace {

// The save object of a record, keys in their stored order.
nlohmann::ordered_json ToJson(const ZT_sUserInfo& pZT_sUserInfo) {
  const ZT_sUserInfo& u = pZT_sUserInfo;
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
  data["HintItem_"] = u.HintItem_;
  data["iWinCount"] = u.iWinCount;
  data["iLoseCount"] = u.iLoseCount;
  // The key has no trailing underscore although the member does. The reader looks up this exact
  // spelling, and since the key is optional, a mismatch would silently load as false.
  data["bGoogleLogin"] = u.bGoogleLogin_;
  data["isReview"] = u.isReview;
  data["CarrotBasketCount_"] = u.CarrotBasketCount_;
  data["bIsPlaySound"] = u.sConfig.bIsPlaySound;
  data["bIsPlayMusic"] = u.sConfig.bIsPlayMusic;
  data["eLanguage"] = static_cast<int32_t>(u.sConfig.eLanguage);
  data["bAgreeTermCond"] = u.sConfig.bAgreeTermCond;
  data["bAgreePersonalInfo"] = u.sConfig.bAgreePersonalInfo;
  data["Pipe_Stage_"] = u.Pipe_Stage_;
  data["Pipe_Stage_R_"] = u.Pipe_Stage_R_;
  nlohmann::ordered_json score = nlohmann::ordered_json::array();
  nlohmann::ordered_json star = nlohmann::ordered_json::array();
  score.get_ref<nlohmann::ordered_json::array_t&>().reserve(Const::MAX_STAGE_);
  star.get_ref<nlohmann::ordered_json::array_t&>().reserve(Const::MAX_STAGE_);
  for (const ZT_sStageInfo& stage : u.ArrsStageProgress) {
    // Both arrays grow in the same pass, so index k means the same stage in each; the reader pairs
    // them by that index.
    score.push_back(stage.iGetScore);
    star.push_back(stage.iGetStar);
  }
  data["Score"] = std::move(score);
  data["Star"] = std::move(star);
  return data;
}

}  // namespace

std::string ZT_UserInfo_ToText(const ZT_sUserInfo& pZT_sUserInfo) {
  // The replace handler puts a replacement character where a string holds invalid UTF-8; the
  // default handler would throw there.
  return ToJson(pZT_sUserInfo)
      .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::unique_ptr<ZT_sUserInfo> ZT_UserInfo_FromText(std::string_view text, std::string* reason) {
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  // A failed parse gives a discarded value, not an exception, so it has to be caught here.
  // Indexing a const object with a missing key is undefined behaviour, which makes this check a
  // precondition for the lookups below.
  if (!CheckShape(root, reason)) return nullptr;

  using json_fields::Member;
  using json_fields::ToBool;
  using json_fields::ToInt32;
  auto u = std::make_unique<ZT_sUserInfo>();
  // Counts the player spends can never be negative.
  u->HintItem_ = std::max(0, ToInt32(root["HintItem_"]));
  // Optional keys: an absent key reads as null, which gives 0 / false.
  u->iWinCount = ToInt32(Member(root, "iWinCount"));
  u->iLoseCount = ToInt32(Member(root, "iLoseCount"));
  u->bGoogleLogin_ = ToBool(Member(root, "bGoogleLogin"));
  u->isReview = ToBool(Member(root, "isReview"));
  // Clamped like the hints: a stored -3 loads as 0.
  u->CarrotBasketCount_ = std::max(0, ToInt32(Member(root, "CarrotBasketCount_")));
  u->Pipe_Stage_ = ToInt32(Member(root, "Pipe_Stage_"));
  u->Pipe_Stage_R_ = ToInt32(Member(root, "Pipe_Stage_R_"));

  u->sConfig.bIsPlaySound = ToBool(root["bIsPlaySound"]);
  u->sConfig.bIsPlayMusic = ToBool(root["bIsPlayMusic"]);
  u->sConfig.eLanguage = ToLanguage(root["eLanguage"]);
  u->sConfig.bAgreeTermCond = ToBool(root["bAgreeTermCond"]);
  u->sConfig.bAgreePersonalInfo = ToBool(root["bAgreePersonalInfo"]);

  const auto& score = root["Score"];
  const auto& star = root["Star"];
  const size_t used = std::min<size_t>(score.size(), Const::MAX_STAGE_);
  // Scores beyond MAX_STAGE_ are ignored, and stages beyond the stored ones keep the zeros of the
  // new record, so a text with fewer stages still loads.
  for (size_t k = 0; k < used; ++k) {
    u->ArrsStageProgress[k].iGetScore = ToInt32(score[k]);
    u->ArrsStageProgress[k].iGetStar = ToInt32(star[k]);
  }
  return u;
}
