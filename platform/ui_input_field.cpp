// Text entry: focus, typed text filtered by content type and limit, editing keys, caret.
#include "platform/ui_input_field.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui_system.h"
#include "platform/ui_utf8.h"

namespace eng {
namespace {

bool IsDigit(std::string_view c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

bool StartsWithMinus(std::string_view s) { return !s.empty() && s[0] == '-'; }

}  // namespace

// Judges one character against the text as it stands, so the callers split longer input and ask
// again after each accepted character. Only the first byte is tested for control codes, which is
// enough because the bytes of a multi-byte UTF-8 character are 0x80 or higher.
bool InputField::Accepts(InputContentType type, std::string_view current, std::size_t at,
                         std::string_view typed) {
  if (typed.empty()) return false;
  const unsigned char first = static_cast<unsigned char>(typed[0]);
  if (first < 0x20 || first == 0x7F) return false;  // line breaks, tabs and other controls
  if (type == InputContentType::Standard) return true;
  // Nothing may go in front of a leading minus.
  if (at == 0 && StartsWithMinus(current)) return false;
  if (IsDigit(typed)) return true;
  // A second minus cannot get in: the check above has already refused offset 0 when the text
  // starts with one.
  if (typed == "-") return at == 0;
  if (typed == "." && type == InputContentType::DecimalNumber) {
    return current.find('.') == std::string_view::npos;
  }
  return false;
}

// Rebuilds the value from nothing, judging each character against what has been kept so far. As a
// DecimalNumber, "1-2.5.3" becomes "12.53". Refused characters do not count towards the limit.
std::string InputField::Filter(std::string_view value) const {
  std::string out;
  std::size_t count = 0;
  for (std::size_t i = 0; i < value.size(); i = utf8::Next(value, i)) {
    if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
    std::string_view c = value.substr(i, utf8::Next(value, i) - i);
    if (!Accepts(contentType, out, out.size(), c)) continue;
    out += c;
    ++count;
  }
  return out;
}

void InputField::SetText(std::string_view value) { Replace(Filter(value), true); }
void InputField::SetTextWithoutNotify(std::string_view value) { Replace(Filter(value), false); }

// The one place that stores new text. An equal value returns early, so listeners hear of real
// changes only. The caret may come from a longer text and is brought back to a character boundary
// of the new one before listeners run.
void InputField::Replace(std::string value, bool notify) {
  if (value == text_) return;
  text_ = std::move(value);
  caret_ = utf8::Floor(text_, caret_);
  ShowText();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCaretPosition(std::size_t position) { caret_ = utf8::Floor(text_, position); }

// Edits a copy and hands it over once, so a string of several characters raises one
// onValueChanged. Each accepted character counts when the next is judged: "-5" typed at the front
// of "12" gives "-512".
void InputField::Insert(std::string_view typed) {
  std::string next = text_;
  std::size_t caret = caret_;
  std::size_t count = utf8::Count(next);
  for (std::size_t i = 0; i < typed.size(); i = utf8::Next(typed, i)) {
    if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
    std::string_view c = typed.substr(i, utf8::Next(typed, i) - i);
    if (!Accepts(contentType, next, caret, c)) continue;
    next.insert(caret, c);
    caret += c.size();
    ++count;
  }
  caret_ = caret;
  Replace(std::move(next), true);
  caret_ = caret;
}

void InputField::ActivateInputField() {
  // Noted even when the field is already focused: Update compares it with the current frame, so
  // the press that landed on this field does not end its own edit.
  if (Engine* engine = CurrentEngine()) focusFrame_ = engine->frameCount();
  if (focused_) return;
  focused_ = true;
  textAtFocus_ = text_;
  caret_ = text_.size();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a handler that deactivates the field again returns at once and
  // onEndEdit is raised once per focus.
  focused_ = false;
  ShowText();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (event.button != PointerButton::Left || !IsInteractable()) return;
  // Must come before the caret is placed, since gaining focus moves the caret to the end. It stays
  // there when the text is empty.
  ActivateInputField();
  PlaceCaretAt(event.position);
}

// Tries each boundary by moving caret_ itself there and asking CaretRect, the end of the text
// included. With boundaries at x 0, 10 and 20, a press at 14 picks 10; on a tie the earlier one
// stays.
void InputField::PlaceCaretAt(Vec2 screen) {
  const Text* t = textComponent.get();
  Vec2 local;
  if (!t || text_.empty() || !ScreenToLocalPoint(t->gameObject(), screen, local)) return;
  Engine* engine = CurrentEngine();
  Renderer* renderer = engine ? engine->renderer() : nullptr;
  // The character boundary nearest to the press, measured as the caret is drawn.
  const std::size_t keep = caret_;
  std::size_t best = 0;
  float bestDistance = -1;
  for (std::size_t at = 0;; at = utf8::Next(text_, at)) {
    caret_ = at;
    const float distance = std::fabs(CaretRect(renderer).center().x - local.x);
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = at;
    }
    if (at >= text_.size()) break;
  }
  caret_ = bestDistance < 0 ? keep : best;
}

void InputField::Update() {
  if (!focused_) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  Engine* engine = CurrentEngine();
  Input* input = engine ? engine->input() : nullptr;
  if (!input) return;
  // A press anywhere but on this field ends the edit.
  if ((input->GetMouseButtonDown(0) || input->GetMouseButtonDown(1)) &&
      focusFrame_ != engine->frameCount()) {
    DeactivateInputField();
    return;
  }
  // Typed text goes in before the editing keys, so a Backspace in the same frame removes what was
  // just typed.
  if (!input->inputString().empty()) Insert(input->inputString());
  if (input->GetKeyDown("Backspace") && caret_ > 0) {
    const std::size_t from = utf8::Previous(text_, caret_);
    std::string next = text_;
    next.erase(from, caret_ - from);
    // Moved before Replace, so listeners already see the caret where the erased character began.
    caret_ = from;
    Replace(std::move(next), true);
  }
  if (input->GetKeyDown("Delete") && caret_ < text_.size()) {
    std::string next = text_;
    next.erase(caret_, utf8::Next(text_, caret_) - caret_);
    Replace(std::move(next), true);
  }
  if (input->GetKeyDown("Left")) caret_ = utf8::Previous(text_, caret_);
  if (input->GetKeyDown("Right")) caret_ = utf8::Next(text_, caret_);
  if (input->GetKeyDown("Home")) caret_ = 0;
  if (input->GetKeyDown("End")) caret_ = text_.size();
  if (input->GetKeyDown("Return")) {
    // Submit is raised while the field is still focused; onEndEdit follows it.
    onSubmit.Invoke(text_);
    DeactivateInputField();
  } else if (input->GetKeyDown("Escape")) {
    // Escape gives up the edit: the text goes back to what it was when focused.
    Replace(textAtFocus_, true);
    // onEndEdit therefore carries the restored text.
    DeactivateInputField();
  }
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  // Repeated each frame, so text or wrapping set on the component from elsewhere gives way to the
  // field's own.
  ShowText();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::ShowText() {
  if (Text* t = textComponent.get()) {
    t->text = text_;
    t->wrap = false;  // one line, so the caret can follow it
  }
  if (Graphic* p = placeholder.get(); p && p->enabled() != text_.empty())
    p->SetEnabled(text_.empty());
}

Rect InputField::CaretRect(Renderer* renderer) const {
  const Text* t = textComponent.get();
  if (!t) return {};
  const Text::Layout& l = t->layout(renderer);
  // The laid-out size can be smaller than the component's fontSize when best fit has shrunk the
  // text, and the caret has to be measured at the size that is drawn.
  const float size = l.fontSize > 0 ? l.fontSize : t->fontSize;
  const float before =
      caret_ > 0 ? MeasureUiText(renderer, text_.substr(0, caret_), l.face, size).x : 0;
  const float whole = text_.empty() ? 0 : MeasureUiText(renderer, text_, l.face, size).x;
  // Measured on a fixed letter, so an empty field still gets a caret of full height.
  const float height = MeasureUiText(renderer, "A", l.face, size).y;
  const Rect r = t->rect();
  const Vec2 f = AnchorFraction(t->alignment);
  const Vec2 anchor{r.x + r.width * f.x, r.y + r.height * f.y};
  const float lineStart = anchor.x - whole * f.x;
  return {lineStart + before - caretWidth / 2, anchor.y - height * f.y, caretWidth, height};
}

}  // namespace eng
