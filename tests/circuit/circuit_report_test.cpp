// The circuit report and the CSV table: lines within the report's width, the report
// buffer never wrapped by a large circuit, and the CSV's exact numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <sstream>

#include "base/text_helpers.h"
#include "circuit/circuit_check.h"
#include "circuit/circuit_file.h"
#include "circuit/circuit_pages.h"
#include "circuit/circuit_report.h"
#include "circuit/circuit_sizing.h"
#include "circuit_fixture.h"
#include "report/report_source.h"

namespace {

// A circuit of `branches` terminals hung in pairs from a main of branches/2 sections.
Circuit large_circuit(int branches) {
  std::vector<std::string> sections;
  for (int i = 1; i <= branches / 2; ++i) {
    sections.push_back(std::to_string(i) + "," + std::to_string(i - 1) + ",,2,0,,4,0,dorsale");
    for (int t = 0; t < 2; ++t)
      sections.push_back(std::to_string(100000 + 2 * i + t) + "," + std::to_string(i) +
                         ",0.1,3,1,,0,4000,radiatore");
  }
  return parsed(circuit_text({"serie,1", "perdita_max,300", "velocita_max,1"}, sections));
}

TEST(CircuitReport, HoldsSettingsTablesIndexChainHeadAndFlow) {
  const Circuit c = parsed(circuit_text(
      {"serie,1", "temperatura,70", "perdita_max,150", "margine,10"},
      {"1,0,,10,0,,0,0,", "2,1,0.4,5,0,CURVA*2,0,8000,soggiorno", "3,1,0.2,5,0,,0,8000,cucina"}));
  const CircuitResult r = size_circuit(c, small_catalogue());
  ASSERT_EQ(r.failure, CircuitFailure::none);
  const std::vector<std::string> lines =
      report_lines(circuit_report(c, r, small_catalogue(), "rete.csv"));
  for (const std::string& l : lines) EXPECT_LE(l.size(), 130u) << l;
  auto has = [&](const std::string& text) {
    for (const std::string& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("CIRCUITO rete.csv"));
  EXPECT_TRUE(has("SERIE=  1 PROVA ACCIAIO"));
  EXPECT_TRUE(has("PERDITA MAX [Pa/m]=     150.0"));
  EXPECT_TRUE(has("VELOCITA MAX [m/s]= nessuna"));
  const SectionResult& index = r.sections[r.index_section];
  EXPECT_TRUE(has("TRATTI DEL CIRCUITO PIU SFAVORITO: 1 - " + std::to_string(index.number)));
  EXPECT_TRUE(has("CIRCUITO PIU SFAVORITO: terminale " + std::to_string(index.number)));
  EXPECT_TRUE(has("PREVALENZA POMPA (margine 10.0%) [Pa]=" + format_fixed(r.head, 12, 1)));
  EXPECT_TRUE(has("PREVALENZA POMPA [m c.a.]=" + format_fixed(r.head / 9810, 12, 3)));
  EXPECT_TRUE(has("PORTATA TOTALE [mc/h]=       0.600"));
  EXPECT_TRUE(has("  * " + index.description));  // the index terminal is marked
  // One table row per section: number, upstream and the size chosen, marked '*'.
  EXPECT_TRUE(has("     2      1     0.400     " + std::to_string(r.sections[1].size) + "* "));
}

// The loss per metre R: one decimal for water, two for air (a duct is sized at around
// 1 Pa/m), and the largest loss of the settings the same.
TEST(CircuitReport, LossPerMetreTakesTwoDecimalsForAirAndOneForWater) {
  const struct {
    const char* name;
    std::vector<std::string> settings;
    std::string section;
    const char* limit;
    int decimals;
  } cases[] = {
      {"water", {"serie,1", "perdita_max,150"}, "1,0,0.4,10,0,,2,0,", "     150.0", 1},
      {"air", {"fluido,aria", "perdita_max,1.25"}, "1,0,200,10,0,,2,0,", "      1.25", 2},
      {"rectangular",
       {"fluido,aria", "serie,rettangolari", "perdita_max,0.85"},
       "1,0,500,10,0,,4,0,",
       "      0.85",
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Circuit circuit = parsed(circuit_text(c.settings, {c.section}));
    const CircuitResult r = size_circuit(circuit, small_catalogue());
    ASSERT_EQ(r.failure, CircuitFailure::none);
    const CircuitReport report = circuit_report(circuit, r, small_catalogue(), "rete.csv");
    ASSERT_EQ(report.section_rows.size(), 1u);
    // R is the sixth figure from the row's end, after the velocity.
    std::istringstream cells(report.section_rows[0]);
    std::vector<std::string> cell;
    for (std::string w; cells >> w;) cell.push_back(w);
    ASSERT_GE(cell.size(), 6u);
    EXPECT_EQ(cell[cell.size() - 6], format_fixed(r.sections[0].loss_per_metre, 1, c.decimals))
        << report.section_rows[0];
    const std::vector<std::string> lines = report_lines(report);
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("PERDITA MAX [Pa/m]=") + c.limit),
              lines.end());
  }
}

// Absurd lengths, losses and settings: every figure is written whole (fewer decimals or
// the exponent form) in its column, never cut by the report's width.
TEST(CircuitReport, AHugeFigureIsWrittenWholeInItsColumn) {
  const Circuit c =
      parsed(circuit_text({"serie,1", "margine,1e120", "rugosita,1e120", "perdita_max,1e125"},
                          {"1,0,,1e100,0,,1,0,", "2,1,0.4,5,1e90,,1,1e95,fine"}));
  const CircuitResult r = size_circuit(c, small_catalogue());
  ASSERT_EQ(r.failure, CircuitFailure::none);
  const CircuitReport report = circuit_report(c, r, small_catalogue(), "rete.csv");
  for (const std::string& l : report_lines(report)) EXPECT_LT(l.size(), 130u) << l;
  // Each table row splits into its 14 cells; the figures read back within their digits.
  for (std::size_t k = 0; k < report.section_rows.size(); ++k) {
    std::istringstream cells(report.section_rows[k]);
    std::vector<std::string> cell;
    for (std::string w; cells >> w;) cell.push_back(w);
    ASSERT_GE(cell.size(), 13u) << report.section_rows[k];
    const SectionResult& row = r.sections[k];
    const double figures[] = {row.local, row.equipment, row.total, row.progressive};
    for (std::size_t f = 0; f < 4; ++f)
      EXPECT_NEAR(std::stod(cell[cell.size() - 4 + f]), figures[f], 1e-2 * figures[f] + 0.1)
          << report.section_rows[k];
  }
  const std::vector<std::string> lines = report_lines(report);
  const auto has = [&](const std::string& text) {
    for (const std::string& l : lines)
      if (l == text) return true;
    return false;
  };
  EXPECT_TRUE(has("MARGINE PREVALENZA [%]=1.000e+120"));
  EXPECT_TRUE(has("PERDITA MAX [Pa/m]=1.000e+125"));
}

TEST(CircuitReport, ALargeCircuitFitsTheReportBufferWithItsSummary) {
  const Circuit c = large_circuit(3000);
  const CircuitResult r = size_circuit(c, small_catalogue());
  ASSERT_EQ(r.failure, CircuitFailure::none);
  const CircuitReport report = circuit_report(c, r, small_catalogue(), "grande.csv");
  const std::vector<std::string> all = report_lines(report);
  EXPECT_GT(all.size(), 4500u);  // the command line writes every line
  const Report shown = viewer_report(report, "RELAZIONE");
  ASSERT_EQ(shown.lines.size(), REPORT_MAX_LINES);  // full, and never wrapped
  EXPECT_EQ(shown.lines[0], "CIRCUITO grande.csv");
  EXPECT_EQ(shown.caption, "RELAZIONE");
  std::string text;
  for (const std::string& line : shown.lines) text += line + "\n";
  EXPECT_NE(text.find("tratti omessi: il rapporto completo con velnaro --circuit"),
            std::string::npos);
  EXPECT_NE(text.find("terminali omessi"), std::string::npos);
  EXPECT_NE(text.find("... (altre "), std::string::npos);  // the 1500-section chain, cut
  EXPECT_NE(text.find("\nPORTATA TOTALE [mc/h]="), std::string::npos);
  EXPECT_EQ(shown.lines.back().rfind("CONTENUTO D'ACQUA DEL CIRCUITO [l]=", 0), 0u);
  EXPECT_NE(text.find("PREVALENZA POMPA [kPa]="), std::string::npos);
}

TEST(CircuitReport, ASmallCircuitGoesToTheBufferWhole) {
  const Circuit c = large_circuit(40);
  const CircuitResult r = size_circuit(c, small_catalogue());
  const CircuitReport report = circuit_report(c, r, small_catalogue(), "piccolo.csv");
  const Report shown = viewer_report(report, "");
  const std::vector<std::string> all = report_lines(report);
  ASSERT_EQ(shown.lines.size(), all.size());
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(shown.lines[i], all[i]);
}

// Settings the fluid's formulas do not hold for are computed all the same, and the report
// starts with a line for each, naming the setting, its value and the range; the ends of
// the ranges lie inside. The report viewer's shorter report starts the same way.
struct RangeCase {
  const char* name;
  std::vector<std::string> settings;
  std::vector<std::string> warnings;
};

TEST(CircuitReport, SettingsOutsideTheFormulasRangesStartTheReportWithAWarning) {
  const std::string water = " C delle formule dell'acqua: risultati solo indicativi";
  const std::string air = " C delle formule dell'aria: risultati solo indicativi";
  const std::string table =
      " m fuori dalla tabella dell'aria (da -250 a 3000 m): usata la pressione a ";
  const RangeCase cases[] = {
      {"water_range_ends", {"temperatura,0"}, {}},
      {"water_top", {"temperatura,100"}, {}},
      {"water_hot",
       {"temperatura,120.5"},
       {"ATTENZIONE: temperatura 120.5 C fuori dal campo da 0 a 100" + water}},
      {"water_ice",
       {"temperatura,-0.25"},
       {"ATTENZIONE: temperatura -0.25 C fuori dal campo da 0 a 100" + water}},
      {"air_low_ends", {"fluido,aria", "temperatura,-50", "altitudine,-250"}, {}},
      {"air_high_ends", {"fluido,aria", "temperatura,150", "altitudine,3000"}, {}},
      {"mountain",
       {"fluido,aria", "altitudine,5000"},
       {"ATTENZIONE: altitudine 5000" + table + "3000 m"}},
      {"orbit",
       {"fluido,aria", "altitudine,100000"},
       {"ATTENZIONE: altitudine 100000" + table + "3000 m"}},
      {"below_sea",
       {"fluido,aria", "altitudine,-400"},
       {"ATTENZIONE: altitudine -400" + table + "-250 m"}},
      {"furnace_on_a_mountain",
       {"fluido,aria", "temperatura,2000", "altitudine,3000.5"},
       {"ATTENZIONE: temperatura 2000 C fuori dal campo da -50 a 150" + air,
        "ATTENZIONE: altitudine 3000.5" + table + "3000 m"}},
      {"arctic",
       {"fluido,aria", "temperatura,-60"},
       {"ATTENZIONE: temperatura -60 C fuori dal campo da -50 a 150" + air}},
      // The longest figure a double can be written in: the line is still whole.
      {"longest_figure",
       {"fluido,aria", "altitudine,-1.2345678901234567e+300"},
       {"ATTENZIONE: altitudine -1.2345678901234567e+300" + table + "-250 m"}},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const bool is_air = c.settings[0] == "fluido,aria";
    std::vector<std::string> settings = c.settings;
    settings.push_back(is_air ? "serie,circolari" : "serie,1");
    const Circuit circuit = parsed(circuit_text(settings, {"1,0,1,5,0,,2,0,"}));
    EXPECT_EQ(range_warnings(circuit.settings), c.warnings);
    const CircuitResult r = size_circuit(circuit, small_catalogue());
    ASSERT_EQ(r.failure, CircuitFailure::none);
    const CircuitReport report = circuit_report(circuit, r, small_catalogue(), "rete.csv");
    const std::size_t n = c.warnings.size();
    for (const std::vector<std::string>& lines : {report_lines(report), viewer_lines(report, 12)}) {
      ASSERT_GT(lines.size(), n);
      EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + n), c.warnings);
      EXPECT_EQ(lines[n], "CIRCUITO rete.csv");
    }
  }
}

