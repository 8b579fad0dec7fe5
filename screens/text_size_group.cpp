// The group's sizing: every label at its own asked size first, then all at the smallest fit.
#include "screens/text_size_group.h"

#include <algorithm>

#include "platform/engine.h"

// Draws a set of labels at the smallest size their texts fit at. Add records a label with its
// current size and clears sized_, so the next LateUpdate measures the group. After that Changed
// compares the labels with what was last seen, and the work is repeated only on a difference.
void TextSizeGroup::Add(eng::Text& label) {
  Member member;
  member.label = eng::Ref<eng::Text>(&label);
  member.asked = label.fontSize;
  members_.push_back(std::move(member));
  sized_ = false;
}

bool TextSizeGroup::Changed() const {
  for (const Member& m : members_) {
    const eng::Text* label = m.label.get();
    if (!label) continue;
    const eng::Rect box = label->rect();
    if (label->text != m.seenText || box.width != m.seenBox.x || box.height != m.seenBox.y ||
        label->language != m.seenLanguage || label->wrap != m.seenWrap) {
      return true;
    }
  }
  return false;
}

void TextSizeGroup::LateUpdate() {
  if (sized_ && !Changed()) return;
  eng::Renderer* renderer = eng::GetEngine().renderer();
  float shared = 0;
  bool any = false;
  for (Member& m : members_) {
    eng::Text* label = m.label.get();
    if (!label || label->text.empty()) continue;
    // Back to the asked size before measuring, or a label shrunk earlier could not grow again.
    // Fits of 34, 28 and 31 give 28 for all.
    label->fontSize = m.asked;
    const float fitted = label->layout(renderer).fontSize;
    shared = any ? std::min(shared, fitted) : fitted;
    any = true;
  }
  for (Member& m : members_) {
    eng::Text* label = m.label.get();
    if (!label) continue;
    if (any && !label->text.empty()) label->fontSize = shared;
    const eng::Rect box = label->rect();
    // Recorded for empty labels too, or Changed could report them every frame.
    m.seenText = label->text;
    m.seenBox = {box.width, box.height};
    m.seenLanguage = label->language;
    m.seenWrap = label->wrap;
  }
  sized_ = true;
}
