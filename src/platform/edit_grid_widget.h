// The widget of a grid for editing (GridMode::edit): a table view over the grid's own
// cells, and the model that gives the view the grid's texts and the grid a person's typing.
#pragma once

#include <QAbstractTableModel>
#include <QItemSelectionRange>
#include <QTableView>

#include "platform/string_grid.h"

namespace vcl {

// The part of a cell's text a grid shows: its first StringGrid::kShownChars characters.
QString shown_text(const std::string& text);

// The grid for editing: a table view over the grid's own cells, whose headings are the
// grid's fixed row and column (at most one of each) and whose cells are the others.
// What a person types and where the cursor goes reach the grid through the model and
// the view's current cell; the cells the grid's own changes touch are shown by one
// refresh of the view once the program is idle again, rows inserted and removed at once.
class GridModel : public QAbstractTableModel {
 public:
  explicit GridModel(StringGrid* grid) : grid_(grid) {}

  int rowCount(const QModelIndex& parent) const override;
  int columnCount(const QModelIndex& parent) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // A person's typing, when the cell's editor closes.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // The grid's counts changed: the view takes them afresh.
  void reset();
  // Rows of the model (not counting the fixed row) inserted or removed: around the change.
  void begin_insert(int row, int count);
  void end_insert() { endInsertRows(); }
  void begin_remove(int row, int count);
  void end_remove() { endRemoveRows(); }

  // The grid's texts of cells (col, row) to (last_col, last_row), grid coordinates,
  // changed: the view shows them once the program is idle again.
  void texts_changed(int col, int row, int last_col, int last_row);

 private:
  // Rows inserted or removed from grid row `row` on move the cells waiting to be shown.
  void rows_moved(int row);
  void refresh();

  StringGrid* grid_;
  bool refresh_queued_ = false;
  int first_col_ = 0, first_row_ = 0, last_col_ = 0, last_row_ = 0;
};

class EditGridWidget : public QTableView {
 public:
  explicit EditGridWidget(StringGrid* grid);

  GridModel& grid_model() { return model_; }

  // The cursor to a cell, without telling the grid.
  void move_to(int row, int col);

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
  QItemSelectionRange selected_range() const;

  // The block from (row, col) to (last_row, last_col) selected, the current cell at the
  // second, without telling the grid.
  void select_range(int row, int col, int last_row, int last_col);

  // The text of the cell being typed into, given to the grid now.
  void commit();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // The grid's own keys, outside a cell being typed into: true when taken.
  bool take_key(const QKeyEvent& event);

  StringGrid* grid_;
  GridModel model_;
  bool moving_ = false;
};

}  // namespace vcl
