// The platform rules the windows rely on: OnActivate once per showing, radio
// groups that run their handler only on a change, errors in handlers reported
// while the program goes on, scaling, list and grid behaviour.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <sstream>

#include "base/arithmetic.h"
#include "platform/ansi.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/string_grid.h"

namespace {

class Probe : public vcl::Form {
 public:
  Probe() : vcl::Form("Probe") {
    set_client_size(200, 100);
    button = add<vcl::Button>("Button1");
    button->set_bounds(10, 20, 80, 30);
    button->set_font({"MS Sans Serif", 11, false, false, vcl::clBlack});
    group = add<vcl::RadioGroup>("RadioGroup1");
    group->set_bounds(0, 50, 100, 50);
    group->set_items({"uno", "due"});
    group->on_click = [this] { ++radio_clicks; };
    on_create = [this] { ++creates; };
    on_activate = [this] { ++activates; };
  }
  vcl::Button* button;
  vcl::RadioGroup* group;
  int creates = 0, activates = 0, radio_clicks = 0;
};

// Runs `then` from the event loop once the current modal window is shown.
void later(std::function<void()> then) {
  QTimer::singleShot(0, std::move(then));
}

}  // namespace

TEST(Form, ActivateRunsOncePerShowingNotWhenAChildWindowCloses) {
  Probe* outer = nullptr;
  Probe* inner = nullptr;
  vcl::create_form(outer);
  vcl::create_form(inner);
  EXPECT_EQ(outer->creates, 1);
  outer->button->on_click = [&] { inner->show_modal(); };
  later([&] {
    outer->button->click();  // opens inner; inner is closed below
  });
  later([&] { inner->close(); });
  later([&] { outer->close(); });
  outer->show_modal();
  EXPECT_EQ(outer->activates, 1);
  EXPECT_EQ(inner->activates, 1);
  later([&] { outer->close(); });
  outer->show_modal();
  EXPECT_EQ(outer->activates, 2);
}

TEST(RadioGroup, HandlerRunsOnlyWhenTheSelectionChanges) {
  Probe* f = nullptr;
  vcl::create_form(f);
  f->group->set_item_index(0);
  f->group->set_item_index(0);
  f->group->set_item_index(1);
  EXPECT_EQ(f->radio_clicks, 2);
  EXPECT_EQ(f->group->item_index(), 1);
}

TEST(Guard, AFaultInAHandlerIsReportedAndTheRestSkipped) {
  int before = 0, after = 0;
  testing::internal::CaptureStdout();
  vcl::guard([&] {
    ++before;
    checked_div(1.0, 0.0);
    ++after;
  });
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 0);
  EXPECT_NE(out.find("ERROR: Divisione per zero"), std::string::npos) << out;
}

TEST(Form, ScaleByMultipliesPlacesSizesAndFonts) {
  Probe* f = nullptr;
  vcl::create_form(f);
  f->scale_by(120, 100);
  f->scale_by(135, 100);
  EXPECT_EQ(f->button->left(), 16);         // 10 -> 12 -> 16.2
  EXPECT_EQ(f->button->top(), 32);          // 20 -> 24 -> 32.4
  EXPECT_EQ(f->button->width(), 130);       // 80 -> 96 -> 129.6
  EXPECT_EQ(f->button->font().height, 18);  // 11 -> 13 -> 17.55
  EXPECT_EQ(f->width(), 324);               // 200 -> 240 -> 324
}

TEST(ListBox, ClickWithoutSelectionGivesIndexMinusOne) {
  Probe* f = nullptr;
  vcl::create_form(f);
  auto* list = f->add<vcl::ListBox>("ListBox1");
  int clicks = 0, seen = -2;
  list->on_click = [&] {
    ++clicks;
    seen = list->item_index();
  };
  list->add("a");
  list->add("b");
  list->click_item(1);
  EXPECT_EQ(seen, 1);
  list->click_item(-1);
  EXPECT_EQ(seen, -1);
  EXPECT_EQ(clicks, 2);
  list->clear();
  EXPECT_EQ(list->item_index(), -1);
}

