// Open circuits: the pressure at each section's end after its rises and losses, the
// terminal needing most at the source, the margin and the booster; the dislivello column
// and the pressure settings with their refusals; the report's and the CSV's pressures.
// Every figure worked by hand below: 1 m of a fluid of 1000 kg/m3 weighs 9.80665 kPa.
#include <gtest/gtest.h>

#include "circuit/circuit_file.h"
#include "circuit/circuit_report.h"
#include "circuit/circuit_sizing.h"
#include "circuit/open_pressure.h"
#include "circuit/profile_chart.h"
#include "circuit/profile_steps.h"
#include "circuit_fixture.h"

namespace {

constexpr double kMetre = 9.80665;  // kPa, 1 m of the fluid at 1000 kg/m3

// A version-2 water circuit whose sections lose only what their apparecchio says
// (length 0, pipe 1, no k), each giving its rise.
std::string open_circuit(const std::vector<std::string>& settings,
                         const std::vector<std::string>& sections) {
  std::string text = "VELNARO circuito,2\nserie,1\n";
  for (const std::string& s : settings) text += s + "\n";
  text += "\ntratto,monte,portata,lunghezza,misura,apparecchio,dislivello\n";
  for (const std::string& s : sections) text += s + "\n";
  return text;
}

// Source - 1 (up 3 m, 10 kPa) - 2 (up 3 m, 10 kPa) and 3 (down 2 m, 30 kPa) from the end of 1:
// terminal 2 stands highest, terminal 3 loses most.
const std::vector<std::string> kHouse = {"1,0,,0,1,10000,3", "2,1,1,0,1,10000,3",
                                         "3,1,1,0,1,30000,-2"};

CircuitResult sized(const std::string& text) {
  const CircuitRead read = parse_circuit(text, "prova.csv", small_catalogue());
  EXPECT_FALSE(read.error) << read.error->text();
  CircuitResult r = size_circuit(read.circuit, small_catalogue());
  EXPECT_EQ(r.failure, CircuitFailure::none) << (r.error ? r.error->text() : "");
  return r;
}

}  // namespace

TEST(OpenPressures, PressuresIndexMarginAndBoosterAtATableOfNetworks) {
  // Sections: parent, rise m, loss from the source Pa, terminal, minimum kPa, number.
  const OpenSection trunk{-1, 3, 10000, false, 0, 1};
  const OpenSection upper{0, 3, 20000, true, 100, 2};   // at 6 m, 20 kPa lost
  const OpenSection lower{0, -2, 40000, true, 100, 3};  // at 1 m, 40 kPa lost
  OpenSection demanding = lower;
  demanding.minimum = 150;
  const struct {
    const char* name;
    std::vector<OpenSection> sections;
    double available;
    std::vector<double> pressure;
    int index;
    double margin;
  } cases[] = {
      // The index by need (100 + 6 m + 20 = 178.8399) not by loss (terminal 3, 40 kPa).
      {"rises and falls",
       {trunk, upper, lower},
       300,
       {300 - 3 * kMetre - 10, 300 - 6 * kMetre - 20, 300 - kMetre - 40},
       1,
       300 - (100 + 6 * kMetre + 20)},
      // Fed at 150 kPa the upper terminal gets 71.16 kPa: 28.84 kPa short.
      {"short of pressure",
       {trunk, upper, lower},
       150,
       {150 - 3 * kMetre - 10, 150 - 6 * kMetre - 20, 150 - kMetre - 40},
       1,
       150 - (100 + 6 * kMetre + 20)},
      // A terminal's own minimum moves the index: 150 + 1 m + 40 = 199.80665.
      {"a terminal's own minimum",
       {trunk, upper, demanding},
       300,
       {300 - 3 * kMetre - 10, 300 - 6 * kMetre - 20, 300 - kMetre - 40},
       2,
       300 - (150 + kMetre + 40)},
      // A section listed before the one that feeds it takes its height all the same.
      {"child before parent",
       {OpenSection{1, -4, 5000, true, 100, 7}, OpenSection{-1, 10, 0, false, 0, 6}},
       200,
       {200 - 6 * kMetre - 5, 200 - 10 * kMetre},
       0,
       200 - (100 + 6 * kMetre + 5)},
  };
  for (const auto& c : cases) {
    const OpenPressures p = open_pressures(c.sections, 1000.0, c.available);
    ASSERT_EQ(p.pressure.size(), c.pressure.size()) << c.name;
    for (std::size_t i = 0; i < c.pressure.size(); ++i)
      EXPECT_NEAR(p.pressure[i], c.pressure[i], 1e-9) << c.name << " " << i;
    EXPECT_EQ(p.index, c.index) << c.name;
    EXPECT_NEAR(p.margin, c.margin, 1e-9) << c.name;
    EXPECT_NEAR(p.required, c.available - c.margin, 1e-9) << c.name;
    EXPECT_NEAR(p.booster, c.margin < 0 ? -c.margin : 0.0, 1e-9) << c.name;
  }
  // Of two terminals needing as much, the lower number.
  const OpenPressures tie = open_pressures(
      {trunk, OpenSection{0, 0, 10000, true, 100, 9}, OpenSection{0, 0, 10000, true, 100, 4}},
      1000.0, 300);
  EXPECT_EQ(tie.index, 2);
}