double number(const std::string& text) {
  double x = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), x);
  EXPECT_TRUE(ec == std::errc() && end == text.data() + text.size()) << text;
  return x;
}

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream ss(line);
  std::string f;
  while (std::getline(ss, f, ',')) out.push_back(f);
  if (!line.empty() && line.back() == ',') out.push_back("");
  return out;
}

TEST(CircuitReport, CsvRowsHoldTheExactFiguresAndTerminalColumnsOnlyOnTerminals) {
  const Circuit c =
      parsed(circuit_text({"serie,1", "perdita_max,200"},
                          {"1,0,,10,0,,0,0,", "2,1,0.4,5,0,,0,8000,", "3,1,0.2,5,0,,0,100,"}));
  const CircuitResult r = size_circuit(c, small_catalogue());
  ASSERT_EQ(r.failure, CircuitFailure::none);
  std::stringstream csv(circuit_csv_text(r));
  std::string line;
  std::getline(csv, line);
  EXPECT_EQ(line, kCircuitCsvHeader);
  for (const SectionResult& s : r.sections) {
    ASSERT_TRUE(std::getline(csv, line));
    const std::vector<std::string> f = split(line);
    ASSERT_EQ(f.size(), 25u) << line;
    EXPECT_EQ(number(f[0]), s.number);
    EXPECT_EQ(number(f[2]), s.flow);
    EXPECT_EQ(f[3], "");  // no heat output given
    EXPECT_EQ(f[9], s.name);
    EXPECT_EQ(number(f[11]), s.velocity);
    EXPECT_EQ(number(f[12]), s.reynolds);
    EXPECT_EQ(number(f[13]), s.friction_factor);
    EXPECT_EQ(number(f[14]), s.loss_per_metre);
    EXPECT_EQ(number(f[18]), s.total);
    EXPECT_EQ(number(f[19]), s.progressive);
    EXPECT_EQ(f[24], "");  // no flow warning
    if (!s.terminal) {
      EXPECT_EQ(f[20] + f[21] + f[22] + f[23], "") << line;
      continue;
    }
    EXPECT_EQ(number(f[20]), s.progressive);
    EXPECT_EQ(number(f[21]), s.surplus);
    EXPECT_EQ(f[22].empty(), !s.kv) << line;
    if (s.kv) {
      EXPECT_EQ(number(f[22]), *s.kv);
    }
    EXPECT_EQ(f[23], s.index ? "1" : "0");
  }
  EXPECT_FALSE(std::getline(csv, line));
}

}  // namespace

