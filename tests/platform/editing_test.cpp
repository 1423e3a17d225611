// The platform pieces of the windows that edit: a grid the user types into, the
// question boxes ("Si", "No" and "Annulla", or "Si" and "No"), the file dialog, and the
// question a window asks before it closes. A person's acts are played on the Qt widgets.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/string_grid.h"
#include "support/temp_dir.h"

namespace {

class Editor : public vcl::Form {
 public:
  Editor() : vcl::Form("Editor") {
    set_client_size(400, 300);
    grid = add<vcl::StringGrid>("StringGrid1", nullptr, vcl::GridMode::edit);
    grid->set_bounds(0, 0, 400, 200);
    grid->set_col_count(3);
    grid->set_row_count(4);
    grid->set_fixed(0, 1);
    grid->on_edit = [this] { ++edits; };
    grid->on_select = [this] { ++selects; };
    edit = add<vcl::Edit>("Edit1");
    edit->set_bounds(0, 210, 100, 24);
    on_close_query = [this] {
      ++queries;
      return may_close;
    };
  }
  QTableView* table() const { return static_cast<QTableView*>(grid->widget()); }
  QModelIndex at(int row, int col) const { return table()->model()->index(row, col); }
  QString shown(int row, int col) const { return table()->model()->data(at(row, col)).toString(); }
  std::string dump() const {
    std::ostringstream out;
    vcl::Form::dump(out);
    return out.str();
  }
  vcl::StringGrid* grid;
  vcl::Edit* edit;
  int edits = 0, selects = 0, queries = 0;
  bool may_close = true;
};

// Runs `act` from the event loop once the dialog that the code under test opens is up.
void when_shown(std::function<void()> act) {
  QTimer::singleShot(0, std::move(act));
}

// The process's peak memory so far.
long peak_kib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

template <class T>
T* shown_dialog() {
  return qobject_cast<T*>(QApplication::activeModalWidget());
}

TEST(EditingGrid, HeadingsAndCellsAreTheGridsAndAPersonsTypingReachesIt) {
  Editor* f = nullptr;
  vcl::create_form(f);
  f->grid->set_cell(0, 0, "tratto");
  f->grid->set_cell(1, 2, "0.5");
  EXPECT_EQ(f->table()->model()->rowCount(), 3);
  EXPECT_EQ(f->table()->model()->headerData(0, Qt::Horizontal).toString(), "tratto");
  EXPECT_EQ(f->shown(1, 1), "0.5");
  EXPECT_EQ(f->edits, 0);

  // A person types into an empty cell and leaves it (the editor then sets the model's
  // data); then moves the cursor.
  f->table()->model()->setData(f->at(2, 2), QString("descrizione \u00e0"));
  EXPECT_EQ(f->grid->cell(2, 3), "descrizione \xe0");
  EXPECT_EQ(f->edits, 1);
  f->table()->setCurrentIndex(f->at(2, 0));
  EXPECT_EQ(f->grid->col(), 0);
  EXPECT_EQ(f->grid->row(), 3);
  EXPECT_EQ(f->selects, 1);

  // A cell still being typed into is taken by commit_edit.
  f->table()->setCurrentIndex(f->at(1, 1));
  f->table()->edit(f->at(1, 1));
  auto* editor = qobject_cast<QLineEdit*>(f->table()->indexWidget(f->at(1, 1)));
  ASSERT_NE(editor, nullptr);
  editor->setText("0,9");
  EXPECT_EQ(f->grid->cell(1, 2), "0.5");
  f->grid->commit_edit();
  EXPECT_EQ(f->grid->cell(1, 2), "0,9");
  EXPECT_EQ(f->edits, 2);
  // The handler knows the cell typed into and its text before.
  EXPECT_EQ(f->grid->last_edit().col, 1);
  EXPECT_EQ(f->grid->last_edit().row, 2);
  EXPECT_EQ(f->grid->last_edit().before, "0.5");

  // The script's acts: typing moves the cursor; a row click keeps the column.
  f->grid->type_cell(2, 1, "x");
  EXPECT_EQ(f->grid->cell(2, 1), "x");
  EXPECT_EQ(f->edits, 3);
  f->grid->select_row(3);
  EXPECT_EQ(f->grid->col(), 2);
  EXPECT_EQ(f->grid->row(), 3);
  EXPECT_EQ(f->selects, 3);
  const std::string dump = f->dump();
  EXPECT_NE(dump.find("Editor.StringGrid1 cursor 2 3\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Editor.StringGrid1 cell 2 3 \"descrizione \xc3\xa0\"\n"), std::string::npos);

  // Fewer rows drop the cells beyond them; the cursor stays on a row that is left.
  f->grid->set_row_count(2);
  f->grid->set_row_count(4);
  EXPECT_EQ(f->grid->cell(2, 3), "");
  EXPECT_EQ(f->shown(2, 2), "");
  EXPECT_EQ(f->grid->row(), 1);
}

// A cell longer than any screen shows a screen's worth of its text (what the view lays
// out), keeps the whole text, and gives it whole to its editor: leaving the editor
// unchanged changes nothing.
TEST(EditingGrid, ALongCellShowsAScreensWorthAndItsEditorTheWholeText) {
  Editor* f = nullptr;
  vcl::create_form(f);
  const std::string text = "tubo \xe0" + std::string(1024 * 1024, 'x') + "fine";
  f->grid->set_cell(1, 1, text);
  // Drawn, the grid lays out what it shows: the process's peak memory grows by far less
  // than the text's layout takes (many times its size).
  const long peak = peak_kib();
  EXPECT_FALSE(f->table()->grab().isNull());
  EXPECT_LT(peak_kib() - peak, 32 * 1024);
  const QString shown = f->shown(0, 1);
  EXPECT_EQ(shown.size(), static_cast<qsizetype>(vcl::StringGrid::kShownChars));
  EXPECT_TRUE(shown.startsWith(QString("tubo \u00e0xxx")));
  const QString whole = f->table()->model()->data(f->at(0, 1), Qt::EditRole).toString();
  EXPECT_EQ(whole.size(), static_cast<qsizetype>(text.size()));
  EXPECT_TRUE(whole.endsWith("xfine"));

  f->table()->setCurrentIndex(f->at(0, 1));
  f->table()->edit(f->at(0, 1));
  auto* editor = qobject_cast<QLineEdit*>(f->table()->indexWidget(f->at(0, 1)));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text().size(), static_cast<qsizetype>(text.size()));
  f->grid->commit_edit();
  EXPECT_EQ(f->grid->cell(1, 1), text);
  EXPECT_EQ(f->edits, 0);

