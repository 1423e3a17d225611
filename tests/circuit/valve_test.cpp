// Valve presettings and the pump's working point: the valve table and its refusals, the
// valvola column and the settings that go with it, the position each terminal's valve
// is set to, the density-corrected Kv, the warnings, and where the pump's or fan's curve
// meets the circuit's; every figure worked by hand below.
#include <gtest/gtest.h>

#include <cmath>

#include "circuit/circuit_file.h"
#include "circuit/circuit_report.h"
#include "circuit/circuit_sizing.h"
#include "circuit/pump_curve.h"
#include "circuit/valve_setting.h"
#include "circuit/valve_table.h"
#include "circuit_fixture.h"

namespace {

constexpr const char* kHeader = "codice,descrizione,posizioni,fonte\n";

// A valve of three positions whose Kv are exact in binary: 0.5, 1 and 2.
Valve three_positions() {
  return {"V3", "prova", {{"1", 0.5}, {"2", 1.0}, {"N", 2.0}}, "prova"};
}

const Catalogue& valve_catalogue() {
  static const Catalogue c = [] {
    Catalogue out = small_catalogue();
    out.valves = {three_positions()};
    return out;
  }();
  return c;
}

// A version-2 circuit whose sections lose only what their apparecchio says: length 0,
// pipe 1, no k.
std::string valve_circuit(const std::vector<std::string>& settings,
                          const std::vector<std::string>& sections) {
  std::string text = "VELNARO circuito,2\nserie,1\n";
  for (const std::string& s : settings) text += s + "\n";
  text += "\ntratto,monte,portata,lunghezza,misura,apparecchio,valvola\n";
  for (const std::string& s : sections) text += s + "\n";
  return text;
}

CircuitResult sized(const std::string& text) {
  const CircuitRead read = parse_circuit(text, "prova.csv", valve_catalogue());
  EXPECT_FALSE(read.error) << read.error->text();
  CircuitResult r = size_circuit(read.circuit, valve_catalogue());
  EXPECT_EQ(r.failure, CircuitFailure::none) << (r.error ? r.error->text() : "");
  return r;
}

}  // namespace

TEST(ValveTable, ReadsTheShippedTableAndItsPositionsInOrder) {
  const ValvesRead read = read_valve_table(std::string(VELNARO_SOURCE_DIR) + "/data/valvole.csv");
  ASSERT_FALSE(read.error) << read.error->text();
  ASSERT_GE(read.valves.size(), 3u);
  for (const Valve& v : read.valves) {
    EXPECT_FALSE(v.source.empty()) << v.code;
    ASSERT_GE(v.positions.size(), 2u) << v.code;
    for (std::size_t i = 1; i < v.positions.size(); ++i)
      EXPECT_LT(v.positions[i - 1].kv, v.positions[i].kv) << v.code;
  }
  const ValvesRead one =
      parse_valve_table(std::string(kHeader) + "v3,prova,1=0.5; 2=1;N=2,fonte\n", "v.csv");
  ASSERT_FALSE(one.error) << one.error->text();
  ASSERT_EQ(one.valves.size(), 1u);
  EXPECT_EQ(one.valves[0].code, "V3");
  ASSERT_EQ(one.valves[0].positions.size(), 3u);
  EXPECT_EQ(one.valves[0].positions[2].name, "N");
  EXPECT_EQ(one.valves[0].positions[2].kv, 2.0);
  EXPECT_EQ(find_valve(one.valves, "v3"), &one.valves[0]);
  EXPECT_EQ(find_valve(one.valves, "V4"), nullptr);
}

