#include "platform/controls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "base/input_file.h"
#include "platform/ansi.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/qt_helpers.h"
#include "platform/recording_canvas.h"

namespace vcl {

int mul_div(int value, int num, int den) {
  long long p = static_cast<long long>(value) * num;
  long long half = den / 2;
  return static_cast<int>(p >= 0 ? (p + half) / den : -((-p + half) / den));
}

QFont to_qfont(const FontSpec& wanted) {
  QFont font(from_ansi(wanted.name));
  font.setPixelSize(wanted.height > 0 ? wanted.height : 1);
  font.setBold(wanted.bold);
  font.setItalic(wanted.italic);
  return font;
}

std::string font_text(const FontSpec& f) {
  return quoted(f.name) + " " + std::to_string(f.height) + "px" + (f.bold ? " bold" : "") +
         (f.italic ? " italic" : "") + " " + color_text(f.color);
}

QFont fixed_pitch_font(const FontSpec& wanted) {
  QFont f = to_qfont(wanted);
  f.setFamilies({"Liberation Mono", "Courier New", "Monospace"});
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  return f;
}

std::string scroll_bars_shown(QAbstractScrollArea* area) {
  QCoreApplication::sendPostedEvents(area, 0);
  if (auto* view = qobject_cast<QAbstractItemView*>(area)) view->doItemsLayout();
  const auto shown = [](const QScrollBar* bar) { return bar->maximum() > bar->minimum() ? 1 : 0; };
  return std::to_string(shown(area->horizontalScrollBar())) + " " +
         std::to_string(shown(area->verticalScrollBar()));
}

namespace {

// "F L": the first and the last item that the list shows (wholly or in part) at its
// scroll position; "-1 -1" for an empty list.
std::string items_in_view(QListWidget* w) {
  QCoreApplication::sendPostedEvents(w, 0);
  w->doItemsLayout();
  if (w->count() == 0) return "-1 -1";
  const QRect area = w->viewport()->rect();
  const QModelIndex first = w->indexAt(QPoint(area.left() + 1, area.top()));
  const QModelIndex last = w->indexAt(QPoint(area.left() + 1, area.bottom()));
  const int top = first.isValid() ? first.row() : 0;
  return std::to_string(top) + " " + std::to_string(last.isValid() ? last.row() : w->count() - 1);
}

}  // namespace

// ---------------------------------------------------------------- Control

Control::Control(Form* form, const std::string& name, const char* kind)
    : form_(form), name_(name), kind_(kind) {
  font_ = form->font();
  form->register_control(this);
}

Control::~Control() = default;

void Control::attach(QWidget* widget, Control* parent) {
  widget_ = widget;
  parent_ = parent;
  QWidget* host = parent ? parent->widget() : reinterpret_cast<QWidget*>(form_->widget());
  widget_->setParent(host);
  widget_->setObjectName(QString::fromStdString(name_));
  apply_font();
  widget_->show();
}

std::string Control::path() const {
  return form_->name() + "." + name_;
}

void Control::set_bounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (widget_) widget_->setGeometry(left, top, width < 0 ? 0 : width, height < 0 ? 0 : height);
}

void Control::set_visible(bool v) {
  visible_ = v;
  if (widget_) widget_->setVisible(v);
}

void Control::set_font(const FontSpec& font) {
  font_ = font;
  apply_font();
}

void Control::apply_font() {
  if (!widget_) return;
  widget_->setFont(to_qfont(font_));
  QPalette pal = widget_->palette();
  pal.setColor(QPalette::WindowText, to_qcolor(font_.color));
  pal.setColor(QPalette::ButtonText, to_qcolor(font_.color));
  pal.setColor(QPalette::Text, to_qcolor(font_.color));
  widget_->setPalette(pal);
}

void Control::set_hint(const std::string& hint) {
  hint_ = hint;
  if (widget_) widget_->setToolTip(from_ansi(hint));
}