TEST(OpenCircuit, SizingTakesTheIndexByNeedAndWarnsOfATerminalShortOfPressure) {
  const CircuitResult r = sized(open_circuit({"pressione_disponibile,300"}, kHouse));
  ASSERT_TRUE(r.pressures);
  const double metre = r.density * kMetre / 1000.0;
  const double need_2 = 100 + 6 * metre + 20, need_3 = 100 + metre + 40;
  EXPECT_NEAR(r.pressures->pressure[1], 300 - 6 * metre - 20, 1e-9);
  EXPECT_EQ(r.index_section, 1);
  EXPECT_TRUE(r.sections[1].index);
  EXPECT_FALSE(r.sections[2].index);
  EXPECT_EQ(r.index_chain, (std::vector<int>{0, 1}));
  EXPECT_EQ(r.index_loss, 20000);
  // The other terminal's surplus: how much less it needs at the source, Pa.
  EXPECT_NEAR(r.sections[2].surplus, (need_2 - need_3) * 1000, 1e-6);
  EXPECT_EQ(r.sections[1].surplus, 0);
  EXPECT_TRUE(r.pressure_warnings.empty());

  // Fed at 150 kPa (1 m of water at 20 C: 9.789 kPa), with a least pressure of 120:
  // terminal 2 gets 150 - 58.73 - 20 = 71.27 kPa, terminal 3 150 - 9.79 - 40 = 100.21 kPa.
  const CircuitResult short_of =
      sized(open_circuit({"pressione_disponibile,150", "pressione_minima,120"}, kHouse));
  ASSERT_TRUE(short_of.pressures);
  EXPECT_NEAR(short_of.pressures->booster, 120 + 6 * metre + 20 - 150, 1e-9);
  EXPECT_EQ(short_of.pressure_warnings,
            (std::vector<std::string>{
                "ATTENZIONE: terminale 2: pressione 71.3 kPa minore della minima 120.0 kPa",
                "ATTENZIONE: terminale 3: pressione 100.2 kPa minore della minima 120.0 kPa",
                "ATTENZIONE: pressione disponibile insufficiente: un gruppo di pressurizzazione "
                "deve aggiungere 48.7 kPa"}));
}