TEST(ValveTable, RefusesATableThatBreaksItsRulesNamingTheLine) {
  const struct {
    const char* text;
    int line, column;
    const char* message;
  } cases[] = {
      {"codice,descrizione,posizioni\n", 1, 1, "intestazione attesa"},
      {"V1,a,1=0.5;2=1,f\nV1,b,1=0.5;2=1,f\n", 3, 1, "codice ripetuto V1"},
      {"V1,a,1=0.5,f\n", 2, 6, "attese almeno due posizioni"},
      {"V1,a,1=0.5;2=0.5,f\n", 2, 6, "Kv non crescente nella posizione 2"},
      {"V1,a,1=0.5;2,f\n", 2, 6, "posizione senza Kv"},
      {"V1,a,1=0.5;2/3=1,f\n", 2, 6, "nome di posizione non valido"},
      {"V1,a,1=0;2=1,f\n", 2, 6, "Kv non valido nella posizione 1"},
      {"V-1,a,1=0.5;2=1,f\n", 2, 1, "codice non valido"},
      {"V1,a,1=0.5;2=1\n", 2, 1, "attesi 4 campi, trovati 3"},
  };
  for (const auto& c : cases) {
    const std::string text = c.line == 1 ? c.text : std::string(kHeader) + c.text;
    const ValvesRead read = parse_valve_table(text, "v.csv");
    ASSERT_TRUE(read.error) << c.text;
    EXPECT_EQ(read.error->line, c.line) << c.text;
    EXPECT_EQ(read.error->column, c.column) << c.text;
    EXPECT_NE(read.error->message.find(c.message), std::string::npos) << read.error->message;
    EXPECT_TRUE(read.valves.empty());
  }
}

TEST(ValveColumn, IsReadOnWaterTerminalsAndRefusedElsewhereNamingLineAndColumn) {
  // A terminal's valve reads back as it was written, the column left out when unused.
  const std::string text = valve_circuit({}, {"1,0,1,0,1,0,v3"});
  const CircuitRead read = parse_circuit(text, "prova.csv", valve_catalogue());
  ASSERT_FALSE(read.error) << read.error->text();
  EXPECT_EQ(read.circuit.sections[0].valve, "V3");
  EXPECT_NE(circuit_file_text(read.circuit).find("apparecchio,descrizione,valvola\n"),
            std::string::npos);
  Circuit without = read.circuit;
  without.sections[0].valve.clear();
  EXPECT_EQ(circuit_file_text(without).find("valvola"), std::string::npos);

  const struct {
    std::string text;
    int line, column;
    const char* message;
  } cases[] = {
      {valve_circuit({}, {"1,0,1,0,1,0,V9"}), 5, 13, "valvola V9 sconosciuta"},
      {valve_circuit({}, {"1,0,,0,1,0,V3", "2,1,1,0,1,0,"}), 5, 12,
       "tratto 1 alimenta altri tratti: la valvola si da solo ai terminali"},
      {"VELNARO circuito,2\nfluido,aria\nserie,circolari\n\n"
       "tratto,monte,portata,lunghezza,misura,apparecchio,valvola\n1,0,100,0,1,0,V3\n",
       6, 15, "solo nei circuiti ad acqua"},
  };
  for (const auto& c : cases) {
    const CircuitRead r = parse_circuit(c.text, "prova.csv", valve_catalogue());
    ASSERT_TRUE(r.error) << c.text;
    EXPECT_EQ(r.error->line, c.line) << r.error->text();
    EXPECT_EQ(r.error->column, c.column) << r.error->text();
    EXPECT_NE(r.error->message.find(c.message), std::string::npos) << r.error->text();
  }
}

TEST(ValveSettings, DpValvolaMaxKeepsItsDefaultUnwrittenAndZeroMeansNone) {
  const Circuit plain = parsed(valve_circuit({}, {"1,0,1,0,1,0,"}), valve_catalogue());
  EXPECT_EQ(plain.settings.max_valve_dp, 20000);
  EXPECT_EQ(circuit_file_text(plain).find("dp_valvola_max"), std::string::npos);
  for (const char* given : {"", "0"}) {
    const Circuit none =
        parsed(valve_circuit({std::string("dp_valvola_max,") + given}, {"1,0,1,0,1,0,"}),
               valve_catalogue());
    EXPECT_EQ(none.settings.max_valve_dp, 0) << given;
    EXPECT_NE(circuit_file_text(none).find("dp_valvola_max,0\n"), std::string::npos);
  }
  const CircuitRead negative = parse_circuit(valve_circuit({"dp_valvola_max,-1"}, {"1,0,1,0,1,0,"}),
                                             "prova.csv", valve_catalogue());
  ASSERT_TRUE(negative.error);
  EXPECT_EQ(negative.error->line, 3);
}

