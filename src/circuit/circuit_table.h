// A circuit as a table of texts: its settings and the cells of its sections as the
// file has them (circuit_file.h reads and writes it), before any of them is taken for
// a number. This is what the circuit window opens and saves: every text a person typed
// is kept, whether or not the circuit can be computed yet. table_circuit turns it into
// a Circuit, naming the setting or cell at fault.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/catalogue.h"
#include "circuit/circuit.h"
#include "circuit/circuit_check.h"

// The texts of the section lines, one row a line, kSectionColumns cells a row, kept in
// one string: a row costs its text and one offset a cell.
class TableCells {
 public:
  std::size_t rows() const { return ends_.size() / kSectionColumns; }
  std::string_view cell(std::size_t row, SectionField column) const;
  void add_row(const std::array<std::string_view, kSectionColumns>& cells);
  // Room for `bytes` of cell text ahead, taken back by shrink_to_fit: a reader that
  // knows the most its cells can hold reserves it, so that the text is never copied to
  // grow (untouched room costs no memory).
  void reserve(std::size_t bytes) { text_.reserve(bytes); }
  void shrink_to_fit() { text_.shrink_to_fit(); }
  bool operator==(const TableCells& other) const {
    return ends_ == other.ends_ && text_ == other.text_;
  }

 private:
  std::string text_;
  std::vector<std::uint32_t> ends_;  // where each cell's text ends in text_
};

// The texts of the settings, one a row of a table of settings; none when not given.
using SettingTexts = std::vector<std::optional<std::string>>;

struct CircuitTable {
  // Each setting's value as the file has it, by its row in the table of settings
  // (SettingKey); none when not given. The fluid is "acqua" or "aria" and the series of
  // air ducts "circolari" or "rettangolari", of water pipes a whole number: the table
  // holds no other.
  SettingTexts settings = SettingTexts(kSettingKeys);
  TableCells sections;  // never a row whose cells are all empty

  std::optional<std::string>& setting(SettingKey key) {
    return settings[static_cast<std::size_t>(key)];
  }
  const std::optional<std::string>& setting(SettingKey key) const {
    return settings[static_cast<std::size_t>(key)];
  }
  bool operator==(const CircuitTable&) const = default;
};

// The fault of a fluid or a series that the settings cannot name (a fluid other than
// acqua or aria; for water a series that is not a whole number, for air one other than
// circolari or rettangolari); nothing when both can be named.
std::optional<CircuitFault> choice_fault(const CircuitTable& table);

// The circuit the table stands for, every text checked and taken for its value
// against the catalogue: the first fault, placed on its setting or on its row (the
// section's index) and column; a fault of neither (no section at all) has section -1.
struct TableCircuit {
  Circuit circuit;                    // to be used only without a fault
  std::optional<CircuitFault> fault;  // what cannot be computed yet
};
TableCircuit table_circuit(const CircuitTable& table, const Catalogue& catalogue);

// The table of a circuit: each value written as the file writes it (numbers exactly,
// the settings of the other fluid left out, the settings of version 2 only when they are
// not their defaults).
CircuitTable circuit_table(const Circuit& circuit);

// Whether the table uses what only version 2 of the file holds (a setting of version 2
// given, a heat output in a cell): it is then written as version 2, else as version 1.
bool uses_version_2(const CircuitTable& table, SettingTable settings = circuit_settings());

// The settings' texts, one a row of `table`, taken for their values, each as its row
// says (a setting not given keeps the value `s` holds); the first fault.
std::optional<CircuitFault> read_settings(const SettingTexts& texts, CircuitSettings& s,
                                          SettingTable table = circuit_settings());
// The texts of the settings as the file writes them, one a row of `table`: numbers
// exactly, the settings of air only left out for water, those of version 2 only when set.
SettingTexts settings_texts(const CircuitSettings& s, SettingTable table = circuit_settings());
