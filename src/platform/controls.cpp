#include "platform/controls.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <iostream>
#include <limits>
#include <sstream>
#include <stdexcept>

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

namespace {

// The fixed-pitch face of the same weight and slant as a control's font.
QFont fixed_pitch_font(const FontSpec& wanted) {
  QFont f = to_qfont(wanted);
  f.setFamilies({"Liberation Mono", "Courier New", "Monospace"});
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  return f;
}

// "H V": 1 for each scroll bar that the area shows (or would show when its window is
// on the screen), 0 for each it does not.
std::string scroll_bars_shown(QAbstractScrollArea* area) {
  QCoreApplication::sendPostedEvents(area, 0);
  if (auto* view = qobject_cast<QAbstractItemView*>(area)) view->doItemsLayout();
  const auto shown = [](const QScrollBar* bar) { return bar->maximum() > bar->minimum() ? 1 : 0; };
  return std::to_string(shown(area->horizontalScrollBar())) + " " +
         std::to_string(shown(area->verticalScrollBar()));
}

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
// on the first) highlights it when no item was.
class ListWidget : public QListWidget {
 public:
  explicit ListWidget(ListBox* box) : box_(box) {}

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
  longest_ = 0;
  auto* w = static_cast<QListWidget*>(widget_);
  QSignalBlocker block(w);
  w->clear();
  reported_ = -1;
}

void ListBox::add(const std::string& item) {
  items_.push_back(item);
  auto* w = static_cast<QListWidget*>(widget_);
  QSignalBlocker block(w);
  w->addItem(from_ansi(item));
  if (item.size() > longest_) {
    longest_ = item.size();
    if (fixed_pitch_) fit_text_font();
  }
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

// ---------------------------------------------------------------- StringGrid

namespace {

// The room a cell gives its text: its width less the margin before the text and the
// grid line after it (and less what lies beyond the grid's right edge).
int text_room(int x, int cell_width, int grid_width) {
  const int right = std::min(x + cell_width, grid_width);
  return right - x - StringGrid::kCellTextLeft - StringGrid::kCellGridLine;
}

}  // namespace

// The grid draws each cell with its grid lines inside the cell's width and height,
// so that a grid as wide as its columns (and as high as its rows) shows all of them.
class GridWidget : public QWidget {
 public:
  explicit GridWidget(StringGrid* grid) : grid_(grid) {
    // The grid takes the keyboard focus, so that the keys a person presses while
    // reading it reach its window.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    grid_->text_height_ = 0;
    QWidget::resizeEvent(event);
  }

  void wheelEvent(QWheelEvent* event) override {
    if (!grid_->on_wheel_up && !grid_->on_wheel_down) return QWidget::wheelEvent(event);
    event->accept();
    wheel_ += event->angleDelta().y();
    for (; wheel_ >= QWheelEvent::DefaultDeltasPerStep; wheel_ -= QWheelEvent::DefaultDeltasPerStep)
      if (grid_->on_wheel_up) guard(grid_->on_wheel_up);
    for (; wheel_ <= -QWheelEvent::DefaultDeltasPerStep;
         wheel_ += QWheelEvent::DefaultDeltasPerStep)
      if (grid_->on_wheel_down) guard(grid_->on_wheel_down);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const FontSpec face = grid_->text_font();
    p.setFont(grid_->fixed_pitch() ? fixed_pitch_font(face) : to_qfont(face));
    const QColor line(192, 192, 192);
    const QColor fixed(0xF0, 0xF0, 0xF0);
    const int h = grid_->default_row_height();
    int y = 0;
    for (int r = 0; r < grid_->row_count() && y < height(); ++r) {
      int x = 0;
      for (int c = 0; c < grid_->col_count() && x < width(); ++c) {
        const int w = grid_->col_width(c);
        const QRect cell(x, y, w, h);
        const bool is_fixed = r < grid_->fixed_rows() || c < grid_->fixed_cols();
        p.fillRect(cell, is_fixed ? fixed : Qt::white);
        p.setPen(line);
        p.drawLine(x + w - 1, y, x + w - 1, y + h - 1);
        p.drawLine(x, y + h - 1, x + w - 1, y + h - 1);
        const std::string& text = grid_->cell(c, r);
        if (!text.empty()) {
          const QRect room(x + StringGrid::kCellTextLeft, y, text_room(x, w, width()),
                           h - StringGrid::kCellGridLine);
          p.setPen(palette().color(QPalette::WindowText));
          p.setClipRect(room);
          p.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, from_ansi(text));
          p.setClipping(false);
        }
        x += w;
      }
      y += h;
    }
  }

 private:
  StringGrid* grid_;
  int wheel_ = 0;  // the wheel's turn not yet taken as a notch, in eighths of a degree
};

// The grid for editing: a table view over the grid's own cells, whose headings are the
// grid's fixed row and column (at most one of each) and whose cells are the others.
// What a person types and where the cursor goes reach the grid through the model and
// the view's current cell; the cells the grid's own changes touch are shown by one
// refresh of the view once the program is idle again, rows inserted and removed at once.
class GridModel : public QAbstractTableModel {
 public:
  explicit GridModel(StringGrid* grid) : grid_(grid) {}

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : grid_->row_count_ - grid_->fixed_rows_;
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : grid_->col_count_ - grid_->fixed_cols_;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return from_ansi(
        grid_->cell(index.column() + grid_->fixed_cols_, index.row() + grid_->fixed_rows_));
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal)
      return from_ansi(grid_->cell(section + grid_->fixed_cols_, 0));
    // Without a fixed column, each row shows its number.
    if (grid_->fixed_cols_ == 0) return QString::number(section + 1);
    return from_ansi(grid_->cell(0, section + grid_->fixed_rows_));
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    return grid_->col_read_only(index.column() + grid_->fixed_cols_) ? flags
                                                                     : flags | Qt::ItemIsEditable;
  }
  // A person's typing, when the cell's editor closes.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::EditRole) return false;
    const int col = index.column() + grid_->fixed_cols_;
    const int row = index.row() + grid_->fixed_rows_;
    const std::string text = to_ansi(value.toString());
    if (text != grid_->cell(col, row)) grid_->edit(col, row, text);
    return true;
  }

  // The grid's counts changed: the view takes them afresh.
  void reset() {
    beginResetModel();
    endResetModel();
  }
  // Rows of the model (not counting the fixed row) inserted or removed: around the change.
  void begin_insert(int row, int count) {
    beginInsertRows({}, row, row + count - 1);
    rows_moved(row);
  }
  void end_insert() { endInsertRows(); }
  void begin_remove(int row, int count) {
    beginRemoveRows({}, row, row + count - 1);
    rows_moved(row);
  }
  void end_remove() { endRemoveRows(); }

  // The grid's texts of cells (col, row) to (last_col, last_row), grid coordinates,
  // changed: the view shows them once the program is idle again.
  void texts_changed(int col, int row, int last_col, int last_row) {
    if (refresh_queued_) {
      first_col_ = std::min(first_col_, col);
      first_row_ = std::min(first_row_, row);
      last_col_ = std::max(last_col_, last_col);
      last_row_ = std::max(last_row_, last_row);
      return;
    }
    refresh_queued_ = true;
    first_col_ = col;
    first_row_ = row;
    last_col_ = last_col;
    last_row_ = last_row;
    QTimer::singleShot(0, this, [this] { refresh(); });
  }

 private:
  // Rows inserted or removed from grid row `row` on move the cells waiting to be shown.
  void rows_moved(int row) {
    if (refresh_queued_ && last_row_ >= row) last_row_ = std::numeric_limits<int>::max();
  }

  void refresh() {
    refresh_queued_ = false;
    const int fixed_cols = grid_->fixed_cols_, fixed_rows = grid_->fixed_rows_;
    const int rows = rowCount({}), cols = columnCount({});
    // The range in the model's rows and columns, within the table.
    const int top = std::max(first_row_ - fixed_rows, 0);
    const int bottom = std::min(last_row_ - fixed_rows, rows - 1);
    const int left = std::max(first_col_ - fixed_cols, 0);
    const int right = std::min(last_col_ - fixed_cols, cols - 1);
    if (top <= bottom && left <= right) emit dataChanged(index(top, left), index(bottom, right));
    if (first_row_ < fixed_rows && left <= right)
      emit headerDataChanged(Qt::Horizontal, left, right);
    if (first_col_ < fixed_cols && top <= bottom) emit headerDataChanged(Qt::Vertical, top, bottom);
  }

  StringGrid* grid_;
  bool refresh_queued_ = false;
  int first_col_ = 0, first_row_ = 0, last_col_ = 0, last_row_ = 0;
};

