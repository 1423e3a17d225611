// What a circuit takes to build: the length of each size of pipe or duct, the water the
// pipes hold or the sheet the ducts are made of, and the number of each fitting.
#pragma once

#include <string>
#include <vector>

#include "circuit/catalogue.h"
#include "circuit/circuit.h"
#include "circuit/circuit_sizing.h"

// One size of pipe or duct over the circuit.
struct SizeQuantity {
  int code = 0;       // the pipe's or duct's code
  std::string name;   // as the report names it, Windows-1252
  double length = 0;  // m, over every section of that size
  double water = 0;   // l, what the pipes hold (pi d^2 / 4 x length, d the inner diameter)
  double sheet = 0;   // m2, the ducts' sheet (perimeter x length)
};

// One fitting code over the circuit.
struct FittingQuantity {
  std::string code;
  long long count = 0;      // the counts of every section added up
  std::string description;  // the fittings table's, UTF-8
};

struct CircuitQuantities {
  bool water = true;                      // pipes (water) or ducts (air)
  std::vector<SizeQuantity> sizes;        // by code
  double length = 0;                      // m, every section
  double water_volume = 0;                // l, what every pipe holds
  double sheet = 0;                       // m2, every duct's sheet
  std::vector<FittingQuantity> fittings;  // by code
};

// The quantities of a circuit sized without failure (`result` of size_circuit).
CircuitQuantities circuit_quantities(const Circuit& circuit, const CircuitResult& result,
                                     const Catalogue& catalogue);

// The quantities as CSV, UTF-8: the header below, one row a size (`voce` "misura": its
// code, name and length, with the water it holds or the sheet it takes), one row of the
// totals (`voce` "totale"), then one row a fitting code (`voce` "pezzo": its code, the
// fittings table's description and its number). Numbers in their exact shortest form.
inline constexpr const char* kQuantitiesCsvHeader =
    "voce,codice,nome,lunghezza,acqua,lamiera,numero";
std::string quantities_csv_text(const CircuitQuantities& quantities);