  // A cell of a screen's worth or less is shown whole.
  f->grid->set_cell(1, 1, std::string(vcl::StringGrid::kShownChars, 'y'));
  EXPECT_EQ(f->shown(0, 1).size(), static_cast<qsizetype>(vcl::StringGrid::kShownChars));
}

// Rows inserted and removed anywhere, the first and the last included: the cells move
// with their rows, the view shows the rows and the cells then typed into them, and the
// cursor stays on its row (on a removed row, on the row that takes its place), without
// running the grid's handlers. The fixed row stays, and so does one row that is not.
TEST(EditingGrid, RowsInsertedAndRemovedMoveTheirCellsAndKeepTheCursorOnItsRow) {
  Editor* f = nullptr;
  vcl::create_form(f);
  vcl::StringGrid* g = f->grid;
  for (int r = 1; r <= 3; ++r) g->set_cell(0, r, "r" + std::to_string(r));
  g->set_cursor(1, 2);
  const auto column = [g] {
    std::vector<std::string> texts;
    for (int r = 1; r < g->row_count(); ++r) texts.push_back(g->cell(0, r));
    return texts;
  };
  const auto expect_view = [f, g, &column](int line) {
    SCOPED_TRACE("line " + std::to_string(line));
    ASSERT_EQ(f->table()->model()->rowCount(), g->row_count() - 1);
    for (int r = 1; r < g->row_count(); ++r)
      EXPECT_EQ(f->shown(r - 1, 0).toStdString(), column()[static_cast<std::size_t>(r - 1)]);
    EXPECT_EQ(f->table()->currentIndex().row(), g->row() - 1);
    EXPECT_EQ(f->table()->currentIndex().column(), g->col());
  };
  using Texts = std::vector<std::string>;

  g->insert_rows(1);
  EXPECT_EQ(column(), (Texts{"", "r1", "r2", "r3"}));
  EXPECT_EQ(g->row(), 3);
  g->insert_rows(g->row_count(), 2);
  g->set_cell(0, 6, "ultima");
  EXPECT_EQ(column(), (Texts{"", "r1", "r2", "r3", "", "ultima"}));
  expect_view(__LINE__);
  g->insert_rows(0);  // before the fixed row
  g->insert_rows(g->row_count() + 1);
  g->insert_rows(3, 0);
  EXPECT_EQ(g->row_count(), 7);

  g->remove_rows(3);  // the cursor's row
  EXPECT_EQ(column(), (Texts{"", "r1", "r3", "", "ultima"}));
  EXPECT_EQ(g->row(), 3);
  g->set_cursor(2, 5);
  g->remove_rows(5);  // the last row, with the cursor on it
  EXPECT_EQ(g->row(), 4);
  g->remove_rows(1);
  EXPECT_EQ(column(), (Texts{"r1", "r3", ""}));
  EXPECT_EQ(g->row(), 3);
  expect_view(__LINE__);
  g->remove_rows(0);     // the fixed row
  g->remove_rows(3, 2);  // past the end
  g->remove_rows(1, 3);  // every row that is not fixed
  EXPECT_EQ(column(), (Texts{"r1", "r3", ""}));
  g->remove_rows(1, 2);
  EXPECT_EQ(column(), (Texts{""}));
  EXPECT_EQ(g->row(), 1);
  expect_view(__LINE__);
  EXPECT_EQ(f->edits, 0);
  EXPECT_EQ(f->selects, 0);
}