// The editor of a cell being typed into: Ctrl+V of a block of cells (text with tabs or
// line ends) pastes the block into the grid, after the text typed is taken, instead of
// putting it all in the one cell; a single cell's text pastes without its line end.
class GridDelegate : public QStyledItemDelegate {
 public:
  GridDelegate(StringGrid* grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* editor = qobject_cast<QLineEdit*>(object);
    if (editor != nullptr && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
      QString text = QGuiApplication::clipboard()->text();
      if (text.endsWith('\n')) text.chop(1);
      if (text.endsWith('\r')) text.chop(1);
      if (text.contains('\t') || text.contains('\n') || text.contains('\r')) {
        grid_->commit_edit();
        grid_->paste_clipboard();
      } else {
        editor->insert(text);
      }
      return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  StringGrid* grid_;
};

class EditGridWidget : public QTableView {
 public:
  explicit EditGridWidget(StringGrid* grid) : grid_(grid), model_(grid) {
    setModel(&model_);
    setItemDelegate(new GridDelegate(grid, this));
    // A block of cells is selected as in a spreadsheet: a drag, Shift with a click or
    // the arrow keys, a click on a row's or a column's heading, Ctrl+A.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    // The last column reaches the grid's right edge, whether a scroll bar shows or not.
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
              if (!current.isValid() || moving_) return;
              grid_->col_ = current.column() + grid_->fixed_cols_;
              grid_->row_ = current.row() + grid_->fixed_rows_;
              if (grid_->on_select) guard(grid_->on_select);
            });
  }

