// The section numbers and upstream sections that the rows of a circuit sheet hold,
// counted, so that the circuit window adds or deletes a row without reading the
// others: the highest number (the next section's is one more) and whether a section
// feeds another. A text that is not a section number is not counted.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "circuit/circuit_check.h"
#include "circuit/circuit_sheet.h"

class SectionNumbers {
 public:
  SectionNumbers() = default;
  explicit SectionNumbers(const std::vector<SheetRow>& rows);

  // A row with these texts in its number and upstream cells, added or taken away.
  void add(const std::string& number, const std::string& upstream);
  void remove(const std::string& number, const std::string& upstream);
  // A cell of the number or upstream column changed from `before` to `after` (a cell
  // of another column changes nothing).
  void change(SectionField column, const std::string& before, const std::string& after);

  // The highest section number of the rows; 0 when there is none.
  long long highest() const;
  // Whether another row is fed by the section of the row with these texts.
  bool feeds_others(const std::string& number, const std::string& upstream) const;

 private:
  void count(const std::string& number, const std::string& upstream, int by);

  std::map<long long, int> numbers_;              // rows by their number
  std::unordered_map<long long, int> upstreams_;  // rows by the number of their upstream
};
