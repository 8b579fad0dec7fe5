// Input fields fed by injected presses, typed text and keys: what each content type lets
// in, editing with the caret, the length limit, and when submit and end-edit are sent.
#include "tests/ui/ui_fixture.h"

namespace eng::uitest {
namespace {

TEST(InputFieldRules, ContentTypeDecidesWhatMayBeTyped) {
  using T = InputContentType;
  struct Case {
    T type;
    const char* current;
    std::size_t at;
    const char* typed;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {T::IntegerNumber, "12", 2, "3", true},
      {T::IntegerNumber, "12", 2, "a", false},
      {T::IntegerNumber, "12", 2, ".", false},
      {T::IntegerNumber, "", 0, "-", true},
      {T::IntegerNumber, "12", 0, "-", true},
      {T::IntegerNumber, "12", 1, "-", false},
      {T::IntegerNumber, "-12", 0, "-", false},
      {T::IntegerNumber, "-12", 0, "5", false},  // nothing in front of the sign
      {T::IntegerNumber, "", 0, " ", false},
      {T::IntegerNumber, "", 0, "\xEF\xBC\x91", false},  // a full-width digit is no digit
      {T::DecimalNumber, "1", 1, ".", true},
      {T::DecimalNumber, "1.5", 3, ".", false},
      {T::Standard, "ab", 1, "Z", true},
      {T::Standard, "", 0, "\xEA\xB0\x80", true},  // Hangul
      {T::Standard, "ab", 2, "\n", false},
      {T::Standard, "ab", 2, "\t", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.current) + " + " + c.typed);
    EXPECT_EQ(InputField::Accepts(c.type, c.current, c.at, c.typed), c.accepted);
  }
}

class InputFieldTest : public UiTest {
 public:
  InputField* field = nullptr;
  Text* shown = nullptr;
  std::vector<std::string> changed, submitted, ended;

  void SetUp() override {
    Canvas& canvas = MakeCanvas();
    field = &MakeControl<InputField>("field", canvas.transform(), {0, 0}, {300, 60});
    SceneObject& label = CreateUiObject("text", &field->transform(), {280, 60});
    shown = &label.AddComponent<Text>();
    field->textComponent = Ref<Text>(shown);
    MakeImage("elsewhere", canvas.transform(), {0, 300}, {100, 100});
    field->onValueChanged.AddListener([this](const std::string& s) { changed.push_back(s); });
    field->onSubmit.AddListener([this](const std::string& s) { submitted.push_back(s); });
    field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
    test.Step();
  }

  // A press on the field right of its text, which puts the caret at the end.
  static constexpr Vec2 kRightEnd{140, 0};

  void Type(const char* text) {
    input.QueueText(text);
    test.Step();
  }
};

TEST_F(InputFieldTest, IntegerFieldKeepsOnlyTheNumberTyped) {
  field->contentType = InputContentType::IntegerNumber;
  pointer.Tap(Screen({0, 0}));
  ASSERT_TRUE(field->isFocused());
  Type("-1a2");
  Type("x-3");
  EXPECT_EQ(field->text(), "-123");
  EXPECT_EQ(shown->text, "-123");
  EXPECT_EQ(changed, (std::vector<std::string>{"-12", "-123"})) << "rejected letters are no change";

  field->SetText("9q-8");
  EXPECT_EQ(field->text(), "98") << "set text is filtered like typed text";
}

TEST_F(InputFieldTest, CaretEditsWholeCharacters) {
  pointer.Tap(Screen({0, 0}));
  Type(
      "a\xEA\xB0\x80"
      "b");  // a, Hangul ga, b
  pointer.Key("Left");
  pointer.Key("Backspace");  // removes the whole three-byte character
  EXPECT_EQ(field->text(), "ab");
  EXPECT_EQ(field->caretPosition(), 1u);
  pointer.Key("Home");
  Type("<");
  pointer.Key("End");
  pointer.Key("Delete");  // nothing after the caret
  EXPECT_EQ(field->text(), "<ab");

  field->characterLimit = 4;
  Type("\xEA\xB0\x80\xEA\xB0\x80");  // only one more character fits
  EXPECT_EQ(field->text(), "<ab\xEA\xB0\x80");
}

TEST_F(InputFieldTest, PressPutsTheCaretBetweenTheNearestCharacters) {
  // "abcd" centred at 32: 64 wide from canvas x -32, 16 per character.
  field->SetText("abcd");
  struct Case {
    float x;
    std::size_t caret;
  };
  for (const Case& c : std::vector<Case>{{-100, 0}, {-30, 0}, {-9, 1}, {1, 2}, {20, 3}, {140, 4}}) {
    SCOPED_TRACE(c.x);
    pointer.Tap(Screen({c.x, 0}));
    EXPECT_EQ(field->caretPosition(), c.caret);
  }
  pointer.Tap(Screen({-9, 0}));
  Type("X");
  EXPECT_EQ(field->text(), "aXbcd");
}

TEST_F(InputFieldTest, ReturnSubmitsAndPressElsewhereEndsTheEdit) {
  pointer.Tap(Screen(kRightEnd));
  Type("12");
  pointer.Key("Return");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(submitted, (std::vector<std::string>{"12"}));
  EXPECT_EQ(ended, (std::vector<std::string>{"12"}));

  Type("3");
  EXPECT_EQ(field->text(), "12") << "typing without focus must not change the text";

  pointer.Tap(Screen(kRightEnd));
  Type("3");
  pointer.Tap(Screen({0, 300}));
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended.back(), "123");
  EXPECT_EQ(submitted.size(), 1u);
}

TEST_F(InputFieldTest, EscapeGivesUpTheEdit) {
  field->SetText("5");
  pointer.Tap(Screen({0, 0}));
  Type("67");
  pointer.Key("Escape");
  EXPECT_EQ(field->text(), "5");
  EXPECT_EQ(ended, (std::vector<std::string>{"5"}));
}

TEST_F(InputFieldTest, FocusedFieldDrawsACaretAfterItsText) {
  field->SetText("abc");
  test.Step();
  auto fills = [&] {
    int n = 0;
    for (const DrawCommand* c : UiCommands()) n += c->kind == DrawCommand::Kind::Fill;
    return n;
  };
  const int unfocused = fills();
  pointer.Tap(Screen(kRightEnd));
  ASSERT_EQ(fills(), unfocused + 1);
  const DrawCommand* caret = nullptr;
  for (const DrawCommand* c : UiCommands()) {
    if (c->kind == DrawCommand::Kind::Fill && c->transform.a == field->caretWidth) caret = c;
  }
  ASSERT_NE(caret, nullptr);
  // Centred text of 3 characters at 32: 48 wide, so its end is at canvas x = 24.
  EXPECT_NEAR(headless::CommandCentre(*caret).x, Screen({24, 0}).x, 0.5f);
}

}  // namespace
}  // namespace eng::uitest
