#include "platform/script_driver.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <cctype>
#include <iostream>
#include <sstream>
#include <vector>

#include "base/data_files.h"
#include "base/output_file.h"
#include "platform/ansi.h"
#include "platform/app_state.h"
#include "platform/application.h"
#include "platform/combo_box.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/key_events.h"
#include "platform/script_reader.h"
#include "platform/string_grid.h"

namespace vcl {
namespace {

using Action = ScriptAction;

std::vector<Action> g_actions;
std::size_t g_next = 0;

[[noreturn]] void fail(const Action& a, const std::string& why) {
  std::cout.flush();
  std::cerr << "script line " << a.line << ": " << why << std::endl;
  terminate_program(2);
}

Form* window_of(const Action& a, const std::string& name) {
  Form* f = find_form(name.c_str());
  if (!f) fail(a, "unknown window '" + name + "'");
  return f;
}

// The control named WINDOW.CONTROL; the window must be the one taking actions.
Control* control_of(const Action& a) {
  auto dot = a.target.find('.');
  if (dot == std::string::npos) fail(a, "expected WINDOW.CONTROL, got '" + a.target + "'");
  Form* f = window_of(a, a.target.substr(0, dot));
  if (f != active_form()) fail(a, "window '" + f->name() + "' is not the active window");
  Control* c = f->find(a.target.substr(dot + 1));
  if (!c) fail(a, "unknown control '" + a.target + "'");
  return c;
}

// A dialog waiting for the script's answer.
struct PendingDialog {
  ScriptDialog kind = ScriptDialog::question;
  QEventLoop* loop = nullptr;
  std::optional<std::string> answer;
  bool answered = false;
};
PendingDialog* g_dialog = nullptr;

const char* expected_answer(ScriptDialog kind) {
  return kind == ScriptDialog::question ? "a question box is open: expected 'answer si|no|annulla'"
                                        : "a file dialog is open: expected 'file PATH' or 'cancel'";
}

// `answer WORD`, `file PATH` or `cancel`: the answer to the dialog that waits for one.
void answer_dialog(const Action& a) {
  if (g_dialog == nullptr) fail(a, "no question box or file dialog is open");
  const bool question = g_dialog->kind == ScriptDialog::question;
  if (question != (a.verb == "answer")) fail(a, expected_answer(g_dialog->kind));
  if (question) {
    std::string word = a.target;
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!a.rest.empty() || (word != "si" && word != "no" && word != "annulla"))
      fail(a, "expected 'answer si', 'answer no' or 'answer annulla'");
    g_dialog->answer = word;
  } else if (a.verb == "file") {
    g_dialog->answer = a.target;
  } else {
    g_dialog->answer.reset();
  }
  // The next action waits until the code that asked has taken the answer.
  settling_begin();
  g_dialog->answered = true;
  g_dialog->loop->quit();
  g_dialog = nullptr;
}

// `set GRID C R TEXT`: a person typing TEXT into a cell of a grid for editing.
void type_in_grid(const Action& a, StringGrid* grid) {
  if (!grid->editing()) fail(a, "grid '" + a.target + "' is not one that takes typing");
  if (!grid->visible()) fail(a, "grid '" + a.target + "' is not visible");
  std::istringstream in(a.rest);
  int col = -1, row = -1;
  if (!(in >> col >> row)) fail(a, "expected COLUMN ROW TEXT, got '" + a.rest + "'");
  std::string text;
  if (in.peek() == ' ') in.get();
  std::getline(in, text);
  if (col < grid->fixed_cols() || col >= grid->col_count() || row < grid->fixed_rows() ||
      row >= grid->row_count())
    fail(a, "cell " + std::to_string(col) + " " + std::to_string(row) + " of '" + a.target +
                "' is not one to type into");
  grid->type_cell(col, row, to_ansi(QString::fromUtf8(text)));
}

// A grid the user types into, shown, named by the action.
StringGrid* editing_grid(const Action& a) {
  auto* grid = dynamic_cast<StringGrid*>(control_of(a));
  if (grid == nullptr || !grid->editing())
    fail(a, "'" + a.target + "' is not a grid that takes typing");
  if (!grid->visible()) fail(a, "grid '" + a.target + "' is not visible");
  return grid;
}

// `select GRID C1 R1 C2 R2`: a person's drag from one cell to the other.
void select_in_grid(const Action& a, StringGrid* grid) {
  std::istringstream in(a.rest);
  int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
  std::string more;
  if (!(in >> c1 >> r1 >> c2 >> r2) || (in >> more))
    fail(a, "expected COLUMN ROW COLUMN ROW, got '" + a.rest + "'");
  for (const auto& [c, r] : {std::pair{c1, r1}, std::pair{c2, r2}})
    if (c < grid->fixed_cols() || c >= grid->col_count() || r < grid->fixed_rows() ||
        r >= grid->row_count())
      fail(a, "cell " + std::to_string(c) + " " + std::to_string(r) + " of '" + a.target +
                  "' is not one to select");
  grid->set_focus();
  grid->select_block(c1, r1, c2, r2);
  if (grid->on_select) guard(grid->on_select);
}

// The text of a `paste` action: UTF-8 with the dump's escapes (\\, \", \n, \r, \t,
// \xNN for the Windows-1252 byte NN); nothing for another escape.
std::optional<QString> unescaped(const std::string& text) {
  QString out;
  std::string plain;
  const auto flush = [&] {
    out += QString::fromUtf8(plain);
    plain.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      plain += text[i];
      continue;
    }
    if (++i >= text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
      case '"':
        plain += text[i];
        break;
      case 'n':
        plain += '\n';
        break;
      case 'r':
        plain += '\r';
        break;
      case 't':
        plain += '\t';
        break;
      case 'x': {
        if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
          return std::nullopt;
        flush();
        out += from_ansi(
            std::string(1, static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16))));
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  flush();
  return out;
}

// `paste GRID TEXT`: TEXT put on the clipboard, then Ctrl+V pressed in the grid.
void paste_into_grid(const Action& a) {
  StringGrid* grid = editing_grid(a);
  const std::optional<QString> text = unescaped(a.rest);
  if (!text) fail(a, "bad escape in '" + a.rest + "' (\\\\ \\\" \\n \\r \\t \\xNN)");
  QGuiApplication::clipboard()->setText(*text);
  grid->set_focus();
  KeyStroke ctrl_v;
  ctrl_v.character = U'v';
  ctrl_v.ctrl = true;
  press_key(grid->form()->widget(), ctrl_v);
}

// `key WINDOW.CONTROL KEYS`: the control takes the keyboard focus and the keys are
// pressed one after the other, each going where the focus is then.
void press_keys(const Action& a) {
  Control* c = control_of(a);
  std::string bad;
  const std::optional<std::vector<KeyStroke>> keys = parse_keys(a.rest, &bad);
  if (!keys)
    fail(a, bad.empty() ? "expected KEYS after '" + a.target + "'" : "unknown key '" + bad + "'");
  if (!c->visible()) fail(a, "'" + a.target + "' is not visible");
  if (c->widget()->focusPolicy() == Qt::NoFocus || !c->widget()->isEnabled())
    fail(a, "'" + a.target + "' does not take the keyboard focus");
  c->set_focus();
  for (const KeyStroke& k : *keys) press_key(c->form()->widget(), k);
}

// `wait key`: the next action waits until a key pressed on the display (by a person,
// or by a tool that types as one) has been let go.
bool g_waiting_for_key = false;

class KeyWatch : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (g_waiting_for_key && event->type() == QEvent::KeyRelease && event->spontaneous() &&
        !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
      g_waiting_for_key = false;
      settling_end();
    }
    return QObject::eventFilter(watched, event);
  }
};

