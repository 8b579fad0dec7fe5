// The rewarded flow's outcomes turned into the reward or a message in the scene's popup.
#include "screens/rewarded_video.h"

#include "screens/message_popup.h"

// Turns the ad flow's outcome into one of two paths: a reward runs `onReward` without a message,
// anything else shows the popup and then runs `onNoReward`.
void RewardedVideo::Show(std::function<void()> onReward, std::function<void()> onNoReward,
                         const std::string& noVideoText) {
  // Captured by copy: the outcome comes after Show has returned, when a referenced `noVideoText`
  // could be gone.
  AdPlacement::ShowRewardedVideo([onReward, onNoReward, noVideoText](RewardOutcome result) {
    if (result == RewardOutcome::Rewarded) {
      if (onReward) onReward();
      return;
    }
    const std::string text = result == RewardOutcome::NoVideo
                                 ? (noVideoText.empty() ? AdPlacement::NoVideoText() : noVideoText)
                                 : AdPlacement::NotRewardedText();
    // Without a popup, `onNoReward` still runs.
    if (MessagePopup* popup = MessagePopup::OfScene())
      popup->ShowMessage(text, nullptr, "", nullptr);
    if (onNoReward) onNoReward();
  });
}
