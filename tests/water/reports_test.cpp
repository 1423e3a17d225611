// The verification report, the design search and its report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/arithmetic.h"
#include "report/report_buffer.h"
#include "water/water_hydraulics.h"
#include "water/water_reports.h"
#include "water_fixture.h"

namespace {

std::vector<std::string> report_lines() {
  std::vector<std::string> lines;
  for (int i = 1; i <= report_line_count; ++i) lines.push_back(report_buffer[i]);
  return lines;
}

void put_old_report() {
  report_clear();
  report_add_line("vecchio rapporto");
}

// Series 1: pipes of inner diameter 12, 16, 20 and 26 mm (codes 1 to 4); series 2:
// one pipe (code 5) and so no range; pipe 6 has no series, pipe 7 is empty.
class WaterReports : public testing::Test {
 protected:
  void SetUp() override {
    report_buffer_start();
    clear_archive_tables(7, 3);
    series_table[1] = make_series("ACCIAIO NERO EN 10255 serie media", 7850, 45, 1, 4);
    series_table[2] = make_series("UNICO", 7850, 45, 5, 0);
    series_table[3] = make_series("VUOTA", 7850, 45, 7, 7);
    pipe_table[1] = make_pipe("DN 12", 16.0, 12.0, 1);
    pipe_table[2] = make_pipe("DN 16", 20.0, 16.0, 1);
    pipe_table[3] = make_pipe("DN 20", 26.9, 20.0, 1);
    pipe_table[4] = make_pipe("DN 26", 33.7, 26.0, 1);
    pipe_table[5] = make_pipe("SOLO", 33.7, 26.0, 2);
    pipe_table[6] = make_pipe("SENZA SERIE", 26.9, 20.0, 0);
    pipe_table[7] = make_pipe("VUOTO", 0.0, 0.0, 3);
    hydraulic_state = {};
    hydraulic_state.temperature = 20.0;
    set_water_temperature(20.0);
    hydraulic_state.roughness = 250.0;
    in.water_flow = 0.5;
    in.pipe_length = 1.0;
    in.loss_coefficient = 0.0;
    in.allowable_value = 300.0;
    in.chosen_series = 1;
    in.design_criterion = 1;
    in.roughness_text = "250";
  }
  TWaterInputs in;
};

TEST_F(WaterReports, VerificationOfTheTwentyMillimetrePipe) {
  std::string caption = write_verification_report(3, in);
  const std::vector<std::string> expected = {
      "TUBAZIONE=DN 20          ",
      "SERIE=ACCIAIO NERO EN 10255 serie media",
      "DIAMETRO INTERNO:[MM]      20.00",
      "ACQUA VISCOSITA        [CST]     0.9960",
      "MASSA VOLUMICA [KG/MC]      998.1",
      "TEMPERATURA ACQUA[C]       20.0",
      "PORTATA [mc/h]        0.5",
      "lunghezza tubazione(m)=      1.00",
      "k(perdite concentrate =       0.0",
      "VELOCITA[m/s]=     0.442",
      "Lamda=    0.0461",
      "NUMERO DI  REYNOLDS=      8878",
      "RUGOSITA ASSOLUTA=250",
      "RUGOSITA  RELATIVA=    0.0125",
      "PERDITA DI CARICO TOTALE IN MT H2O=     0.023",
      "PERDITA DI CARICO TOTALE IN MM H2O=      22.9",
      "PERDITA DI CARICO TOTALE IN PASCAL=     224.9",
      "PERDITA DI CARICO distribuita IN PASCAL=     224.9",
      "PERDITA DI CARICO concentrata IN PASCAL=       0.0",
  };
  EXPECT_EQ(report_lines(), expected);
  EXPECT_EQ(caption, expected[0]);
  EXPECT_EQ(current_pipe.inner_diameter, 20.0);
}

TEST_F(WaterReports, VerificationWithConcentratedLoss) {
  in.loss_coefficient = 2.0;
  in.roughness_text = "     250.0";
  write_verification_report(3, in);
  auto lines = report_lines();
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[12], "RUGOSITA ASSOLUTA=     250.0");
  EXPECT_EQ(lines[16], "PERDITA DI CARICO TOTALE IN PASCAL=     420.0");
  EXPECT_EQ(lines[18], "PERDITA DI CARICO concentrata IN PASCAL=     195.1");
}

