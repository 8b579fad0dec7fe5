// EditorStatusLine: the stage editor's status line. A message stays for three seconds after
// it was shown, then the line is cleared; a new message starts the three seconds again.
#pragma once

#include <string_view>

#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

class EditorStatusLine : public eng::Component {
 public:
  static constexpr double kMessageSeconds = 3.0;

  eng::Ref<eng::Text> label;

  void Show(std::string_view message);
  // The shown text ("" when cleared).
  std::string_view Shown() const;

 private:
  eng::RoutineHandle clearing_;
};
