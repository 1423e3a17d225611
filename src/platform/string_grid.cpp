#include "platform/string_grid.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <iostream>

#include "platform/ansi.h"
#include "platform/application.h"
#include "platform/edit_grid_widget.h"
#include "platform/qt_helpers.h"

namespace vcl {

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
          p.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, shown_text(text));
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
  // Rows are not padded: a row shorter than the widest ends in empty cells.
  std::size_t width = 0;
  for (const auto& row : cells) width = std::max(width, row.size());
  const auto room = static_cast<std::size_t>(col_count_ - paste.col);
  const auto empty_column = [&cells](std::size_t c) {
    return std::all_of(cells.begin(), cells.end(),
                       [c](const auto& row) { return c >= row.size() || row[c].empty(); });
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
               c < cells[r].size() ? to_ansi(QString::fromStdString(cells[r][c])) : "");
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
          fits = metrics.horizontalAdvance(shown_text(row[c])) <= text_room(x, w, grid_width);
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
