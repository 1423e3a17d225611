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
    if (saved_ && *saved_ > done_) saved_.reset();
  }
  const bool joins = merging_ && step.merge != 0 && done_ > 0 && saved_ != done_ &&
                     steps_.back().merge == step.merge && single_settings(steps_.back()) &&
                     single_settings(step);
  if (joins) {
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
  return &step;
}

const SheetStep* SheetHistory::redo(SheetTarget& target) {
  merging_ = false;
  if (!can_redo()) return nullptr;
  const SheetStep& step = steps_[done_++];
  apply_step(step, target, false);
  return &step;
}

void SheetHistory::mark_saved() {
  saved_ = done_;
  merging_ = false;
}

void SheetHistory::clear() {
  steps_.clear();
  done_ = 0;
  saved_ = 0;
  merging_ = false;
}

bool SheetHistory::at_saved() const {
  if (!saved_) return false;
  if (*saved_ == done_) return true;
  const std::size_t first = std::min(*saved_, done_), last = std::max(*saved_, done_);
  // Each cell's (and row text's, and the settings') text at the saved step and now:
  // the first text before and the last text after among the steps in between.
  struct Texts {
    const std::string* before;
    const std::string* after;
  };
  std::unordered_map<std::uint64_t, Texts> cells, tags;
  const SheetSettings* settings_before = nullptr;
  const SheetSettings* settings_after = nullptr;
  const auto note = [](std::unordered_map<std::uint64_t, Texts>& texts, std::uint64_t key,
                       const std::string& before, const std::string& after) {
    const auto [it, fresh] = texts.try_emplace(key, Texts{&before, &after});
    if (!fresh) it->second.after = &after;
  };
  for (std::size_t s = first; s < last; ++s) {
    for (const SheetChange& change : steps_[s].changes) {
      if (std::holds_alternative<RowsChange>(change)) return false;
      if (const auto* c = std::get_if<CellsChange>(&change)) {
        for (std::size_t i = 0; i < c->after.size(); ++i) {
          const auto row = static_cast<std::uint64_t>(c->row + static_cast<int>(i) / c->cols);
          const auto col = static_cast<std::uint64_t>(c->col + static_cast<int>(i) % c->cols);
          note(cells, row << 20 | col, c->before[i], c->after[i]);
        }
      } else if (const auto* t = std::get_if<TagsChange>(&change)) {
        for (std::size_t i = 0; i < t->after.size(); ++i)
          note(tags, static_cast<std::uint64_t>(t->row) + i, t->before[i], t->after[i]);
      } else if (const auto* p = std::get_if<SettingsChange>(&change)) {
        if (settings_before == nullptr) settings_before = &p->before;
        settings_after = &p->after;
      }
    }
  }
  if (settings_before != nullptr && !(*settings_before == *settings_after)) return false;
  for (const auto* texts : {&cells, &tags})
    for (const auto& [key, t] : *texts)
      if (*t.before != *t.after) return false;
  return true;
}
