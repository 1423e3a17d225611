#include "circuit/sheet_history.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "circuit/circuit_text.h"

namespace {

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

void apply_change(const SheetChange& change, SheetTarget& target, bool undo) {
  std::visit(Overloaded{
                 [&](const CellsChange& c) {
                   const std::vector<std::string>& texts = undo ? c.before : c.after;
                   for (std::size_t i = 0; i < texts.size(); ++i)
                     target.set_cell(c.row + static_cast<int>(i) / c.cols,
                                     c.col + static_cast<int>(i) % c.cols, texts[i]);
                 },
                 [&](const TagsChange& c) {
                   const std::vector<std::string>& tags = undo ? c.before : c.after;
                   for (std::size_t i = 0; i < tags.size(); ++i)
                     target.set_tag(c.row + static_cast<int>(i), tags[i]);
                 },
                 [&](const RowsChange& c) {
                   if (c.insert != undo)
                     target.insert_rows(c.at, c.rows);
                   else
                     target.remove_rows(c.at, static_cast<int>(c.rows.size()));
                 },
                 [&](const SettingsChange& c) { target.set_settings(undo ? c.before : c.after); },
             },
             change);
}

bool single_settings(const SheetStep& step) {
  return step.changes.size() == 1 && std::holds_alternative<SettingsChange>(step.changes[0]);
}

}  // namespace

const std::string& SheetValue::cell(int row, int col) const {
  return sheet_.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

const std::string& SheetValue::tag(int row) const {
  return sheet_.rows[static_cast<std::size_t>(row)].file_description;
}

void SheetValue::set_cell(int row, int col, const std::string& text) {
  sheet_.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
}

void SheetValue::set_tag(int row, const std::string& tag) {
  sheet_.rows[static_cast<std::size_t>(row)].file_description = tag;
}

void SheetValue::insert_rows(int at, const std::vector<SheetRow>& rows) {
  sheet_.rows.insert(sheet_.rows.begin() + at, rows.begin(), rows.end());
}

void SheetValue::remove_rows(int at, int count) {
  sheet_.rows.erase(sheet_.rows.begin() + at, sheet_.rows.begin() + at + count);
}

void SheetValue::set_settings(const SheetSettings& settings) {
  static_cast<SheetSettings&>(sheet_) = settings;
}

long long SheetValue::highest_number() const {
  long long highest = 0;
  for (const SheetRow& row : sheet_.rows)
    highest = std::max(highest, parse_whole(row[0], 1, kMaxSectionNumber).value_or(0));
  return highest;
}

void apply_step(const SheetStep& step, SheetTarget& target, bool undo) {
  if (undo) {
    for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it)
      apply_change(*it, target, true);
  } else {
    for (const SheetChange& change : step.changes) apply_change(change, target, false);
  }
}

void SheetHistory::record(SheetStep step) {
  if (step.empty()) return;
  if (done_ < steps_.size()) {
    steps_.resize(done_);
    if (saved_ && *saved_ > done_) forget_saved();
  }
  const bool joins = merging_ && step.merge != 0 && done_ > 0 && saved_ != done_ &&
                     steps_.back().merge == step.merge && single_settings(steps_.back()) &&
                     single_settings(step);
  if (joins) {
    // The keystroke's change noted as its own; the step it joins ends where it ends.
    note_move(step, done_ - 1, false);
    auto& last = std::get<SettingsChange>(steps_.back().changes[0]);
    last.after = std::get<SettingsChange>(step.changes[0]).after;
    if (last.after == last.before) {
      // Typed back to what the field held: the step changes nothing any more.
      steps_.pop_back();
      --done_;
      merging_ = false;
    }
    return;
  }
  merging_ = step.merge != 0;
  note_move(step, done_, false);
  steps_.push_back(std::move(step));
  ++done_;
}

void SheetHistory::make(SheetStep step, SheetTarget& target) {
  apply_step(step, target, false);
  merging_ = false;
  record(std::move(step));
}

const SheetStep* SheetHistory::undo(SheetTarget& target) {
  merging_ = false;
  if (!can_undo()) return nullptr;
  const SheetStep& step = steps_[--done_];
  apply_step(step, target, true);
  note_move(step, done_, true);
  return &step;
}

const SheetStep* SheetHistory::redo(SheetTarget& target) {
  merging_ = false;
  if (!can_redo()) return nullptr;
  note_move(steps_[done_], done_, false);
  const SheetStep& step = steps_[done_++];
  apply_step(step, target, false);
  return &step;
}

void SheetHistory::mark_saved() {
  forget_saved();
  saved_ = done_;
  merging_ = false;
}

void SheetHistory::clear() {
  steps_.clear();
  forget_saved();
  done_ = 0;
  saved_ = 0;
  merging_ = false;
}

void SheetHistory::forget_saved() {
  saved_.reset();
  saved_cells_.clear();
  saved_tags_.clear();
  saved_settings_.reset();
  row_steps_ = 0;
}

namespace {

// A text going from `from` to `to`: kept as the saved text when it leaves it, dropped
// when it comes back to it.
template <typename Text, typename Saved>
void note_text(Saved& saved, const Text& from, const Text& to) {
  if (!saved) {
    if (!(from == to)) saved = from;
  } else if (*saved == to) {
    saved.reset();
  }
}

// The same for the text of `key` among `saved`.
void note_keyed(std::unordered_map<std::uint64_t, std::string>& saved, std::uint64_t key,
                const std::string& from, const std::string& to) {
  const auto it = saved.find(key);
  if (it == saved.end()) {
    if (from != to) saved.emplace(key, from);
  } else if (it->second == to) {
    saved.erase(it);
  }
}

}  // namespace

void SheetHistory::note_move(const SheetStep& step, std::size_t at, bool undo) {
  if (!saved_) return;
  // A step of rows between the saved step and now, or one no longer between them.
  const bool rows = std::any_of(step.changes.begin(), step.changes.end(), [](const auto& c) {
    return std::holds_alternative<RowsChange>(c);
  });
  if (rows) {
    const bool between = undo ? at < *saved_ : at >= *saved_;
    if (between)
      ++row_steps_;
    else
      --row_steps_;
  }
  const auto note = [&](const SheetChange& change) {
    if (const auto* c = std::get_if<CellsChange>(&change)) {
      for (std::size_t i = 0; i < c->after.size(); ++i) {
        const auto row = static_cast<std::uint64_t>(c->row + static_cast<int>(i) / c->cols);
        const auto col = static_cast<std::uint64_t>(c->col + static_cast<int>(i) % c->cols);
        note_keyed(saved_cells_, row << 8 | col, undo ? c->after[i] : c->before[i],
                   undo ? c->before[i] : c->after[i]);
      }
    } else if (const auto* t = std::get_if<TagsChange>(&change)) {
      for (std::size_t i = 0; i < t->after.size(); ++i)
        note_keyed(saved_tags_, static_cast<std::uint64_t>(t->row) + i,
                   undo ? t->after[i] : t->before[i], undo ? t->before[i] : t->after[i]);
    } else if (const auto* p = std::get_if<SettingsChange>(&change)) {
      note_text(saved_settings_, undo ? p->after : p->before, undo ? p->before : p->after);
    }
  };
  if (undo) {
    for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it) note(*it);
  } else {
    for (const SheetChange& change : step.changes) note(change);
  }
}

bool SheetHistory::at_saved() const {
  if (!saved_) return false;
  if (*saved_ == done_) return true;
  return row_steps_ == 0 && saved_cells_.empty() && saved_tags_.empty() && !saved_settings_;
}