// A row's tag goes with its row, on a row of no text too, and leaves with it.
TEST(EditingGrid, RowTagsMoveWithTheirRows) {
  Editor* f = nullptr;
  vcl::create_form(f);
  vcl::StringGrid* g = f->grid;
  g->set_row_count(4);
  g->set_cell(0, 1, "r1");
  g->set_row_tag(1, "uno");
  g->set_row_tag(3, "tre");
  g->set_row_tag(9, "fuori");  // outside the grid: not kept
  g->insert_rows(1);
  g->insert_rows(3);
  EXPECT_EQ(g->row_tag(2), "uno");
  EXPECT_EQ(g->row_tag(5), "tre");
  EXPECT_EQ(g->row_tag(1), "");
  EXPECT_EQ(g->row_tag(3), "");
  g->remove_rows(2);
  EXPECT_EQ(g->row_tag(4), "tre");
  g->set_row_count(3);  // the tagged row dropped
  g->set_row_count(6);
  EXPECT_EQ(g->row_tag(4), "");
  EXPECT_EQ(g->row_tag(9), "");
}

TEST(EditingGrid, ScrollsWhenItsRowsDoNotFitAndFocusesACell) {
  Editor* f = nullptr;
  vcl::create_form(f);
  f->grid->set_default_row_height(20);
  f->grid->set_row_count(50);
  f->grid->set_cell(2, 49, "ultima");
  f->show();
  f->grid->focus_cell(2, 49);
  const std::string dump = f->dump();
  EXPECT_NE(dump.find("Editor.StringGrid1 scrollbars 0 1\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Editor focus StringGrid1\n"), std::string::npos) << dump;
  // The cursor's cell is scrolled into view.
  const QRect cell = f->table()->visualRect(f->at(48, 2));
  EXPECT_TRUE(f->table()->viewport()->rect().contains(cell)) << cell.y();
  f->edit->set_focus();
  EXPECT_NE(f->dump().find("Editor focus Edit1\n"), std::string::npos);
  f->close();
}

// A click inside a selected block selects the cell clicked alone, as a spreadsheet
// does; Shift with a click stretches a block from there.
TEST(EditingGrid, AClickInsideABlockSelectsThatCellAlone) {
  Editor* f = nullptr;
  vcl::create_form(f);
  f->show();
  const auto click = [&](int row, int col, Qt::KeyboardModifiers mods) {
    QWidget* port = f->table()->viewport();
    const QPoint at = f->table()->visualRect(f->at(row, col)).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(type, at, port->mapToGlobal(at), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, mods);
      QCoreApplication::sendEvent(port, &e);
    }
  };
  f->grid->select_block(0, 1, 2, 3);
  click(1, 1, Qt::NoModifier);
  EXPECT_EQ(f->grid->selection(), (vcl::GridBlock{1, 2, 1, 2}));
  EXPECT_EQ(f->grid->col(), 1);
  EXPECT_EQ(f->grid->row(), 2);
  EXPECT_EQ(f->selects, 1);
  click(2, 2, Qt::ShiftModifier);
  EXPECT_EQ(f->grid->selection(), (vcl::GridBlock{1, 2, 2, 3}));
  f->close();
}

TEST(QuestionBox, OffersSiNoAnnullaAndEscapeIsAnnulla) {
  const struct {
    const char* press;  // a button's text, or "" for Escape
    vcl::Answer answer;
  } cases[] = {{"Si", vcl::Answer::yes},
               {"No", vcl::Answer::no},
               {"Annulla", vcl::Answer::cancel},
               {"", vcl::Answer::cancel}};
  for (const auto& c : cases) {
    QStringList buttons;
    QString text;
    when_shown([&] {
      QMessageBox* box = shown_dialog<QMessageBox>();
      ASSERT_NE(box, nullptr);
      text = box->text();
      for (QAbstractButton* b : box->buttons()) buttons << b->text();
      if (*c.press == '\0') {
        box->reject();
        return;
      }
      for (QAbstractButton* b : box->buttons())
        if (b->text() == c.press) b->click();
    });
    EXPECT_EQ(vcl::ask_question("Salvare le modifiche al circuito?"), c.answer) << c.press;
    EXPECT_EQ(text, "Salvare le modifiche al circuito?");
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Annulla", "No", "Si"}));
  }
}

