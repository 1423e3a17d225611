// The sections' inputs in the report and the CSV, and the circuit's quantities: the
// lengths of each size, the water the pipes hold or the ducts' sheet, the fittings, in the
// report's last tables and as CSV; figures worked by hand from the small catalogue's sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "base/csv_records.h"
#include "circuit/circuit_quantities.h"
#include "circuit/circuit_report.h"
#include "circuit/circuit_sizing.h"
#include "circuit_fixture.h"

namespace {

constexpr double kPi = 3.14159265358979;

struct Sized {
  Circuit circuit;
  CircuitResult result;
};

Sized sized(const std::vector<std::string>& settings, const std::vector<std::string>& sections) {
  Sized s{parsed(circuit_text(settings, sections)), {}};
  s.result = size_circuit(s.circuit, small_catalogue());
  EXPECT_EQ(s.result.failure, CircuitFailure::none);
  return s;
}

// DN 20 (21.7 mm) in sections 1 and 2, DN 15 (16 mm) in section 3; curves in two
// sections, the code written in either case.
Sized water_circuit() {
  return sized({"serie,1"}, {"1,0,,10,0.5,CURVA*2;TEE,2,0,\"sala, \"\"A\"\"\"",
                             "2,1,0.4,4,0,curva*3,2,0,", "3,1,0.2,5,0,,1,0,bagno"});
}

// A 300x200 duct 5 m long and a circular one of 200 mm, 3 m.
Sized air_circuit() {
  return sized({"fluido,aria"}, {"1,0,,5,0,GOMITO*2,4,0,", "2,1,500,3,0,,2,0,"});
}

std::vector<std::vector<std::string>> records(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  CsvRecords in(csv);
  std::vector<CsvField> fields;
  while (in.next(fields)) {
    rows.emplace_back();
    for (const CsvField& f : fields) rows.back().push_back(f.text);
  }
  return rows;
}

TEST(CircuitQuantities, PipesHoldTheirWaterAndFittingsAreCounted) {
  const Sized s = water_circuit();
  const CircuitQuantities q = circuit_quantities(s.circuit, s.result, small_catalogue());
  EXPECT_TRUE(q.water);
  ASSERT_EQ(q.sizes.size(), 2u);
  // DN 15: pi x 0.016^2 / 4 x 5 m = 0.0010053 m3; DN 20: pi x 0.0217^2 / 4 x 14 m.
  EXPECT_EQ(q.sizes[0].code, 1);
  EXPECT_EQ(q.sizes[0].name, "DN 15");
  EXPECT_DOUBLE_EQ(q.sizes[0].length, 5);
  EXPECT_NEAR(q.sizes[0].water, 1.00531, 1e-5);
  EXPECT_EQ(q.sizes[1].code, 2);
  EXPECT_DOUBLE_EQ(q.sizes[1].length, 14);
  EXPECT_NEAR(q.sizes[1].water, kPi * 0.000470890 / 4 * 14 * 1000, 1e-5);
  EXPECT_NEAR(q.sizes[1].water, 5.17771, 1e-5);
  EXPECT_DOUBLE_EQ(q.length, 19);
  EXPECT_NEAR(q.water_volume, 1.00531 + 5.17771, 2e-5);
  EXPECT_DOUBLE_EQ(q.sheet, 0);
  ASSERT_EQ(q.fittings.size(), 2u);
  EXPECT_EQ(q.fittings[0].code, "CURVA");  // 2 in section 1, 3 in section 2
  EXPECT_EQ(q.fittings[0].count, 5);
  EXPECT_EQ(q.fittings[0].description, "curva");
  EXPECT_EQ(q.fittings[1].code, "TEE");
  EXPECT_EQ(q.fittings[1].count, 1);
}

TEST(CircuitQuantities, DuctsTakeTheirSheetFromThePerimeter) {
  const Sized s = air_circuit();
  const CircuitQuantities q = circuit_quantities(s.circuit, s.result, small_catalogue());
  EXPECT_FALSE(q.water);
  ASSERT_EQ(q.sizes.size(), 2u);
  // D=200 x 3 m: pi x 0.2 x 3 = 1.88496 m2; 300x200 x 5 m: 2 x (0.3 + 0.2) x 5 = 5 m2.
  EXPECT_EQ(q.sizes[0].name, "D=  200");
  EXPECT_NEAR(q.sizes[0].sheet, 1.88496, 1e-5);
  EXPECT_EQ(q.sizes[1].name, "300X  200");
  EXPECT_NEAR(q.sizes[1].sheet, 5.0, 1e-12);
  EXPECT_NEAR(q.sheet, 6.88496, 1e-5);
  EXPECT_DOUBLE_EQ(q.water_volume, 0);
  ASSERT_EQ(q.fittings.size(), 1u);
  EXPECT_EQ(q.fittings[0].count, 2);
}

// The quantities' CSV: a row a size, the totals, a row a fitting; water in `acqua` for
// pipes, sheet in `lamiera` for ducts, the other empty.
TEST(CircuitQuantities, CsvHasARowForEachSizeTheTotalsAndEachFitting) {
  const Sized w = water_circuit();
  const auto rows =
      records(quantities_csv_text(circuit_quantities(w.circuit, w.result, small_catalogue())));
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"voce", "codice", "nome", "lunghezza", "acqua",
                                               "lamiera", "numero"}));
  EXPECT_EQ(rows[1][0] + rows[1][1] + rows[1][2] + rows[1][3], "misura1DN 155");
  EXPECT_NEAR(std::stod(rows[1][4]), 1.00531, 1e-5);
  EXPECT_EQ(rows[1][5] + rows[1][6], "");
  EXPECT_EQ(rows[3][0] + rows[3][1] + rows[3][2] + rows[3][3], "totale19");
  EXPECT_NEAR(std::stod(rows[3][4]), 6.18302, 1e-5);
  EXPECT_EQ(rows[4], (std::vector<std::string>{"pezzo", "CURVA", "curva", "", "", "", "5"}));
  EXPECT_EQ(rows[5], (std::vector<std::string>{"pezzo", "TEE", "T", "", "", "", "1"}));

  const Sized a = air_circuit();
  const auto air =
      records(quantities_csv_text(circuit_quantities(a.circuit, a.result, small_catalogue())));
  ASSERT_EQ(air.size(), 5u);
  EXPECT_EQ(air[2][2] + "," + air[2][4] + "," + air[2][5], "300X  200,,5");
  EXPECT_EQ(air[3][0] + "," + air[3][3] + "," + air[3][4], "totale,8,");
}