TEST_F(WaterReports, VerificationWithZeroFlowKeepsTheFrictionFactor) {
  hydraulic_state.friction_factor = 0.0321;
  in.water_flow = 0.0;
  write_verification_report(3, in);
  auto lines = report_lines();
  EXPECT_EQ(lines[9], "VELOCITA[m/s]=     0.000");
  EXPECT_EQ(lines[10], "Lamda=    0.0321");
  EXPECT_EQ(lines[11], "NUMERO DI  REYNOLDS=         0");
  EXPECT_EQ(lines[14], "PERDITA DI CARICO TOTALE IN MT H2O=     0.000");
  for (int i = 15; i < 19; ++i) EXPECT_EQ(lines[i].substr(lines[i].size() - 10), "       0.0") << i;
}

TEST_F(WaterReports, VerificationOfPipeWithoutSeriesOrWithoutChoice) {
  hydraulic_state.reynolds = 4321.0;
  write_verification_report(6, in);
  auto lines = report_lines();
  EXPECT_EQ(lines[1], "SERIE=");
  EXPECT_EQ(lines[11], "NUMERO DI  REYNOLDS=      4321");
  EXPECT_EQ(lines[17], "PERDITA DI CARICO distribuita IN PASCAL=       0.0");

  // No pipe chosen: no distributed loss; the pipe last selected anywhere is shown.
  select_pipe(3);
  write_verification_report(0, in);
  lines = report_lines();
  EXPECT_EQ(lines[0], "TUBAZIONE=DN 20          ");
  EXPECT_EQ(lines[9], "VELOCITA[m/s]=     0.442");
  EXPECT_EQ(lines[17], "PERDITA DI CARICO distribuita IN PASCAL=       0.0");
}

TEST_F(WaterReports, LongTextsAreCut) {
  series_table[1] = make_series(std::string(40, 'S'), 7850, 45, 1, 4);
  in.roughness_text = std::string(200, '9');
  write_verification_report(3, in);
  auto lines = report_lines();
  EXPECT_EQ(lines[1], "SERIE=" + std::string(40, 'S'));
  EXPECT_EQ(lines[12].size(), 130u);
}

TEST_F(WaterReports, EmptyPipeRecordFaultKeepsThePreviousReport) {
  put_old_report();
  EXPECT_THROW(write_verification_report(7, in), ArithmeticError);
  EXPECT_EQ(report_lines(), std::vector<std::string>{"vecchio rapporto"});
}

struct SearchCase {
  const char* name;
  int criterion;
  double allowable;
  double length;
  int series;
  TDesignResult result;
  int found;
};

class DesignSearch : public WaterReports, public testing::WithParamInterface<SearchCase> {};