TEST(QuestionBox, AYesNoQuestionOffersSiAndNoAndEscapeIsNo) {
  for (const QString press : {"Si", "No", ""}) {
    QStringList buttons;
    when_shown([&] {
      QMessageBox* box = shown_dialog<QMessageBox>();
      ASSERT_NE(box, nullptr);
      for (QAbstractButton* b : box->buttons()) buttons << b->text();
      if (press.isEmpty()) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &escape);
        return;
      }
      for (QAbstractButton* b : box->buttons())
        if (b->text() == press) b->click();
    });
    EXPECT_EQ(vcl::ask_yes_no("Eliminare 2 tratti?"), press == "Si") << press.toStdString();
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"No", "Si"}));
  }
}

TEST(FileDialog, GivesThePathChosenAndNothingWhenCancelled) {
  TempDir dir;
  const std::string existing = dir.write("rete.csv", "x").string();
  // Opening: the file chosen, in the folder the dialog opened on.
  QString folder;
  when_shown([&] {
    QFileDialog* d = shown_dialog<QFileDialog>();
    ASSERT_NE(d, nullptr);
    folder = d->directory().absolutePath();
    d->selectFile("rete.csv");
    static_cast<QDialog*>(d)->accept();
  });
  EXPECT_EQ(vcl::choose_file(vcl::FileDialogKind::open,
                             {"apri un circuito", dir.path().string(), "circuiti (*.csv)", ""}),
            existing);
  EXPECT_EQ(folder.toStdString(), dir.path().string());
  // Saving: a name typed without its type gets it.
  when_shown([&] {
    QFileDialog* d = shown_dialog<QFileDialog>();
    ASSERT_NE(d, nullptr);
    d->selectFile((dir.path() / "nuova rete").string().c_str());
    static_cast<QDialog*>(d)->accept();
  });
  EXPECT_EQ(vcl::choose_file(vcl::FileDialogKind::save,
                             {"salva il circuito", dir.path().string(), "circuiti (*.csv)", "csv"}),
            (dir.path() / "nuova rete.csv").string());
  when_shown([&] { shown_dialog<QFileDialog>()->reject(); });
  EXPECT_FALSE(vcl::choose_file(vcl::FileDialogKind::open, {"apri", "", "", ""}));
}

TEST(FileDialog, OpensOnTheDocumentsFolderOrHomeWhenGivenNowhere) {
  TempDir home;
  const QByteArray old_home = qgetenv("HOME");
  qputenv("HOME", QByteArray::fromStdString(home.path().string()));
  std::filesystem::create_directory(home.path() / "Documents");
  for (const auto& expected : {home.path() / "Documents", home.path()}) {
    QString folder;
    when_shown([&] {
      folder = shown_dialog<QFileDialog>()->directory().absolutePath();
      shown_dialog<QFileDialog>()->reject();
    });
    vcl::choose_file(vcl::FileDialogKind::save, {"salva", "", "", ""});
    EXPECT_EQ(folder.toStdString(), expected.string());
    std::filesystem::remove(home.path() / "Documents");
  }
  qputenv("HOME", old_home);
}

TEST(Form, TheCloseQueryCanKeepTheWindowOpen) {
  Editor* f = nullptr;
  vcl::create_form(f);
  f->may_close = false;
  when_shown([&] {
    f->close();
    EXPECT_TRUE(f->visible());
    f->widget()->close();  // the close box
    EXPECT_TRUE(f->visible());
    f->may_close = true;
    f->close();
  });
  f->show_modal();
  EXPECT_FALSE(f->visible());
  EXPECT_EQ(f->queries, 3);
}

}  // namespace

// A grid that pastes the clipboard itself takes rows of any length: a short row ends
// in empty cells, over what the block held.
TEST(EditingGrid, APasteOfRowsOfDifferentLengthsEndsTheShortOnesInEmptyCells) {
  Editor* f = nullptr;
  vcl::create_form(f);
  vcl::StringGrid* g = f->grid;
  for (int r = 1; r <= 3; ++r)
    for (int c = 0; c < 3; ++c) g->set_cell(c, r, "old");
  QGuiApplication::clipboard()->setText("a\tb\tc\nd\n\te\n");
  g->set_cursor(0, 1);
  g->paste_clipboard();
  const std::vector<std::vector<std::string>> expected = {
      {"a", "b", "c"}, {"d", "", ""}, {"", "e", ""}};
  for (int r = 1; r <= 3; ++r)
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(g->cell(c, r), expected[r - 1][c]) << "column " << c << ", row " << r;
}