// The inputs' table: length, k with the fittings' (0.5 + 2 x 0.5 + 1), the fittings as
// the file writes them, cut to their column, and the description after them.
TEST(CircuitQuantities, TheReportGivesEachSectionsInputsAndTheQuantities) {
  const Sized s = water_circuit();
  const std::vector<std::string> lines =
      report_lines(circuit_report(s.circuit, s.result, small_catalogue(), "rete.csv"));
  const auto at = [&](const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) - lines.begin();
  };
  const std::string pezzi = "PEZZI" + std::string(53, ' ');
  const auto inputs = at("DATI DEI TRATTI (K = k del tratto + k dei pezzi speciali)");
  ASSERT_LT(inputs + 6, static_cast<long>(lines.size()));
  EXPECT_EQ(lines[inputs + 1], "TRATTO  LUNGHEZZA        K  " + pezzi + "  DESCRIZIONE");
  EXPECT_EQ(lines[inputs + 2], "                m");
  EXPECT_EQ(lines[inputs + 3],
            "     1      10.00     2.50  CURVA*2;TEE*1" + std::string(45, ' ') + "  sala, \"A\"");
  EXPECT_EQ(lines[inputs + 4], "     2       4.00     1.50  CURVA*3" + std::string(51, ' ') + "  ");
  EXPECT_EQ(lines[inputs + 6], "");
  EXPECT_LT(inputs, at("TERMINALI (* = circuito piu sfavorito)"));
  const std::vector<std::string> quantities = {
      "QUANTITA PER MISURA",
      "   COD  MISURA           LUNGHEZZA      ACQUA",
      "                                 m          l",
      "     1  DN 15                 5.00       1.01",
      "     2  DN 20                14.00       5.18",
      "",
      "LUNGHEZZA TOTALE [m]=       19.00",
      "CONTENUTO D'ACQUA DEL CIRCUITO [l]=        6.18",
      "",
      "PEZZI SPECIALI",
      "CODICE        NUMERO    DESCRIZIONE",
      "CURVA              5    curva",
      "TEE                1    T",
  };
  ASSERT_GE(lines.size(), quantities.size());
  EXPECT_EQ(
      std::vector<std::string>(lines.end() - static_cast<long>(quantities.size()), lines.end()),
      quantities);
  EXPECT_EQ(lines[lines.size() - quantities.size() - 2].rfind("PORTATA TOTALE", 0), 0u);

  // Lengths that add up past the largest double: the total is told, not a fault.
  const Sized far = sized({"serie,1"}, {"1,0,0.001,1e308,0,,4,0,", "2,0,0.001,1e308,0,,4,0,"});
  const std::vector<std::string> huge =
      report_lines(circuit_report(far.circuit, far.result, small_catalogue(), "rete.csv"));
  EXPECT_EQ(huge[huge.size() - 2], "LUNGHEZZA TOTALE [m]=    infinito");
  EXPECT_EQ(huge.back(), "CONTENUTO D'ACQUA DEL CIRCUITO [l]=    infinito");

  // Ducts: their sheet, and no fittings' table without fittings.
  const Sized a = sized({"fluido,aria"}, {"1,0,400,5,0,,4,0,"});
  const std::vector<std::string> air =
      report_lines(circuit_report(a.circuit, a.result, small_catalogue(), "rete.csv"));
  EXPECT_EQ(air.back(), "SUPERFICIE DI LAMIERA DEL CIRCUITO [mq]=        5.00");
  EXPECT_EQ(air[air.size() - 6], "   COD  MISURA           LUNGHEZZA    LAMIERA");
}