void Control::set_focus() {
  if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

bool Control::has_focus() const {
  if (!widget_) return false;
  const QWidget* focused = widget_->window()->focusWidget();
  return focused != nullptr && (focused == widget_ || widget_->isAncestorOf(focused));
}

void Control::scale_by(int num, int den) {
  FontSpec f = font_;
  f.height = mul_div(f.height, num, den);
  set_font(f);
  set_bounds(mul_div(left_, num, den), mul_div(top_, num, den), mul_div(width_, num, den),
             mul_div(height_, num, den));
}

void Control::dump(std::ostream& out) const {
  std::string p = path();
  out << p << " kind " << kind_ << "\n";
  out << p << " geometry " << left_ << " " << top_ << " " << width_ << " " << height_ << "\n";
  out << p << " font " << font_text(font_) << "\n";
  out << p << " visible " << (visible_ ? 1 : 0) << "\n";
  if (!hint_.empty()) out << p << " hint " << quoted(hint_) << "\n";
}

// ---------------------------------------------------------------- Label

Label::Label(Form* form, const std::string& name, Control* parent) : Control(form, name, "label") {
  auto* label = new QLabel();
  label->setAutoFillBackground(false);
  attach(label, parent);
}

void Label::set_caption(const std::string& text) {
  caption_ = text;
  static_cast<QLabel*>(widget_)->setText(from_ansi(text).replace('&', "&&"));
}

void Label::dump(std::ostream& out) const {
  Control::dump(out);
  out << path() << " text " << quoted(caption_) << "\n";
}

// ---------------------------------------------------------------- Edit

Edit::Edit(Form* form, const std::string& name, Control* parent) : Control(form, name, "edit") {
  auto* line = new QLineEdit();
  attach(line, parent);
  QObject::connect(line, &QLineEdit::textEdited, line, [this] {
    if (on_change) guard(on_change);
  });
  QObject::connect(line, &QLineEdit::editingFinished, line, [this] {
    if (on_exit) guard(on_exit);
  });
}

void Edit::type_text(const std::string& text) {
  set_text(text);
  if (on_change) guard(on_change);
  if (on_exit) guard(on_exit);
}

std::string Edit::text() const {
  return to_ansi(static_cast<QLineEdit*>(widget_)->text());
}

void Edit::set_text(const std::string& text) {
  static_cast<QLineEdit*>(widget_)->setText(from_ansi(text));
  static_cast<QLineEdit*>(widget_)->setCursorPosition(0);
}

void Edit::dump(std::ostream& out) const {
  Control::dump(out);
  out << path() << " text " << quoted(text()) << "\n";
}

// ---------------------------------------------------------------- ListBox

// The list box's widget: it tells the list box when a mouse press begins. Its keys
// move from the first item when no item is current (as after the list takes the
// focus), and a key that would move the highlight but stays on the current item (Home
// on the first) highlights it when no item was. Typed characters find items as the
// list box tells (controls.h).
class ListWidget : public QListWidget {
 public:
  explicit ListWidget(ListBox* box) : box_(box) {}

  void keyboardSearch(const QString& search) override {
    if (search.isEmpty() || count() == 0) return;
    const bool goes_on =
        typing_.isValid() && !typing_.hasExpired(QApplication::keyboardInputInterval());
    typing_.start();
    typed_ = goes_on ? typed_ + search : search;
    // A text that grows may stay on the highlighted item; a new one moves on from it.
    const int current = currentRow();
    const bool stays = goes_on || selectedItems().isEmpty();
    const int from = std::max(current, 0) + (stays ? 0 : 1);
    int found = box_->find_typed(to_ansi(typed_), from);
    if (found < 0 && typed_.count(typed_.front()) == typed_.size())
      found = box_->find_typed(to_ansi(typed_.left(1)), current + 1);
    if (found >= 0) setCurrentIndex(model()->index(found, 0));
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    box_->changed_by_press_ = false;
    QListWidget::mousePressEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (!currentIndex().isValid() && count() > 0) {
      QSignalBlocker block(this);
      selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
    }
    const bool none = selectedItems().isEmpty();
    // A key that moves the highlight ends the text typed.
    if (moves(*event)) typing_.invalidate();
    QListWidget::keyPressEvent(event);
    if (none && selectedItems().isEmpty() && moves(*event) && currentIndex().isValid())
      selectionModel()->setCurrentIndex(currentIndex(), QItemSelectionModel::ClearAndSelect);
  }

 private:
  static bool moves(const QKeyEvent& event) {
    if (event.modifiers() != Qt::NoModifier) return false;
    switch (event.key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_Home:
      case Qt::Key_End:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        return true;
      default:
        return false;
    }
  }

 private:
  ListBox* box_;
  QString typed_;         // the text typed so far
  QElapsedTimer typing_;  // since its last character
};

ListBox::ListBox(Form* form, const std::string& name, Control* parent)
    : Control(form, name, "listbox") {
  auto* list = new ListWidget(this);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  // Items too long for the box are cut at its edge, not shortened with an ellipsis,
  // and a horizontal scroll bar brings the rest into view. Its range is that of the
  // widest item: items are measured each on its own (uniform sizes would take the
  // first item's width for all).
  list->setUniformItemSizes(false);
  list->setTextElideMode(Qt::ElideNone);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  auto* corner = new QWidget();
  corner->setAutoFillBackground(true);
  list->setCornerWidget(corner);
  attach(list, parent);
  QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this] { selection_changed(); });
  QObject::connect(list, &QListWidget::itemClicked, list, [this] { item_clicked(); });
}

