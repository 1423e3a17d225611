#include "platform/form.h"

#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "base/output_file.h"
#include "platform/ansi.h"
#include "platform/app_state.h"
#include "platform/application.h"
#include "platform/form_widget.h"
#include "platform/key_events.h"
#include "platform/qt_helpers.h"
#include "platform/recording_canvas.h"
#include "platform/x11_window.h"

namespace vcl {
namespace {

// The frame that the window manager last put round a window of the program. Every
// form has the same kind of frame, so a window is placed with it before the window
// manager has framed that window itself. No frame on the offscreen screen, nor on an
// X server without a window manager.
FrameMargins g_frame;

FrameMargins frame_of(QWidget* widget) {
  const QWindow* window = widget->windowHandle();
  if (window == nullptr) return g_frame;
  const QMargins m = window->frameMargins();
  return {m.left(), m.top(), m.right(), m.bottom()};
}

// Runs the event loop, without a person's input, until `done` holds or two seconds
// have passed. The script driver holds its next action back meanwhile.
void run_events_until(const std::function<bool()>& done) {
  constexpr int kLongestWaitMs = 2000;
  QElapsedTimer clock;
  clock.start();
  if (done()) return;
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done() || clock.elapsed() > kLongestWaitMs) loop.quit();
  });
  poll.start(5);
  settling_begin();
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  settling_end();
}

bool exposed(const QWidget* widget) {
  const QWindow* window = widget->windowHandle();
  return window != nullptr && window->isExposed();
}

}  // namespace

// ---------------------------------------------------------------- FormWidget

FormWidget::FormWidget(Form* form) : QDialog(nullptr), form_(form) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
  setAttribute(Qt::WA_DeleteOnClose, false);
}

void FormWidget::fit_picture() {
  if (picture_.size() == size()) return;
  QImage fresh(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  fresh.fill(palette().color(QPalette::Window));
  picture_ = fresh;
}

void FormWidget::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  if (!picture_.isNull() && form_->canvas_used_) {
    QPainter p(this);
    p.drawImage(0, 0, picture_);
  }
}

void FormWidget::closeEvent(QCloseEvent* event) {
  event->ignore();
  form_->close();
}

void FormWidget::keyPressEvent(QKeyEvent* event) {
  const std::optional<KeyStroke> stroke = key_stroke(*event);
  if (stroke && form_->on_key_down) {
    bool used = false;
    guard([&] { used = form_->on_key_down(*stroke); });
    if (used) return event->accept();
  }
  QDialog::keyPressEvent(event);
}

bool FormWidget::take_undo_key(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
  const bool ctrl_y = mods == Qt::ControlModifier && event.key() == Qt::Key_Y;
  const bool ctrl_shift_z =
      mods == (Qt::ControlModifier | Qt::ShiftModifier) && event.key() == Qt::Key_Z;
  const bool undo = event.matches(QKeySequence::Undo) && !ctrl_shift_z;
  const bool redo = !undo && (event.matches(QKeySequence::Redo) || ctrl_y || ctrl_shift_z);
  const Handler& handler = undo ? form_->on_undo : form_->on_redo;
  if (!(undo || redo) || !handler) return false;
  guard(handler);
  return true;
}

namespace {

// Sees every key pressed in the program first: a window's undo and redo keys go to it
// before the control with the focus.
class UndoKeys : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* form = dynamic_cast<FormWidget*>(static_cast<QWidget*>(watched)->window());
    return form != nullptr && form->take_undo_key(*static_cast<QKeyEvent*>(event));
  }
};

}  // namespace

void FormWidget::reject() {
  form_->close();
}

// ---------------------------------------------------------------- Form

Form::Form(const std::string& class_name) : name_(class_name), widget_(new FormWidget(this)) {
  widget_->setObjectName(QString::fromStdString(class_name));
  static UndoKeys* undo_keys = nullptr;
  if (undo_keys == nullptr) {
    undo_keys = new UndoKeys;
    undo_keys->setParent(qApp);
    qApp->installEventFilter(undo_keys);
  }
  set_font(font_);
  set_color(color_);
  canvas_ = std::make_unique<RecordingCanvas>(
      [this]() -> QPainter* {
        widget_->fit_picture();
        canvas_used_ = true;
        painter_ = std::make_unique<QPainter>(&widget_->picture());
        painter_->setRenderHint(QPainter::Antialiasing, true);
        painter_->setRenderHint(QPainter::TextAntialiasing, true);
        return painter_.get();
      },
      [this] {
        painter_.reset();
        widget_->update();
      },
      [this]() -> const QPaintDevice* {
        widget_->fit_picture();
        return &widget_->picture();
      });
  register_form(this);
}