  GridModel& grid_model() { return model_; }

  // The cursor to a cell, without telling the grid.
  void move_to(int row, int col) {
    moving_ = true;
    const QModelIndex at = model_.index(row, col);
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    scrollTo(at);
    moving_ = false;
  }

  // Runs `change` without telling the grid of the cursor's moves it makes.
  template <typename Change>
  void quietly(Change change) {
    const bool was_moving = moving_;
    moving_ = true;
    change();
    moving_ = was_moving;
  }

  // The selected block, in the model's rows and columns; the current cell when nothing is
  // selected.
  QItemSelectionRange selected_range() const {
    const QItemSelection selection = selectionModel()->selection();
    int top = INT_MAX, left = INT_MAX, bottom = -1, right = -1;
    for (const QItemSelectionRange& r : selection) {
      top = std::min(top, r.top());
      left = std::min(left, r.left());
      bottom = std::max(bottom, r.bottom());
      right = std::max(right, r.right());
    }
    if (bottom < 0) return QItemSelectionRange(currentIndex());
    return QItemSelectionRange(model_.index(top, left), model_.index(bottom, right));
  }

  // The block from (row, col) to (last_row, last_col) selected, the current cell at the
  // second, without telling the grid.
  void select_range(int row, int col, int last_row, int last_col) {
    moving_ = true;
    const QModelIndex start = model_.index(row, col), end = model_.index(last_row, last_col);
    selectionModel()->setCurrentIndex(end, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(start, end), QItemSelectionModel::ClearAndSelect);
    scrollTo(end);
    moving_ = false;
  }

