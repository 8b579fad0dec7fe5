// Labels of one role on one screen (the captions of a row of buttons) drawn at one size: each
// label's best fit finds the size its own text fits at, and the group draws them all at the
// smallest of these, so one long translation never leaves a label smaller than its neighbours.
#pragma once

#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/text.h"
#include "platform/ui_graphic.h"

class TextSizeGroup : public eng::Component {
 public:
  // A label of the group at the size it asks for now (its style's size).
  void Add(eng::Text& label);
  // Sizes the labels again when a text, a box or a face changed (a new language).
  void LateUpdate() override;

 private:
  struct Member {
    eng::Ref<eng::Text> label;
    float asked = 0;
    std::string seenText;  // what the group sized last, with the box and the face below
    eng::Vec2 seenBox;
    eng::TextLanguage seenLanguage = eng::TextLanguage::Auto;
    bool seenWrap = false;
  };
  bool Changed() const;
  std::vector<Member> members_;
  bool sized_ = false;
};
