// The rewarded flow's outcomes turned into the reward or a message in the scene's popup.
#include "lobby/rewarded_video.h"

#include "lobby/panel_message.h"

// Passes a video request on and sorts its result: a reward runs onReward alone, while the other
// results show a message and then run onOther. Either callback may be empty, and an empty
// noVideoText selects the standard wording.
void Rewarded_Video::Show(std::function<void()> onReward, std::function<void()> onOther,
                          const std::string& noVideoText) {
  AdPlacement::Show_Rewarded([onReward, onOther, noVideoText](REWARD_RESULT result) {
    if (result == REWARD_RESULT::Rewarded) {
      if (onReward) onReward();
      return;
    }
    const std::string text = result == REWARD_RESULT::NoVideo
                                 ? (noVideoText.empty() ? AdPlacement::NoVideo_Text() : noVideoText)
                                 : AdPlacement::NotRewarded_Text();
    if (Panel_Message* popup = Panel_Message::GetInst())
      popup->Show_Message(text, nullptr, "", nullptr);
    if (onOther) onOther();
  });
}