  // The text of the cell being typed into, given to the grid now.
  void commit() {
    if (state() != QAbstractItemView::EditingState) return;
    if (QWidget* editor = indexWidget(currentIndex())) {
      commitData(editor);
      closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (state() != QAbstractItemView::EditingState && take_key(*event)) return event->accept();
    QTableView::keyPressEvent(event);
  }

  void mouseDoubleClickEvent(QMouseEvent* event) override {
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && at == currentIndex() && grid_->on_cell_list) {
      bool shown = false;
      guard([&] { shown = grid_->on_cell_list(); });
      if (shown) return event->accept();
    }
    QTableView::mouseDoubleClickEvent(event);
  }

 private:
  // The grid's own keys, outside a cell being typed into: true when taken.
  bool take_key(const QKeyEvent& event) {
    const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    const auto run = [](const Handler& handler) {
      if (handler) guard(handler);
      return true;
    };
    if (event.matches(QKeySequence::Copy)) return run([this] { grid_->copy_selection(); });
    if (event.matches(QKeySequence::Cut)) return run([this] { grid_->cut_selection(); });
    if (event.matches(QKeySequence::Paste)) return run([this] { grid_->paste_clipboard(); });
    if (event.matches(QKeySequence::SelectAll)) return run([this] { selectAll(); });
    if (event.key() == Qt::Key_Delete && !ctrl) return run([this] { grid_->clear_selection(); });
    if (ctrl && event.key() == Qt::Key_Plus && grid_->on_insert_row)
      return run(grid_->on_insert_row);
    if (ctrl && event.key() == Qt::Key_Minus && grid_->on_delete_rows)
      return run(grid_->on_delete_rows);
    if (event.key() == Qt::Key_F4 && event.modifiers() == Qt::NoModifier && grid_->on_cell_list) {
      guard([this] { grid_->on_cell_list(); });
      return true;
    }
    return false;
  }

  StringGrid* grid_;
  GridModel model_;
  bool moving_ = false;
};

StringGrid::StringGrid(Form* form, const std::string& name, Control* parent, GridMode mode)
    : Control(form, name, "stringgrid"), mode_(mode) {
  if (mode == GridMode::edit) {
    attach(new EditGridWidget(this), parent);
    sync_table();
  } else {
    attach(new GridWidget(this), parent);
  }
}

void StringGrid::changed() {
  text_height_ = 0;
  if (widget_ && !editing()) widget_->update();
}

void StringGrid::sync_table() {
  auto* table = static_cast<EditGridWidget*>(widget_);
  table->grid_model().reset();
  table->horizontalHeader()->setVisible(fixed_rows_ > 0);
  // Row headings: the fixed column, or else each row's number.
  table->verticalHeader()->setVisible(true);
  col_ = std::clamp(col_, fixed_cols_, col_count_ - 1);
  row_ = std::clamp(row_, fixed_rows_, row_count_ - 1);
  sync_widths();
  show_cell(col_, row_);
}

void StringGrid::sync_widths() {
  if (!editing()) return;
  auto* table = static_cast<EditGridWidget*>(widget_);
  for (int c = fixed_cols_; c < col_count_; ++c)
    table->horizontalHeader()->resizeSection(c - fixed_cols_, col_width(c));
  table->verticalHeader()->setFixedWidth(fixed_cols_ > 0 ? col_width(0) : row_heading_width());
  const int h = std::max(1, default_row_height_);
  table->verticalHeader()->setMinimumSectionSize(std::min(h, 8));
  table->verticalHeader()->setDefaultSectionSize(h);
  table->horizontalHeader()->setFixedHeight(h);
}

void StringGrid::show_cell(int col, int row) {
  if (!editing() || row_count_ <= fixed_rows_ || col_count_ <= fixed_cols_) return;
  static_cast<EditGridWidget*>(widget_)->move_to(row - fixed_rows_, col - fixed_cols_);
}

void StringGrid::store(int col, int row, const std::string& text) {
  // A cell outside the grid is not kept: the grid shows, measures and dumps only its own.
  if (col < 0 || row < 0 || col >= col_count_ || row >= row_count_) return;
  cells_.set(col, row, text, col_count_);
}