// set_valve at 1000 kg/m3 and 1 bar, where the Kv needed is the flow itself.
TEST(ValveSetting, TakesTheNearestPositionTheLargerOnATie) {
  const struct {
    const char* what;
    double flow, density;
    int position;
    double percent;
    bool below_first;
  } cases[] = {
      {"nearest below", 0.6, 1000, 0, 100 * 0.5 / 0.6, false},
      {"tie between 0.5 and 1: the larger", 0.75, 1000, 1, 100 / 0.75, false},
      {"nearest above", 1.4, 1000, 1, 100 / 1.4, false},
      {"below the first position", 0.25, 1000, 0, 200, true},
      {"above the last position", 3, 1000, 2, 100 * 2 / 3.0, false},
      // Kv = 1.1 x sqrt(0.81) = 0.99: nearest 1.
      {"density 810", 1.1, 810, 1, 100 / 0.99, false},
  };
  const Valve v = three_positions();
  for (const auto& c : cases) {
    const ValveSetting s = set_valve(v, c.flow, 1e5, c.density);
    EXPECT_NEAR(s.kv, c.flow * std::sqrt(c.density / 1000), 1e-15) << c.what;
    EXPECT_EQ(s.position, c.position) << c.what;
    EXPECT_NEAR(s.flow_percent, c.percent, 1e-12) << c.what;
    EXPECT_EQ(s.below_first, c.below_first) << c.what;
    // Fully open, Kv 2: 1e5 x (rho / 1000) x (Q / 2)^2.
    EXPECT_NEAR(s.open_loss, 1e5 * (c.density / 1000) * (c.flow / 2) * (c.flow / 2), 1e-9)
        << c.what;
  }
}

