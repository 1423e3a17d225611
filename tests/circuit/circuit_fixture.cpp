#include "circuit_fixture.h"

#include <gtest/gtest.h>

#include "air/duct_archive.h"
#include "circuit/valve_table.h"
#include "water/pipe_archive.h"

const Catalogue& small_catalogue() {
  static const Catalogue c = [] {
    Catalogue c;
    c.series = {{}, {"PROVA ACCIAIO", 45, 1, 4}, {"PROVA RAME", 1.5, 5, 5}};
    c.pipes = {{},
               {"DN 15", 16, 1},
               {"DN 20", 21.7, 1},
               {"DN 25", 27.3, 1},
               {"DN 32", 36, 1},
               {"20x1", 20, 2},
               {"senza serie", 20, 0}};
    c.ducts = {{},
               {100, 0, "D=  100"},
               {200, 0, "D=  200"},
               {300, 0, "D=  300"},
               {300, 200, "300X  200"},
               {200, 300, "200X  300"},
               {400, 100, "400X  100"},
               {250, 250, "250X  250"},
               {500, 100, "500X  100"},
               {0, 0, "D=    0"}};
    c.last_circular_duct = 3;
    c.fittings = {{"CURVA", "curva", CircuitFluid::water, 0.5, "prova"},
                  {"TEE", "T", CircuitFluid::water, 1.0, "prova"},
                  {"GOMITO", "gomito", CircuitFluid::air, 0.3, "prova"}};
    return c;
  }();
  return c;
}

const PipeArchive& shipped_pipe_archive() {
  static const PipeArchive archive = load_pipe_archive(VELNARO_DATA_DIR);
  return archive;
}

const DuctArchive& shipped_duct_archive() {
  static const DuctArchive ducts = load_duct_archive(VELNARO_DATA_DIR);
  return ducts;
}

const Catalogue& shipped_catalogue() {
  static const Catalogue c = [] {
    FittingsRead f = read_fittings_table(std::string(VELNARO_SOURCE_DIR) + "/data/pezzi.csv");
    EXPECT_FALSE(f.error) << f.error->text();
    ValvesRead v = read_valve_table(std::string(VELNARO_SOURCE_DIR) + "/data/valvole.csv");
    EXPECT_FALSE(v.error) << v.error->text();
    Catalogue out = catalogue_from_archives(shipped_pipe_archive(), shipped_duct_archive(),
                                            std::move(f.fittings));
    out.valves = std::move(v.valves);
    return out;
  }();
  return c;
}

std::string circuit_text(const std::vector<std::string>& settings,
                         const std::vector<std::string>& sections) {
  std::string text = "VELNARO circuito,1\n";
  for (const std::string& s : settings) text += s + "\n";
  text += "\n";
  text += kCircuitSectionHeader;
  text += "\n";
  for (const std::string& s : sections) text += s + "\n";
  return text;
}

std::string circuit_text_2(const std::vector<std::string>& settings,
                           const std::vector<std::string>& sections) {
  std::string text = circuit_text(settings, {});
  text.replace(0, std::string("VELNARO circuito,1").size(), "VELNARO circuito,2");
  text.replace(text.size() - std::string(kCircuitSectionHeader).size() - 1,
               std::string(kCircuitSectionHeader).size(), kCircuitSectionHeader2);
  for (const std::string& s : sections) text += s + "\n";
  return text;
}

CircuitTable table_of(const std::string& text) {
  TableRead r = read_circuit_table(text, "prova.csv");
  EXPECT_FALSE(r.error) << r.error->text() << "\n" << text;
  return r.table;
}

Circuit parsed(const std::string& text, const Catalogue& catalogue) {
  CircuitRead r = parse_circuit(text, "prova.csv", catalogue);
  EXPECT_FALSE(r.error) << r.error->text() << "\n" << text;
  return r.circuit;
}
