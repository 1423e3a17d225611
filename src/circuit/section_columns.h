// The table of the columns of a section line: one row a column, in the order of
// SectionField (the order a file of version 2 writes them). The file reader and writer
// and the circuit window's grid walk it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The columns of a section line, in file order.
enum class SectionField {
  number,
  upstream,
  flow,
  power,  // version 2
  length,
  k,
  fittings,
  size,
  equipment,
  description,
  valve,     // version 2, written only when a section gives one
  fixtures,  // version 2, written only when a section gives them
  rise       // version 2, written only when a section gives one
};
inline constexpr int kSectionColumns = 13;

struct SectionColumn {
  SectionField field;
  const char* name;  // in the file's header and in the grid's heading
  int version;       // the version of the file it comes with (version 1 lacks the others)
  const char* unit;  // of its figures, after the name in the grid's heading; "" none
  bool required;     // a header of version 2 must name it
  bool number;       // a decimal number: the grid makes its decimal comma a point
  // Written only when a section gives it: a header written without it stays the one
  // files had before it came.
  bool when_used = false;
};

inline constexpr std::array<SectionColumn, kSectionColumns> kSectionColumnTable = {{
    {SectionField::number, "tratto", 1, "", true, false},
    {SectionField::upstream, "monte", 1, "", true, false},
    {SectionField::flow, "portata", 1, "mc/h", false, true},
    {SectionField::power, "potenza", 2, "W", false, true},
    {SectionField::length, "lunghezza", 1, "m", true, true},
    {SectionField::k, "k", 1, "", false, true},
    {SectionField::fittings, "pezzi", 1, "", false, false},
    {SectionField::size, "misura", 1, "", false, false},
    {SectionField::equipment, "apparecchio", 1, "Pa", false, true},
    {SectionField::description, "descrizione", 1, "", false, false},
    {SectionField::valve, "valvola", 2, "", false, false, true},
    {SectionField::fixtures, "apparecchi", 2, "", false, false, true},
    {SectionField::rise, "dislivello", 2, "m", false, true, true},
}};

constexpr const SectionColumn& section_column(SectionField field) {
  return kSectionColumnTable[static_cast<std::size_t>(field)];
}

// Whether `header` is the header a file of `version` writes when no section uses a
// column written only when used: the names of the other columns of that version, in the
// table's order, separated by commas.
constexpr bool is_section_header(std::string_view header, int version) {
  bool first = true;
  for (const SectionColumn& c : kSectionColumnTable) {
    if (c.version > version || c.when_used) continue;
    if (!first) {
      if (header.empty() || header.front() != ',') return false;
      header.remove_prefix(1);
    }
    first = false;
    const std::string_view name = c.name;
    if (header.substr(0, name.size()) != name) return false;
    header.remove_prefix(name.size());
  }
  return header.empty();
}

constexpr bool columns_in_field_order() {
  for (std::size_t i = 0; i < kSectionColumnTable.size(); ++i)
    if (kSectionColumnTable[i].field != static_cast<SectionField>(i)) return false;
  return true;
}
static_assert(columns_in_field_order(), "one row a column, in the order of SectionField");
