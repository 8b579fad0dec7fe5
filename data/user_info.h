// The player record: hints, carrots, progress in both modes, per-stage stars and scores
// and the settings. Kept whole in memory by UserData_Manager and saved whole as "Save".
#pragma once

#include <array>
#include <cstdint>

#include "data/const.h"
#include "data/localize_type.h"

struct ZT_sStageInfo {
  int32_t iGetStar = 0;
  int32_t iGetScore = 0;
};

struct ZT_sConfiguration {
  bool bIsPlayMusic = false;
  bool bIsPlaySound = false;
  ZT_eLocalizeType eLanguage = Eng;
  bool bAgreeTermCond = false;
  bool bAgreePersonalInfo = false;
};

// A new record holds zeros and false everywhere; UserData_Manager::InitUserData puts the
// first-run defaults in.
class ZT_sUserInfo {
 public:
  int32_t HintItem_ = 0;
  int32_t CarrotBasketCount_ = 0;
  int32_t iWinCount = 0;
  int32_t iLoseCount = 0;
  bool bGoogleLogin_ = false;
  bool isReview = false;
  int32_t Pipe_Stage_ = 0;    // last stage won in classic mode, 0 = none yet
  int32_t Pipe_Stage_R_ = 0;  // the same in rotation mode
  std::array<ZT_sStageInfo, Const::MAX_STAGE_> ArrsStageProgress{};
  ZT_sConfiguration sConfig;

  // Adds nCount while the basket holds fewer than MAX_BASKET_CARROT_COUNT carrots; the
  // last addition may take it past the limit. Returns the count afterwards; does not save.
  int32_t Add_Carrot_To_Basket(int32_t nCount);
};