TEST_P(DesignSearch, FindsTheFirstPipeThatMeetsTheCriterion) {
  const SearchCase& c = GetParam();
  in.design_criterion = static_cast<std::int16_t>(c.criterion);
  in.allowable_value = c.allowable;
  in.pipe_length = c.length;
  in.chosen_series = static_cast<std::uint16_t>(c.series);
  put_old_report();
  TDesignOutcome out = run_design_search(in);
  EXPECT_EQ(out.result, c.result);
  EXPECT_EQ(out.found, c.found);
  switch (c.result) {
    case TDesignResult::reported:
      EXPECT_EQ(report_line_count, 20);
      EXPECT_EQ(out.caption, report_buffer[1]);
      EXPECT_EQ(current_pipe.inner_diameter, pipe_table[c.found].inner_diameter);
      break;
    case TDesignResult::series_below_one:
    case TDesignResult::limits_not_found:
      EXPECT_EQ(report_lines(), std::vector<std::string>{"vecchio rapporto"});
      break;
    default:
      EXPECT_EQ(report_line_count, 0);
  }
  EXPECT_EQ(selected_pipe, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesignSearch,
    testing::Values(
        SearchCase{"loss_300_finds_20mm", 1, 300, 1, 1, TDesignResult::reported, 3},
        SearchCase{"loss_100_finds_26mm", 1, 100, 1, 1, TDesignResult::reported, 4},
        SearchCase{"loss_50_finds_none", 1, 50, 1, 1, TDesignResult::no_pipe, 0},
        SearchCase{"velocity_1_finds_16mm", 2, 1, 1, 1, TDesignResult::reported, 2},
        SearchCase{"velocity_02_finds_none", 2, 0.2, 1, 1, TDesignResult::no_pipe, 0},
        SearchCase{"no_length_takes_the_first", 1, 50, 0, 1, TDesignResult::reported, 1},
        SearchCase{"one_pipe_series_has_no_limits", 1, 300, 1, 2, TDesignResult::limits_not_found,
                   0},
        SearchCase{"empty_series_has_no_limits", 1, 300, 1, 30, TDesignResult::limits_not_found, 0},
        SearchCase{"no_series_chosen", 1, 300, 1, 0, TDesignResult::series_below_one, 0}),
    [](const testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

TEST(DesignMessages, Texts) {
  EXPECT_STREQ(design_message(TDesignResult::series_below_one), "serie<1!");
  EXPECT_STREQ(design_message(TDesignResult::limits_not_found), "limiti non trovati!");
  EXPECT_STREQ(design_message(TDesignResult::no_pipe),
               "nessuna tubazione secondo i criteri assegnati!");
  EXPECT_STREQ(design_message(TDesignResult::reported), "");
}

TEST_F(WaterReports, DesignReportByAllowableLoss) {
  TDesignOutcome out = run_design_search(in);
  const std::vector<std::string> expected = {
      "TUBAZIONE selezionata =DN 20          ",
      "SERIE=ACCIAIO NERO EN 10255 serie media",
      "DIAMETRO INTERNO:[mm]      20.00",
      "TEMPERATURA ACQUA[C]       20.0",
      "ACQUA VISCOSITA        [CST]     0.9960",
      "MASSA VOLUMICA [kg/mc]      998.1",
      "PORTATA [mc/h]        0.5",
      "VELOCITA[m/s]=     0.442",
      "lunghezza tubazione[m]=       1.0",
      "k(perdite concentrate) =       0.0",
      "Lamda=    0.0461",
      "NUMERO DI  REYNOLDS=      8878",
      "RUGOSITA ASSOLUTA[micron]=250",
      "RUGOSITA  RELATIVA=    0.0125",
      "PERDITA assegnata(in pascal/metro)=     300.0",
      "PERDITA DI CARICO TOTALE IN MT H2O=     0.023",
      "PERDITA DI CARICO TOTALE IN MM H2O=      22.9",
      "PERDITA DI CARICO TOTALE IN PASCAL=     224.9",
      "PERDITA DI CARICO distribuita IN PASCAL=     224.9",
      "PERDITA DI CARICO concentrata IN PASCAL=       0.0",
  };
  EXPECT_EQ(report_lines(), expected);
  EXPECT_EQ(out.caption, expected[0]);
  EXPECT_EQ(expected[0].size(), 38u);
}

TEST_F(WaterReports, DesignReportByAllowableVelocity) {
  in.design_criterion = 2;
  in.allowable_value = 1.5;
  TDesignOutcome out = run_design_search(in);
  EXPECT_EQ(out.found, 1);
  auto lines = report_lines();
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[14], "velocita assegnata[m/s]=       1.5");
  EXPECT_EQ(lines[7], "VELOCITA[m/s]=     1.228");
  // The report shows the found pipe's own friction values, not the last candidate's.
  EXPECT_NEAR(hydraulic_state.relative_roughness, 250.0 / 12000.0, 1e-15);
}

TEST_F(WaterReports, DesignCandidateWithZeroDiameterIsAnArithmeticFault) {
  in.chosen_series = 3;
  EXPECT_THROW(run_design_search(in), ArithmeticError);
}

}  // namespace