void ListBox::selection_changed() {
  changed_by_press_ = true;
  const int index = item_index();
  if (index == reported_) return;
  reported_ = index;
  if (on_click) guard(on_click);
}

void ListBox::item_clicked() {
  // The press that changed the selection has run the handler for this click.
  if (changed_by_press_) return;
  if (on_click) guard(on_click);
}

void ListBox::clear() {
  items_.clear();
  find_by_.clear();
  longest_ = 0;
  auto* w = static_cast<QListWidget*>(widget_);
  QSignalBlocker block(w);
  w->clear();
  reported_ = -1;
}

void ListBox::add(const std::string& item) {
  add(item, {});
}

void ListBox::add(const std::string& item, std::vector<std::string> find_by) {
  items_.push_back(item);
  find_by_.push_back(std::move(find_by));
  auto* w = static_cast<QListWidget*>(widget_);
  QSignalBlocker block(w);
  w->addItem(from_ansi(item));
  if (item.size() > longest_) {
    longest_ = item.size();
    if (fixed_pitch_) fit_text_font();
  }
}

int ListBox::find_typed(const std::string& typed, int from) const {
  const QString text = from_ansi(typed);
  const auto starts = [&](const std::string& key) {
    const std::size_t first = key.find_first_not_of(' ');
    return first != std::string::npos &&
           from_ansi(key.substr(first)).startsWith(text, Qt::CaseInsensitive);
  };
  for (int k = 0; k < count(); ++k) {
    const auto i = static_cast<std::size_t>((from + k) % count());
    const std::vector<std::string>& keys = find_by_[i];
    if (keys.empty() ? starts(items_[i]) : std::any_of(keys.begin(), keys.end(), starts))
      return static_cast<int>(i);
  }
  return -1;
}

void ListBox::set_fixed_pitch(bool fixed) {
  fixed_pitch_ = fixed;
  fit_text_font();
}

FontSpec ListBox::text_font() const {
  FontSpec face = font();
  if (!fixed_pitch_) return face;
  face.name = "Liberation Mono";
  face.height = text_height_;
  return face;
}

void ListBox::fit_text_font() {
  if (!fixed_pitch_) return;
  constexpr int kSmallest = 8;
  const int largest = std::max(1, font().height * 5 / 6);
  const int room = text_room();
  const QString sample(static_cast<qsizetype>(longest_), QChar('0'));
  FontSpec face = font();
  int size = largest;
  for (; size > std::min(kSmallest, largest); --size) {
    face.height = size;
    if (QFontMetricsF(fixed_pitch_font(face)).horizontalAdvance(sample) <= room) break;
  }
  text_height_ = size;
  apply_font();
}

int ListBox::text_room() const {
  auto* list = static_cast<QListWidget*>(widget_);
  const QStyle* style = list->style();
  return width() - 2 * list->frameWidth() -
         style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) -
         2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
}

void ListBox::apply_font() {
  Control::apply_font();
  if (fixed_pitch_ && widget_ != nullptr) widget_->setFont(fixed_pitch_font(text_font()));
}

void ListBox::scale_by(int num, int den) {
  Control::scale_by(num, den);
  fit_text_font();
}

int ListBox::item_index() const {
  // The list selects one item at most; while the keys move it, the selection changes
  // before the current item follows.
  auto* w = static_cast<QListWidget*>(widget_);
  const QList<QListWidgetItem*> selected = w->selectedItems();
  return selected.isEmpty() ? -1 : w->row(selected.first());
}

void ListBox::set_item_index(int index) {
  auto* w = static_cast<QListWidget*>(widget_);
  QSignalBlocker block(w);
  if (index < 0 || index >= count()) {
    w->clearSelection();
    w->setCurrentRow(-1);
  } else {
    w->setCurrentRow(index);
    w->item(index)->setSelected(true);
    // An item out of view comes to the middle of the list, with its neighbours.
    if (!w->viewport()->rect().contains(w->visualItemRect(w->item(index))))
      w->scrollToItem(w->item(index), QAbstractItemView::PositionAtCenter);
  }
  reported_ = item_index();
}