Form::~Form() = default;

QDialog* Form::widget() const {
  return widget_;
}

void Form::set_caption(const std::string& caption) {
  caption_ = caption;
  widget_->setWindowTitle(from_ansi(caption));
}

void Form::set_bounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  apply_geometry();
}

int Form::client_width() const {
  return std::max(1, width_ - frame_.left - frame_.right);
}

int Form::client_height() const {
  return std::max(1, height_ - frame_.top - frame_.bottom);
}

// The window has a dialog border: its size is the program's to set, not the
// user's, so the layout computed for its client area stays right.
void Form::apply_geometry() {
  frame_ = g_frame;
  const int w = client_width();
  const int h = client_height();
  if (real_screen()) widget_->setFixedSize(w, h);
  widget_->setGeometry(left_ + frame_.left, top_ + frame_.top, w, h);
}

void Form::set_client_size(int width, int height) {
  int sw = screen_width(), sh = screen_height();
  set_bounds((sw - width) / 2, (sh - height) / 2, width, height);
}

void Form::set_font(const FontSpec& font) {
  font_ = font;
  widget_->setFont(to_qfont(font));
}

void Form::set_color(Color color) {
  color_ = color;
  QPalette pal = widget_->palette();
  pal.setColor(QPalette::Window, to_qcolor(color));
  widget_->setPalette(pal);
  widget_->setAutoFillBackground(true);
}

void Form::scale_by(int num, int den) {
  FontSpec f = font_;
  f.height = mul_div(f.height, num, den);
  set_font(f);
  set_bounds(left_, top_, mul_div(width_, num, den), mul_div(height_, num, den));
  scale_controls_by(num, den);
}

void Form::scale_controls_by(int num, int den) {
  for (Control* c : controls_) c->scale_by(num, den);
}

void Form::register_control(Control* control) {
  controls_.push_back(control);
}

void Form::run_create() {
  if (on_create) guard(on_create);
}

void Form::present(Form* opener) {
  apply_geometry();
  widget_->winId();  // the native window, so that it can name the window it belongs to
  QWindow* window = widget_->windowHandle();
  if (window != nullptr) {
    const bool below = opener != nullptr && opener != this && opener->visible_;
    window->setTransientParent(below ? opener->widget_->windowHandle() : nullptr);
  }
  widget_->show();
  // The first control of the tab order takes the focus the window will have, now
  // rather than when the window manager or the toolkit activates the window.
  if (widget_->focusWidget() == nullptr) widget_->focus_first();
  if (!real_screen()) return;
  // A window shown again keeps its old place in the X server's stacking order: without
  // a window manager it would open beneath the window that opened it.
  widget_->raise();
  widget_->activateWindow();
  run_events_until([this] { return exposed(widget_); });
  if (frame_of(widget_) != g_frame) {
    g_frame = frame_of(widget_);
    apply_geometry();
  }
}

void Form::show_modal() {
  if (modal_) return;  // already shown
  Form* opener = active_form();
  modal_ = true;
  visible_ = true;
  widget_->setWindowModality(Qt::ApplicationModal);
  present(opener);
  if (on_activate) guard(on_activate);
  QEventLoop loop;
  loop_ = &loop;
  modal_opened(this);
  if (visible_) loop.exec();
  loop_ = nullptr;
  modal_ = false;
  visible_ = false;
  widget_->hide();
  modal_closed(this);
  if (Form* back = active_form()) back->bring_to_front();
}

void Form::bring_to_front() {
  if (!real_screen() || !visible_) return;
  widget_->raise();
  widget_->activateWindow();
}

void Form::show() {
  visible_ = true;
  present(nullptr);
  if (on_activate) guard(on_activate);
}

void Form::close() {
  if (!visible_) return;
  if (on_close_query) {
    bool may_close = false;
    guard([&] { may_close = on_close_query(); });
    if (!may_close || !visible_) return;
  }
  visible_ = false;
  if (loop_) {
    loop_->quit();
  } else {
    widget_->hide();
    main_form_closed(this);
  }
}