TEST(StringGrid, OneColumnLeavesNoFixedColumnFromThenOn) {
  Probe* f = nullptr;
  vcl::create_form(f);
  auto* grid = f->add<vcl::StringGrid>("StringGrid1");
  EXPECT_EQ(grid->fixed_cols(), 1);
  EXPECT_EQ(grid->fixed_rows(), 1);
  grid->set_col_count(1);
  EXPECT_EQ(grid->fixed_cols(), 0);
  grid->set_col_count(8);
  EXPECT_EQ(grid->fixed_cols(), 0);
  grid->set_cell(2, 3, "abc");
  EXPECT_EQ(grid->cell(2, 3), "abc");
  EXPECT_EQ(grid->cell(0, 0), "");
}

TEST(Ansi, Windows1252RoundTrip) {
  std::string text = "perdita \xe0 \x80 \xb0";  // a-grave, euro, degree
  EXPECT_EQ(vcl::from_ansi(text).toStdString(), "perdita \xc3\xa0 \xe2\x82\xac \xc2\xb0");
  EXPECT_EQ(vcl::to_ansi(vcl::from_ansi(text)), text);
  EXPECT_EQ(vcl::to_ansi(QString::fromUtf8("\xe2\x88\x9a")), "?");
  EXPECT_EQ(vcl::quoted("a\"b\\c"), "\"a\\\"b\\\\c\"");
}

TEST(Ansi, DumpStringsEscapeEveryControlCharacter) {
  const struct {
    std::string text;
    const char* dumped;
  } cases[] = {
      {"a\nb\rc\td", R"("a\nb\rc\td")"},
      {std::string("\0\x01\x1B\x1F\x7F", 5), R"("\x00\x01\x1b\x1f\x7f")"},
      // The five bytes Windows-1252 leaves unassigned are C1 control characters.
      {"\x81\x8D\x8F\x90\x9D", R"("\x81\x8d\x8f\x90\x9d")"},
      {"\x80 \x9F \xA0\xE8\xFF", "\"\xE2\x82\xAC \xC5\xB8 \xC2\xA0\xC3\xA8\xC3\xBF\""},
      {"say \"x\\y\"", R"("say \"x\\y\"")"},
  };
  for (const auto& c : cases) EXPECT_EQ(vcl::quoted(c.text), c.dumped) << c.dumped;
}

