#include "platform/application.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "platform/ansi.h"
#include "platform/app_state.h"
#include "platform/form.h"
#include "platform/form_widget.h"
#include "platform/script_driver.h"

namespace vcl {
namespace {

Options g_options;
std::string g_title;
std::unique_ptr<QApplication> g_app;
std::unique_ptr<QTemporaryDir> g_offscreen_dir;
std::vector<Form*> g_forms;
// Windows made when first needed, until they are made.
struct FormMaker {
  const void* ref;  // the program's slot of the form
  std::string name;
  std::function<void()> make;
};
std::vector<FormMaker> g_form_makers;
std::vector<Form*> g_modal;
Form* g_main = nullptr;
int g_argc = 0;
std::vector<char*> g_argv;

// Selects Qt's offscreen platform with a screen of the given size.
void select_offscreen(int w, int h) {
  g_offscreen_dir = std::make_unique<QTemporaryDir>();
  QString path = g_offscreen_dir->path() + "/screen.json";
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) {
    std::string json =
        "{\"screens\":[{\"name\":\"VELNARO\",\"x\":0,\"y\":0,\"width\":" + std::to_string(w) +
        ",\"height\":" + std::to_string(h) +
        ",\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}]}";
    f.write(json.c_str());
    f.close();
  }
  if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
    setenv("XDG_RUNTIME_DIR", g_offscreen_dir->path().toLocal8Bit().constData(), 1);
    QFile::setPermissions(g_offscreen_dir->path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  std::string platform = "offscreen:configfile=" + path.toStdString();
  setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
}

QtMessageHandler previous_handler = nullptr;
// A run that only prints (velnaro --circuit --pdf) says nothing but its own lines on
// standard error: Qt's notes (a runtime folder it had to choose, ...) are dropped.
bool quiet_run = false;

// Qt ends a program whose windowing platform cannot start (a display that does not
// answer) with a fatal message and abort(): while the application starts, that
// message ends the program with one line and status 1 instead, without a core dump.
void platform_start_message(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
  if (type != QtFatalMsg) {
    if (quiet_run) return;
    if (previous_handler != nullptr)
      previous_handler(type, context, message);
    else
      std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    return;
  }
  std::fputs(
      "VELNARO: impossibile aprire le finestre: nessun desktop grafico raggiungibile; "
      "velnaro --circuit FILE calcola un circuito anche senza\n",
      stderr);
  std::_Exit(1);
}

// Makes the application object with Qt's command line `arguments` (the program's
// name first), and the fonts and number conventions every run shares.
void start_application(const std::vector<const char*>& arguments);

}  // namespace

void initialise(const Options& options, const char* program_name) {
  g_options = options;
  if (g_options.real_screen) setenv("QT_QPA_PLATFORM", "xcb", 1);
  if (headless() && !g_options.real_screen) {
    if (g_options.screen_width == 0) {
      g_options.screen_width = 1024;
      g_options.screen_height = 768;
    }
    select_offscreen(g_options.screen_width, g_options.screen_height);
  }
  // Qt takes only the program's name: the command line is the program's own.
  start_application({program_name});
}

void initialise_offscreen(const char* program_name) {
  if (g_app) return;
  quiet_run = true;
  start_application({program_name, "-platform", "offscreen"});
  qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type == QtFatalMsg)
          std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
      });
}

namespace {

void start_application(const std::vector<const char*>& arguments) {
  g_argv.clear();
  for (const char* argument : arguments) g_argv.push_back(const_cast<char*>(argument));
  g_argc = static_cast<int>(g_argv.size());
  g_argv.push_back(nullptr);
  previous_handler = qInstallMessageHandler(platform_start_message);
  g_app = std::make_unique<QApplication>(g_argc, g_argv.data());
  qInstallMessageHandler(previous_handler);
  QApplication::setApplicationName("velnaro");
  // Qt takes the user's locale at start; numbers are always read and written with a
  // decimal point, so the C library's numeric conventions stay the plain ones.
  std::setlocale(LC_NUMERIC, "C");
  QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
  QFont::insertSubstitution("System", "Liberation Sans");
  QFont::insertSubstitution("Times New Roman", "Liberation Serif");
}

}  // namespace