namespace {

// The report's first lines and the viewer's caption: the file's name on its own line,
// shortened in its middle, its control characters escaped; the mark of changes not
// saved on the next line and at the caption's end, however long the name.
TEST(CircuitReport, TheNameAndTheUnsavedMarkEachHaveTheirLine) {
  const Circuit c = parsed(circuit_text({"serie,1"}, {"1,0,0.4,10,0,,0,0,"}));
  const CircuitResult r = size_circuit(c, small_catalogue());
  ASSERT_EQ(r.failure, CircuitFailure::none);
  // A path of 126 characters, as the file dialog gives.
  const std::string folder =
      "/home/progettista/commesse/2026/condominio via dei mille/"
      "impianto di riscaldamento/";
  const std::string path = folder + std::string(126 - folder.size() - 4, 'r') + ".csv";
  ASSERT_EQ(path.size(), 126u);
  const std::string held = "/home/x/" + std::string(150, 'a') + "\x1b" + "b.csv";
  struct Case {
    const char* what;
    std::string name;
    bool unsaved;
    std::string first;    // the report's first line
    std::string caption;  // the viewer's
  } cases[] = {
      {"short", "rete.csv", false, "CIRCUITO rete.csv", "RELAZIONE CIRCUITO - rete.csv"},
      {"short_unsaved", "rete.csv", true, "CIRCUITO rete.csv",
       "RELAZIONE CIRCUITO - rete.csv (modifiche non salvate)"},
      {"long_path_unsaved", path, true,
       "CIRCUITO " + path.substr(0, 59) + "..." + path.substr(path.size() - 59),
       "RELAZIONE CIRCUITO - " + path.substr(0, 28) + "..." + path.substr(path.size() - 29) +
           " (modifiche non salvate)"},
      {"control_characters", "a\x1b[2J\nb\x9d.csv", false, "CIRCUITO a\\x1b[2J\\nb?.csv",
       "RELAZIONE CIRCUITO - a\\x1b[2J\\nb?.csv"},
      // Escapes are kept whole where the name is cut.
      {"escape_at_the_cut", std::string(57, 'a') + "\x1b\x1b" + std::string(100, 'z'), false,
       "CIRCUITO " + std::string(57, 'a') + "..." + std::string(59, 'z'),
       "RELAZIONE CIRCUITO - " + std::string(28, 'a') + "..." + std::string(29, 'z')},
      {"escape_after_the_cut", held, true,
       "CIRCUITO /home/x/" + std::string(51, 'a') + "..." + std::string(50, 'a') + "\\x1bb.csv",
       "RELAZIONE CIRCUITO - /home/x/" + std::string(20, 'a') + "..." + std::string(20, 'a') +
           "\\x1bb.csv (modifiche non salvate)"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::vector<std::string> lines =
        report_lines(circuit_report(c, r, small_catalogue(), k.name, k.unsaved));
    EXPECT_EQ(lines[0], k.first);
    EXPECT_LE(lines[0].size(), 130u);
    EXPECT_EQ(lines[1], k.unsaved ? "(modifiche non salvate)" : "FLUIDO=ACQUA");
    EXPECT_EQ(circuit_report_caption(k.name, k.unsaved), k.caption);
  }
}

}  // namespace

namespace {

std::vector<std::string> lines_of(const Circuit& c, const std::string& date = "01/02/2026") {
  const CircuitResult r = size_circuit(c, small_catalogue());
  EXPECT_EQ(r.failure, CircuitFailure::none) << r.error->text();
  return report_lines(circuit_report(c, r, small_catalogue(), "rete.csv", false, date));
}

// The title block begins the report: only the texts given, one a line, then the date of
// the calculation and an empty line; none given, the report is as it always was. The
// project names the viewer's caption, which every printed sheet's footer repeats.
TEST(CircuitReport, TheTitleBlockBeginsTheReport) {
  struct Case {
    const char* name;
    std::vector<std::string> settings;
    std::vector<std::string> first;  // the report's first lines
  } cases[] = {
      {"none", {}, {"CIRCUITO rete.csv", "FLUIDO=ACQUA"}},
      {"blank_project", {"progetto,  "}, {"CIRCUITO rete.csv"}},
      {"project",
       {"progetto,Scuola \"Verdi\""},
       {"PROGETTO=Scuola \"Verdi\"", "DATA=01/02/2026", "", "CIRCUITO rete.csv"}},
      {"all",
       {"progetto,Scuola", "commessa,C-7", "autore,\"ufficio\ntecnico \xC3\xA8\""},
       {"PROGETTO=Scuola", "COMMESSA=C-7", "AUTORE=ufficio tecnico \xE8", "DATA=01/02/2026", "",
        "CIRCUITO rete.csv"}},
      {"author_only", {"autore,io"}, {"AUTORE=io", "DATA=01/02/2026", ""}},
      // Out of the range of the formulas: the warnings come after the title block.
      {"with_warning",
       {"commessa,9", "temperatura,120"},
       {"COMMESSA=9", "DATA=01/02/2026", "",
        "ATTENZIONE: temperatura 120 C fuori dal campo da 0 a 100 C delle formule dell'acqua: "
        "risultati solo indicativi",
        "CIRCUITO rete.csv"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> settings = c.settings;
    settings.push_back("serie,1");
    const Circuit circuit = parsed(circuit_text_2(settings, {"1,0,0.4,,10,0,,0,0,"}));
    const std::vector<std::string> lines = lines_of(circuit);
    ASSERT_GE(lines.size(), c.first.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + c.first.size()), c.first);
    const CircuitResult r = size_circuit(circuit, small_catalogue());
    const std::vector<std::string> shown = viewer_lines(
        circuit_report(circuit, r, small_catalogue(), "rete.csv", false, "01/02/2026"), 12);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + c.first.size()), c.first);
  }
  EXPECT_EQ(circuit_report_caption("/x/rete.csv", true, "Scuola \"Verdi\""),
            "RELAZIONE CIRCUITO - Scuola \"Verdi\" (modifiche non salvate)");
  EXPECT_EQ(circuit_report_caption("/x/rete.csv", false, "  "), "RELAZIONE CIRCUITO - /x/rete.csv");
  EXPECT_EQ(circuit_report_caption("/x/rete.csv", false, std::string(60, 'p') + "q"),
            "RELAZIONE CIRCUITO - " + std::string(28, 'p') + "..." + std::string(28, 'p') + "q");
}

// The revision, a text of version 2 as the title block's: read, written back after the
// author, and shown as the last of the report's settings when it is not blank.
TEST(CircuitReport, TheRevisionIsReadWrittenBackAndShownAmongTheSettings) {
  const Circuit c = parsed(
      circuit_text_2({"serie,1", "autore,io", "revisione,\"B, 2026\""}, {"1,0,0.4,,10,0,,0,0,"}));
  EXPECT_EQ(c.settings.revision, "B, 2026");
  const std::string written = circuit_file_text(c);
  EXPECT_NE(written.find("\nautore,io\nrevisione,\"B, 2026\"\n\n"), std::string::npos) << written;
  EXPECT_EQ(parsed(written).settings.revision, "B, 2026");
  const std::vector<std::string> lines = lines_of(c);
  const auto at = std::find(lines.begin(), lines.end(), "REVISIONE=B, 2026");
  ASSERT_NE(at, lines.end());
  ASSERT_NE(std::next(at), lines.end());
  EXPECT_EQ(std::next(at)->rfind("NUMERO TRATTI=", 0), 0u) << *std::next(at);

  const std::vector<std::string> blank =
      lines_of(parsed(circuit_text_2({"serie,1", "revisione,  "}, {"1,0,0.4,,10,0,,0,0,"})));
  EXPECT_TRUE(std::none_of(blank.begin(), blank.end(),
                           [](const std::string& l) { return l.rfind("REVISIONE", 0) == 0; }));
}

// Heat outputs: the settings they are computed with, the legend of the flow they give,
// the terminals' outputs beside their flows; eccesso_min and misura_min among the
// settings, and "non serve" in place of the Kv of a terminal that needs no valve.
TEST(CircuitReport, HeatOutputsSurplusLeastAndSizeLeastAreShown) {
  const Circuit c = parsed(circuit_text_2(
      {"serie,1", "temperatura,70", "salto_termico,10", "eccesso_min,1e9", "misura_min,20"},
      {"1,0,,,10,0,,0,0,", "2,1,,1200,5,0,,0,8000,soggiorno", "3,1,0.2,,5,0,,0,8000,cucina"}));
  const std::vector<std::string> lines = lines_of(c);
  auto has = [&](const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  };
  EXPECT_TRUE(has("SALTO TERMICO [K]=      10.0"));
  EXPECT_TRUE(has("CALORE SPECIFICO [J/(kg K)]=    4190.1"));
  EXPECT_TRUE(has("ECCESSO MIN [Pa]=1000000000"));
  EXPECT_TRUE(has("MISURA MIN [mm]=      20.0"));
  EXPECT_TRUE(
      has("PORTATA dalla POTENZA: mc/h = W x 3600 / (massa volumica x calore specifico x "
          "salto termico)"));
  EXPECT_TRUE(has("TRATTO   POTENZA   PORTATA    PERCORSO     ECCESSO        KV    DESCRIZIONE"));
  EXPECT_TRUE(has("               W      mc/h          Pa          Pa      mc/h"));
  const CircuitResult r = size_circuit(c, small_catalogue());
  const std::string soggiorno = "     2      1200" + format_fixed(r.sections[1].flow, 10, 3);
  const auto row = std::find_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.rfind(soggiorno, 0) == 0; });
  ASSERT_NE(row, lines.end()) << soggiorno;
  EXPECT_NE(row->find(" non serve  "), std::string::npos) << *row;
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("     3         -     0.200", 0) == 0 && l.find(" non serve  ") != l.npos;
  }));
  // A circuit of flows only keeps today's terminals table and settings.
  const std::vector<std::string> plain =
      lines_of(parsed(circuit_text({"serie,1"}, {"1,0,0.4,10,0,,0,0,"})));
  EXPECT_NE(std::find(plain.begin(), plain.end(),
                      "TRATTO   PORTATA    PERCORSO     ECCESSO        KV    DESCRIZIONE"),
            plain.end());
  for (const std::string& l : plain) EXPECT_EQ(l.find("TERMICO"), std::string::npos) << l;
}