// Four terminals fed by the pump, each losing its apparecchio only:
//   1: 1 m3/h, 10000 Pa, valve V3 (fully open, Kv 2: 25 rho Pa)
//   2: 1 m3/h, 30000 Pa, no valve
//   3: 0.25 m3/h, 0 Pa, valve V3
//   4: 0.5 m3/h, 20000 Pa, valve V3
// The index circuit is 1 (10000 + 25 rho, about 34955, above 2's 30000): H0 = 10000 + 25
// rho.
TEST(ValveSizing, SetsEachTerminalsValveFromTheHeadBeforeTheMargin) {
  const CircuitResult r =
      sized(valve_circuit({"dp_valvola_max,30000"}, {"1,0,1,0,1,10000,V3", "2,0,1,0,1,30000,",
                                                     "3,0,0.25,0,1,0,V3", "4,0,0.5,0,1,20000,V3"}));
  ASSERT_EQ(r.failure, CircuitFailure::none);
  const double rho = r.density;
  const double h0 = 10000 + 25 * rho;
  const auto& s = r.sections;
  EXPECT_EQ(r.index_section, 0);
  EXPECT_NEAR(r.index_loss, h0, 1e-9);
  EXPECT_NEAR(r.head, h0 * 1.1, 1e-9);
  // The index terminal takes its loss fully open: Kv 2, its last position, 100 %.
  ASSERT_TRUE(s[0].valve_setting);
  EXPECT_NEAR(s[0].valve_setting->dp, 25 * rho, 1e-9);
  EXPECT_NEAR(*s[0].kv, 2, 1e-12);
  EXPECT_EQ(s[0].position, "N");
  EXPECT_NEAR(s[0].valve_setting->flow_percent, 100, 1e-9);
  EXPECT_EQ(s[0].surplus, 0);
  // Without a valve: the balancing Kv for the density, Q x sqrt((rho / 1000) / bar).
  EXPECT_NEAR(s[1].surplus, h0 - 30000, 1e-9);
  ASSERT_TRUE(s[1].kv);
  EXPECT_NEAR(*s[1].kv, std::sqrt(rho / 1000 / ((h0 - 30000) / 1e5)), 1e-12);
  EXPECT_FALSE(s[1].valve_setting);
  // 3 takes all of H0, about 34955 Pa: above 30000 (noisy), and Kv 0.25 x sqrt(100 rho /
  // H0), about 0.42, below the first position's 0.5 (it cannot close enough).
  const double kv3 = 0.25 * std::sqrt(100 * rho / h0);
  EXPECT_NEAR(*s[2].kv, kv3, 1e-12);
  EXPECT_EQ(s[2].position, "1");
  EXPECT_TRUE(s[2].valve_setting->below_first);
  // Its surplus is H0 less its open loss, 1e5 x (rho / 1000) x (0.25 / 2)^2.
  EXPECT_NEAR(s[2].surplus, h0 - 100 * rho * 0.125 * 0.125, 1e-9);
  EXPECT_TRUE(s[2].valve_warning);
  // 4 takes H0 - 20000, about 14955 Pa: Kv 0.5 x sqrt(100 rho / 14955), about 1.29,
  // nearest 1 (position 2), which gives 100 / 1.29, about 77 %.
  const double kv4 = 0.5 * std::sqrt(100 * rho / (h0 - 20000));
  EXPECT_NEAR(*s[3].kv, kv4, 1e-12);
  EXPECT_EQ(s[3].position, "2");
  EXPECT_NEAR(s[3].valve_setting->flow_percent, 100 / kv4, 1e-9);
  EXPECT_FALSE(s[3].valve_warning);
  ASSERT_EQ(r.valve_warnings.size(), 2u);
  EXPECT_EQ(r.valve_warnings[0].rfind("ATTENZIONE: terminale 3: valvola V3: Kv richiesto", 0), 0u)
      << r.valve_warnings[0];
  EXPECT_NE(r.valve_warnings[0].find("serve una valvola di taratura o una valvola piu piccola"),
            std::string::npos);
  EXPECT_EQ(r.valve_warnings[1].rfind("ATTENZIONE: terminale 3: valvola V3: pressione", 0), 0u)
      << r.valve_warnings[1];

  // dp_valvola_max 0: no valve is noisy.
  const CircuitResult quiet =
      sized(valve_circuit({"dp_valvola_max,0"}, {"1,0,1,0,1,10000,V3", "3,0,0.25,0,1,0,V3"}));
  ASSERT_EQ(quiet.valve_warnings.size(), 1u);
  EXPECT_NE(quiet.valve_warnings[0].find("Kv richiesto"), std::string::npos);
}

TEST(ValveReport, ShowsEachTerminalsValveInTheTableTheCsvAndTheWarnings) {
  const std::string text = valve_circuit(
      {"dp_valvola_max,30000"}, {"1,0,1,0,1,10000,V3", "2,0,1,0,1,30000,", "3,0,0.25,0,1,0,V3"});
  const Circuit c = parsed(text, valve_catalogue());
  const CircuitResult r = size_circuit(c, valve_catalogue());
  ASSERT_EQ(r.failure, CircuitFailure::none);
  const CircuitReport report = circuit_report(c, r, valve_catalogue(), "prova.csv");
  ASSERT_GE(report.terminal_header.size(), 2u);
  EXPECT_NE(report.terminal_header[1].find("VALVOLA         POSIZIONE  KV POS.  PORTATA"),
            std::string::npos)
      << report.terminal_header[1];
  // The code in 15 characters, the position in 10, Kv and % in 9.
  EXPECT_NE(report.terminal_rows[0].find("  V3" + std::string(22, ' ') + "N     2.00    100.0  *"),
            std::string::npos)
      << report.terminal_rows[0];
  EXPECT_EQ(report.balance_warnings.size(), 2u);
  const std::string csv = circuit_csv_text(r);
  EXPECT_NE(csv.find(",kv,valvola,dp_valvola,posizione,kv_posizione,portata_posizione,indice,"),
            std::string::npos);
  // Terminal 3: its valve's fields, then `valvola` in avviso.
  const std::string row3 = csv.substr(csv.find("\n3,0,"));
  EXPECT_NE(row3.find(",V3," + exact_number(r.sections[2].valve_setting->dp) + ",1,0.5," +
                      exact_number(r.sections[2].valve_setting->flow_percent) + ",0,valvola\n"),
            std::string::npos)
      << row3;
  // Terminal 2 without a valve: five empty fields.
  EXPECT_NE(csv.find("," + exact_number(*r.sections[1].kv) + ",,,,,,0,\n"), std::string::npos)
      << csv;
  // Without valves the report and the CSV are as they were.
  const Circuit plain = parsed(valve_circuit({}, {"2,0,1,0,1,30000,"}), valve_catalogue());
  const CircuitResult p = size_circuit(plain, valve_catalogue());
  EXPECT_EQ(circuit_csv_text(p).substr(0, std::string(kCircuitCsvHeader).size() + 1),
            std::string(kCircuitCsvHeader) + "\n");
}

