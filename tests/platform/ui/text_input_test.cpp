/*
 * Types, presses keys and drags in one text field and checks its text, caret, selection and
 * callbacks. The fixture's tap gives the field focus, which editing needs: typing is ignored
 * without it. Edits are written as a table of steps, played in order on a new fixture for each
 * case, and text set from code is cleaned and cut like typed text. Pressing elsewhere or Enter
 * ends the edit and reports the text.
 */
#include "platform/ui/text_input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/ui/ui_test_world.h"

namespace sky {
namespace {

// A 600 x 80 field at the window centre (x 660..1260), focused by a tap.
struct FieldFixture {
  // Before the world: a field still focused when the world is torn down ends its edit then.
  std::vector<std::string> ended, submitted;
  test::UiTestWorld world;
  TextInput* field = nullptr;

  // A length of 0 sets no limit; other values count characters.
  explicit FieldFixture(std::size_t maxLength = 0) {
    Entity& canvas = world.Canvas("Canvas");
    Entity& e = world.Widget(canvas, "Name", {0, 0}, {600, 80});
    e.AddComponent<UiImage>();
    field = &e.AddComponent<TextInput>();
    field->maxLength = maxLength;
    field->onEndEdit.push_back([this](const std::string& t) { ended.push_back(t); });
    field->onSubmit.push_back([this](const std::string& t) { submitted.push_back(t); });
    world.Frame();
    world.Tap({960, 540});
  }
};

using Step = std::function<void(test::UiTestWorld&)>;
// Copies the text, since the step runs after this call has returned.
Step Type(std::string text) {
  return [text](test::UiTestWorld& w) { w.Type(text); };
}
// Inside this namespace the plain name now finds the function, but a name before :: is looked up
// among types and namespaces only, so Key::Left still means the key.
Step Key(Key key, int times = 1, bool shift = false) {
  return [=](test::UiTestWorld& w) {
    for (int i = 0; i < times; ++i) w.PressKey(key, shift);
  };
}

TEST(TextInput, EditingByKeyboardInsertsDeletesAndMovesTheCaretByCharacters) {
  struct Case {
    const char* name;
    // A selection is removed before the room is counted: with "abcd" at a limit of 4 and "d"
    // selected, one place is free and only the X of "XYZ" goes in.
    std::size_t maxLength;
    // In the collapse case, shift and Left twice select "ef" with the caret at 4; Left then drops
    // the selection and stays at its start, 4, instead of stepping to 3, so "_" gives "abcd_ef"
    // and a caret of 5.
    std::vector<Step> steps;
    std::string expectedText;
    std::size_t expectedCaret;
  };
  // Some literals are split because a hex escape takes in every hex digit after it; \x01 followed
  // directly by a would be read as \x01a.
  const std::vector<Case> cases = {
      {"typing appends at the caret", 0, {Type("hello")}, "hello", 5},
      {"insert in the middle", 0, {Type("hello"), Key(Key::Left, 2), Type("XY")}, "helXYlo", 5},
      {"backspace deletes before the caret",
       0,
       {Type("hello"), Key(Key::Left), Key(Key::Backspace)},
       "helo",
       3},
      {"delete removes after the caret", 0, {Type("hello"), Key(Key::Home), Key(Key::Delete)}, "ello", 0},
      {"backspace at the start and delete at the end do nothing",
       0,
       {Type("ab"), Key(Key::Delete), Key(Key::Home), Key(Key::Backspace)},
       "ab",
       0},
      {"the caret stops at both ends",
       0,
       {Type("ab"), Key(Key::Left, 5), Type("<"), Key(Key::Right, 9), Type(">")},
       "<ab>",
       4},
      {"max length cuts what is typed", 8, {Type("elXlo"), Type("123456")}, "elXlo123", 8},
      {"max length blocks typing once full", 3, {Type("abc"), Key(Key::Home), Type("z")}, "abc", 0},
      {"multi-byte characters count as one",
       0,
       {Type("h\xC3\xA9llo"), Key(Key::Left, 3), Key(Key::Backspace)},
       "hllo",
       1},
      {"max length counts characters, not bytes",
       3,
       {Type("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x83\x86")},
       "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
       3},
      {"control characters and malformed bytes are dropped",
       0,
       {Type("\x01"
             "a\xFF"
             "b\n\xC3"
             "c\xE6\x97")},
       "abc",
       3},
      {"shift extends a selection that typing replaces",
       0,
       {Type("abcdef"), Key(Key::Left, 3, true), Type("Z")},
       "abcZ",
       4},
      {"backspace deletes the selection",
       0,
       {Type("abcdef"), Key(Key::Home), Key(Key::End, 1, true), Key(Key::Backspace)},
       "",
       0},
      {"an arrow without shift collapses the selection",
       0,
       {Type("abcdef"), Key(Key::Left, 2, true), Key(Key::Left), Type("_")},
       "abcd_ef",
       5},
      {"typing into a selection respects max length",
       4,
       {Type("abcd"), Key(Key::Left, 1, true), Type("XYZ")},
       "abcX",
       4},
  };
  for (const Case& c : cases) {
    FieldFixture f(c.maxLength);
    ASSERT_TRUE(f.field->IsFocused()) << c.name;
    for (const Step& step : c.steps) step(f.world);
    EXPECT_EQ(f.field->Text(), c.expectedText) << c.name;
    EXPECT_EQ(f.field->Caret(), c.expectedCaret) << c.name;
  }
}

TEST(TextInput, FocusComesWithAPressAndGoesWithAPressElsewhereOrEnter) {
  FieldFixture f;
  f.world.Type("Ace");
  f.world.Tap({100, 100});  // empty space
  EXPECT_FALSE(f.field->IsFocused());
  EXPECT_EQ(f.ended, (std::vector<std::string>{"Ace"}));
  f.world.Type("ignored");
  EXPECT_EQ(f.field->Text(), "Ace") << "an unfocused field takes no typing";

  // Still inside the field, which spans x 660..1260; the caret goes behind the last letter.
  f.world.Tap({1250, 540});  // past the end of the text
  EXPECT_TRUE(f.field->IsFocused());
  EXPECT_EQ(f.field->Caret(), 3u);
  f.world.Tap({662, 540});  // before the first letter
  EXPECT_EQ(f.field->Caret(), 0u);
  f.world.Type("X");
  f.world.PressKey(Key::Enter);
  EXPECT_FALSE(f.field->IsFocused());
  EXPECT_EQ(f.submitted, (std::vector<std::string>{"XAce"}));
  // Enter ends the edit as well as submitting it; ended already holds "Ace" from the first edit.
  EXPECT_EQ(f.ended.back(), "XAce");

  f.world.Tap({960, 540});
  f.field->interactable = false;
  f.world.Type("Y");
  EXPECT_EQ(f.field->Text(), "XAce") << "a field made non-interactable stops editing";
  EXPECT_FALSE(f.field->IsFocused());
}

TEST(TextInput, DraggingAcrossTheTextSelectsIt) {
  FieldFixture f;
  f.world.Type("pilot");
  f.world.Drag({662, 540}, {1250, 540});
  EXPECT_EQ(f.field->SelectedText(), "pilot");
  f.world.Type("ace");
  EXPECT_EQ(f.field->Text(), "ace");
}

TEST(TextInput, TextSetFromCodeIsCleanedAndCut) {
  FieldFixture f(5);
  // Cleaning comes before the cut: cutting to five first would have counted the control character
  // and left only "Mave".
  f.field->SetText("Ma\x07verick\xFF");
  EXPECT_EQ(f.field->Text(), "Maver");
  EXPECT_EQ(f.field->Caret(), 5u);
}

}  // namespace
}  // namespace sky