// A flow given lower than what it feeds: a line of its own after the settings' warnings,
// its figures told apart however close; the window's message shows the first ten; the
// viewer keeps its first twenty and the summary of a report too long for it.
TEST(CircuitReport, FlowsLowerThanWhatTheyFeedAreTold) {
  const Circuit c = parsed(circuit_text(
      {"serie,1", "temperatura,120"},
      {"1,0,,10,0,,2,0,", "2,1,0.3,10,0,,2,0,", "3,2,0.35,5,0,,1,0,", "4,2,0.25,5,0,,1,0,",
       "5,1,0.4,5,0,,1,0,", "6,0,0.3,5,0,,2,0,", "7,6,0.3004,5,0,,1,0,"}));
  const std::vector<std::string> lines = lines_of(c);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1],
            "ATTENZIONE: tratto 2: portata 0.300 minore della somma dei tratti "
            "alimentati 0.600");
  EXPECT_EQ(lines[2],
            "ATTENZIONE: tratto 6: portata 0.3000 minore della somma dei tratti "
            "alimentati 0.3004");
  EXPECT_EQ(lines[3], "CIRCUITO rete.csv");
  const CircuitResult r = size_circuit(c, small_catalogue());
  EXPECT_EQ(flow_warnings_message(circuit_report(c, r, small_catalogue(), "rete.csv")),
            lines[1] + "\n" + lines[2]);

  // 1500 mains each given less than their terminals.
  std::vector<std::string> sections;
  for (int i = 1; i <= 1500; ++i) {
    sections.push_back(std::to_string(i) + "," + std::to_string(i - 1) + ",0.01,2,0,,4,0,");
    sections.push_back(std::to_string(100000 + i) + "," + std::to_string(i) + ",0.1,3,1,,1,0,");
  }
  const Circuit large = parsed(circuit_text({"serie,1"}, sections));
  const CircuitResult lr = size_circuit(large, small_catalogue());
  ASSERT_EQ(lr.failure, CircuitFailure::none);
  const CircuitReport report = circuit_report(large, lr, small_catalogue(), "grande.csv");
  ASSERT_EQ(report.flow_warnings.size(), 1500u);
  const std::string message = flow_warnings_message(report);
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 10);
  EXPECT_EQ(message.substr(message.rfind('\n') + 1), "... e altri 1490 nella relazione");
  const std::vector<std::string> shown = viewer_lines(report, REPORT_MAX_LINES);
  ASSERT_EQ(shown.size(), static_cast<std::size_t>(REPORT_MAX_LINES));
  EXPECT_EQ(shown[20],
            "... altri 1480 avvisi di portata omessi: il rapporto completo con velnaro --circuit "
            "FILE");
  EXPECT_EQ(shown[21], "CIRCUITO grande.csv");
  EXPECT_NE(
      std::find_if(shown.begin(), shown.end(),
                   [](const std::string& l) { return l.rfind("PORTATA TOTALE [mc/h]=", 0) == 0; }),
      shown.end());
  EXPECT_EQ(shown.back().rfind("CONTENUTO D'ACQUA DEL CIRCUITO [l]=", 0), 0u);
}

