// Domestic water fixtures: the fixtures table and its refusals, the apparecchi column and
// the contemporaneita setting, the peak flows they give and the least pressures they raise
// in an open circuit, every figure worked by hand below.
#include <gtest/gtest.h>

#include "circuit/circuit_file.h"
#include "circuit/circuit_report.h"
#include "circuit/circuit_sizing.h"
#include "circuit/fixture_flow.h"
#include "circuit/fixture_table.h"
#include "circuit/open_circuit.h"
#include "circuit_fixture.h"

namespace {

constexpr const char* kHeader = "codice,descrizione,portata,pressione,fonte\n";

}  // namespace

TEST(FixtureTable, ReadsTheShippedTable) {
  const FixturesRead read =
      read_fixture_table(std::string(VELNARO_SOURCE_DIR) + "/data/sanitari.csv");
  ASSERT_FALSE(read.error) << read.error->text();
  for (const char* code : {"LAVABO", "BIDET", "WC_CASSETTA", "WC_FLUSSO15", "DOCCIA", "VASCA",
                           "LAVELLO", "LAVATRICE", "LAVASTOVIGLIE", "ORINATOIO", "RUBINETTO15"})
    EXPECT_NE(find_fixture(read.fixtures, code), nullptr) << code;
  for (const Fixture& f : read.fixtures) EXPECT_FALSE(f.source.empty()) << f.code;
  const Fixture* shower = find_fixture(read.fixtures, "doccia");
  ASSERT_NE(shower, nullptr);
  EXPECT_EQ(shower->flow, 0.15);
  EXPECT_EQ(shower->pressure, 100.0);
  const Fixture* cistern = find_fixture(read.fixtures, "WC_CASSETTA");
  ASSERT_NE(cistern, nullptr);
  EXPECT_EQ(cistern->flow, 0.13);
  EXPECT_EQ(cistern->pressure, 50.0);
  EXPECT_EQ(find_fixture(read.fixtures, "NESSUNO"), nullptr);
  // No table at all is an empty one.
  const FixturesRead none = read_fixture_table("/nonexistent/sanitari.csv");
  EXPECT_FALSE(none.error);
  EXPECT_TRUE(none.fixtures.empty());
}

TEST(FixtureTable, RefusesATableThatBreaksItsRulesNamingTheLine) {
  const struct {
    const char* text;
    int line, column;
    const char* message;
  } cases[] = {
      {"codice,descrizione,portata,pressione\n", 1, 1,
       "intestazione attesa: codice,descrizione,portata,pressione,fonte"},
      {"", 1, 1, "file vuoto"},
      {"L1,a,0.07,100,f\nl1,b,0.07,100,f\n", 3, 1, "codice ripetuto L1"},
      {"L-1,a,0.07,100,f\n", 2, 1, "codice non valido"},
      {"L1,a,0,100,f\n", 2, 6, "portata non valida"},
      {"L1,a,0.07,-1,f\n", 2, 11, "pressione non valida"},
      {"L1,a,,100,f\n", 2, 6, "portata non valida"},
      {"L1,a,0.07,100\n", 2, 1, "attesi 5 campi, trovati 4"},
      {"\nL1,\"a,0.07,100,f\n", 3, 4, "virgolette"},
      {"L1,a\xff,0.07,100,f\n", 2, 5, "UTF-8"},
  };
  for (const auto& c : cases) {
    const std::string text = c.line == 1 ? c.text : std::string(kHeader) + c.text;
    const FixturesRead read = parse_fixture_table(text, "s.csv");
    ASSERT_TRUE(read.error) << c.text;
    EXPECT_EQ(read.error->file, "s.csv");
    EXPECT_EQ(read.error->line, c.line) << c.text;
    EXPECT_EQ(read.error->column, c.column) << c.text;
    EXPECT_NE(read.error->message.find(c.message), std::string::npos) << read.error->message;
    EXPECT_TRUE(read.fixtures.empty());
  }
  // A blank line and a mark of UTF-8 are let through; codes in capitals.
  const FixturesRead ok =
      parse_fixture_table("\xEF\xBB\xBF" + std::string(kHeader) + "\nl1,a,0.07,100,f\n", "s.csv");
  ASSERT_FALSE(ok.error) << ok.error->text();
  ASSERT_EQ(ok.fixtures.size(), 1u);
  EXPECT_EQ(ok.fixtures[0].code, "L1");
  EXPECT_EQ(ok.fixtures[0].description, "a");
  EXPECT_EQ(ok.fixtures[0].source, "f");
}

