// The status line's message and its three seconds.
#include "editor/editor_status_line.h"

#include <string>

// Shows a message on the label and starts a routine that clears it after kMessageSeconds, first
// stopping the one left by the previous message, which would otherwise cut the new one short.
void EditorStatusLine::Show(std::string_view message) {
  if (clearing_.id != 0) StopRoutine(clearing_);
  clearing_ = {};
  eng::Text* line = label.get();
  if (!line) return;
  line->text = std::string(message);
  // While the component is inactive no timer starts, so the text stays until another message
  // replaces it.
  if (!isActiveAndEnabled()) return;
  clearing_ = StartRoutine([](eng::Ref<eng::Text> text) -> eng::Routine {
    co_await eng::Wait(kMessageSeconds);
    // The label may have gone during the wait, so the reference is resolved again.
    if (eng::Text* t = text.get()) t->text.clear();
  }(label));
}

// The view points into the label's own string, so it must not be kept across a change of the text.
std::string_view EditorStatusLine::Shown() const {
  const eng::Text* line = label.get();
  return line ? std::string_view(line->text) : std::string_view();
}
