// The walk of a table file of coded rows (the fixtures table and the like): UTF-8,
// comma-separated, a header of fixed names, then one row a line whose first field is a
// code of the table (is_code), each once. Blank lines are skipped.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/csv_records.h"
#include "circuit/circuit.h"

// A fault of a row: where in the text (a byte offset) and what.
struct TableRowFault {
  std::size_t offset = 0;
  std::string message;
};

// Walks `text`, handing each row's fields and its code in capitals to `row`; the first
// fault with its line and column (the header's, a row's field count, code or repetition,
// the fields' own as `row` tells them), or nothing.
std::optional<CircuitError> walk_code_table(
    std::string_view text, const std::string& file_name, std::initializer_list<const char*> names,
    const std::function<std::optional<TableRowFault>(const std::vector<CsvField>& fields,
                                                     std::string code)>& row);
