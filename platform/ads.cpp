// Names of network B's show results, for log lines.
#include "platform/ads.h"

namespace eng::ads {

const char* ShowResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed:
      return "Failed";
    case ShowResult::Skipped:
      return "Skipped";
    case ShowResult::Finished:
      return "Finished";
  }
  return "Unknown";
}

}  // namespace eng::ads