void wait_for_key(const Action& a) {
  if (a.target != "key" || !a.rest.empty()) fail(a, "expected 'wait key'");
  if (!real_screen()) fail(a, "'wait key' needs a display (--real-screen)");
  static KeyWatch* watch = nullptr;
  if (watch == nullptr) {
    watch = new KeyWatch;
    watch->setParent(qApp);
    qApp->installEventFilter(watch);
  }
  std::cout << "WAIT key" << std::endl;
  g_waiting_for_key = true;
  settling_begin();
}

int parse_index(const Action& a) {
  try {
    std::size_t used = 0;
    int n = std::stoi(a.rest, &used);
    if (used != a.rest.size()) throw std::invalid_argument(a.rest);
    return n;
  } catch (...) {
    fail(a, "expected an item index, got '" + a.rest + "'");
  }
}

void execute(const Action& a) {
  const bool answers = a.verb == "answer" || a.verb == "file" || a.verb == "cancel";
  if (answers) return answer_dialog(a);
  if (g_dialog != nullptr && a.verb != "dump" && a.verb != "snapshot")
    fail(a, expected_answer(g_dialog->kind));
  if (a.verb == "click") {
    Control* c = control_of(a);
    auto* b = dynamic_cast<Button*>(c);
    if (!b) fail(a, "'" + a.target + "' is not a button");
    if (!b->visible()) fail(a, "button '" + a.target + "' is not visible");
    b->click();
  } else if (a.verb == "set") {
    Control* c = control_of(a);
    if (auto* grid = dynamic_cast<StringGrid*>(c)) return type_in_grid(a, grid);
    auto* e = dynamic_cast<Edit*>(c);
    if (!e) fail(a, "'" + a.target + "' is not an edit field or a grid");
    // The script is UTF-8, as the dump is; the field holds Windows-1252 text.
    e->type_text(to_ansi(QString::fromUtf8(a.rest)));
  } else if (a.verb == "paste") {
    paste_into_grid(a);
  } else if (a.verb == "select") {
    Control* c = control_of(a);
    if (auto* g = dynamic_cast<StringGrid*>(c);
        g != nullptr && g->editing() && a.rest.find(' ') != std::string::npos)
      return select_in_grid(a, editing_grid(a));
    int n = parse_index(a);
    if (auto* l = dynamic_cast<ListBox*>(c)) {
      if (!l->visible()) fail(a, "list '" + a.target + "' is not visible");
      if (n < -1 || n >= l->count()) fail(a, "item " + a.rest + " is not in '" + a.target + "'");
      l->click_item(n);
    } else if (auto* b = dynamic_cast<ComboBox*>(c)) {
      if (!b->visible()) fail(a, "list '" + a.target + "' is not visible");
      if (n < -1 || n >= static_cast<int>(b->items().size()))
        fail(a, "item " + a.rest + " is not in '" + a.target + "'");
      b->choose_item(n);
    } else if (auto* r = dynamic_cast<RadioGroup*>(c)) {
      if (n < -1 || n >= static_cast<int>(r->items().size()))
        fail(a, "item " + a.rest + " is not in '" + a.target + "'");
      r->set_item_index(n);
    } else if (auto* g = dynamic_cast<StringGrid*>(c); g != nullptr && g->editing()) {
      if (!g->visible()) fail(a, "grid '" + a.target + "' is not visible");
      if (n < g->fixed_rows() || n >= g->row_count())
        fail(a, "row " + a.rest + " is not one to select in '" + a.target + "'");
      g->select_row(n);
    } else {
      fail(a,
           "'" + a.target + "' is not a list box, drop-down list, radio group or grid for editing");
    }
  } else if (a.verb == "key") {
    press_keys(a);
  } else if (a.verb == "wait") {
    wait_for_key(a);
  } else if (a.verb == "close") {
    Form* f = window_of(a, a.target);
    if (f != active_form()) fail(a, "window '" + f->name() + "' is not the active window");
    f->close();
  } else if (a.verb == "dump") {
    Form* f = window_of(a, a.target);
    std::ostringstream out;
    f->dump(out);
    std::cout << out.str() << std::flush;
  } else if (a.verb == "snapshot") {
    Form* f = window_of(a, a.target);
    if (a.rest.empty()) fail(a, "snapshot needs a file name");
    // Written as every output of the program is, and never over one of its inputs.
    if (const std::optional<std::string> refusal = input_refusal(a.rest, program_inputs()))
      fail(a, *refusal);
    const std::string png = f->snapshot_png();
    if (png.empty()) fail(a, "cannot take a picture of '" + f->name() + "'");
    if (const std::optional<std::string> error = write_output_file(a.rest, png))
      fail(a, "cannot write '" + escaped_path(a.rest) + "': " + *error);
    std::cout << "SNAPSHOT " << escaped_path(a.rest) << std::endl;
  } else {
    fail(a, "unknown action '" + a.verb + "'");
  }
}

