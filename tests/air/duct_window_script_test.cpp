// The duct window driven through the program's script driver, on the shipped
// archives. The expected search rows come from the same search run here on the
// shipped duct archive.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "air/air_properties.h"
#include "air/duct_archive.h"
#include "air/duct_case.h"
#include "air/duct_search.h"
#include "base/text_helpers.h"
#include "duct_fixture.h"
#include "support/expected_reports.h"
#include "support/italian_locale.h"
#include "support/script_runner.h"
#include "support/temp_dir.h"

namespace {

const std::string kOpen = "click TForm1.BitBtn2\n";
const std::string kNoMatch = "MESSAGE: nessuna tubazione secondo i criteri assegnati!";

// The quoted text of "KEY ..." at its n-th (0-based) occurrence.
std::string text_of(const ScriptRun& run, const std::string& key, int n = 0) {
  for (const auto& line : run.lines)
    if (line.rfind(key + " ", 0) == 0 && n-- == 0) return unquote(line.substr(key.size() + 1));
  return "<missing " + key + ">";
}

// The items of list `list` ("TTITUNO.ListBox2") at its n-th dump.
std::vector<std::string> items_of(const ScriptRun& run, const std::string& list, int n = 0) {
  std::vector<std::string> items;
  int dump = -1;
  for (const auto& line : run.lines) {
    if (line.rfind(list + " items ", 0) == 0) ++dump;
    if (dump == n && line.rfind(list + " item ", 0) == 0) items.push_back(unquote(line));
  }
  return items;
}

std::string rtrim(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// The lines of the report shown by the report viewer's dumps, page after page; the
// screen shows the first 79 characters of each line.
std::vector<std::string> report_of(const ScriptRun& run) {
  std::vector<std::string> rows;
  const std::string cell = "Tform7.StringGrid1 cell 0 ";
  for (const auto& line : run.lines)
    if (line.rfind(cell, 0) == 0) rows.push_back(rtrim(unquote(line)));
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

// The report line as the screen shows it: whole, since the report column widens to
// the longest line (the static-regain line has 81 characters).
std::string on_screen(const std::string& line) {
  return rtrim(line.substr(0, 130));
}

// The texts of the printed lines ("PRINT text X Y "text" ...").
std::vector<std::string> printed_of(const ScriptRun& run) {
  std::vector<std::string> texts;
  for (const auto& line : run.with_prefix("PRINT text ")) texts.push_back(rtrim(unquote(line)));
  return texts;
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
  for (const auto& l : lines)
    if (l == line) return true;
  return false;
}

void expect_clean_end(const ScriptRun& run) {
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.has_line("END")) << run.err;
}

// The shipped duct archive with the window's default inputs, for the search figures.
class ShippedArchive : public testing::Test {
 protected:
  void SetUp() override {
    duct_archive = load_duct_archive(VELNARO_DATA_DIR);
    air_state.temperature = 20;
    air_state.altitude = 0;
    set_air_properties(20);
    air_state.roughness = 250;
    duct_case = DuctCase{};
    duct_case.flow = 500;
    duct_case.length = 10;
    duct_case.k_factor = 2;
    duct_case.series = DuctSeries::rectangular;
    duct_case.criterion = DuctCriterion::allowable_loss;
    duct_case.design_value = 1.2;
    duct_case.tolerance = 50;
  }
  // Searches with duct_case and returns the items ListBox2 should hold.
  std::vector<std::string> expected_list() {
    set_series_range();
    EXPECT_TRUE(design_search());
    std::vector<std::string> items = {"SCEGLI IL CANALE CLICCANDO SULLA RIGA ",
                                      search_header(duct_case.criterion)};
    for (int i = 1; i <= found_count; ++i) items.push_back(found_rows[i]);
    return items;
  }
  // ListBox2's item for duct `code`, or -1.
  static int item_of(int code) {
    for (int k = 1; k <= found_count; ++k)
      if (found_codes[k] == code) return k + 1;
    return -1;
  }
};

TEST(DuctWindow, FirstOpeningShowsTheRectangularSeriesAndAllowableLoss) {
  ScriptRun run = run_script(kOpen +
                             "dump TTITUNO\n"
                             "click TTITUNO.SpeedButton1\n"
                             "dump Tform7\n"
                             "click Tform7.BitBtn4\n"
                             "click TTITUNO.SpeedButton2\n"
                             "dump TForm8\n"
                             "close TForm8\n");
  expect_clean_end(run);
  EXPECT_EQ(run.value("TTITUNO geometry"), "0 0 1024 768");
  EXPECT_EQ(text_of(run, "TTITUNO caption"), "CALCOLO CANALI");
  std::vector<std::string> ducts = items_of(run, "TTITUNO.ListBox1");
  ASSERT_EQ(ducts.size(), 588u);
  EXPECT_EQ(ducts.front(), "   100X  100   ");
  EXPECT_EQ(run.value("TTITUNO.RadioGroup1 index"), "0");
  EXPECT_EQ(run.value("TTITUNO.RadioGroup2 index"), "1");
  EXPECT_EQ(text_of(run, "TTITUNO.Label2 text"), "Perd amm[pa/m]");
  EXPECT_EQ(text_of(run, "TTITUNO.Edit2 text"), "1.2");
  EXPECT_EQ(text_of(run, "TTITUNO.Edit3 text"), "     500.0");
  EXPECT_EQ(run.value("TTITUNO.ListBox2 visible"), "0");
  // The list highlights its first duct, which "verifica" reports at once
  EXPECT_EQ(run.value("TTITUNO.ListBox1 index"), "0");
  EXPECT_EQ(run.value("TTITUNO.ListBox1 view").rfind("0 ", 0), 0u);
  EXPECT_EQ(text_of(run, "Tform7 caption"), "TUBAZIONE selezionata =   100X  100   ");
  // and "GRAFICO " charts.
  EXPECT_NE(text_of(run, "TForm8 caption").find(" 100X  100 "), std::string::npos);
}

// The duct computed is the one the list highlights, however the highlight moves: the
// keys choose as clicks do; a switch of series highlights the new series' first duct;
// after a search none until a result is chosen, by the keys as by a click, which then
// shows highlighted in the duct list.
TEST(DuctWindow, KeysChooseTheDuctAsClicksDo) {
  const std::string verify =
      "dump TTITUNO\nclick TTITUNO.SpeedButton1\ndump Tform7\nclick Tform7.BitBtn4\n";
  const std::vector<std::string> moves = {"End", "Home", "Down", "PageDown"};
  std::string script = kOpen;
  for (const std::string& keys : moves) script += "key TTITUNO.ListBox1 " + keys + "\n" + verify;
  script += "select TTITUNO.RadioGroup2 0\n" + verify + "key TTITUNO.ListBox1 End\n" + verify;
  // The search rows: a title and a heading, then the ducts; each opens its report.
  // Down moves on from the title, where the focus is.
  const std::vector<std::string> picks = {"Down Down", "End", "Down PageDown"};
  for (const std::string& keys : picks)
    script += "click TTITUNO.BitBtn4\ndump TTITUNO\nkey TTITUNO.ListBox2 " + keys +
              "\ndump Tform7\nclick Tform7.BitBtn4\n" + verify;
  // A click that leaves no duct highlighted leaves none to verify or chart: the
  // window stays active for "&FINE".
  script +=
      "select TTITUNO.ListBox1 -1\nclick TTITUNO.SpeedButton1\nclick TTITUNO.SpeedButton2\n"
      "click TTITUNO.BitBtn2\n";
  ScriptRun run = run_script(script);
  expect_clean_end(run);
  EXPECT_EQ(run.with_prefix("Tform7 caption").size(), 12u);

  const auto index = [&](const std::string& list, int n) {
    return std::stoi(text_of(run, "TTITUNO." + list + " index", n));
  };
  const auto shown = [&](const std::string& list, int n) {
    const auto lines = run.with_prefix("TTITUNO." + list + " visible ");
    return lines.at(static_cast<std::size_t>(n)).substr(lines[0].rfind(' ') + 1);
  };
  const auto item = [&](const std::string& list, int n, int i) {
    return items_of(run, "TTITUNO." + list, n).at(static_cast<std::size_t>(i));
  };
  // Dumps 0-3: the rectangular ducts by the keys; 4 and 5 the circular ones.
  const int rectangular = 588, circular = 43;
  EXPECT_EQ(index("ListBox1", 0), rectangular - 1);
  EXPECT_EQ(index("ListBox1", 1), 0);
  EXPECT_EQ(index("ListBox1", 2), 1);
  EXPECT_GT(index("ListBox1", 3), 2);
  EXPECT_EQ(index("ListBox1", 4), 0);
  EXPECT_EQ(index("ListBox1", 5), circular - 1);
  int report = 0;
  for (int n = 0; n < 6; ++n, ++report)
    EXPECT_EQ(text_of(run, "Tform7 caption", report),
              "TUBAZIONE selezionata =" + item("ListBox1", n, index("ListBox1", n)))
        << n;
  // Dumps 6 to 11: a search (nothing highlighted), then after the pick.
  for (std::size_t p = 0; p < picks.size(); ++p) {
    const int searched = 6 + 2 * static_cast<int>(p), picked = searched + 1;
    EXPECT_EQ(index("ListBox1", searched), -1) << picks[p];
    const int row = index("ListBox2", picked);
    const std::vector<std::string> rows = items_of(run, "TTITUNO.ListBox2", picked);
    if (picks[p] == "Down Down") {
      EXPECT_EQ(row, 2);
    } else if (picks[p] == "End") {
      EXPECT_EQ(row, static_cast<int>(rows.size()) - 1);
    } else {
      EXPECT_GT(row, 2);
    }
    const std::string duct = rows.at(static_cast<std::size_t>(row)).substr(0, 15);
    EXPECT_EQ(shown("ListBox2", searched), "1");
    EXPECT_EQ(shown("ListBox2", picked), "0");
    // The pick's report, then "verifica" of the same duct, highlighted in the duct list.
    EXPECT_EQ(text_of(run, "Tform7 caption", report++), "TUBAZIONE selezionata =" + duct);
    EXPECT_EQ(text_of(run, "Tform7 caption", report++), "TUBAZIONE selezionata =" + duct);
    EXPECT_EQ(item("ListBox1", picked, index("ListBox1", picked)), duct) << picks[p];
  }
}

// Typing finds a duct by its sizes as a person reads them, past the blanks its item
// starts with: "400x  3" the first 400 x 300 duct, which "verifica" then reports.
TEST(DuctWindow, TypingFindsADuctByItsSizes) {
  ScriptRun run = run_script(kOpen +
                             "key TTITUNO.ListBox1 4 0 0 x Space Space 3\ndump TTITUNO\n"
                             "click TTITUNO.SpeedButton1\ndump Tform7\nclick Tform7.BitBtn4\n");
  expect_clean_end(run);
  const std::vector<std::string> ducts = items_of(run, "TTITUNO.ListBox1");
  const auto first = std::find_if(ducts.begin(), ducts.end(), [](const std::string& d) {
    return d.rfind("   400X  300", 0) == 0;
  });
  ASSERT_NE(first, ducts.end());
  EXPECT_EQ(run.value("TTITUNO.ListBox1 index"), std::to_string(first - ducts.begin()));
  EXPECT_EQ(text_of(run, "Tform7 caption"), "TUBAZIONE selezionata =" + *first);
}

TEST(DuctWindow, SeriesAndCriterionSwitches) {
  ScriptRun run = run_script(kOpen +
                             "select TTITUNO.RadioGroup2 0\n"
                             "select TTITUNO.RadioGroup1 1\n"
                             "dump TTITUNO\n"
                             "select TTITUNO.ListBox1 0\n"
                             "click TTITUNO.SpeedButton1\n"
                             "dump Tform7\n"
                             "click Tform7.BitBtn4\n"
                             "select TTITUNO.RadioGroup2 1\n"
                             "select TTITUNO.RadioGroup1 2\n"
                             "dump TTITUNO\n"
                             "select TTITUNO.ListBox1 0\n"
                             "click TTITUNO.SpeedButton1\n"
                             "dump Tform7\n"
                             "click Tform7.BitBtn4\n");
  expect_clean_end(run);
  std::vector<std::string> circular = items_of(run, "TTITUNO.ListBox1", 0);
  ASSERT_EQ(circular.size(), 43u);
  EXPECT_EQ(circular.front(), " D=   50       ");
  EXPECT_EQ(circular.back(), " D= 4000       ");
  EXPECT_EQ(text_of(run, "TTITUNO.Edit3 text", 0), "     250.0");
  EXPECT_EQ(text_of(run, "TTITUNO.Label2 text", 0), "vel amm[m/s]");
  EXPECT_EQ(text_of(run, "TTITUNO.Edit2 text", 0), "2.5");
  EXPECT_EQ(text_of(run, "Tform7 caption", 0), "TUBAZIONE selezionata = D=   50       ");

  EXPECT_EQ(items_of(run, "TTITUNO.ListBox1", 1).size(), 588u);
  EXPECT_EQ(text_of(run, "TTITUNO.Edit3 text", 1), "     500.0");
  EXPECT_EQ(text_of(run, "TTITUNO.Label2 text", 1), "veloc canale prec");
  EXPECT_EQ(text_of(run, "TTITUNO.Edit2 text", 1), "    5.0");
  EXPECT_EQ(text_of(run, "Tform7 caption", 1), "TUBAZIONE selezionata =   100X  100   ");
}

TEST(DuctWindow, ReopeningResetsTheChoicesButKeepsUnchangedFields) {
  ScriptRun run = run_script(kOpen +
                             // circular and static regain, a search list shown, then FINE
                             "select TTITUNO.RadioGroup2 0\n"
                             "select TTITUNO.RadioGroup1 2\n"
                             "set TTITUNO.Edit7 1000\n"
                             "click TTITUNO.BitBtn4\n"
                             "click TTITUNO.BitBtn2\n" +
                             kOpen +
                             "dump TTITUNO\n"
                             // rectangular still chosen: the flow stays as typed
                             "set TTITUNO.Edit3 777\n"
                             "close TTITUNO\n" +
                             kOpen + "dump TTITUNO\n");
  expect_clean_end(run);
  EXPECT_EQ(text_of(run, "TTITUNO.Edit3 text", 0), "     500.0");
  EXPECT_EQ(text_of(run, "TTITUNO.Label2 text", 0), "Perd amm[pa/m]");
  EXPECT_EQ(text_of(run, "TTITUNO.Edit2 text", 0), "1.2");
  EXPECT_EQ(run.value("TTITUNO.ListBox2 visible"), "0");
  EXPECT_EQ(items_of(run, "TTITUNO.ListBox1", 0).size(), 588u);
  EXPECT_EQ(text_of(run, "TTITUNO.Edit3 text", 1), "777");
  EXPECT_EQ(items_of(run, "TTITUNO.ListBox1", 1).size(), 588u);
}

// The verification report of the circular D = 200 duct at 500 m3/h, 10 m, k 2.
const std::vector<std::string> kVerification200 = [] {
  std::vector<std::string> lines = duct200_verification();
  for (std::string& l : lines) l = rtrim(l);  // as report_of() reads the cells
  return lines;
}();

TEST(DuctWindow, VerificationOfTheCircular200Duct) {
  ScriptRun run = run_script(kOpen +
                             "select TTITUNO.RadioGroup2 0\n"
                             "set TTITUNO.Edit3 500\n"
                             "select TTITUNO.ListBox1 13\n"
                             "click TTITUNO.SpeedButton1\n"
                             "dump Tform7\n"
                             "click Tform7.BitBtn4\n");
  expect_clean_end(run);
  EXPECT_EQ(text_of(run, "Tform7 caption"), "TUBAZIONE selezionata = D=  200       ");
  EXPECT_EQ(report_of(run), kVerification200);
}

// A verification refuses a flow that is not positive, with no report (the script
// could not go on in the duct window if the viewer had opened); a decimal comma reads
// as the point does.
TEST(DuctWindow, VerificationRefusesAFlowThatIsNotPositive) {
  ScriptRun run = run_script(kOpen +
                             "select TTITUNO.RadioGroup2 0\n"
                             "select TTITUNO.ListBox1 13\n"
                             "set TTITUNO.Edit3 0\n"
                             "click TTITUNO.SpeedButton1\n"
                             "set TTITUNO.Edit3 -500\n"
                             "click TTITUNO.SpeedButton1\n"
                             "set TTITUNO.Edit3 0,5e3\n"
                             "set TTITUNO.Edit5 10,0\n"
                             "click TTITUNO.SpeedButton1\n"
                             "dump Tform7\n"
                             "click Tform7.BitBtn4\n");
  expect_clean_end(run);
  EXPECT_EQ(run.with_prefix("MESSAGE: ").size(), 2u);
  EXPECT_EQ(run.with_prefix("MESSAGE: la portata deve essere maggiore di zero!").size(), 2u);
  EXPECT_EQ(report_of(run), kVerification200);
}

// Air outside the formulas' ranges is computed with warnings that start the report; a
// search and a chart, which have no report, tell them in a message and go on. A
// temperature at or below absolute zero is refused with a message, nothing computed and
// nothing read (the chart keeps the air of the last verification).
TEST(DuctWindow, AirOutsideTheFormulasRangesIsToldAndAbsoluteZeroIsRefused) {
  const ScriptRun run = run_script(kOpen +
                                   "select TTITUNO.RadioGroup2 0\n"
                                   "select TTITUNO.ListBox1 13\n"
                                   "set TTITUNO.Edit3 500\n"
                                   "set TTITUNO.Edit1 2000\n"
                                   "set TTITUNO.Edit8 5000\n"
                                   "click TTITUNO.SpeedButton1\n"
                                   "dump Tform7\n"
                                   "click Tform7.BitBtn4\n"
                                   "set TTITUNO.Edit1 -273.15\n"
                                   "click TTITUNO.SpeedButton1\n"
                                   "set TTITUNO.Edit1 -300\n"
                                   "click TTITUNO.BitBtn4\n"
                                   "click TTITUNO.SpeedButton2\n"
                                   "close TForm8\n"
                                   "set TTITUNO.Edit1 20\n"
                                   "set TTITUNO.Edit8 0\n"
                                   "click TTITUNO.BitBtn4\n");
  expect_clean_end(run);
  const std::string temperature =
      "ATTENZIONE: temperatura 2000 C fuori dal campo da -50 a 150 C delle formule dell'aria: "
      "risultati solo indicativi";
  const std::string altitude =
      "ATTENZIONE: altitudine 5000 m fuori dalla tabella dell'aria (da -250 a 3000 m): usata la "
      "pressione a 3000 m";
  const std::vector<std::string> report = report_of(run);
  ASSERT_GE(report.size(), 4u);
  EXPECT_EQ(report[0], temperature);
  EXPECT_EQ(report[1], altitude);
  EXPECT_EQ(report[2], "TUBAZIONE selezionata = D=  200");
  EXPECT_EQ(report[6], "ALTITUDINE [M]         5000  TEMPERATURA ARIA [C]       2000.0");
  const std::string refused =
      "MESSAGE: la temperatura deve essere maggiore di -273.15 C (zero assoluto)!";
  EXPECT_EQ(
      run.with_prefix("MESSAGE: "),
      (std::vector<std::string>{refused, refused, "MESSAGE: " + temperature + "\\n" + altitude}));
  EXPECT_EQ(run.with_prefix("Tform7 caption").size(), 1u);
}

// The chart is computed for air at 20 C at sea level, and leaves the window's air as it
// was: the report of a search row opened after it shows the air the search was made with.
TEST(DuctWindow, AChartLeavesTheAirOfTheSearch) {
  const ScriptRun run = run_script(kOpen +
                                   "set TTITUNO.Edit1 40\n"
                                   "set TTITUNO.Edit8 1000\n"
                                   "click TTITUNO.BitBtn4\n"
                                   "select TTITUNO.ListBox1 0\n"
                                   "click TTITUNO.SpeedButton2\n"
                                   "dump TForm8\n"
                                   "close TForm8\n"
                                   "select TTITUNO.ListBox2 2\n"
                                   "dump Tform7\n"
                                   "click Tform7.BitBtn4\n");
  expect_clean_end(run);
  EXPECT_NE(text_of(run, "TForm8 caption").find("T=20 C  ALTITUDINE=0 M SLM"), std::string::npos)
      << "the chart was shown";
  const std::vector<std::string> report = report_of(run);
  ASSERT_GE(report.size(), 6u);
  EXPECT_EQ(report[4], "ALTITUDINE [M]         1000  TEMPERATURA ARIA [C]         40.0");
  EXPECT_EQ(report[5],
            rtrim("MASSA VOLUMICA [kg/mc] " + format_fixed(air_density_at(40, 1000), 10, 3) +
                  "        VISCOSITA  [CST] " + format_fixed(air_viscosity(40), 10, 4)));
}

struct RowCase {
  const char* name;
  int criterion;
  const char* edit2;
  std::vector<std::string> lines;  // lines the report must hold
};
void PrintTo(const RowCase& c, std::ostream* os) {
  *os << c.name;
}

class DuctSearchRow : public ShippedArchive, public testing::WithParamInterface<RowCase> {};

TEST_P(DuctSearchRow, TheCircular200RowOpensItsDesignReport) {
  const RowCase& c = GetParam();
  duct_case.series = DuctSeries::circular;
  duct_case.criterion = static_cast<DuctCriterion>(c.criterion);
  duct_case.design_value = std::stod(c.edit2);
  duct_case.previous_velocity = std::stod(c.edit2);
  duct_case.tolerance = 100;
  std::vector<std::string> list = expected_list();
  int item = item_of(14);  // D = 200
  ASSERT_GT(item, 1);

  const int lines = 14 + (c.criterion == 3 ? 2 : 1) + 4 + 3 + found_count;
  std::string pages = "dump Tform7\n";
  for (int page = 2; page <= (lines + 20) / 21; ++page)
    pages += "click Tform7.BitBtn5\ndump Tform7\n";

  ScriptRun run = run_script(kOpen + "select TTITUNO.RadioGroup2 0\n" +
                             "select TTITUNO.RadioGroup1 " + std::to_string(c.criterion - 1) +
                             "\n"
                             "set TTITUNO.Edit3 500\n"
                             "set TTITUNO.Edit2 " +
                             c.edit2 +
                             "\n"
                             "set TTITUNO.Edit7 100\n"
                             "click TTITUNO.BitBtn4\n"
                             "dump TTITUNO\n"
                             "select TTITUNO.ListBox2 " +
                             std::to_string(item) + "\n" + pages +
                             "click Tform7.BitBtn1\n"
                             "click Tform7.BitBtn4\n"
                             "dump TTITUNO\n");
  expect_clean_end(run);
  EXPECT_EQ(items_of(run, "TTITUNO.ListBox2", 0), list);
  EXPECT_EQ(text_of(run, "Tform7 caption"), "TUBAZIONE selezionata = D=  200       ");
  std::vector<std::string> report = report_of(run);
  ASSERT_EQ(report.size(), static_cast<std::size_t>(lines));
  for (const auto& line : c.lines) EXPECT_TRUE(contains(report, on_screen(line))) << line;
  EXPECT_EQ(report[lines - found_count - 1],
            search_header(static_cast<DuctCriterion>(c.criterion)));
  for (int i = 1; i <= found_count; ++i)
    EXPECT_EQ(report[lines - found_count - 1 + i],
              on_screen(format_int(i, 3) + " " + found_rows[i]));
  // On paper every line is whole.
  std::vector<std::string> printed = printed_of(run);
  for (const auto& line : c.lines) EXPECT_TRUE(contains(printed, line)) << line;
  EXPECT_EQ(run.value("TTITUNO.ListBox2 visible"), "1");  // before the click
  EXPECT_EQ(text_of(run, "TTITUNO.ListBox2 visible", 1), "0");
}

INSTANTIATE_TEST_SUITE_P(
    Criteria, DuctSearchRow,
    testing::Values(
        RowCase{"AllowableLoss",
                1,
                "1.2",
                {"PERDITA assegnata(in pascal/metro)=     1.200 totale=    12.000",
                 "PERDITA DI CARICO TOTALE IN PASCAL=    37.794",
                 "Scostamento % fra i valori calcolati e quelli di progetto=      68.2"}},
        RowCase{"AllowableVelocity",
                2,
                "2.5",
                {"velocita assegnata[m/s]=     2.500",
                 "Scostamento % fra i valori calcolati e quelli di progetto=      43.5"}},
        RowCase{"StaticRegain",
                3,
                "5.0",
                {"Progetto a recupero di statica recupero di pressione statica(guadagno)=     "
                 "3.286",
                 "velocita ramo precedente=     5.000",
                 "Scostamento % fra i valori calcolati e quelli di progetto=     -91.3"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ShippedArchive, ThirtyMatchesListTwentyTwoItems) {
  duct_case.design_value = 1.35;
  set_series_range();
  int matches = 0;  // every match of the rectangular series, beyond the 20 listed
  for (int code = duct_case.first_code; code <= duct_case.last_code; ++code) {
    DuctCase keep = duct_case;
    duct_case.first_code = duct_case.last_code = static_cast<std::uint16_t>(code);
    matches += design_search() ? 1 : 0;
    duct_case = keep;
  }
  ASSERT_EQ(matches, 30);
  std::vector<std::string> list = expected_list();
  ASSERT_EQ(list.size(), 22u);

  ScriptRun run = run_script(kOpen +
                             "set TTITUNO.Edit2 1.35\n"
                             "click TTITUNO.BitBtn4\n"
                             "dump TTITUNO\n"
                             // the instruction and header lines are not choices
                             "select TTITUNO.ListBox2 0\n"
                             "select TTITUNO.ListBox2 1\n"
                             "dump TTITUNO\n"
                             "select TTITUNO.ListBox2 2\n"
                             "dump Tform7\n"
                             "click Tform7.BitBtn5\n"
                             "dump Tform7\n"
                             "click Tform7.BitBtn5\n"
                             "dump Tform7\n"
                             "click Tform7.BitBtn4\n");
  expect_clean_end(run);
  EXPECT_EQ(items_of(run, "TTITUNO.ListBox2", 0), list);
  EXPECT_EQ(text_of(run, "TTITUNO.ListBox2 visible", 1), "1");
  EXPECT_EQ(text_of(run, "Tform7 caption"), "TUBAZIONE selezionata =" + duct_label(found_codes[1]));
  std::vector<std::string> report = report_of(run);
  // Three pages: a rectangular duct's report has the real mean velocity after the
  // velocity in the equivalent circular duct.
  ASSERT_EQ(report.size(), 43u);
  EXPECT_EQ(report[14].rfind("VELOCITA MEDIA REALE [m/s] ", 0), 0u) << report[14];
  EXPECT_EQ(report[20], "Scostamento % fra i valori calcolati e quelli di progetto=      48.6");
  EXPECT_EQ(report[21], "");
  EXPECT_EQ(report.back(), rtrim(" 20 " + found_rows[20]));
}

TEST(DuctWindow, ToleranceZeroOrNegativeFindsNothingAndOldRowsDoNothing) {
  ScriptRun run = run_script(kOpen +
                             "click TTITUNO.BitBtn4\n"
                             "set TTITUNO.Edit7 0\n"
                             "click TTITUNO.BitBtn4\n"
                             "set TTITUNO.Edit7 -5\n"
                             "click TTITUNO.BitBtn4\n"
                             "select TTITUNO.ListBox2 2\n"
                             // still the duct window taking actions: no report opened
                             "click TTITUNO.SpeedButton1\n"
                             "dump TTITUNO\n");
  expect_clean_end(run);
  EXPECT_EQ(run.with_prefix(kNoMatch).size(), 2u);
  EXPECT_EQ(run.value("TTITUNO.ListBox2 visible"), "1");
  EXPECT_EQ(run.value("TTITUNO.ListBox2 items"), "22");
  EXPECT_TRUE(run.with_prefix("Tform7").empty());
}

// A search refuses a flow that is not positive, as a verification does, and changes
// nothing: the rows of the search before stay listed, but no row opens its duct with
// that flow, whether a refused search or a verification read it.
TEST(DuctWindow, SearchRefusesAFlowThatIsNotPositiveAndOldRowsOpenNothing) {
  const std::string kRefused = "MESSAGE: la portata deve essere maggiore di zero!";
  ScriptRun run = run_script(kOpen +
                             "click TTITUNO.BitBtn4\n"
                             "set TTITUNO.Edit3 0\n"
                             // no duct is chosen after a search: nothing to verify
                             "click TTITUNO.SpeedButton1\n"
                             "select TTITUNO.ListBox2 2\n"
                             "click TTITUNO.BitBtn4\n"
                             "set TTITUNO.Edit3 -500\n"
                             "click TTITUNO.BitBtn4\n"
                             "select TTITUNO.ListBox2 3\n"
                             "click TTITUNO.SpeedButton2\n"
                             "dump TTITUNO\n");
  expect_clean_end(run);
  EXPECT_EQ(run.with_prefix("MESSAGE: "), std::vector<std::string>(4, kRefused));
  EXPECT_TRUE(run.with_prefix("ERROR: ").empty());
  EXPECT_TRUE(run.with_prefix("Tform7").empty());
  EXPECT_TRUE(run.with_prefix("TForm8").empty());
  EXPECT_EQ(run.value("TTITUNO.ListBox2 visible"), "1");
  EXPECT_EQ(run.value("TTITUNO.ListBox2 items"), "22");
}

TEST(DuctWindow, TubazioniListsTheWholeArchive) {
  ScriptRun run = run_script(kOpen +
                             "click TTITUNO.BitBtn1\n"
                             "dump Tform7\n"
                             "click Tform7.BitBtn4\n");
  expect_clean_end(run);
  EXPECT_EQ(text_of(run, "Tform7 caption"), "ARCHIVIO CANALI  numero: 631");
  EXPECT_EQ(text_of(run, "Tform7.StringGrid1 cell 0 3"), "  1  ");
  EXPECT_EQ(text_of(run, "Tform7.StringGrid1 cell 1 3"), " D=   50       ");
  EXPECT_EQ(run.value("Tform7.BitBtn5 visible"), "1");  // more than one page
}

// An archive of other length with a duct of diameter 0: the series follow the
// archive, and the bad duct's message is shown while the program goes on.
TEST(DuctWindow, DiameterZeroIsReportedAndTheProgramGoesOn) {
  TempDir work;
  for (const char* f : {"nserie6.dat", "tubi.dat", "informo.txt"})
    std::filesystem::copy_file(std::filesystem::path(VELNARO_DATA_DIR) / f, work.path() / f);
  work.write("canali.txt",
             "200\n0\n6\n0\n1\n1\n"
             "0\n0\n6\n0\n1\n1\n"
             "300\n200\n6\n0\n1\n1\n");
  ScriptOptions options;
  options.work_dir = work.path();
  ScriptRun run = run_script(kOpen +
                                 "dump TTITUNO\n"
                                 "select TTITUNO.RadioGroup2 0\n"
                                 "select TTITUNO.ListBox1 1\n"
                                 "click TTITUNO.SpeedButton1\n"
                                 "click TTITUNO.BitBtn4\n"
                                 "dump TTITUNO\n",
                             options);
  expect_clean_end(run);
  EXPECT_EQ(items_of(run, "TTITUNO.ListBox1", 0), std::vector<std::string>{"   300X  200   "});
  EXPECT_EQ(items_of(run, "TTITUNO.ListBox1", 1),
            (std::vector<std::string>{" D=  200       ", " D=    0       "}));
  EXPECT_EQ(run.with_prefix("ERROR: velocita:diametro=0!").size(), 2u);
}

// Under an Italian locale (decimal comma) the fields are read and written with a point.
TEST(DuctWindow, ItalianLocaleStillUsesThePoint) {
  ItalianLocale italian;
  if (!italian.unavailable().empty()) GTEST_SKIP() << italian.unavailable();
  ScriptRun run = run_script(kOpen +
                             "select TTITUNO.RadioGroup2 0\n"
                             "dump TTITUNO\n"
                             "set TTITUNO.Edit3 5.0e2\n"
                             "set TTITUNO.Edit1 20.0\n"
                             "set TTITUNO.Edit5 10.0\n"
                             "set TTITUNO.Edit4 2.0\n"
                             "select TTITUNO.ListBox1 13\n"
                             "click TTITUNO.SpeedButton1\n"
                             "dump Tform7\n"
                             "click Tform7.BitBtn4\n");
  expect_clean_end(run);
  EXPECT_EQ(text_of(run, "TTITUNO.Edit3 text"), "     250.0");
  EXPECT_EQ(report_of(run), kVerification200);
}

}  // namespace
