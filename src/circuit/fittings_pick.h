// The fittings of a section's "pezzi" cell as the fittings list shows them: how many of
// each fitting of the fluid the cell names, and the cell written again from the counts
// chosen in the list, in the file's form (CODE*n;CODE*n). A terminal's "apparecchi" cell
// is read and written the same way, on the codes of the fixtures table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "circuit/catalogue.h"

// How many of each of `fittings` (the table's fittings of the fluid) the cell names,
// adding up the items of each code (letters in either case; "CODE" alone is one).
std::vector<int> fitting_counts(std::string_view cell, const std::vector<const Fitting*>& fittings);

// The cell with the counts chosen: its items in their order, each of the fittings
// written CODE*n with its count (left out at 0, and once only), each other item (an
// unknown code, a count that is not a whole number from 1 to 9999) kept as it is; then
// the fittings the cell did not name, in the list's order.
std::string merged_fittings(std::string_view cell, const std::vector<const Fitting*>& fittings,
                            const std::vector<int>& counts);

// The same on a list of codes (capital letters): how many of each the cell names, and
// the cell with the counts chosen.
std::vector<int> code_counts(std::string_view cell, const std::vector<std::string>& codes);
std::string merged_codes(std::string_view cell, const std::vector<std::string>& codes,
                         const std::vector<int>& counts);