// The CSV's columns of version 2: the heat output given, "-" for the Kv of a terminal
// that needs no valve, "portata" for a flow given lower than what it feeds.
TEST(CircuitReport, CsvTellsHeatOutputsValvesNotNeededAndFlowWarnings) {
  const Circuit c =
      parsed(circuit_text_2({"serie,1", "temperatura,70", "salto_termico,10", "eccesso_min,1"},
                            {"1,0,0.1,,10,0,,2,0,", "2,1,,1200,5,0,,1,0,", "3,1,0.2,,50,0,,1,0,"}));
  const CircuitResult r = size_circuit(c, small_catalogue());
  ASSERT_EQ(r.failure, CircuitFailure::none);
  std::stringstream csv(circuit_csv_text(r));
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(csv, line);) rows.push_back(split(line));
  ASSERT_EQ(rows.size(), 4u);
  for (const auto& row : rows) ASSERT_EQ(row.size(), 25u);
  EXPECT_EQ(rows[0][3], "potenza");
  EXPECT_EQ(rows[0][24], "avviso");
  EXPECT_EQ(rows[1][3], "");
  EXPECT_EQ(rows[1][24], "portata");  // 0.1 given, feeding more
  EXPECT_EQ(rows[2][3], "1200");
  EXPECT_EQ(number(rows[2][2]), r.sections[1].flow);
  ASSERT_TRUE(r.sections[1].kv);  // a surplus above 1 Pa
  EXPECT_EQ(number(rows[2][22]), *r.sections[1].kv);
  EXPECT_EQ(rows[2][24], "");
  EXPECT_EQ(rows[3][22], "-");  // the index terminal: no surplus, below 1 Pa
  EXPECT_EQ(rows[3][23], "1");
}

}  // namespace

