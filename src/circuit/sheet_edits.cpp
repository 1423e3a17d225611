#include "circuit/sheet_edits.h"

#include <algorithm>
#include <array>

#include "circuit/circuit_text.h"
#include "circuit/paste_heading.h"

namespace {

constexpr int kDescription = static_cast<int>(SectionField::description);

// The cell of a row as long as the widest: empty past the row's own cells.
const std::string& cell_of(const std::vector<std::string>& row, std::size_t c) {
  static const std::string none;
  return c < row.size() ? row[c] : none;
}

}  // namespace

SheetStep typed_cell_step(int row, int col, std::string before, std::string after) {
  SheetStep step;
  if (before != after)
    step.changes.push_back(CellsChange{row, col, 1, {std::move(before)}, {std::move(after)}});
  step.place = SheetBlock{row, col, row, col};
  return step;
}

SheetStep settings_step(SheetSettings before, SheetSettings after, int merge) {
  SheetStep step;
  step.merge = merge;
  if (!(before == after))
    step.changes.push_back(SettingsChange{std::move(before), std::move(after)});
  return step;
}

SheetStep cell_text_step(const SheetTarget& sheet, int row, int col, std::string text) {
  return typed_cell_step(row, col, sheet.cell(row, col), std::move(text));
}

SheetStep cleared_cells_step(const SheetTarget& sheet, const SheetBlock& block) {
  SheetStep step;
  step.place = block;
  CellsChange change{block.row, block.col, block.last_col - block.col + 1, {}, {}};
  bool any = false;
  for (int r = block.row; r <= block.last_row; ++r)
    for (int c = block.col; c <= block.last_col; ++c) {
      change.before.push_back(sheet.cell(r, c));
      change.after.emplace_back();
      any = any || !change.before.back().empty();
    }
  if (any) step.changes.push_back(std::move(change));
  return step;
}

SheetStep new_row_step(const SheetTarget& sheet, int at) {
  const std::string* upstream = at > 0 ? &sheet.cell(at - 1, 0) : nullptr;
  SheetStep step;
  step.changes.push_back(RowsChange{true, at, {new_section_row(sheet.highest_number(), upstream)}});
  step.place = SheetBlock{at, 0, at, kSheetColumns - 1};
  return step;
}

SheetEdit deleted_rows_step(const SheetTarget& sheet, int first, int count) {
  SheetEdit edit;
  const int rows = sheet.row_count();
  bool checked = count >= rows;
  for (int r = first; r < first + count && !checked; ++r) checked = sheet.may_feed_others(r);
  if (checked) {
    edit.refusal = rows_delete_refusal(
        rows, first, count, [&](int r, int c) -> const std::string& { return sheet.cell(r, c); });
    if (edit.refusal) return edit;
  }
  RowsChange removed{false, first, {}};
  for (int r = first; r < first + count; ++r) {
    SheetRow row;
    for (int c = 0; c < kSheetColumns; ++c) row[static_cast<std::size_t>(c)] = sheet.cell(r, c);
    row.file_description = sheet.tag(r);
    removed.rows.push_back(std::move(row));
  }
  edit.step.changes.push_back(std::move(removed));
  edit.step.place = SheetBlock{first, 0, first + count - 1, kSheetColumns - 1};
  return edit;
}