TEST(PumpCurve, ReadsItsPointsAndRefusesWhatBreaksItsRules) {
  std::vector<CurvePoint> points;
  EXPECT_FALSE(read_curve("0:60; 2:40;3:15", points));
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[1].flow, 2);
  EXPECT_EQ(points[1].head, 40);
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"0:60;2:40", "attesi almeno tre punti"},
      {"0:60;0:50;2:40", "portate non crescenti"},
      {"0:60;1:61;2:40", "prevalenza che cresce"},
      {"0:60;1:60;2:60", "non minore"},
      {"0:60;1;2:40", "atteso Q:H"},
      {"0:60;1:x;2:40", "punto non valido"},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> fault = read_curve(c.text, points);
    ASSERT_TRUE(fault) << c.text;
    EXPECT_NE(fault->find(c.message), std::string::npos) << *fault;
  }
  // Each curve with its own fluid only, refused naming its setting's line.
  const struct {
    std::string text;
    const char* message;
  } settings[] = {
      {valve_circuit({"curva_pompa,0:60;1:61;2:40"}, {"1,0,1,0,1,0,"}), "curva_pompa: "},
      {valve_circuit({"curva_ventilatore,0:60;1:50;2:40"}, {"1,0,1,0,1,0,"}), "curva_ventilatore"},
      {"VELNARO circuito,2\nfluido,aria\nserie,circolari\ncurva_pompa,0:60;1:50;2:40\n\n"
       "tratto,monte,portata,lunghezza\n1,0,100,1\n",
       "curva_pompa"},
  };
  for (const auto& c : settings) {
    const CircuitRead r = parse_circuit(c.text, "prova.csv", valve_catalogue());
    ASSERT_TRUE(r.error) << c.text;
    EXPECT_NE(r.error->message.find(c.message), std::string::npos) << r.error->text();
    EXPECT_GE(r.error->line, 3) << r.error->text();
  }
}

TEST(PumpCurve, FitsTheLeastSquaresQuadraticExactThroughThreePoints) {
  // H = 80 - 5 Q^2 through three points, and through four on the same parabola.
  for (const std::vector<CurvePoint>& points :
       {std::vector<CurvePoint>{{0, 80}, {2, 60}, {4, 0}},
        std::vector<CurvePoint>{{0, 80}, {1, 75}, {2, 60}, {3, 35}}}) {
    const Quadratic q = fit_quadratic(points);
    EXPECT_NEAR(q.a, 80, 1e-9);
    EXPECT_NEAR(q.b, 0, 1e-9);
    EXPECT_NEAR(q.c, -5, 1e-9);
  }
  // Four points on no parabola, (0,3) (1,2) (2,2) (3,0): the normal equations
  //   4a + 6b + 14c = 7,  6a + 14b + 36c = 6,  14a + 36b + 98c = 10
  // give a = 2.85, b = -0.15, c = -0.25.
  const Quadratic q = fit_quadratic({{0, 3}, {1, 2}, {2, 2}, {3, 0}});
  EXPECT_NEAR(q.a, 2.85, 1e-9);
  EXPECT_NEAR(q.b, -0.15, 1e-9);
  EXPECT_NEAR(q.c, -0.25, 1e-9);
}

