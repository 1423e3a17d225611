#include "circuit/section_numbers.h"

#include <optional>

#include "circuit/circuit_text.h"

namespace {

std::optional<long long> section_number(const std::string& text) {
  return parse_whole(text, 1, kMaxSectionNumber);
}

template <typename Counts>
void count_in(Counts& counts, const std::string& text, int by) {
  const std::optional<long long> n = section_number(text);
  if (!n) return;
  if ((counts[*n] += by) == 0) counts.erase(*n);
}

}  // namespace

SectionNumbers::SectionNumbers(const std::vector<SheetRow>& rows) {
  for (const SheetRow& row : rows) add(row[0], row[1]);
}

void SectionNumbers::count(const std::string& number, const std::string& upstream, int by) {
  count_in(numbers_, number, by);
  count_in(upstreams_, upstream, by);
}

void SectionNumbers::add(const std::string& number, const std::string& upstream) {
  count(number, upstream, 1);
}

void SectionNumbers::remove(const std::string& number, const std::string& upstream) {
  count(number, upstream, -1);
}

void SectionNumbers::change(SectionField column, const std::string& before,
                            const std::string& after) {
  if (column == SectionField::number) {
    count_in(numbers_, before, -1);
    count_in(numbers_, after, 1);
  } else if (column == SectionField::upstream) {
    count_in(upstreams_, before, -1);
    count_in(upstreams_, after, 1);
  }
}

long long SectionNumbers::highest() const {
  return numbers_.empty() ? 0 : numbers_.rbegin()->first;
}

bool SectionNumbers::feeds_others(const std::string& number, const std::string& upstream) const {
  const std::optional<long long> n = section_number(number);
  if (!n) return false;
  const auto fed = upstreams_.find(*n);
  const int rows = fed == upstreams_.end() ? 0 : fed->second;
  // The row itself, when it names its own number upstream, is not another.
  return rows - (section_number(upstream) == n ? 1 : 0) > 0;
}