void StringGrid::edit(int col, int row, const std::string& text) {
  last_edit_ = CellEdit{col, row, cell(col, row)};
  set_cell(col, row, text);
  if (on_edit) guard(on_edit);
}

void StringGrid::cells_changed(int col, int row, int last_col, int last_row) {
  if (editing())
    static_cast<EditGridWidget*>(widget_)->grid_model().texts_changed(col, row, last_col, last_row);
  changed();
}

void StringGrid::change_rows(bool insert, int row, int count, const std::function<void()>& change) {
  if (!editing()) {
    change();
    changed();
    return;
  }
  auto* table = static_cast<EditGridWidget*>(widget_);
  GridModel& model = table->grid_model();
  table->quietly([&] {
    if (insert)
      model.begin_insert(row - fixed_rows_, count);
    else
      model.begin_remove(row - fixed_rows_, count);
    change();
    if (insert)
      model.end_insert();
    else
      model.end_remove();
  });
  show_cell(col_, row_);
  sync_widths();
  changed();
}

void StringGrid::insert_rows(int row, int count) {
  if (count < 1 || row < fixed_rows_ || row > row_count_) return;
  change_rows(true, row, count, [&] {
    cells_.insert_rows(row, count);
    row_count_ += count;
    if (row_ >= row) row_ += count;
  });
}

void StringGrid::remove_rows(int row, int count) {
  // At least one row that is not fixed stays.
  if (count < 1 || row < fixed_rows_ || row + count > row_count_ ||
      row_count_ - count <= fixed_rows_)
    return;
  change_rows(false, row, count, [&] {
    cells_.remove_rows(row, count);
    row_count_ -= count;
    if (row_ >= row + count)
      row_ -= count;
    else if (row_ >= row)
      row_ = std::min(row, row_count_ - 1);
  });
}

void StringGrid::set_fixed(int cols, int rows) {
  fixed_cols_ = std::clamp(cols, 0, col_count_ - 1);
  fixed_rows_ = std::clamp(rows, 0, row_count_ - 1);
  if (editing()) {
    fixed_cols_ = std::min(fixed_cols_, 1);
    fixed_rows_ = std::min(fixed_rows_, 1);
    sync_table();
  }
  changed();
}

void StringGrid::set_cursor(int col, int row) {
  if (col < fixed_cols_ || col >= col_count_ || row < fixed_rows_ || row >= row_count_) return;
  col_ = col;
  row_ = row;
  show_cell(col, row);
}

void StringGrid::focus_cell(int col, int row) {
  set_cursor(col, row);
  set_focus();
}

GridBlock StringGrid::selection() const {
  if (!editing()) return GridBlock{col_, row_, col_, row_};
  const QItemSelectionRange r = static_cast<EditGridWidget*>(widget_)->selected_range();
  if (!r.isValid()) return GridBlock{col_, row_, col_, row_};
  return GridBlock{r.left() + fixed_cols_, r.top() + fixed_rows_, r.right() + fixed_cols_,
                   r.bottom() + fixed_rows_};
}

void StringGrid::select_block(int col, int row, int last_col, int last_row) {
  const auto inside = [this](int c, int r) {
    return c >= fixed_cols_ && c < col_count_ && r >= fixed_rows_ && r < row_count_;
  };
  if (!editing() || !inside(col, row) || !inside(last_col, last_row)) return;
  col_ = last_col;
  row_ = last_row;
  static_cast<EditGridWidget*>(widget_)->select_range(
      row - fixed_rows_, col - fixed_cols_, last_row - fixed_rows_, last_col - fixed_cols_);
}

void StringGrid::set_col_read_only(int col, bool read_only) {
  if (col < 0) return;
  if (static_cast<std::size_t>(col) >= read_only_.size())
    read_only_.resize(static_cast<std::size_t>(col) + 1, false);
  read_only_[static_cast<std::size_t>(col)] = read_only;
}

bool StringGrid::col_read_only(int col) const {
  return col >= 0 && static_cast<std::size_t>(col) < read_only_.size() &&
         read_only_[static_cast<std::size_t>(col)];
}