// One terminal of 2 m3/h losing 40000 Pa: H0 = 40 kPa, the circuit's curve 10 Q^2 kPa,
// the head with the 10 % margin 44 kPa.
TEST(PumpCurve, FindsTheWorkingPointOrWarnsWhenTheCurvesDoNotMeetOrThePumpIsTooWeak) {
  const struct {
    const char* what;
    const char* curve;
    double flow;  // 0: no working point
    double head;  // kPa, at that flow
    double design_head;
    std::size_t warnings;
  } cases[] = {
      // 80 - 5 Q^2 = 10 Q^2: Q = sqrt(16 / 3) = 2.3094, H = 160 / 3; 60 kPa at 2 m3/h.
      {"meeting", "0:80;2:60;4:0", std::sqrt(16 / 3.0), 160 / 3.0, 60, 0},
      // 60 - 5 Q^2 = 10 Q^2: Q = 2, H = 40, less than the 44 asked for.
      {"too weak", "0:60;2:40;3:15", 2, 40, 40, 1},
      // 30 - Q - 2 Q^2 = 10 Q^2 at Q = 1.54, beyond the last point (1); 20 kPa at 2 m3/h.
      {"not meeting", "0:30;0.5:29;1:27", 0, 0, 20, 2},
  };
  for (const auto& c : cases) {
    const CircuitResult r =
        sized(valve_circuit({std::string("curva_pompa,") + c.curve}, {"1,0,2,0,1,40000,"}));
    ASSERT_EQ(r.failure, CircuitFailure::none) << c.what;
    ASSERT_TRUE(r.working_point) << c.what;
    const WorkingPoint& w = *r.working_point;
    EXPECT_EQ(w.flow.has_value(), c.flow > 0) << c.what;
    if (w.flow) {
      EXPECT_NEAR(*w.flow, c.flow, 1e-9) << c.what;
      EXPECT_NEAR(w.head, c.head * 1000, 1e-6) << c.what;
    }
    EXPECT_NEAR(w.design_head, c.design_head * 1000, 1e-6) << c.what;
    EXPECT_EQ(r.curve_warnings.size(), c.warnings) << c.what;
    const Circuit circuit =
        parsed(valve_circuit({std::string("curva_pompa,") + c.curve}, {"1,0,2,0,1,40000,"}),
               valve_catalogue());
    const std::vector<std::string> lines =
        report_lines(circuit_report(circuit, r, valve_catalogue(), "prova.csv"));
    const auto has = [&](const std::string& start) {
      return std::any_of(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    EXPECT_EQ(has("PUNTO DI LAVORO portata [mc/h]="), c.flow > 0) << c.what;
    EXPECT_EQ(has("PUNTO DI LAVORO prevalenza [kPa]="), c.flow > 0) << c.what;
    EXPECT_EQ(has("PORTATA AL PUNTO DI LAVORO [%]="), c.flow > 0) << c.what;
    EXPECT_TRUE(has("PREVALENZA POMPA DALLA CURVA ALLA PORTATA TOTALE [kPa]=")) << c.what;
    EXPECT_EQ(has("ATTENZIONE: alla portata di progetto la pompa"), c.design_head < 44) << c.what;
  }
}

// The installed example: the flat's radiators on presettable valves, the living room's
// on a balancing valve by turns, and a pump of three points. The path losses are the
// pipes' (checked elsewhere); the valves and the pump are worked from them by hand.
TEST(ValveSizing, TheInstalledExampleSetsItsValvesAndFindsTheWorkingPoint) {
  const Catalogue& catalogue = shipped_catalogue();
  const CircuitRead read =
      read_circuit_file(VELNARO_SOURCE_DIR "/data/circuito_esempio.csv", catalogue);
  ASSERT_FALSE(read.error) << read.error->text();
  const CircuitResult r = size_circuit(read.circuit, catalogue);
  ASSERT_EQ(r.failure, CircuitFailure::none);
  const double rho = r.density / 1000;  // 0.977804 at 70 C
  const auto& s = r.sections;
  // Fully open: BIL_DN15 at 4.0 turns (Kv 2.67), VK8_DN15 at 8 (Kv 0.75).
  const auto open = [&](int i, double kv_last) {
    return 1e5 * rho * (s[i].flow / kv_last) * (s[i].flow / kv_last);
  };
  const double path[] = {s[2].progressive, s[3].progressive, s[5].progressive, s[6].progressive};
  const double with_open[] = {path[0] + open(2, 2.67), path[1] + open(3, 0.75),
                              path[2] + open(5, 0.75), path[3] + open(6, 0.75)};
  // Kitchen and bath (0.255 m3/h on DN 15): about 19565 + 11287 Pa, the largest.
  const double h0 = with_open[1];
  for (double w : with_open) EXPECT_LE(w, h0);
  EXPECT_EQ(r.index_section, 3);
  EXPECT_NEAR(r.index_loss, h0, 1e-6);
  EXPECT_NEAR(r.head, 1.1 * h0, 1e-6);
  struct Expected {
    int section;
    double path;
    const char* position;
    double position_kv;
  } const expected[] = {
      // H0 - 18660 = 12192 Pa: Kv 0.351 x sqrt(97780 / 12192) = 0.995, turns 2.2 (1.00).
      {2, path[0], "2.2", 1.00},
      // The index terminal: its valve fully open, position 8.
      {3, path[1], "8", 0.75},
      // H0 - 17809 = 13043 Pa: Kv 0.202 x sqrt(97780 / 13043) = 0.553, nearer 0.57 than 0.47.
      {5, path[2], "6", 0.57},
      // H0 - 18315 = 12538 Pa: Kv 0.564, position 6 again.
      {6, path[3], "6", 0.57},
  };
  for (const Expected& e : expected) {
    const SectionResult& t = s[e.section];
    ASSERT_TRUE(t.valve_setting) << t.number;
    const double dp = h0 - e.path;
    const double kv = t.flow * std::sqrt(rho * 1e5 / dp);
    EXPECT_NEAR(t.valve_setting->dp, dp, 1e-6) << t.number;
    EXPECT_NEAR(*t.kv, kv, 1e-9) << t.number;
    EXPECT_EQ(t.position, e.position) << t.number;
    EXPECT_EQ(t.position_kv, e.position_kv) << t.number;
    EXPECT_NEAR(t.valve_setting->flow_percent, 100 * e.position_kv / kv, 1e-9) << t.number;
    EXPECT_FALSE(t.valve_warning) << t.number;
  }
  EXPECT_TRUE(r.valve_warnings.empty());
  // The pump through (0, 45), (1, 36), (2, 10) kPa: H = 45 - 0.5 Q - 8.5 Q^2. The circuit
  // takes k Q^2 kPa, k = H0 / 1000 / Qtotal^2; they meet where (8.5 + k) Q^2 + 0.5 Q - 45
  // = 0, about 1.072 m3/h, 106 % of the 1.010 designed for.
  ASSERT_TRUE(r.working_point);
  const WorkingPoint& w = *r.working_point;
  const double k = h0 / 1000 / (r.total_flow * r.total_flow);
  const double q = (-0.5 + std::sqrt(0.25 + 4 * (8.5 + k) * 45)) / (2 * (8.5 + k));
  ASSERT_TRUE(w.flow);
  EXPECT_NEAR(*w.flow, q, 1e-9);
  EXPECT_NEAR(w.head, 1000 * k * q * q, 1e-6);
  const double design = 45 - 0.5 * r.total_flow - 8.5 * r.total_flow * r.total_flow;
  EXPECT_NEAR(w.design_head, 1000 * design, 1e-6);
  EXPECT_GT(w.design_head, r.head);  // the pump gives the head with its margin
  EXPECT_TRUE(r.curve_warnings.empty());
}
