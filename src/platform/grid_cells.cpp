/*
 * Stores a grid's cell texts sparsely: rows_ maps each row to an index into slots_ or kNoSlot, and
 * each slot holds that row's texts and tag. Reads through at and tag never allocate and return a
 * shared empty string for absent rows or cells. Writes take a slot through slot_of only when a
 * non-empty value is stored. Inserting and removing rows shifts only rows_ entries, and removed
 * rows' slots go to free_ for slot_of to reuse.
 */
#include "platform/grid_cells.h"

#include <algorithm>

namespace vcl {

const std::string& GridCells::at(int col, int row) const {
  static const std::string empty;
  if (col < 0 || row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return empty;
  const std::uint32_t slot = rows_[static_cast<std::size_t>(row)];
  if (slot == kNoSlot) return empty;
  const std::vector<std::string>& texts = slots_[slot].texts;
  return static_cast<std::size_t>(col) < texts.size() ? texts[static_cast<std::size_t>(col)]
                                                      : empty;
}

GridCells::Slot* GridCells::slot_of(int row) {
  if (row < 0) return nullptr;
  const auto r = static_cast<std::size_t>(row);
  // Grows rows_ to reach the row: writing row 5 in an empty grid makes six entries, all kNoSlot
  // until the slot is taken below.
  if (r >= rows_.size()) rows_.resize(r + 1, kNoSlot);
  std::uint32_t& slot = rows_[r];
  if (slot == kNoSlot) {
    if (free_.empty()) {
      slot = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    } else {
      slot = free_.back();
      free_.pop_back();
    }
  }
  return &slots_[slot];
}

void GridCells::set(int col, int row, const std::string& text, int cols) {
  if (col < 0 || row < 0) return;
  const auto c = static_cast<std::size_t>(col);
  // Clearing a cell that is already empty takes no slot, so empty writes never grow the grid.
  if (text.empty() && at(col, row).empty()) return;
  std::vector<std::string>& texts = slot_of(row)->texts;
  if (c >= texts.size()) {
    if (text.empty()) return;
    // The row grows to at least cols texts: col 2 with cols 5 gives 5 texts, col 7 with cols 5
    // gives 8.
    texts.resize(std::max<std::size_t>(c + 1, static_cast<std::size_t>(std::max(cols, 0))));
  }
  texts[c] = text;
}

const std::string& GridCells::tag(int row) const {
  static const std::string empty;
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return empty;
  const std::uint32_t slot = rows_[static_cast<std::size_t>(row)];
  return slot == kNoSlot ? empty : slots_[slot].tag;
}

void GridCells::set_tag(int row, const std::string& tag) {
  if (row < 0 || (tag.empty() && this->tag(row).empty())) return;
  slot_of(row)->tag = tag;
}

void GridCells::release(std::uint32_t slot) {
  if (slot == kNoSlot) return;
  slots_[slot].texts.clear();
  slots_[slot].tag.clear();
  free_.push_back(slot);
}

void GridCells::insert_rows(int row, int count) {
  // Rows at or past rows_.size() hold no texts, so inserting there has nothing to move.
  if (row < 0 || count < 1 || static_cast<std::size_t>(row) >= rows_.size()) return;
  rows_.insert(rows_.begin() + row, static_cast<std::size_t>(count), kNoSlot);
}

void GridCells::remove_rows(int row, int count) {
  if (row < 0 || count < 1) return;
  const std::size_t first = std::min(rows_.size(), static_cast<std::size_t>(row));
  const std::size_t last = std::min(rows_.size(), first + static_cast<std::size_t>(count));
  for (std::size_t r = first; r < last; ++r) release(rows_[r]);
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(first),
              rows_.begin() + static_cast<std::ptrdiff_t>(last));
}

void GridCells::keep_rows(int rows) {
  const auto n = static_cast<std::size_t>(std::max(rows, 0));
  if (rows_.size() <= n) return;
  for (std::size_t r = n; r < rows_.size(); ++r) release(rows_[r]);
  rows_.resize(n);
}

// Released slots have empty texts, so trimming every slot covers both used and free ones.
void GridCells::keep_cols(int cols) {
  const auto n = static_cast<std::size_t>(std::max(cols, 0));
  for (Slot& slot : slots_)
    if (slot.texts.size() > n) slot.texts.resize(n);
}

}  // namespace vcl
