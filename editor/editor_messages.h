// Every text the stage editor shows in its status line. The first five are the messages the
// editor has always shown; the rest say what went wrong where a field, a file or a write
// fails, so a maker never takes a failure for success.
#pragma once

#include <string_view>

namespace editor_message {

// Filled with the highest stage number.
inline constexpr std::string_view kStageRange = "스테이지를 1 ~ {0} 사이로 설정해 주세요.";
inline constexpr std::string_view kLoaded = "로딩이 완료 되었습니다.";
inline constexpr std::string_view kOneSource = "시작점은 1개 설정해야 합니다.";
inline constexpr std::string_view kSomeFish = "구출 물고기는 1개 이상 설정해야 합니다.";
inline constexpr std::string_view kSaved = "저장이 완료 되었습니다.";

inline constexpr std::string_view kStageNotNumber = "스테이지 번호는 숫자로 입력해 주세요.";
inline constexpr std::string_view kAreaNotNumber =
    "영역(시작 X, 시작 Y, 끝 X, 끝 Y)은 숫자로 입력해 주세요.";
// Followed by the stage's asset path.
inline constexpr std::string_view kNoStageFile = "스테이지 파일이 없습니다: ";
// Followed by what the reader found wrong.
inline constexpr std::string_view kBadStageFile = "스테이지 파일을 읽을 수 없습니다: ";
// Followed by why the write failed; nothing was changed on disk.
inline constexpr std::string_view kSaveFailed = "저장하지 못했습니다: ";
// The verifier's verdict on the stage as written.
inline constexpr std::string_view kVerified =
    "검증 통과: 풀 수 있고, 두 모드 모두 해답이 하나이며, 길이 모든 물고기에 닿습니다.";
// Followed by the first rule the stage breaks.
inline constexpr std::string_view kVerifyFailed = "검증 실패: ";
inline constexpr std::string_view kNoGameScene = "게임 장면이 아직 없어 시험할 수 없습니다.";
inline constexpr std::string_view kBackFromPlay = "시험 플레이에서 돌아왔습니다.";

}  // namespace editor_message