// Messages and errors are escaped as dump strings are, without the quotes; a path of
// bytes keeps every byte but the control bytes and the backslash.
TEST(Ansi, DriverLinesEscapeEveryControlCharacter) {
  const struct {
    std::string text;
    const char* message;
    const char* path;
  } cases[] = {
      {"a\nb\rc\td", R"(a\nb\rc\td)", R"(a\nb\rc\td)"},
      {std::string("\0\x1B\x7F", 3), R"(\x00\x1b\x7f)", R"(\x00\x1b\x7f)"},
      {"say \"x\\y\"", R"(say "x\\y")", R"(say "x\\y")"},
      {"\x81 \xE8\xFF", "\\x81 \xC3\xA8\xC3\xBF", "\x81 \xE8\xFF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vcl::escaped(c.text), c.message) << c.message;
    EXPECT_EQ(vcl::escaped_path(c.text), c.path) << c.path;
  }
}

TEST(Memo, MissingFileIsAnErrorAndKeepsTheLines) {
  Probe* f = nullptr;
  vcl::create_form(f);
  auto* memo = f->add<vcl::Memo>("Memo1");
  memo->set_lines({"Memo1"});
  EXPECT_THROW(memo->load_from_file("/nonexistent/informo.txt"), std::runtime_error);
  EXPECT_EQ(memo->lines(), std::vector<std::string>{"Memo1"});
}

namespace {

QAbstractScrollArea* scroll_area(vcl::Control* control) {
  return qobject_cast<QAbstractScrollArea*>(control->widget());
}

// A probe window shown on the screen, 400 x 300.
Probe* shown_probe() {
  Probe* f = nullptr;
  vcl::create_form(f);
  f->set_bounds(0, 0, 400, 300);
  f->widget()->show();
  return f;
}

}  // namespace

TEST(Memo, ATextLongerThanTheMemoShowsItsScrollBarAtOnce) {
  Probe* f = shown_probe();
  auto* memo = f->add<vcl::Memo>("Memo1");
  memo->set_bounds(10, 10, 300, 100);
  memo->set_lines(std::vector<std::string>(17, "riga"));
  EXPECT_TRUE(scroll_area(memo)->verticalScrollBar()->isVisible());
  memo->set_lines({"una riga"});
  EXPECT_FALSE(scroll_area(memo)->verticalScrollBar()->isVisible());
  f->widget()->hide();
}

TEST(ListBox, AnItemWiderThanTheListScrollsIntoViewWhole) {
  Probe* f = shown_probe();
  auto* list = f->add<vcl::ListBox>("ListBox1");
  list->set_bounds(10, 10, 150, 120);
  // A short first item: the scroll range must come from the widest item, not the first.
  const std::string wide = "ACCIAIO NERO EN 10255 serie media";
  for (const char* item : {"RAME", "ACCIAIO INOX", wide.c_str(), "PP-R"}) list->add(item);
  QCoreApplication::processEvents();
  QAbstractScrollArea* area = scroll_area(list);
  const QScrollBar* bar = area->horizontalScrollBar();
  EXPECT_TRUE(bar->isVisible());
  const int text = QFontMetrics(area->font()).horizontalAdvance(QString::fromStdString(wide));
  EXPECT_GE(bar->maximum() + area->viewport()->width(), text);
  f->widget()->hide();
}

TEST(ListBox, FixedPitchItemsTakeTheLargestFaceInWhichTheLongestFits) {
  Probe* f = nullptr;
  vcl::create_form(f);
  auto* list = f->add<vcl::ListBox>("ListBox1");
  list->set_font({"Times New Roman", 24, false, false, vcl::clBlack});
  list->set_bounds(10, 10, 600, 200);
  list->set_fixed_pitch(true);
  list->add("   100X  500        21.692    12.000       44.7");
  EXPECT_EQ(list->text_font().name, "Liberation Mono");
  EXPECT_EQ(list->text_font().height, 20) << "5/6 of 24 when the row fits";
  const std::string longer(80, '8');
  list->add(longer);
  const vcl::FontSpec face = list->text_font();
  EXPECT_LT(face.height, 20);
  EXPECT_GE(face.height, 8);
  QFont font("Liberation Mono");
  font.setPixelSize(face.height);
  EXPECT_TRUE(QFontInfo(font).fixedPitch());
  EXPECT_LE(QFontMetricsF(font).horizontalAdvance(QString::fromStdString(longer)), 600 - 20);
  list->clear();
  EXPECT_EQ(list->count(), 0);
}

TEST(StringGrid, FixedPitchTextShrinksUntilEveryCellFits) {
  Probe* f = nullptr;
  vcl::create_form(f);
  auto* grid = f->add<vcl::StringGrid>("StringGrid1");
  grid->set_font({"Times New Roman", 15, true, false, vcl::clBlack});
  grid->set_bounds(0, 0, 600, 400);
  grid->set_col_count(2);
  grid->set_default_row_height(18);
  grid->set_col_width(0, 70);
  grid->set_col_width(1, 300);
  grid->set_cell(0, 1, "  8900.0");
  grid->set_fixed_pitch(true);
  EXPECT_EQ(grid->text_font().height, 12) << "5/6 of the grid font when all fits";
  grid->set_col_width(0, 45);
  const vcl::FontSpec face = grid->text_font();
  EXPECT_LT(face.height, 12);
  QFont font("Liberation Mono");
  font.setPixelSize(face.height);
  font.setBold(true);
  EXPECT_LE(QFontMetricsF(font).horizontalAdvance("  8900.0"), 45 - 3);
  // Rows too low for the face shrink it too.
  grid->set_col_width(0, 200);
  grid->set_default_row_height(9);
  font.setPixelSize(grid->text_font().height);
  EXPECT_LE(QFontMetricsF(font).height(), 9 - 1);
}
