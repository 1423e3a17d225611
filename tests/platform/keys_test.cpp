// Keys and the mouse as a person uses them: key names as scripts write them, list
// boxes whose choice follows every move of their selection (keys, clicks) exactly
// once, the keys a window takes when its controls leave them, the mouse wheel over a
// grid for viewing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/key_events.h"
#include "platform/key_names.h"
#include "platform/string_grid.h"

namespace {

using vcl::KeyName;
using vcl::KeyStroke;

struct KeyCase {
  const char* name;
  KeyStroke stroke;
};

KeyStroke named(KeyName key, bool ctrl = false, bool shift = false, bool alt = false) {
  return KeyStroke{key, 0, ctrl, shift, alt};
}
KeyStroke typed(char32_t c, bool ctrl = false, bool shift = false) {
  return KeyStroke{KeyName::character, c, ctrl, shift, false};
}

TEST(KeyNames, NamesCharactersAndChords) {
  const KeyCase cases[] = {
      {"Down", named(KeyName::down)},
      {"down", named(KeyName::down)},
      {"PAGEDOWN", named(KeyName::page_down)},
      {"PageUp", named(KeyName::page_up)},
      {"Return", named(KeyName::enter)},
      {"Delete", named(KeyName::del)},
      {"F2", named(KeyName::f2)},
      {"F12", named(KeyName::f12)},
      {"a", typed(U'a')},
      {"A", typed(U'A')},
      {"+", typed(U'+')},
      {"\xc3\xa0", typed(U'\u00e0')},  // a with grave accent, in UTF-8
      {"ctrl+c", typed(U'c', true)},
      {"Ctrl+Shift+End", named(KeyName::end, true, true)},
      {"shift+Tab", named(KeyName::tab, false, true)},
      {"alt+F4", named(KeyName::f4, false, false, true)},
      {"ctrl++", typed(U'+', true)},
  };
  for (const KeyCase& c : cases) {
    const std::optional<KeyStroke> got = vcl::parse_key(c.name);
    ASSERT_TRUE(got.has_value()) << c.name;
    EXPECT_EQ(*got, c.stroke) << c.name;
  }
  for (const char* bad : {"", "Dwn", "ab", "ctrl+", "meta+a", "ctrl+Dwn", "\x01", "\xc3", "F13"})
    EXPECT_FALSE(vcl::parse_key(bad).has_value()) << bad;

  std::string word;
  const auto keys = vcl::parse_keys("  Down End  a ", &word);
  ASSERT_TRUE(keys.has_value());
  EXPECT_EQ(*keys, (std::vector<KeyStroke>{named(KeyName::down), named(KeyName::end), typed('a')}));
  EXPECT_FALSE(vcl::parse_keys("   ").has_value());
  EXPECT_FALSE(vcl::parse_keys("Down Dwn End", &word).has_value());
  EXPECT_EQ(word, "Dwn");
}

TEST(KeyNames, KeysReachQtAsAKeyboardSendsThem) {
  struct QtCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
  };
  const QtCase cases[] = {
      {"a", Qt::Key_A, Qt::NoModifier, "a"},
      {"A", Qt::Key_A, Qt::ShiftModifier, "A"},
      {"shift+a", Qt::Key_A, Qt::ShiftModifier, "A"},
      {"ctrl+c", Qt::Key_C, Qt::ControlModifier, ""},
      {"Return", Qt::Key_Return, Qt::NoModifier, "\r"},
      {"shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, "\t"},
      {"PageDown", Qt::Key_PageDown, Qt::NoModifier, ""},
      {"7", Qt::Key_7, Qt::NoModifier, "7"},
  };
  for (const QtCase& c : cases) {
    const vcl::QtKey k = vcl::qt_key(*vcl::parse_key(c.name));
    EXPECT_EQ(k.key, c.key) << c.name;
    EXPECT_EQ(k.modifiers, c.modifiers) << c.name;
    EXPECT_EQ(k.text, c.text) << c.name;
    // And back: the event a keyboard sends is read as the same key.
    const QKeyEvent event(QEvent::KeyPress, k.key, k.modifiers, k.text);
    const std::optional<KeyStroke> back = vcl::key_stroke(event);
    ASSERT_TRUE(back.has_value()) << c.name;
    EXPECT_EQ(vcl::qt_key(*back).key, k.key) << c.name;
    EXPECT_EQ(vcl::qt_key(*back).modifiers, k.modifiers) << c.name;
  }
}

// A window with a list of 40 names and a button; it counts what reaches its handlers.
class Lists : public vcl::Form {
 public:
  Lists() : vcl::Form("Lists") {
    set_client_size(400, 300);
    list = add<vcl::ListBox>("ListBox1");
    list->set_bounds(0, 0, 200, 120);
    const char* const names[] = {"rame", "acciaio", "ghisa", "piombo", "ottone"};
    for (int i = 0; i < 40; ++i) list->add(names[i % 5] + std::string(" ") + std::to_string(i));
    list->on_click = [this] { chosen.push_back(list->item_index()); };
    button = add<vcl::Button>("Button1");
    button->set_bounds(220, 0, 80, 30);
    on_key_down = [this](const KeyStroke& k) {
      window_keys.push_back(k);
      return true;
    };
  }
  QListWidget* widget() const { return static_cast<QListWidget*>(list->widget()); }
  void press(const char* keys) {
    const std::optional<std::vector<KeyStroke>> strokes = vcl::parse_keys(keys);
    ASSERT_TRUE(strokes.has_value()) << keys;
    for (const KeyStroke& k : *strokes) vcl::press_key(vcl::Form::widget(), k);
  }
  // A person's click (press and release of the left button) on item `row`.
  void click(int row) {
    QWidget* port = widget()->viewport();
    const QPoint at = widget()->visualItemRect(widget()->item(row)).center();
    QMouseEvent down(QEvent::MouseButtonPress, at, port->mapToGlobal(at), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(port, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, port->mapToGlobal(at), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(port, &up);
  }
  vcl::ListBox* list;
  vcl::Button* button;
  std::vector<int> chosen;
  std::vector<KeyStroke> window_keys;
};

// Runs `inside` while the window is shown, then closes it.
void while_shown(Lists* f, const std::function<void()>& inside) {
  QTimer::singleShot(0, [&] {
    inside();
    f->close();
  });
  f->show_modal();
}

TEST(ListBox, EveryKeyThatMovesTheSelectionChoosesOnce) {
  Lists* f = nullptr;
  vcl::create_form(f);
  while_shown(f, [&] {
    f->list->set_focus();
    f->press("Home");  // no item highlighted yet: the first, where the focus is
    f->press("Down End End Up");
    f->press("Home Up");  // at the top already: no move
    f->press("PageDown");
    const int page_down = f->list->item_index();
    f->press("o t");  // the next item whose name starts with "ot"
    const int typed = f->list->item_index();
    f->press("ctrl+c");  // moves nothing
    // With none highlighted again, Down moves on from the item the focus is on.
    f->list->set_item_index(-1);
    f->press("Down");
    EXPECT_EQ(f->chosen, (std::vector<int>{0, 1, 39, 38, 0, page_down, typed, 1}));
    EXPECT_GT(page_down, 1);
    EXPECT_EQ(f->list->item(typed).rfind("ottone", 0), 0u) << f->list->item(typed);
    EXPECT_GT(typed, page_down);
  });
}

// Typing finds an item by what a person reads: its text after its leading blanks, or
// the texts the window gives with it. The characters typed make one text until a key
// moves the highlight; each case starts with Home, on item 0.
TEST(ListBox, TypingFindsItemsByWhatAPersonReads) {
  Lists* f = nullptr;
  vcl::create_form(f);
  f->list->clear();
  for (const char* duct : {"   100X  100", "   300X  200", "   300X  250", " D=  300"})
    f->list->add(duct);
  f->list->add("RAME   diam=22x1", {"RAME   diam=22x1", "22x1"});
  f->list->add("RAME   diam=DN 25 (1\")", {"RAME   diam=DN 25 (1\")", "DN 25 (1\")", " 25 (1\")"});
  f->list->add("RAME   diam=DN 32", {"RAME   diam=DN 32", "DN 32", " 32"});
  const struct {
    const char* keys;
    int found;
  } cases[] = {
      {"3", 1},                        // the blanks before "300X" skipped
      {"3 0 0 X Space Space 2 5", 2},  // the text grows, the highlight follows
      {"End 1", 0},                    // from the last item round the end
      {"d", 3},                        // " D=  300"
      {"2 5", 5},                      // "22x1", then the figures of DN 25
      {"d n Space 3", 6},              // "D=", "DN 25", then "DN 32"
      {"r", 4},                        // a text given: the item's own
      {"3 3", 2},                      // no item starts with "33": the next "3"
      {"x", 0},                        // nothing found: the highlight stays
  };
  while_shown(f, [&] {
    f->list->set_focus();
    for (const auto& c : cases) {
      f->press("Home");
      f->press(c.keys);
      EXPECT_EQ(f->list->item_index(), c.found) << c.keys;
    }
  });
}

TEST(ListBox, AClickChoosesOnceWhetherOrNotItMovesTheSelection) {
  Lists* f = nullptr;
  vcl::create_form(f);
  while_shown(f, [&] {
    f->click(2);
    f->click(2);
    f->click(3);
    f->list->click_item(4);  // the script's click
    EXPECT_EQ(f->chosen, (std::vector<int>{2, 2, 3, 4}));
    // What the program itself changes chooses nothing.
    f->list->set_item_index(7);
    f->list->add("nuovo");
    f->list->clear();
    f->list->add("uno");
    EXPECT_EQ(f->chosen.size(), 4u);
    EXPECT_EQ(f->list->item_index(), -1);
  });
}

TEST(ListBox, AClickWhoseChoiceOpensAWindowChoosesOnce) {
  Lists* f = nullptr;
  Lists* report = nullptr;
  vcl::create_form(f);
  vcl::create_form(report);
  f->list->on_click = [&] {
    f->chosen.push_back(f->list->item_index());
    QTimer::singleShot(0, [&] { report->close(); });
    report->show_modal();
  };
  while_shown(f, [&] {
    f->click(5);
    f->click(6);
    EXPECT_EQ(f->chosen, (std::vector<int>{5, 6}));
  });
}

TEST(ListBox, SetItemIndexScrollsTheItemIntoView) {
  Lists* f = nullptr;
  vcl::create_form(f);
  while_shown(f, [&] {
    f->list->set_item_index(30);
    const QRect shown = f->widget()->visualItemRect(f->widget()->item(30));
    EXPECT_TRUE(f->widget()->viewport()->rect().contains(shown)) << shown.y();
  });
}

TEST(Form, KeysNoControlTookReachTheWindow) {
  Lists* f = nullptr;
  vcl::create_form(f);
  while_shown(f, [&] {
    f->button->set_focus();
    f->press("PageDown F5 ctrl+End");
    ASSERT_EQ(f->window_keys.size(), 3u);
    EXPECT_EQ(f->window_keys[0], named(KeyName::page_down));
    EXPECT_EQ(f->window_keys[1], named(KeyName::f5));
    EXPECT_EQ(f->window_keys[2], named(KeyName::end, true));
  });
}

TEST(StringGrid, TheWheelOverAViewingGridTurnsByNotches) {
  Lists* f = nullptr;
  vcl::create_form(f);
  auto* grid = f->add<vcl::StringGrid>("StringGrid1");
  grid->set_bounds(0, 130, 200, 100);
  int up = 0, down = 0;
  grid->on_wheel_up = [&] { ++up; };
  grid->on_wheel_down = [&] { ++down; };
  const auto turn = [&](int delta) {
    const QPointF at(10, 10);
    QWheelEvent wheel(at, grid->widget()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid->widget(), &wheel);
  };
  turn(-120);  // towards the person: down
  turn(240);   // two notches up
  turn(-60);   // half a notch of a fine wheel, then the other half
  EXPECT_EQ(down, 1);
  turn(-60);
  EXPECT_EQ(up, 2);
  EXPECT_EQ(down, 2);
}

}  // namespace
