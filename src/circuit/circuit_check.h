// The checks a circuit must pass before it is computed, shared by the file reader
// (which names the line and column of the fault) and by size_circuit (which names the
// section), and the tree of the sections that the checks build.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "circuit/catalogue.h"
#include "circuit/circuit.h"
#include "circuit/circuit_settings.h"
#include "circuit/section_columns.h"

struct CircuitFault {
  bool in_settings = false;
  SettingKey key = SettingKey::fluid;  // when in_settings
  int section = -1;                    // index of the section, otherwise
  SectionField field = SectionField::number;
  std::string message;
};
CircuitFault setting_fault(SettingKey key, std::string message);
CircuitFault section_fault(int index, SectionField field, std::string message);

// The settings against the catalogue, each as its row of the table says, in the table's
// order: a temperature above absolute zero at which the fluid's properties are positive,
// a water series with pipes, numbers within their limits, texts not too long.
std::optional<CircuitFault> check_settings(const CircuitSettings& s, const Catalogue& catalogue,
                                           SettingTable table = circuit_settings());
// The settings the fluid's formulas do not hold for, computed all the same: the report
// lines ("ATTENZIONE: ...", Windows-1252) that name each with its value and range
// (water: the temperature; air: the temperature and the altitude).
std::vector<std::string> range_warnings(const CircuitSettings& s);
// The fittings found so far, by their code as written (viewing the sections' own codes).
using FittingsFound = std::unordered_map<std::string_view, const Fitting*>;
// One section's own values against the settings and the catalogue (numbers, fittings,
// size); `index` is the section's index, given back in the fault. With `found`, each code
// is looked up in the table once over all the sections checked, and kept there.
std::optional<CircuitFault> check_section(const CircuitSection& section, int index,
                                          const CircuitSettings& s, const Catalogue& catalogue,
                                          FittingsFound* found = nullptr);

// The sections as a tree fed from the pump or fan.
struct CircuitTree {
  std::vector<int> parent;  // index of the upstream section; -1 for one fed by the source
  std::vector<int> order;   // every index, each after its upstream section
  std::vector<int> feeds;   // how many sections each one feeds (0: a terminal)
};
// Builds the tree; the fault of a duplicate number, an unknown upstream section, a
// section fed by itself through a loop, a terminal without a flow or heat output or with
// both, a heat output on a section that feeds others, or heat outputs without the
// temperature difference they are carried by.
std::optional<CircuitFault> build_tree(const Circuit& circuit, CircuitTree& tree);
