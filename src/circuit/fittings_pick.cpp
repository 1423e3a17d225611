#include "circuit/fittings_pick.h"

#include <optional>

#include "base/text_helpers.h"
#include "circuit/circuit_text.h"

namespace {

// The items of a cell, as the file reader splits them (empty ones skipped).
std::vector<std::string_view> items_of(std::string_view cell) {
  std::vector<std::string_view> items;
  for (std::size_t start = 0; start <= cell.size();) {
    const std::size_t semicolon = std::min(cell.find(';', start), cell.size());
    const std::string_view item = trimmed(cell.substr(start, semicolon - start), " ");
    if (!item.empty()) items.push_back(item);
    start = semicolon + 1;
  }
  return items;
}

// The code (index in `codes`) and count an item names, when it names one of them.
struct Named {
  std::size_t index;
  int count;
};
std::optional<Named> named(std::string_view item, const std::vector<std::string>& codes) {
  const std::size_t star = item.find('*');
  std::string code(trimmed(item.substr(0, star), " "));
  for (char& c : code)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  int count = 1;
  if (star != std::string_view::npos) {
    const std::optional<long long> n = parse_whole(item.substr(star + 1), 1, 9999);
    if (!n) return std::nullopt;
    count = static_cast<int>(*n);
  }
  for (std::size_t i = 0; i < codes.size(); ++i)
    if (codes[i] == code) return Named{i, count};
  return std::nullopt;
}

std::vector<std::string> codes_of(const std::vector<const Fitting*>& fittings) {
  std::vector<std::string> codes;
  for (const Fitting* f : fittings) codes.push_back(f->code);
  return codes;
}

}  // namespace

std::vector<int> code_counts(std::string_view cell, const std::vector<std::string>& codes) {
  std::vector<int> counts(codes.size(), 0);
  for (std::string_view item : items_of(cell))
    if (const std::optional<Named> n = named(item, codes)) counts[n->index] += n->count;
  return counts;
}

std::string merged_codes(std::string_view cell, const std::vector<std::string>& codes,
                         const std::vector<int>& counts) {
  std::vector<bool> written(codes.size(), false);
  std::string out;
  const auto add = [&out](const std::string& item) { out += (out.empty() ? "" : ";") + item; };
  const auto code = [&](std::size_t i) {
    written[i] = true;
    if (counts[i] > 0) add(codes[i] + "*" + std::to_string(counts[i]));
  };
  for (std::string_view item : items_of(cell)) {
    if (const std::optional<Named> n = named(item, codes)) {
      if (!written[n->index]) code(n->index);
    } else {
      add(std::string(item));
    }
  }
  for (std::size_t i = 0; i < codes.size(); ++i)
    if (!written[i]) code(i);
  return out;
}

std::vector<int> fitting_counts(std::string_view cell,
                                const std::vector<const Fitting*>& fittings) {
  return code_counts(cell, codes_of(fittings));
}

std::string merged_fittings(std::string_view cell, const std::vector<const Fitting*>& fittings,
                            const std::vector<int>& counts) {
  return merged_codes(cell, codes_of(fittings), counts);
}
