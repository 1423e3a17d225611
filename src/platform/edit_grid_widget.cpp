#include "platform/edit_grid_widget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <limits>

#include "platform/ansi.h"
#include "platform/application.h"

namespace vcl {

namespace {

// The editor of a cell being typed into: Ctrl+V of a block of cells (text with tabs or
// line ends) pastes the block into the grid, after the text typed is taken, instead of
// putting it all in the one cell; a single cell's text pastes without its line end.
class GridDelegate : public QStyledItemDelegate {
 public:
  GridDelegate(StringGrid* grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}

  // The editor takes the cell's whole text, however long (a line editor's own limit
  // would cut it).
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
      line->setMaxLength(std::numeric_limits<int>::max());
    return editor;
  }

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

}  // namespace

QString shown_text(const std::string& text) {
  return from_ansi(
      text.size() <= StringGrid::kShownChars ? text : text.substr(0, StringGrid::kShownChars));
}

int GridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_->row_count_ - grid_->fixed_rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_->col_count_ - grid_->fixed_cols_;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const std::string& text =
      grid_->cell(index.column() + grid_->fixed_cols_, index.row() + grid_->fixed_rows_);
  // The view lays out what it shows: a screen's worth; the editor gets the whole text.
  return role == Qt::EditRole ? from_ansi(text) : shown_text(text);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal)
    return shown_text(grid_->cell(section + grid_->fixed_cols_, 0));
  // Without a fixed column, each row shows its number.
  if (grid_->fixed_cols_ == 0) return QString::number(section + 1);
  return shown_text(grid_->cell(0, section + grid_->fixed_rows_));
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  return grid_->col_read_only(index.column() + grid_->fixed_cols_) ? flags
                                                                   : flags | Qt::ItemIsEditable;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole) return false;
  const int col = index.column() + grid_->fixed_cols_;
  const int row = index.row() + grid_->fixed_rows_;
  const std::string text = to_ansi(value.toString());
  if (text != grid_->cell(col, row)) grid_->edit(col, row, text);
  return true;
}

void GridModel::reset() {
  beginResetModel();
  endResetModel();
}

void GridModel::begin_insert(int row, int count) {
  beginInsertRows({}, row, row + count - 1);
  rows_moved(row);
}

void GridModel::begin_remove(int row, int count) {
  beginRemoveRows({}, row, row + count - 1);
  rows_moved(row);
}

void GridModel::texts_changed(int col, int row, int last_col, int last_row) {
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

void GridModel::rows_moved(int row) {
  if (refresh_queued_ && last_row_ >= row) last_row_ = std::numeric_limits<int>::max();
}

void GridModel::refresh() {
  refresh_queued_ = false;
  const int fixed_cols = grid_->fixed_cols_, fixed_rows = grid_->fixed_rows_;
  const int rows = rowCount({}), cols = columnCount({});
  // The range in the model's rows and columns, within the table.
  const int top = std::max(first_row_ - fixed_rows, 0);
  const int bottom = std::min(last_row_ - fixed_rows, rows - 1);
  const int left = std::max(first_col_ - fixed_cols, 0);
  const int right = std::min(last_col_ - fixed_cols, cols - 1);
  if (top <= bottom && left <= right) emit dataChanged(index(top, left), index(bottom, right));
  if (first_row_ < fixed_rows && left <= right) emit headerDataChanged(Qt::Horizontal, left, right);
  if (first_col_ < fixed_cols && top <= bottom) emit headerDataChanged(Qt::Vertical, top, bottom);
}

EditGridWidget::EditGridWidget(StringGrid* grid) : grid_(grid), model_(grid) {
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

void EditGridWidget::move_to(int row, int col) {
  moving_ = true;
  const QModelIndex at = model_.index(row, col);
  selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
  scrollTo(at);
  moving_ = false;
}

QItemSelectionRange EditGridWidget::selected_range() const {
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

void EditGridWidget::select_range(int row, int col, int last_row, int last_col) {
  moving_ = true;
  const QModelIndex start = model_.index(row, col), end = model_.index(last_row, last_col);
  selectionModel()->setCurrentIndex(end, QItemSelectionModel::NoUpdate);
  selectionModel()->select(QItemSelection(start, end), QItemSelectionModel::ClearAndSelect);
  scrollTo(end);
  moving_ = false;
}

void EditGridWidget::commit() {
  if (state() != QAbstractItemView::EditingState) return;
  if (QWidget* editor = indexWidget(currentIndex())) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

void EditGridWidget::keyPressEvent(QKeyEvent* event) {
  if (state() != QAbstractItemView::EditingState && take_key(*event)) return event->accept();
  QTableView::keyPressEvent(event);
}

// A click inside a block of cells selects the cell clicked alone, as a spreadsheet does
// (the view would keep the block and open the cell for typing): the block goes before
// the view takes the press, which then selects the cell as it does any other.
void EditGridWidget::mousePressEvent(QMouseEvent* event) {
  const QModelIndex at = indexAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier && at.isValid() &&
      selectionModel()->isSelected(at)) {
    const QItemSelectionRange block = selected_range();
    if (block.width() > 1 || block.height() > 1) selectionModel()->clearSelection();
  }
  QTableView::mousePressEvent(event);
}

void EditGridWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex at = indexAt(event->position().toPoint());
  if (at.isValid() && at == currentIndex() && grid_->on_cell_list) {
    bool shown = false;
    guard([&] { shown = grid_->on_cell_list(); });
    if (shown) return event->accept();
  }
  QTableView::mouseDoubleClickEvent(event);
}

bool EditGridWidget::take_key(const QKeyEvent& event) {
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
  if (ctrl && event.key() == Qt::Key_Plus && grid_->on_insert_row) return run(grid_->on_insert_row);
  if (ctrl && event.key() == Qt::Key_Minus && grid_->on_delete_rows)
    return run(grid_->on_delete_rows);
  if (event.key() == Qt::Key_F4 && event.modifiers() == Qt::NoModifier && grid_->on_cell_list) {
    guard([this] { grid_->on_cell_list(); });
    return true;
  }
  return false;
}

}  // namespace vcl