Canvas& Form::canvas() {
  return *canvas_;
}

void Form::start_drawing_log() {
  canvas_->clear_log();
}

void Form::clear_canvas() {
  widget_->fit_picture();
  widget_->picture().fill(to_qcolor(color_));
  canvas_used_ = false;
  canvas_->clear_log();
  widget_->update();
}

Control* Form::find(const std::string& name) const {
  for (Control* c : controls_)
    if (c->name() == name) return c;
  return nullptr;
}

Control* Form::focused_control() const {
  for (const QWidget* w = widget_->focusWidget(); w != nullptr && w != widget_;
       w = w->parentWidget())
    for (Control* c : controls_)
      if (c->widget() == w) return c;
  return nullptr;
}

void Form::dump(std::ostream& out) const {
  out << name_ << " caption " << quoted(caption_) << "\n";
  out << name_ << " visible " << (visible_ ? 1 : 0) << "\n";
  out << name_ << " geometry " << left_ << " " << top_ << " " << width_ << " " << height_ << "\n";
  out << name_ << " font " << font_text(font_) << "\n";
  out << name_ << " color " << color_text(color_) << "\n";
  if (const Control* focused = visible_ ? focused_control() : nullptr)
    out << name_ << " focus " << focused->name() << "\n";
  if (real_screen()) dump_screen(out);
  for (Control* c : controls_) c->dump(out);
  for (const std::string& op : canvas_->log()) out << name_ << " draw " << op << "\n";
}

// What the display shows of the window: its frame and client area, the caption in
// its title bar, the work area, how many of the program's windows lie above it and
// whether it has the keyboard focus.
void Form::dump_screen(std::ostream& out) const {
  const auto rect = [](const X11Rect& r) {
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.width) +
           " " + std::to_string(r.height);
  };
  const ScreenArea a = work_area();
  out << name_ << " screen area " << rect({a.left, a.top, a.width, a.height}) << "\n";
  out << name_ << " screen clientsize " << client_width() << " " << client_height() << "\n";
  X11WindowFacts facts;
  if (!display_facts(facts)) return;
  out << name_ << " screen frame " << rect(facts.frame) << "\n";
  out << name_ << " screen client " << rect(facts.client) << "\n";
  out << name_ << " screen title " << quoted(to_ansi(QString::fromStdString(facts.title))) << "\n";
  out << name_ << " screen above " << facts.above << "\n";
  out << name_ << " screen focus " << (facts.focus ? 1 : 0) << "\n";
}

// The window manager frames, moves and focuses a window a moment after the program
// asks: the facts are taken once the window lies where the program placed it (and,
// for the window that takes the actions, has the focus), or after two seconds.
bool Form::display_facts(X11WindowFacts& facts) const {
  std::vector<QWidget*> windows;
  for (Form* f : all_forms()) windows.push_back(f->widget_);
  if (!visible_ || !x11_window_facts(widget_, windows, facts)) return false;
  const bool active = active_form() == this;
  run_events_until([&] {
    return x11_window_facts(widget_, windows, facts) && facts.frame.left == left_ &&
           facts.frame.top == top_ && facts.frame.width == width_ &&
           facts.frame.height == height_ && (!active || facts.focus);
  });
  return true;
}

bool Form::snapshot(const std::string& png_path) {
  const std::string png = snapshot_png();
  return !png.empty() && !write_output_file(png_path, png);
}

std::string Form::snapshot_png() {
  QPixmap pixmap;
  if (real_screen() && visible_) {
    X11WindowFacts settled;
    if (Form* active = active_form()) active->display_facts(settled);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {};
    pixmap = screen->grabWindow(0);
  } else {
    apply_geometry();
    pixmap = widget_->grab();
  }
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !pixmap.save(&buffer, "PNG")) return {};
  return png.toStdString();
}

Button* add_button(Form* form, const std::string& name, ButtonKind kind, const std::string& caption,
                   Glyph glyph, int left, int top, int width, int height) {
  auto* b = form->add<Button>(name, kind);
  b->set_bounds(left, top, width, height);
  b->set_caption(caption);
  b->set_glyph(glyph);
  return b;
}

}  // namespace vcl
