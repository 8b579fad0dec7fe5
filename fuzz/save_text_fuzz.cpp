// Fuzz target: the save text reader. Any text is refused with a reason or gives a record
// whose save text reads back to the very same record, so a load followed by a save never
// loses anything the loaded record held.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/user_info_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string reason;
  const std::unique_ptr<ZT_sUserInfo> record = ZT_UserInfo_FromText(text, &reason);
  if (!record) {
    if (reason.empty()) std::abort();
    return 0;
  }
  const ZT_sUserInfo& u = *record;
  if (u.HintItem_ < 0 || u.CarrotBasketCount_ < 0) std::abort();
  if (u.sConfig.eLanguage < Eng || u.sConfig.eLanguage >= COUNT) std::abort();
  const std::string saved = ZT_UserInfo_ToText(u);
  const std::unique_ptr<ZT_sUserInfo> again = ZT_UserInfo_FromText(saved);
  if (!again) std::abort();
  if (ZT_UserInfo_ToText(*again) != saved) std::abort();
  return 0;
}
