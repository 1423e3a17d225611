// A small catalogue made by hand, the shipped one, and circuit texts for the tests.
#pragma once

#include <string>
#include <vector>

#include "circuit/catalogue.h"
#include "circuit/circuit.h"
#include "circuit/circuit_file.h"
#include "water/pipe_archive.h"

// Series 1 (roughness 45): pipes 1..4 of inner diameter 16, 21.7, 27.3, 36 mm; series 2
// (roughness 1.5): pipe 5 of 20 mm; pipe 6 without series. Ducts 1..3 circular (100,
// 200, 300 mm); 4 300x200, 5 200x300, 6 400x100, 7 250x250, 8 500x100, 9 without sides.
// Fittings CURVA (water, 0.5), TEE (water, 1), GOMITO (air, 0.3).
const Catalogue& small_catalogue();

// The shipped pipe and series archives, loaded once.
const PipeArchive& shipped_pipe_archive();
// The shipped duct archive, loaded once.
const DuctArchive& shipped_duct_archive();
// The shipped archives, the shipped fittings table and valve table: the catalogue the
// command line uses.
const Catalogue& shipped_catalogue();

// A circuit file: the first line, the settings lines, an empty line, the header and
// the section lines.
std::string circuit_text(const std::vector<std::string>& settings,
                         const std::vector<std::string>& sections);
// The same in version 2 (the header with potenza after portata).
std::string circuit_text_2(const std::vector<std::string>& settings,
                           const std::vector<std::string>& sections);
// The table of a circuit file's text; a refused text fails the test.
CircuitTable table_of(const std::string& text);
// Parses the text against the catalogue; a failed read fails the test.
Circuit parsed(const std::string& text, const Catalogue& catalogue = small_catalogue());