// On a real display the window manager places, frames and paints a window a moment
// after the program asks: each action waits that long for the one before it.
constexpr int kRealScreenPauseMs = 150;

void step() {
  if (settling()) {
    QTimer::singleShot(10, [] { step(); });
    return;
  }
  if (g_next >= g_actions.size()) {
    std::cout << "END" << std::endl;
    terminate_program(0);
  }
  Action a = g_actions[g_next++];
  // The next action is queued first: when this one opens a modal window, the
  // next action is played inside that window's loop, as a person would act.
  QTimer::singleShot(real_screen() ? kRealScreenPauseMs : 0, [] { step(); });
  execute(a);
}

}  // namespace

void start_script(const std::string& path) {
  try {
    g_actions = read_script(path);
  } catch (const ScriptError& e) {
    std::cout.flush();
    std::cerr << e.what() << std::endl;
    terminate_program(2);
  }
  QTimer::singleShot(real_screen() ? kRealScreenPauseMs : 0, [] { step(); });
}

void script_modal_opened() {}

std::optional<std::string> script_dialog_answer(ScriptDialog dialog) {
  PendingDialog pending;
  pending.kind = dialog;
  QEventLoop loop;
  pending.loop = &loop;
  PendingDialog* outer = g_dialog;
  g_dialog = &pending;
  loop.exec();
  // The answer taken, the script goes on (answer_dialog held it back).
  if (pending.answered) settling_end();
  g_dialog = outer;
  return pending.answer;
}

}  // namespace vcl