SheetEdit pasted_step(const SheetTarget& sheet, int row, int col,
                      const std::vector<std::vector<std::string>>& pasted) {
  SheetEdit edit;
  // The rows pasted, as they are: a short row is read as if padded with empty cells.
  auto first = pasted.begin();
  PasteHeading heading;
  if (first != pasted.end()) heading = paste_heading(*first, pasted.size() > 1);
  if (heading.refusal) {
    edit.refusal = std::move(heading.refusal);
    return edit;
  }
  if (heading.heading) {
    ++first;
    if (first == pasted.end()) {
      edit.refusal = "negli appunti ci sono solo i nomi delle colonne: nulla da incollare";
      return edit;
    }
  }
  const auto cell = [&](std::size_t r, std::size_t c) -> const std::string& {
    return cell_of(first[r], c);
  };
  // The block's width: its widest row, less the columns beyond the sheet's last that are
  // empty in every row.
  std::size_t widest = 0, filled = 0;
  for (auto r = first; r != pasted.end(); ++r) {
    widest = std::max(widest, r->size());
    for (std::size_t c = r->size(); c > filled; --c)
      if (!(*r)[c - 1].empty()) {
        filled = c;
        break;
      }
  }
  const auto room = static_cast<std::size_t>(kSheetColumns - col);
  const std::size_t width = heading.heading ? std::max(widest, heading.columns.size())
                                            : (widest > room ? std::max(room, filled) : widest);
  if (first == pasted.end() || width == 0) {
    edit.refusal = "gli appunti non contengono testo da incollare";
    return edit;
  }
  // The block's column pasted into each column of the sheet (-1: none): under a heading
  // the column it names, else the columns from `col` on.
  std::array<int, kSheetColumns> source;
  source.fill(-1);
  if (heading.heading) {
    const std::vector<int>& named = heading.columns;
    for (std::size_t c = 0; c < named.size(); ++c)
      if (named[c] >= 0) source[static_cast<std::size_t>(named[c])] = static_cast<int>(c);
    for (auto r = first; r != pasted.end(); ++r)
      for (std::size_t c = 0; c < r->size(); ++c)
        if (!(*r)[c].empty() && (c >= named.size() || named[c] < 0)) {
          edit.refusal = "colonna senza nome: la " + std::to_string(c + 1) +
                         " degli appunti (nulla e stato incollato)";
          return edit;
        }
  } else if (width > room) {
    edit.refusal = "impossibile incollare " + std::to_string(width) + " colonne dalla colonna " +
                   sheet_column_name(static_cast<SectionField>(col)) + ": ce ne sono " +
                   std::to_string(room) + " fino all'ultima (nulla e stato incollato)";
    return edit;
  } else {
    for (std::size_t c = 0; c < width; ++c)
      source[static_cast<std::size_t>(col) + c] = static_cast<int>(c);
  }
  const auto pasted_rows = static_cast<std::size_t>(pasted.end() - first);
  const int rows = sheet.row_count();
  if (pasted_rows > static_cast<std::size_t>(kMaxCircuitSections) ||
      row + static_cast<int>(pasted_rows) > kMaxCircuitSections) {
    edit.refusal = "impossibile incollare " + std::to_string(pasted_rows) + " righe dalla riga " +
                   std::to_string(row + 1) + ": il circuito avrebbe piu di " +
                   std::to_string(kMaxCircuitSections) +
                   " tratti, il massimo che il programma accetta (nulla e stato incollato)";
    return edit;
  }
  // The sheet's columns the block covers, from the first pasted into to the last; those
  // between that nothing is pasted into keep their texts.
  const auto into = [&](int c) { return source[static_cast<std::size_t>(c)] >= 0; };
  int first_col = 0, last_col = kSheetColumns - 1;
  while (!into(first_col)) ++first_col;
  while (!into(last_col)) --last_col;
  const int cols = last_col - first_col + 1;
  const int height = static_cast<int>(pasted_rows);
  const int existing = std::clamp(rows - row, 0, height);
  // The texts of a pasted cell in the grid, and the row's file description when the
  // grid cannot show a description whole.
  const auto ansi = [](const std::string& utf8) { return utf8_to_ansi(utf8); };
  const auto tag_of = [](const std::string& utf8) {
    return ansi_to_utf8(utf8_to_ansi(utf8)) == utf8 ? std::string() : utf8;
  };
  const auto text = [&](int r, int c) -> const std::string& {
    return cell(static_cast<std::size_t>(r),
                static_cast<std::size_t>(source[static_cast<std::size_t>(c)]));
  };
  const bool description = into(kDescription);

  if (existing > 0) {
    CellsChange cells{row, first_col, cols, {}, {}};
    TagsChange tags{row, {}, {}};
    bool tags_change = false;
    for (int r = 0; r < existing; ++r) {
      for (int c = first_col; c <= last_col; ++c) {
        cells.before.push_back(sheet.cell(row + r, c));
        cells.after.push_back(into(c) ? ansi(text(r, c)) : cells.before.back());
      }
      if (description) {
        tags.before.push_back(sheet.tag(row + r));
        tags.after.push_back(tag_of(text(r, kDescription)));
        tags_change = tags_change || tags.before.back() != tags.after.back();
      }
    }
    if (cells.before != cells.after) edit.step.changes.push_back(std::move(cells));
    if (tags_change) edit.step.changes.push_back(std::move(tags));
  }
  if (existing < height) {
    // New sections numbered after every number there is, each fed by the row before.
    long long highest = sheet.highest_number();
    if (into(0))
      for (int r = 0; r < height; ++r)
        highest =
            std::max(highest, parse_whole(ansi(text(r, 0)), 1, kMaxSectionNumber).value_or(0));
    RowsChange added{true, rows, {}};
    std::string upstream = rows > 0 ? sheet.cell(rows - 1, 0) : std::string();
    if (rows > 0 && existing > 0 && into(0)) upstream = ansi(text(existing - 1, 0));
    for (int r = existing; r < height; ++r) {
      SheetRow added_row = new_section_row(highest, &upstream);
      for (int c = first_col; c <= last_col; ++c)
        if (into(c)) added_row[static_cast<std::size_t>(c)] = ansi(text(r, c));
      highest = std::max(highest, parse_whole(added_row[0], 1, kMaxSectionNumber).value_or(0));
      if (description) added_row.file_description = tag_of(text(r, kDescription));
      upstream = added_row[0];
      added.rows.push_back(std::move(added_row));
    }
    edit.step.changes.push_back(std::move(added));
  }
  edit.step.place = SheetBlock{row, first_col, row + height - 1, last_col};
  return edit;
}