int StringGrid::row_heading_width() const {
  if (!editing() || fixed_cols_ > 0) return 0;
  const int digits =
      std::max<int>(2, static_cast<int>(std::to_string(row_count_ - fixed_rows_).size()));
  const QFontMetrics metrics(widget_->font());
  return metrics.horizontalAdvance(QString(digits, QChar('0'))) + 2 * metrics.averageCharWidth();
}

int StringGrid::text_width(const std::string& text) const {
  return QFontMetrics(widget_->font()).horizontalAdvance(from_ansi(text));
}

void StringGrid::copy_selection() {
  const GridBlock b = selection();
  TextBlock block;
  for (int r = b.row; r <= b.last_row; ++r) {
    std::vector<std::string>& row = block.emplace_back();
    for (int c = b.col; c <= b.last_col; ++c)
      row.push_back(on_copy_cell ? on_copy_cell(c, r) : from_ansi(cell(c, r)).toStdString());
  }
  const std::string text = clipboard_text(block);
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  if (headless()) std::cout << "CLIPBOARD " << quoted_utf8(text) << std::endl;
}

void StringGrid::clear_selection() {
  const GridBlock b = selection();
  if (on_clear) return guard([&] { on_clear(b); });
  for (int r = b.row; r <= b.last_row; ++r)
    for (int c = b.col; c <= b.last_col; ++c)
      if (!col_read_only(c)) set_cell(c, r, "");
}

void StringGrid::cut_selection() {
  copy_selection();
  clear_selection();
}

void StringGrid::paste_clipboard() {
  const GridBlock b = selection();
  const GridPaste paste{b.col, b.row,
                        clipboard_cells(QGuiApplication::clipboard()->text().toStdString())};
  if (on_paste) return guard([&] { on_paste(paste); });
  paste_here(paste);
}

void StringGrid::paste_here(const GridPaste& paste) {
  const TextBlock& cells = paste.cells;
  std::size_t width = cells.empty() ? 0 : cells.front().size();
  const auto room = static_cast<std::size_t>(col_count_ - paste.col);
  const auto empty_column = [&cells](std::size_t c) {
    return std::all_of(cells.begin(), cells.end(), [c](const auto& row) { return row[c].empty(); });
  };
  while (width > room && empty_column(width - 1)) --width;
  if (width == 0) return show_message("gli appunti non contengono testo da incollare");
  const auto heading = [this](int c) {
    return fixed_rows_ > 0 ? cell(c, 0) : "C" + std::to_string(c + 1);
  };
  if (width > room)
    return show_message("impossibile incollare " + std::to_string(width) +
                        " colonne dalla colonna " + heading(paste.col) + ": ce ne sono " +
                        std::to_string(room) + " fino all'ultima (nulla e stato incollato)");
  const int last_col = paste.col + static_cast<int>(width) - 1;
  for (int c = paste.col; c <= last_col; ++c)
    if (col_read_only(c))
      return show_message("impossibile incollare nella colonna " + heading(c) +
                          ", che non si scrive (nulla e stato incollato)");
  const int last_row = paste.row + static_cast<int>(cells.size()) - 1;
  if (last_row >= row_count_) insert_rows(row_count_, last_row - row_count_ + 1);
  for (std::size_t r = 0; r < cells.size(); ++r)
    for (std::size_t c = 0; c < width; ++c)
      set_cell(paste.col + static_cast<int>(c), paste.row + static_cast<int>(r),
               to_ansi(QString::fromStdString(cells[r][c])));
  select_block(paste.col, paste.row, last_col, last_row);
}

void StringGrid::select_row(int row) {
  set_cursor(col_, row);
  if (on_select) guard(on_select);
}

void StringGrid::commit_edit() {
  if (editing()) static_cast<EditGridWidget*>(widget_)->commit();
}

void StringGrid::type_cell(int col, int row, const std::string& text) {
  set_cursor(col, row);
  edit(col, row, text);
}