TEST(OpenCircuit, ReportAndCsvGivePressuresInPlaceOfThePumpHead) {
  const std::string text = open_circuit({"pressione_disponibile,150"}, kHouse);
  const CircuitRead read = parse_circuit(text, "prova.csv", small_catalogue());
  ASSERT_FALSE(read.error) << read.error->text();
  const CircuitResult r = size_circuit(read.circuit, small_catalogue());
  const CircuitReport report = circuit_report(read.circuit, r, small_catalogue(), "prova.csv");
  const std::vector<std::string> lines = report_lines(report);
  const auto has = [&](const std::string& start) {
    for (const std::string& l : lines)
      if (l.rfind(start, 0) == 0) return true;
    return false;
  };
  EXPECT_TRUE(has("PRESSIONE NECESSARIA ALLA FONTE [kPa]=       178.7"));
  EXPECT_TRUE(has("PRESSIONE DISPONIBILE [kPa]=       150.0"));
  EXPECT_TRUE(has("MARGINE DI PRESSIONE [kPa]=       -28.7"));
  EXPECT_TRUE(has("PRESSIONE DA AGGIUNGERE CON UN GRUPPO DI PRESSURIZZAZIONE [kPa]=        28.7"));
  EXPECT_TRUE(has("PRESSIONE MINIMA AI TERMINALI [kPa]=     100.0"));
  EXPECT_TRUE(has("ATTENZIONE: terminale 2: pressione 71.3 kPa minore della minima 100.0 kPa"));
  EXPECT_FALSE(has("PREVALENZA"));
  EXPECT_FALSE(has("MARGINE PREVALENZA"));
  // The terminals' table: each terminal's pressure and minimum after its Kv.
  ASSERT_EQ(report.terminal_rows.size(), 2u);
  EXPECT_NE(report.terminal_header[1].find("PRESSIONE   MINIMA"), std::string::npos);
  EXPECT_NE(report.terminal_rows[0].find("      71.3    100.0  * "), std::string::npos)
      << report.terminal_rows[0];

  // The CSV: pressione and pressione_minima after percorso, the warning in avviso.
  const std::string csv = circuit_csv_text(r);
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "tratto,monte,portata,potenza,lunghezza,k_totale,pezzi,descrizione,misura,nome,"
            "diametro,velocita,reynolds,lambda,perdita_metro,distribuita,concentrata,apparecchio,"
            "totale,progressiva,percorso,pressione,pressione_minima,eccesso,kv,indice,avviso");
  const auto row = [&](int n) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (int i = 0; i <= n; ++i) start = csv.find('\n', start) + 1;
    const std::string line = csv.substr(start, csv.find('\n', start) - start);
    for (std::size_t at = 0;;) {
      const std::size_t comma = line.find(',', at);
      fields.push_back(line.substr(at, comma - at));
      if (comma == std::string::npos) return fields;
      at = comma + 1;
    }
  };
  const std::vector<std::string> trunk = row(0), upper = row(1);
  ASSERT_EQ(trunk.size(), 27u);
  EXPECT_EQ(trunk[20], "");
  EXPECT_EQ(trunk[21], exact_number(r.pressures->pressure[0]));
  EXPECT_EQ(trunk[22], "");
  EXPECT_EQ(trunk[26], "");
  ASSERT_EQ(upper.size(), 27u);
  EXPECT_EQ(upper[20], "20000");
  EXPECT_EQ(upper[22], "100");
  EXPECT_EQ(upper[25], "1");
  EXPECT_EQ(upper[26], "pressione");
}