const Options& options() {
  return g_options;
}
bool headless() {
  return !g_options.script.empty();
}

// The title names the program in message boxes. It is not Qt's application display
// name, which the toolkit would append to every window's caption.
void set_title(const std::string& title) {
  g_title = title;
}
const std::string& title() {
  return g_title;
}

int screen_width() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().width() : 640;
}

int screen_height() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().height() : 480;
}

bool real_screen() {
  return QGuiApplication::platformName() != "offscreen";
}

ScreenArea work_area() {
  QScreen* s = QGuiApplication::primaryScreen();
  if (!s) return {0, 0, 640, 480};
  const QRect r = s->availableGeometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

void show_message(const std::string& text) {
  if (headless() || !g_app) {
    std::cout << "MESSAGE: " << escaped(text) << std::endl;
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, from_ansi(g_title), from_ansi(text), QMessageBox::Ok,
                  active_form() ? active_form()->widget() : nullptr);
  box.exec();
  if (active_form()) active_form()->bring_to_front();
}

void show_error(const std::string& text) {
  if (headless() || !g_app) {
    std::cout << "ERROR: " << escaped(text) << std::endl;
    if (!g_app) std::cerr << from_ansi(text).toStdString() << std::endl;
    return;
  }
  QMessageBox box(QMessageBox::Critical, from_ansi(g_title), from_ansi(text), QMessageBox::Ok,
                  active_form() ? active_form()->widget() : nullptr);
  box.exec();
  if (active_form()) active_form()->bring_to_front();
}

void guard(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    show_error(e.what());
  }
}

int run(Form& main_form) {
  g_main = &main_form;
  main_form.show();
  if (headless()) start_script(g_options.script);
  int status = QApplication::exec();
  // The windows live until the end of the program: leave without tearing them down.
  terminate_program(status);
}

void terminate_program(int status) {
  std::cout.flush();
  std::fflush(nullptr);
  std::_Exit(status);
}

// ---------------------------------------------------------------- app_state

void register_form(Form* form) {
  g_forms.push_back(form);
}
const std::vector<Form*>& all_forms() {
  return g_forms;
}

Form* find_form(const char* name) {
  for (Form* f : g_forms)
    if (f->name() == name) return f;
  // A window made when first needed is made now.
  for (const FormMaker& maker : g_form_makers)
    if (maker.name == name) {
      make_form_now(maker.ref);
      break;
    }
  for (Form* f : g_forms)
    if (f->name() == name) return f;
  return nullptr;
}

void create_form_later(const void* ref, const char* name, std::function<void()> make) {
  g_form_makers.push_back({ref, name, std::move(make)});
}

bool make_form_now(const void* ref) {
  const auto maker = std::find_if(g_form_makers.begin(), g_form_makers.end(),
                                  [ref](const FormMaker& m) { return m.ref == ref; });
  if (maker == g_form_makers.end()) return false;
  const std::function<void()> make = std::move(maker->make);
  g_form_makers.erase(maker);
  make();
  return true;
}

void forget_form_later(const void* ref) {
  std::erase_if(g_form_makers, [ref](const FormMaker& m) { return m.ref == ref; });
}

bool form_made(const std::string& name) {
  return std::any_of(g_forms.begin(), g_forms.end(),
                     [&name](const Form* f) { return f->name() == name; });
}

const std::vector<Form*>& modal_stack() {
  return g_modal;
}

void modal_opened(Form* form) {
  g_modal.push_back(form);
  script_modal_opened();
}

void modal_closed(Form* form) {
  if (!g_modal.empty() && g_modal.back() == form) g_modal.pop_back();
}

void main_form_closed(Form* form) {
  if (form == g_main) QApplication::exit(0);
}

Form* active_form() {
  if (!g_modal.empty()) return g_modal.back();
  return g_main;
}

namespace {
int g_settling = 0;
}
void settling_begin() {
  ++g_settling;
}
void settling_end() {
  --g_settling;
}
bool settling() {
  return g_settling > 0;
}

}  // namespace vcl