// The command line writes the report with its long tables' rows made one at a time, and
// the CSV in pieces: the same text as the report held whole and the CSV made whole, over
// a circuit whose flow warning and marks fill every block and one whose CSV passes the
// pieces' size several times.
TEST(CircuitReport, LinesWrittenOneAtATimeAndCsvPiecesAreTheWholeTexts) {
  const Circuit warned = parsed(circuit_text(
      {"serie,1", "perdita_max,150"}, {"1,0,0.1,10,0,,0,0,", "2,1,0.4,5,0,CURVA*2,0,8000,soggiorno",
                                       "3,1,0.2,5,0,,0,8000,cucina"}));
  for (const Circuit& c : {warned, large_circuit(20000)}) {
    const CircuitResult r = size_circuit(c, small_catalogue());
    ASSERT_EQ(r.failure, CircuitFailure::none);
    std::vector<std::string> written;
    each_report_line(circuit_report_without_rows(c, r, small_catalogue(), "rete.csv"), c, r,
                     [&](std::string_view line) { written.emplace_back(line); });
    EXPECT_EQ(written, report_lines(circuit_report(c, r, small_catalogue(), "rete.csv")));
    std::string csv;
    int pieces = 0;
    write_circuit_csv(r, [&](std::string_view piece) {
      csv += piece;
      ++pieces;
    });
    EXPECT_EQ(csv, circuit_csv_text(r));
    EXPECT_GE(pieces, csv.size() >> 20);
  }
}