FontSpec StringGrid::text_font() const {
  FontSpec face = font();
  if (!fixed_pitch_) return face;
  face.name = "Liberation Mono";
  // A fixed-pitch digit is 0.6 of the height wide against about 0.5 in the designed
  // face: at 5/6 of the height a line of figures keeps the designed length.
  const int largest = std::max(1, face.height * 5 / 6);
  if (text_height_ > 0) {
    face.height = text_height_;
    return face;
  }
  const int grid_width = widget_ != nullptr ? widget_->width() : 0;
  const int row_room = default_row_height_ - kCellGridLine;
  int size = largest;
  for (; size > 1; --size) {
    face.height = size;
    const QFontMetricsF metrics(fixed_pitch_font(face));
    bool fits = metrics.height() <= row_room;
    cells_.for_each_row([&](const std::vector<std::string>& row) {
      int x = 0;
      for (std::size_t c = 0; fits && c < row.size(); ++c) {
        const int w = col_width(static_cast<int>(c));
        if (!row[c].empty())
          fits = metrics.horizontalAdvance(from_ansi(row[c])) <= text_room(x, w, grid_width);
        x += w;
      }
    });
    if (fits) break;
  }
  text_height_ = size;
  face.height = size;
  return face;
}

void StringGrid::set_col_count(int n) {
  if (n < 1) n = 1;
  col_count_ = n;
  if (fixed_cols_ >= n) fixed_cols_ = n - 1;
  // A grid holds only the cells it has: a column dropped takes its texts with it, so
  // that nothing left from an earlier content is measured or shown again.
  cells_.keep_cols(n);
  if (editing()) sync_table();
  changed();
}

void StringGrid::set_row_count(int n) {
  if (n < 1) n = 1;
  row_count_ = n;
  if (fixed_rows_ >= n) fixed_rows_ = n - 1;
  cells_.keep_rows(n);
  if (editing()) sync_table();
  changed();
}

void StringGrid::set_default_col_width(int w) {
  default_col_width_ = w;
  col_widths_.clear();
  sync_widths();
  changed();
}

void StringGrid::set_default_row_height(int h) {
  default_row_height_ = h;
  sync_widths();
  changed();
}

int StringGrid::col_width(int col) const {
  auto it = col_widths_.find(col);
  return it == col_widths_.end() ? default_col_width_ : it->second;
}

void StringGrid::set_col_width(int col, int w) {
  col_widths_[col] = w;
  sync_widths();
  changed();
}

const std::string& StringGrid::row_tag(int row) const {
  return cells_.tag(row);
}

void StringGrid::set_row_tag(int row, const std::string& tag) {
  if (row < 0 || row >= row_count_) return;
  cells_.set_tag(row, tag);
}

const std::string& StringGrid::cell(int col, int row) const {
  return cells_.at(col, row);
}

void StringGrid::set_cell(int col, int row, const std::string& text) {
  store(col, row, text);
  cells_changed(col, row, col, row);
}

void StringGrid::set_fixed_pitch(bool fixed) {
  fixed_pitch_ = fixed;
  changed();
}

void StringGrid::dump(std::ostream& out) const {
  Control::dump(out);
  std::string p = path();
  out << p << " cols " << col_count_ << "\n";
  out << p << " rows " << row_count_ << "\n";
  out << p << " fixed " << fixed_cols_ << " " << fixed_rows_ << "\n";
  out << p << " colwidths";
  for (int c = 0; c < col_count_; ++c) out << " " << col_width(c);
  out << "\n";
  out << p << " rowheight " << default_row_height_ << "\n";
  out << p << " textfont " << font_text(text_font()) << "\n";
  if (editing()) {
    out << p << " cursor " << col_ << " " << row_ << "\n";
    out << p << " scrollbars " << scroll_bars_shown(static_cast<QTableView*>(widget_)) << "\n";
  }
  for (int r = 0; r < row_count_; ++r)
    for (int c = 0; c < col_count_; ++c)
      out << p << " cell " << c << " " << r << " " << quoted(cell(c, r)) << "\n";
}

}  // namespace vcl