// A list of fittings longer than its column is cut there, as the report cuts its texts;
// the CSV holds it whole, and the texts quoted as RFC 4180 says.
TEST(CircuitQuantities, LongFittingsAreCutInTheReportAndWholeInTheCsv) {
  const Sized s = sized({"serie,1"}, {"1,0,0.4,10,0,CURVA*9999;CURVA*9999;CURVA*9999;TEE*7,2,0,"
                                      "\"sala, \"\"A\"\"\""});
  const std::string whole = "CURVA*9999;CURVA*9999;CURVA*9999;TEE*7";
  ASSERT_EQ(s.result.sections[0].fittings, whole);
  const CircuitReport report = circuit_report(s.circuit, s.result, small_catalogue(), "rete.csv");
  ASSERT_EQ(report.input_rows.size(), 1u);
  const std::string wide = whole + ";" + whole;
  const Sized w = sized({"serie,1"}, {"1,0,0.4,10,0," + wide + ",2,0,fine"});
  const std::string row =
      circuit_report(w.circuit, w.result, small_catalogue(), "rete.csv").input_rows[0];
  EXPECT_EQ(row.substr(28), w.result.sections[0].fittings.substr(0, 58) + "  fine");
  // The CSV: the four inputs right after `potenza`.
  const auto rows = records(circuit_csv_text(s.result));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(rows[0].begin() + 3, rows[0].begin() + 8),
            (std::vector<std::string>{"potenza", "lunghezza", "k_totale", "pezzi", "descrizione"}));
  EXPECT_EQ(rows[1][4], "10");
  EXPECT_EQ(std::stod(rows[1][5]), s.result.sections[0].k_total);
  EXPECT_EQ(rows[1][6], whole);
  EXPECT_EQ(rows[1][7], "sala, \"A\"");
  EXPECT_NE(circuit_csv_text(s.result).find(",\"sala, \"\"A\"\"\","), std::string::npos);
}

// A report too long for the viewer: the sections' and terminals' rows keep the room they
// had, the inputs' table takes what is left with a line saying how many it leaves out, and
// the quantities still end it.
TEST(CircuitQuantities, TheViewerCutsTheInputsTableBeforeTheSections) {
  std::vector<std::string> sections;
  for (int i = 1; i <= 150; ++i) {
    sections.push_back(std::to_string(i) + "," + std::to_string(i - 1) + ",,2,0,CURVA,4,0,");
    sections.push_back(std::to_string(1000 + i) + "," + std::to_string(i) + ",0.1,3,1,,1,0,");
  }
  const Sized s = sized({"serie,1"}, sections);
  const CircuitReport report = circuit_report(s.circuit, s.result, small_catalogue(), "r.csv");
  const std::vector<std::string> shown = viewer_lines(report, REPORT_MAX_LINES);
  ASSERT_EQ(shown.size(), static_cast<std::size_t>(REPORT_MAX_LINES));
  const auto at = [&](const std::string& text) {
    return std::find(shown.begin(), shown.end(), text) - shown.begin();
  };
  const auto rows = at(report.section_header[1]) + 1;
  EXPECT_EQ(shown[rows + 299], report.section_rows.back());  // all 300 sections
  EXPECT_EQ(shown[rows + 300], "");
  const auto inputs = at(report.input_header[2]) + 1;
  ASSERT_EQ(inputs, rows + 304);
  const auto note = std::find_if(shown.begin() + inputs, shown.end(), [](const std::string& l) {
    return l.rfind("... altri ", 0) == 0;
  });
  ASSERT_NE(note, shown.end());
  EXPECT_EQ(*note, "... altri " + std::to_string(300 - (note - shown.begin() - inputs)) +
                       " tratti omessi: il rapporto completo con velnaro --circuit FILE");
  EXPECT_EQ(shown.back(), "CURVA            150    curva");
}

}  // namespace
