#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTranslator>
#include <iostream>

#include "platform/ansi.h"
#include "platform/app_state.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/script_driver.h"

namespace vcl {
namespace {

QWidget* dialog_parent() {
  Form* form = active_form();
  return form != nullptr ? form->widget() : nullptr;
}

// Qt's own file dialog, shown where the desktop offers none of its own, speaks Italian
// as the program does, when Qt's Italian translation is installed.
void speak_italian() {
  static bool done = false;
  if (done) return;
  done = true;
  static QTranslator italian;
  if (italian.load(QLocale(QLocale::Italian), "qtbase", "_",
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&italian);
}

// The window below a dialog that closed takes the focus back.
void back_to_window() {
  if (Form* form = active_form()) form->bring_to_front();
}

}  // namespace

namespace {

// The question box: "Si", "No" and, when asked for, "Annulla", which the close box and
// Escape press (without it, "No"). A script's "annulla" answers "No" where the box
// has no "Annulla".
Answer question_box(const std::string& text, bool with_cancel) {
  const Answer escape = with_cancel ? Answer::cancel : Answer::no;
  if (headless()) {
    std::cout << "QUESTION: " << escaped(text) << std::endl;
    const std::optional<std::string> answer = script_dialog_answer(ScriptDialog::question);
    if (answer == "si") return Answer::yes;
    if (answer == "no") return Answer::no;
    return escape;
  }
  QMessageBox box(QMessageBox::Question, from_ansi(title()), from_ansi(text), QMessageBox::NoButton,
                  dialog_parent());
  QPushButton* yes = box.addButton("Si", QMessageBox::YesRole);
  QPushButton* no = box.addButton("No", QMessageBox::NoRole);
  QPushButton* cancel = with_cancel ? box.addButton("Annulla", QMessageBox::RejectRole) : no;
  box.setDefaultButton(yes);
  box.setEscapeButton(cancel);
  box.exec();
  back_to_window();
  if (box.clickedButton() == yes) return Answer::yes;
  if (box.clickedButton() == no) return Answer::no;
  return escape;
}

}  // namespace

Answer ask_question(const std::string& text) {
  return question_box(text, true);
}

bool ask_yes_no(const std::string& text) {
  return question_box(text, false) == Answer::yes;
}

std::optional<std::string> choose_file(FileDialogKind kind, const FileChoice& choice) {
  const bool open = kind == FileDialogKind::open;
  if (headless()) {
    std::cout << "FILEDIALOG " << (open ? "open" : "save") << ": " << escaped(choice.caption)
              << std::endl;
    return script_dialog_answer(open ? ScriptDialog::open_file : ScriptDialog::save_file);
  }
  speak_italian();
  QString filter = from_ansi(choice.filter);
  if (!filter.isEmpty()) filter += ";;";
  filter += QString::fromUtf8("tutti i file (*)");
  // With nowhere given, the dialog opens on the user's documents folder (or home).
  QString start = QFile::decodeName(QByteArray::fromStdString(choice.start));
  if (start.isEmpty()) {
    start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (start.isEmpty() || !QDir(start).exists()) start = QDir::homePath();
  }
  QFileDialog dialog(dialog_parent(), from_ansi(choice.caption), start, filter);
  dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (!open && !choice.suffix.empty()) dialog.setDefaultSuffix(from_ansi(choice.suffix));
  const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  back_to_window();
  if (!chosen) return std::nullopt;
  return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

}  // namespace vcl