TEST(PeakFlow, FollowsTheBuildingTypesCurveBetweenTheLargestFixtureAndTheSum) {
  const struct {
    const char* what;
    Simultaneity kind;
    double sum, largest, vs;
  } cases[] = {
      // At sum VR = 1 l/s the power is 1: VS = a - c.
      {"residenziale at 1", Simultaneity::residential, 1.0, 0.15, 1.48 - 0.94},
      {"albergo at 1", Simultaneity::hotel, 1.0, 0.15, 0.70 - 0.13},
      {"scuola at 1", Simultaneity::school, 1.0, 0.15, 0.91 - 0.38},
      {"ufficio at 1", Simultaneity::office, 1.0, 0.15, 0.91 - 0.38},
      {"ospedale at 1", Simultaneity::hospital, 1.0, 0.15, 0.75 - 0.18},
      {"casa_di_cura at 1", Simultaneity::care_home, 1.0, 0.15, 1.40 - 0.92},
      // At 4 l/s: 4^0.19 = 1.301342, 4^0.48 = 1.945310, 4^0.31 = 1.536875,
      // 4^0.44 = 1.840375, 4^0.14 = 1.214195.
      {"residenziale at 4", Simultaneity::residential, 4.0, 0.15, 1.48 * 1.301342 - 0.94},
      {"albergo at 4", Simultaneity::hotel, 4.0, 0.15, 0.70 * 1.945310 - 0.13},
      {"scuola at 4", Simultaneity::school, 4.0, 0.15, 0.91 * 1.536875 - 0.38},
      {"ospedale at 4", Simultaneity::hospital, 4.0, 0.15, 0.75 * 1.840375 - 0.18},
      {"casa_di_cura at 4", Simultaneity::care_home, 4.0, 0.15, 1.40 * 1.214195 - 0.92},
      // A flush valve and a washbasin: 1.48 x 0.77^0.19 - 0.94 = 1.48 x 0.951554 - 0.94 =
      // 0.468300, below the flush valve's own 0.7.
      {"the largest fixture's floor", Simultaneity::residential, 0.77, 0.70, 0.70},
      // One washbasin: the curve gives 1.48 x 0.07^0.19 - 0.94 < 0: the washbasin's own.
      {"a single fixture", Simultaneity::residential, 0.07, 0.07, 0.07},
      // 0.70 x 0.1^0.48 - 0.13 = 0.70 x 0.331131 - 0.13 = 0.101792, above the sum.
      {"the sum's ceiling", Simultaneity::hotel, 0.10, 0.07, 0.10},
      {"nessuna", Simultaneity::none, 2.5, 0.15, 2.5},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(peak_flow(c.kind, c.sum, c.largest), c.vs, 2e-6) << c.what;
}

namespace {

// Fixtures A (0.1 l/s), B (0.2 l/s) and F (0.7 l/s) on the small catalogue.
const Catalogue& fixture_catalogue() {
  static const Catalogue c = [] {
    Catalogue out = small_catalogue();
    out.fixtures = {{"A", "a", 0.1, 100, "f"}, {"B", "b", 0.2, 50, "f"}, {"F", "f", 0.7, 120, "f"}};
    return out;
  }();
  return c;
}

// A version-2 water circuit of sections that lose nothing (length 0, pipe 1).
std::string fixture_circuit(const std::vector<std::string>& settings,
                            const std::vector<std::string>& sections) {
  std::string text = "VELNARO circuito,2\nserie,1\nsalto_termico,10\n";
  for (const std::string& s : settings) text += s + "\n";
  text += "\ntratto,monte,portata,potenza,lunghezza,misura,apparecchi\n";
  for (const std::string& s : sections) text += s + "\n";
  return text;
}

CircuitResult sized(const std::string& text) {
  const CircuitRead read = parse_circuit(text, "prova.csv", fixture_catalogue());
  EXPECT_FALSE(read.error) << read.error->text();
  CircuitResult r = size_circuit(read.circuit, fixture_catalogue());
  EXPECT_EQ(r.failure, CircuitFailure::none) << (r.error ? r.error->text() : "");
  return r;
}

// Section 1 feeds terminal 2 (A*2;B: sum 0.4, largest 0.2), terminal 3 (portata 0.5),
// terminal 4 (potenza 1000 W) and terminal 5 (F: 0.7); section 6 is given 1 m3/h and feeds
// terminal 7 (F).
const std::vector<std::string> kMixed = {
    "1,0,,,0,1,",  "2,1,,,0,1,A*2;b", "3,1,0.5,,0,1,", "4,1,,1000,0,1,",
    "5,1,,,0,1,F", "6,0,1,,0,1,",     "7,6,,,0,1,F",
};

}  // namespace

TEST(FixtureFlows, CarryThePeakFlowOfWhatEachSectionServesPlusTheFlowsGiven) {
  const struct {
    const char* setting;
    double vs2, vs1;  // l/s: terminal 2's and section 1's peak flows
  } cases[] = {
      // Terminal 2: 1.48 x 0.4^0.19 - 0.94 = 1.48 x 0.840217 - 0.94 = 0.303521.
      // Section 1 serves 0.4 + 0.7 = 1.1 l/s: 1.48 x 1.1^0.19 - 0.94 = 1.48 x 1.018274 - 0.94
      // = 0.567046, below F's 0.7.
      {"", 1.48 * 0.840217 - 0.94, 0.7},
      {"contemporaneita,residenziale", 1.48 * 0.840217 - 0.94, 0.7},
      {"contemporaneita,nessuna", 0.4, 1.1},
      // Albergo: 0.70 x 0.4^0.48 - 0.13 = 0.70 x 0.644153 - 0.13 = 0.320907; at 1.1:
      // 0.70 x 1.046812 - 0.13 = 0.602768, below F's 0.7.
      {"contemporaneita,albergo", 0.70 * 0.644153 - 0.13, 0.7},
  };
  for (const auto& c : cases) {
    const CircuitResult r = sized(fixture_circuit({c.setting}, kMixed));
    ASSERT_EQ(r.failure, CircuitFailure::none) << c.setting;
    const auto& s = r.sections;
    const double q4 = s[3].flow;  // the heat output's, as any circuit carries it
    EXPECT_NEAR(s[1].flow, 3.6 * c.vs2, 1e-5) << c.setting;
    EXPECT_NEAR(s[4].flow, 3.6 * 0.7, 1e-12) << c.setting;
    EXPECT_NEAR(s[0].flow, 3.6 * c.vs1 + 0.5 + q4, 1e-5) << c.setting;
    // The sums served: none on the terminals given a flow or heat output.
    EXPECT_NEAR(s[0].sum_vr.value_or(0), 1.1, 1e-12) << c.setting;
    EXPECT_NEAR(s[1].sum_vr.value_or(0), 0.4, 1e-12) << c.setting;
    EXPECT_FALSE(s[2].sum_vr) << c.setting;
    EXPECT_FALSE(s[3].sum_vr) << c.setting;
    // A section given its flow stands for what it serves, and is told when that is less
    // than the peak flow of its fixtures.
    EXPECT_NEAR(s[5].sum_vr.value_or(0), 0.7, 1e-12) << c.setting;
    EXPECT_EQ(s[5].flow, 1.0);
    ASSERT_TRUE(s[5].fed_flow) << c.setting;
    EXPECT_NEAR(*s[5].fed_flow, 3.6 * 0.7, 1e-12) << c.setting;
    EXPECT_NEAR(r.total_flow, s[0].flow + 1.0, 1e-12) << c.setting;
  }
}

TEST(FixtureColumn, IsWrittenOnlyWhenUsedAndRefusedWhereItDoesNotBelong) {
  const Circuit read = parsed(fixture_circuit({"contemporaneita,ospedale"}, {"1,0,,,0,1,a*2; b"}),
                              fixture_catalogue());
  ASSERT_EQ(read.sections[0].fixtures.size(), 2u);
  EXPECT_EQ(read.sections[0].fixtures[0].code, "A");
  EXPECT_EQ(read.sections[0].fixtures[0].count, 2);
  EXPECT_EQ(read.settings.simultaneity, Simultaneity::hospital);
  const std::string text = circuit_file_text(read);
  EXPECT_NE(text.find("\ncontemporaneita,ospedale\n"), std::string::npos) << text;
  EXPECT_NE(text.find("descrizione,apparecchi\n1,0,,,0,0,,1,0,,A*2;B*1\n"), std::string::npos)
      << text;
  Circuit without = read;
  without.sections[0].fixtures.clear();
  without.sections[0].flow = 1;
  without.settings.simultaneity.reset();
  const std::string plain = circuit_file_text(without);
  EXPECT_EQ(plain.find("apparecchi\n"), std::string::npos) << plain;
  EXPECT_EQ(plain.find("contemporaneita"), std::string::npos) << plain;

  const struct {
    std::string text;
    int line, column;
    const char* message;
  } cases[] = {
      {fixture_circuit({}, {"1,0,,,0,1,X9"}), 6, 11, "apparecchio X9 sconosciuto"},
      {fixture_circuit({}, {"1,0,,,0,1,A*0"}), 6, 11, "apparecchi: numero non valido per A"},
      {fixture_circuit({}, {"1,0,,,0,1,A", "2,1,1,,0,1,"}), 6, 11,
       "tratto 1 alimenta altri tratti: gli apparecchi si danno solo ai terminali"},
      {fixture_circuit({}, {"1,0,1,,0,1,A"}), 6, 12, "apparecchi insieme a portata"},
      {fixture_circuit({}, {"1,0,,500,0,1,A"}), 6, 14, "apparecchi insieme a potenza"},
      {fixture_circuit({}, {"1,0,,,0,1,"}), 6, 5, "terminale senza portata"},
      {fixture_circuit({"contemporaneita,villa"}, {"1,0,,,0,1,A"}), 4, 17,
       "atteso residenziale, albergo, scuola, ufficio, ospedale, casa_di_cura o nessuna"},
      {"VELNARO circuito,2\nfluido,aria\nserie,circolari\n\n"
       "tratto,monte,portata,lunghezza,misura,apparecchi\n1,0,100,0,1,A\n",
       6, 13, "i sanitari si danno solo nei circuiti ad acqua"},
      {"VELNARO circuito,2\nfluido,aria\nserie,circolari\ncontemporaneita,albergo\n\n"
       "tratto,monte,portata,lunghezza,misura\n1,0,100,0,1\n",
       4, 17, "contemporaneita: solo per i circuiti ad acqua"},
  };
  for (const auto& c : cases) {
    const CircuitRead r = parse_circuit(c.text, "prova.csv", fixture_catalogue());
    ASSERT_TRUE(r.error) << c.text;
    EXPECT_EQ(r.error->line, c.line) << r.error->text();
    EXPECT_EQ(r.error->column, c.column) << r.error->text();
    EXPECT_NE(r.error->message.find(c.message), std::string::npos) << r.error->text();
  }
}

TEST(FixtureReport, GivesTheSumsServedAndTheRuleWhereFixturesAreUsed) {
  const CircuitResult r = sized(fixture_circuit({"contemporaneita,scuola"}, kMixed));
  const std::string csv = circuit_csv_text(r);
  EXPECT_EQ(csv.substr(0, csv.find('\n')).find("portata,potenza,somma_vr,lunghezza,"),
            std::string("tratto,monte,").size())
      << csv;
  EXPECT_NE(csv.find("\n1,0," + exact_number(r.sections[0].flow) + ",,1.1,0,"), std::string::npos)
      << csv;
  EXPECT_NE(csv.find("\n3,1,0.5,,,0,"), std::string::npos) << csv;
  const Circuit circuit =
      parsed(fixture_circuit({"contemporaneita,scuola"}, kMixed), fixture_catalogue());
  const CircuitReport report = circuit_report(circuit, r, fixture_catalogue(), "prova.csv");
  std::string text;
  for (const std::string& l : report_lines(report)) text += l + "\n";
  EXPECT_NE(text.find("CONTEMPORANEITA=SCUOLA: VS = 0.91 x SOMMA VR ^ 0.31 - 0.38 l/s"),
            std::string::npos)
      << text;
  // The sections table's column: section 1's 1.1 l/s, none on terminal 3.
  const std::string& row1 = report.section_rows[0];
  const std::string& row3 = report.section_rows[2];
  EXPECT_NE(report.section_header[0].find("   PORTATA  SOMMA VR"), std::string::npos);
  EXPECT_EQ(row1.substr(23, 10), "     1.100") << row1;
  EXPECT_EQ(row3.substr(23, 10), "         -") << row3;
}

// Fed at 115 kPa through sections that lose nothing: terminal 2 serves F (120 kPa, above
// pressione_minima), terminal 3, 1 m higher, serves A;B (100 and 50 kPa, below it). Terminal 2
// needs 120 kPa at the source, terminal 3 its minimum + 1 m (9.79 kPa at 20 C): with
// pressione_minima 110, 119.79, so terminal 2 is the index by its fixture alone.
TEST(FixturePressure, ATerminalsFixturesRaiseItsLeastPressureNeverLowerIt) {
  const auto text = [](const std::string& minimum) {
    return "VELNARO circuito,2\nserie,1\npressione_disponibile,115\n" + minimum +
           "\ntratto,monte,lunghezza,misura,apparecchi,dislivello\n"
           "1,0,0,1,,0\n2,1,0,1,F,0\n3,1,0,1,A;B,1\n";
  };
  const struct {
    const char* minimum;
    double terminal_3;  // kPa, terminal 2's is F's 120 in both
    std::string warning_3;
  } cases[] = {
      {"pressione_minima,110\n", 110,
       "ATTENZIONE: terminale 3: pressione 105.2 kPa minore della minima 110.0 kPa"},
      {"", 100, ""},
  };
  for (const auto& c : cases) {
    const CircuitResult r = sized(text(c.minimum));
    ASSERT_TRUE(r.pressures) << c.minimum;
    const double metre = r.density * 9.80665 / 1000.0;
    EXPECT_EQ(r.pressures->minimum[1], 120) << c.minimum;
    EXPECT_EQ(r.pressures->minimum[2], c.terminal_3) << c.minimum;
    EXPECT_NEAR(r.pressures->pressure[2], 115 - metre, 1e-9) << c.minimum;
    EXPECT_EQ(r.index_section, 1) << c.minimum;
    EXPECT_NEAR(r.pressures->booster, 5, 1e-9) << c.minimum;
    std::vector<std::string> warnings = {
        "ATTENZIONE: terminale 2: pressione 115.0 kPa minore della minima 120.0 kPa"};
    if (!c.warning_3.empty()) warnings.push_back(c.warning_3);
    warnings.push_back(
        "ATTENZIONE: pressione disponibile insufficiente: un gruppo di pressurizzazione deve "
        "aggiungere 5.0 kPa");
    EXPECT_EQ(r.pressure_warnings, warnings) << c.minimum;
  }
}
