#include "base/clipboard_text.h"

#include <algorithm>
#include <cctype>

namespace {

bool digit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// A number written with a decimal comma: "0,5", " -12,75 ", "1,5e3".
bool decimal_comma_number(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && digit(text[i])) ++i;
    return i > start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (!digits() || i >= text.size() || text[i] != ',') return false;
  ++i;
  if (!digits()) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == text.size();
}

// Reads the rows of a text, cell by cell.
class Reader {
 public:
  Reader(std::string_view text, char separator) : text_(text), separator_(separator) {}

  bool at_end() const { return at_ >= text_.size(); }

  // The next row's cells; `blank` tells a line with nothing on it.
  std::vector<std::string> row(bool& blank) {
    std::vector<std::string> cells;
    const std::size_t start = at_;
    for (;;) {
      cells.push_back(cell());
      if (at_ < text_.size() && separator_ != 0 && text_[at_] == separator_) {
        ++at_;
        continue;
      }
      break;
    }
    blank = at_ == start;
    skip_line_end();
    return cells;
  }

 private:
  bool line_end(std::size_t i) const { return text_[i] == '\n' || text_[i] == '\r'; }
  bool cell_end(std::size_t i) const {
    return i >= text_.size() || line_end(i) || (separator_ != 0 && text_[i] == separator_);
  }

  void skip_line_end() {
    if (at_ < text_.size() && text_[at_] == '\r') ++at_;
    if (at_ < text_.size() && text_[at_] == '\n') ++at_;
  }

  std::string cell() {
    if (at_ < text_.size() && text_[at_] == '"') {
      // A quoted cell, when its closing quote ends the cell; otherwise the quote is text.
      std::string out;
      for (std::size_t i = at_ + 1; i < text_.size(); ++i) {
        if (text_[i] != '"') {
          out += text_[i];
          continue;
        }
        if (i + 1 < text_.size() && text_[i + 1] == '"') {
          out += '"';
          ++i;
          continue;
        }
        if (!cell_end(i + 1)) break;
        at_ = i + 1;
        return out;
      }
    }
    const std::size_t start = at_;
    while (!cell_end(at_)) ++at_;
    return std::string(text_.substr(start, at_ - start));
  }

  std::string_view text_;
  char separator_;
  std::size_t at_ = 0;
};

// The cells of each line that is not blank, split by `separator`.
std::vector<std::vector<std::string>> lines_split(std::string_view text, char separator) {
  std::vector<std::vector<std::string>> lines;
  Reader reader(text, separator);
  while (!reader.at_end()) {
    bool blank = false;
    std::vector<std::string> cells = reader.row(blank);
    if (!blank) lines.push_back(std::move(cells));
  }
  return lines;
}

// How many cells every line has, or 0 when the lines differ.
std::size_t even_count(const std::vector<std::vector<std::string>>& lines) {
  if (lines.empty()) return 0;
  for (const auto& l : lines)
    if (l.size() != lines.front().size()) return 0;
  return lines.front().size();
}

std::size_t longest(const std::vector<std::vector<std::string>>& lines) {
  std::size_t n = 0;
  for (const auto& l : lines) n = std::max(n, l.size());
  return n;
}

}  // namespace

std::string clipboard_text(const TextBlock& block) {
  std::string out;
  for (const auto& row : block) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      const std::string& cell = row[c];
      if (c > 0) out += '\t';
      const bool quote = cell.find_first_of("\t\r\n") != std::string::npos ||
                         (!cell.empty() && cell.front() == '"');
      if (!quote) {
        out += cell;
        continue;
      }
      out += '"';
      for (char ch : cell) out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
      out += '"';
    }
    out += '\n';
  }
  return out;
}

char clipboard_separator(std::string_view text) {
  if (text.find('\t') != std::string_view::npos) return '\t';
  const auto by_semicolon = lines_split(text, ';');
  const auto by_comma = lines_split(text, ',');
  const std::size_t semicolons = even_count(by_semicolon);
  if (semicolons >= 2) {
    bool decimal_commas = true;
    for (const auto& line : by_semicolon)
      for (const std::string& cell : line)
        if (cell.find(',') != std::string::npos && !decimal_comma_number(cell))
          decimal_commas = false;
    const std::size_t commas = even_count(by_comma);
    if (decimal_commas || commas == 0 || commas <= semicolons) return ';';
  }
  if (longest(by_comma) >= 2) {
    const bool one_column = std::all_of(by_comma.begin(), by_comma.end(), [](const auto& line) {
      return line.size() == 2 && decimal_comma_number(line[0] + "," + line[1]);
    });
    if (!one_column) return ',';
  }
  return 0;
}

TextBlock clipboard_cells(std::string_view text) {
  const char separator = clipboard_separator(text);
  TextBlock block;
  Reader reader(text, separator);
  while (!reader.at_end()) {
    bool blank = false;
    std::vector<std::string> cells = reader.row(blank);
    if (blank && separator != '\t') continue;
    block.push_back(std::move(cells));
  }
  return block;
}