void ListBox::click_item(int index) {
  set_item_index(index);
  if (on_click) guard(on_click);
}

void ListBox::dump(std::ostream& out) const {
  Control::dump(out);
  std::string p = path();
  out << p << " items " << items_.size() << "\n";
  for (std::size_t i = 0; i < items_.size(); ++i)
    out << p << " item " << i << " " << quoted(items_[i]) << "\n";
  out << p << " index " << item_index() << "\n";
  out << p << " view " << items_in_view(static_cast<QListWidget*>(widget_)) << "\n";
  if (fixed_pitch_) out << p << " textfont " << font_text(text_font()) << "\n";
  out << p << " textroom " << text_room() << "\n";
  out << p << " scrollbars " << scroll_bars_shown(static_cast<QListWidget*>(widget_)) << "\n";
}

// ---------------------------------------------------------------- RadioGroup

RadioGroup::RadioGroup(Form* form, const std::string& name, Control* parent)
    : Control(form, name, "radiogroup") {
  attach(new QGroupBox(), parent);
}

void RadioGroup::set_caption(const std::string& caption) {
  caption_ = caption;
  static_cast<QGroupBox*>(widget_)->setTitle(from_ansi(caption));
}

void RadioGroup::set_items(const std::vector<std::string>& items) {
  for (QObject* child : widget_->children())
    if (auto* b = qobject_cast<QRadioButton*>(child)) delete b;
  items_ = items;
  index_ = -1;
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(from_ansi(items[i]), widget_);
    b->setAutoExclusive(false);
    int item = static_cast<int>(i);
    QObject::connect(b, &QRadioButton::clicked, b, [this, item] {
      set_item_index(item);
      layout_buttons();
    });
    b->show();
  }
  layout_buttons();
}

void RadioGroup::set_item_index(int index) {
  if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
  bool changed = index != index_;
  index_ = index;
  layout_buttons();
  if (changed && on_click) guard(on_click);
}

void RadioGroup::layout_buttons() {
  int n = static_cast<int>(items_.size());
  if (n == 0 || !widget_) return;
  int top = font().height + 4;
  int usable = height() - top - 4;
  int step = usable / n;
  int i = 0;
  for (QObject* child : widget_->children()) {
    auto* b = qobject_cast<QRadioButton*>(child);
    if (!b) continue;
    b->setFont(widget_->font());
    b->setChecked(i == index_);
    b->setGeometry(8, top + i * step, width() - 12, step > 4 ? step : 4);
    ++i;
  }
}

void RadioGroup::scale_by(int num, int den) {
  Control::scale_by(num, den);
  layout_buttons();
}

void RadioGroup::dump(std::ostream& out) const {
  Control::dump(out);
  std::string p = path();
  out << p << " caption " << quoted(caption_) << "\n";
  out << p << " items " << items_.size() << "\n";
  for (std::size_t i = 0; i < items_.size(); ++i)
    out << p << " item " << i << " " << quoted(items_[i]) << "\n";
  out << p << " index " << index_ << "\n";
}

// ---------------------------------------------------------------- Button

namespace {

QStyle::StandardPixmap pixmap_of(Glyph g) {
  switch (g) {
    case Glyph::Ok:
      return QStyle::SP_DialogApplyButton;
    case Glyph::Close:
      return QStyle::SP_DialogCloseButton;
    case Glyph::Print:
      return QStyle::SP_DriveFDIcon;
    case Glyph::Back:
      return QStyle::SP_ArrowBack;
    case Glyph::Forward:
      return QStyle::SP_ArrowForward;
    case Glyph::Chart:
      return QStyle::SP_FileDialogDetailedView;
    case Glyph::Help:
      return QStyle::SP_MessageBoxInformation;
    case Glyph::Calculate:
      return QStyle::SP_DialogYesButton;
    case Glyph::Search:
      return QStyle::SP_FileDialogContentsView;
    case Glyph::List:
      return QStyle::SP_FileDialogListView;
    case Glyph::New:
      return QStyle::SP_FileIcon;
    case Glyph::Open:
      return QStyle::SP_DialogOpenButton;
    case Glyph::Save:
      return QStyle::SP_DialogSaveButton;
    case Glyph::Add:
      return QStyle::SP_FileDialogNewFolder;
    case Glyph::Remove:
      return QStyle::SP_TrashIcon;
    case Glyph::None:
      break;
  }
  return QStyle::SP_CustomBase;
}

const char* kind_text(ButtonKind k) {
  switch (k) {
    case ButtonKind::Bit:
      return "bitbtn";
    case ButtonKind::Speed:
      return "speedbutton";
    case ButtonKind::Ok:
      return "okbutton";
    case ButtonKind::Normal:
      break;
  }
  return "button";
}

}  // namespace

