// A one-line text entry: focused by a press on it, fed by the keyboard's typed text and
// editing keys, with a caret, a content type that filters what may be typed (integers for
// the editor's number fields), a length limit and value-changed, submit and end-edit events.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui_controls.h"

namespace eng {

enum class InputContentType : std::uint8_t {
  Standard,       // any text on one line
  IntegerNumber,  // digits, with one '-' in front
  DecimalNumber,  // digits and one '.', with one '-' in front
};

class InputField : public Selectable {
 public:
  Ref<Text> textComponent;   // shows the text
  Ref<Graphic> placeholder;  // shown (enabled) while the text is empty
  InputContentType contentType = InputContentType::Standard;
  int characterLimit = 0;  // characters (not bytes); 0: no limit
  Color caretColor = Color::Black();
  float caretWidth = 2;

  UiEvent<const std::string&> onValueChanged;  // each change while typing or by SetText
  UiEvent<const std::string&> onSubmit;        // Return pressed
  UiEvent<const std::string&> onEndEdit;       // focus lost: Return, Escape or a press elsewhere

  const std::string& text() const { return text_; }
  // Filtered by the content type and limit like typed text; notifies when it changed.
  void SetText(std::string_view value);
  void SetTextWithoutNotify(std::string_view value);

  bool isFocused() const { return focused_; }
  // Focuses the field with the caret at the end (a press puts it where it lands).
  void ActivateInputField();
  // Ends editing (onEndEdit) when focused.
  void DeactivateInputField();
  // Byte offset of the caret in text(), always on a character boundary.
  std::size_t caretPosition() const { return caret_; }
  void SetCaretPosition(std::size_t position);

  // Whether `typed` may go into `current` at byte offset `at` for a content type.
  static bool Accepts(InputContentType type, std::string_view current, std::size_t at,
                      std::string_view typed);

  // The caret's rectangle in the text component's local space (for drawing).
  Rect CaretRect(Renderer* renderer) const;

  void OnPointerDown(const PointerEvent& event) override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  std::string Filter(std::string_view value) const;
  void Insert(std::string_view typed);
  void Replace(std::string value, bool notify);
  // Puts the caret at the character boundary nearest to a press.
  void PlaceCaretAt(Vec2 screen);
  void ShowText();
  std::string text_;
  std::string textAtFocus_;
  std::size_t caret_ = 0;
  bool focused_ = false;
  std::int64_t focusFrame_ = -1;
};

}  // namespace eng