TEST(OpenCircuit, DislivelloAndThePressureSettingsAreKeptAndRefusedWhereTheyHaveNoPlace) {
  // A rise reads back as written, the column left out where no section gives one, and the
  // settings written only when given.
  const std::string text = open_circuit({"pressione_disponibile,300"}, kHouse);
  const CircuitRead read = parse_circuit(text, "prova.csv", small_catalogue());
  ASSERT_FALSE(read.error) << read.error->text();
  EXPECT_EQ(read.circuit.sections[2].rise, -2.0);
  EXPECT_EQ(circuit_file_text(read.circuit),
            "VELNARO "
            "circuito,2\nfluido,acqua\ntemperatura,20\nserie,1\nrugosita,\nperdita_max,0\nvelocita_"
            "max,0\n"
            "margine,10\npressione_disponibile,300\n\n"
            "tratto,monte,portata,potenza,lunghezza,k,pezzi,misura,apparecchio,descrizione,"
            "dislivello\n"
            "1,0,,,0,0,,1,10000,,3\n2,1,1,,0,0,,1,10000,,3\n3,1,1,,0,0,,1,30000,,-2\n");
  Circuit flat = read.circuit;
  for (CircuitSection& s : flat.sections) s.rise.reset();
  EXPECT_EQ(circuit_file_text(flat).find("dislivello"), std::string::npos);

  const std::string air = "VELNARO circuito,2\nfluido,aria\nserie,circolari\n";
  const struct {
    std::string text;
    int line, column;
    const char* message;
  } cases[] = {
      {open_circuit({}, {"1,0,1,0,1,0,3"}), 5, 13, "dislivello senza pressione_disponibile"},
      {open_circuit({"pressione_disponibile,300"}, {"1,0,1,0,1,0,tre"}), 6, 13,
       "dislivello: numero non valido"},
      {air + "\ntratto,monte,portata,lunghezza,misura,apparecchio,dislivello\n1,0,100,0,1,0,3\n", 6,
       15, "dislivello: i dislivelli si danno solo nei circuiti ad acqua"},
      {air + "pressione_disponibile,300\n\ntratto,monte,portata,lunghezza\n1,0,100,1\n", 4, 23,
       "pressione_disponibile: solo per i circuiti ad acqua"},
      {air + "pressione_minima,100\n\ntratto,monte,portata,lunghezza\n1,0,100,1\n", 4, 18,
       "pressione_minima: solo per i circuiti ad acqua"},
      {open_circuit({"pressione_disponibile,tanta"}, {"1,0,1,0,1,0,"}), 3, 23,
       "pressione_disponibile: numero non valido"},
      {open_circuit({"pressione_disponibile,0"}, {"1,0,1,0,1,0,"}), 3, 23,
       "pressione_disponibile deve essere positiva"},
      {open_circuit({"pressione_minima,-1"}, {"1,0,1,0,1,0,"}), 3, 18, "pressione_minima negativa"},
      {open_circuit({"pressione_disponibile,300", "curva_pompa,0:300;1:250;2:150"},
                    {"1,0,1,0,1,0,"}),
       4, 13, "curva_pompa: non in un circuito aperto"},
  };
  for (const auto& c : cases) {
    const CircuitRead r = parse_circuit(c.text, "prova.csv", small_catalogue());
    ASSERT_TRUE(r.error) << c.text;
    EXPECT_EQ(r.error->line, c.line) << r.error->text();
    EXPECT_EQ(r.error->column, c.column) << r.error->text();
    EXPECT_NE(r.error->message.find(c.message), std::string::npos) << r.error->text();
  }
}

TEST(OpenCircuit, TheProfileFallsFromTheSourceToTheIndexTerminalAboveItsMinimum) {
  const std::string text = open_circuit({"pressione_disponibile,300"}, kHouse);
  const CircuitRead read = parse_circuit(text, "prova.csv", small_catalogue());
  ASSERT_FALSE(read.error) << read.error->text();
  const CircuitResult r = size_circuit(read.circuit, small_catalogue());
  const double metre = r.density * kMetre / 1000.0;
  // From 300 kPa: section 1 loses 10 kPa then rises 3 m, section 2 the same.
  const ProfileSteps p = index_profile_steps(read.circuit, r);
  // Each section: the end of its slope (no length, no distributed loss), its losses' step,
  // its rise's step.
  const std::vector<double> expected = {300,
                                        300,
                                        290,
                                        300 - 3 * metre - 10,
                                        300 - 3 * metre - 10,
                                        300 - 3 * metre - 20,
                                        300 - 6 * metre - 20};
  ASSERT_EQ(p.loss.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(p.loss[i], expected[i], 1e-9) << i;
  ASSERT_EQ(p.marks.size(), 2u);
  EXPECT_EQ(p.marks[1].number, 2);
  EXPECT_NEAR(p.marks[1].step, 10 + 3 * metre, 1e-9);
  EXPECT_EQ(p.floor, 100.0);
  const ChartSpec chart = profile_chart_spec(p, "x");
  ASSERT_TRUE(chart.axes);
  EXPECT_EQ(chart.axes->y_title, "kPa");
  EXPECT_EQ(chart.axes->y_min, 0.0);
  EXPECT_EQ(chart.axes->y_max, 300.0);
  ASSERT_EQ(chart.curves.size(), 2u);
  EXPECT_EQ(chart.curves[1].y, (std::vector<double>{100, 100}));
}