Button::Button(Form* form, const std::string& name, ButtonKind kind, Control* parent)
    : Control(form, name, kind_text(kind)), button_kind_(kind) {
  auto* b = new QPushButton();
  b->setAutoDefault(false);
  b->setFlat(kind == ButtonKind::Speed);
  attach(b, parent);
  QObject::connect(b, &QPushButton::clicked, b, [this] { click(); });
  if (kind == ButtonKind::Ok) {
    set_caption("OK");
    set_glyph(Glyph::Ok);
  }
}

void Button::set_caption(const std::string& caption) {
  caption_ = caption;
  static_cast<QPushButton*>(widget_)->setText(from_ansi(caption));
  fit_icon();
}

void Button::set_glyph(Glyph glyph) {
  glyph_ = glyph;
  auto* b = static_cast<QPushButton*>(widget_);
  if (glyph == Glyph::None) {
    b->setIcon(QIcon());
  } else {
    // Each glyph's picture is decoded once and shared by every button that shows it.
    static std::map<Glyph, QIcon> icons;
    auto it = icons.find(glyph);
    if (it == icons.end())
      it = icons.emplace(glyph, b->style()->standardIcon(pixmap_of(glyph))).first;
    b->setIcon(it->second);
  }
  fit_icon();
}

// A glyph-only button shows its picture large; others beside the caption.
void Button::fit_icon() {
  auto* b = static_cast<QPushButton*>(widget_);
  int side = caption_.empty() ? std::min(width(), height()) * 2 / 3 : font().height;
  if (side < 16) side = 16;
  b->setIconSize(QSize(side, side));
}

void Button::scale_by(int num, int den) {
  Control::scale_by(num, den);
  fit_icon();
}

void Button::click() {
  if (on_click) guard(on_click);
  if (button_kind_ == ButtonKind::Ok) form()->close();
}

void Button::dump(std::ostream& out) const {
  Control::dump(out);
  out << path() << " text " << quoted(caption_) << "\n";
}

// ---------------------------------------------------------------- Memo

Memo::Memo(Form* form, const std::string& name, Control* parent) : Control(form, name, "memo") {
  auto* edit = new QPlainTextEdit();
  edit->setReadOnly(true);
  attach(edit, parent);
}

void Memo::set_lines(const std::vector<std::string>& lines) {
  lines_ = lines;
  QStringList list;
  for (const auto& l : lines) list << from_ansi(l);
  static_cast<QPlainTextEdit*>(widget_)->setPlainText(list.join('\n'));
  // The memo lays out its text and its scroll bars now, so that a text longer than
  // the memo shows the scroll bar from the first moment the window is seen.
  QCoreApplication::sendPostedEvents(widget_, 0);
}

void Memo::load_from_file(const std::string& path) {
  const std::string file = " il file \"" + path + "\": ";
  std::vector<std::string> lines;
  try {
    InputFile in(path);
    LineReader reader(in);
    for (std::string line; reader.next(line, kLineWidth);) {
      if (lines.size() == kMaxLines)
        throw std::runtime_error("Impossibile leggere" + file + "ha piu di " +
                                 std::to_string(kMaxLines) + " righe");
      lines.push_back(line);
    }
  } catch (const InputFileError& e) {
    const bool opened = e.fault() == InputFault::ReadError;
    throw std::runtime_error((opened ? "Impossibile leggere" : "Impossibile aprire") + file +
                             e.what());
  }
  set_lines(lines);
}

void Memo::dump(std::ostream& out) const {
  Control::dump(out);
  std::string p = path();
  out << p << " lines " << lines_.size() << "\n";
  out << p << " scrollbars " << scroll_bars_shown(static_cast<QPlainTextEdit*>(widget_)) << "\n";
  for (std::size_t i = 0; i < lines_.size(); ++i)
    out << p << " line " << i << " " << quoted(lines_[i]) << "\n";
}

// ---------------------------------------------------------------- Panel

Panel::Panel(Form* form, const std::string& name, Control* parent) : Control(form, name, "panel") {
  auto* frame = new QFrame();
  frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
  frame->setLineWidth(2);
  attach(frame, parent);
}

void Panel::dump(std::ostream& out) const {
  Control::dump(out);
}

}  // namespace vcl
