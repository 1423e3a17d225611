// The circuit as the circuit window edits it: texts of fields and cells to and from a
// circuit, faults placed on their field or cell with the file reader's message, rows
// added and deleted, and the pressure profile of the index circuit.
#include "circuit/circuit_sheet.h"

#include <gtest/gtest.h>

#include "base/arithmetic.h"
#include "base/text_helpers.h"
#include "circuit/circuit_profile.h"
#include "circuit/circuit_sizing.h"
#include "circuit/circuit_text.h"
#include "circuit/fluid_defaults.h"
#include "circuit_fixture.h"

namespace {

const std::vector<std::string> kSettings = {"fluido,acqua", "temperatura,70", "serie,1",
                                            "perdita_max,150", "velocita_max,1.5"};
// 1 feeds 2 and 3; 3 feeds 4.
const std::vector<std::string> kSections = {
    "1,0,,12,1.5,,0,0,collettore", "2,1,0.9,8,0,CURVA*2;TEE*1,0,10000,\"zona giorno, sud\"",
    "3,1,,5,2,,2,0,", "4,3,0.6,7.5,0,,0,8000,camere"};

CircuitSheet example_sheet() {
  return table_sheet(table_of(circuit_text(kSettings, kSections)));
}

TEST(CircuitSheet, ShowsTheTextsOfItsFileAndReadsBackTheSameFile) {
  for (const std::string& text :
       {circuit_text(kSettings, kSections),
        circuit_text({"fluido,aria", "temperatura,-5", "altitudine,1200", "serie,rettangolari",
                      "rugosita,90", "velocita_max,4", "altezza_max,300", "rapporto_max,2.5"},
                     {"1,0,,4,0,GOMITO*3,0,150,\"UTA \"\"nord\"\"\"", "2,1,1800,6.25,0,,4,0,"})}) {
    const Circuit circuit = parsed(text);
    const CircuitSheet sheet = table_sheet(circuit_table(circuit));
    EXPECT_EQ(sheet_file_text(sheet), circuit_file_text(circuit));
    const SheetRead read = read_sheet(sheet, small_catalogue());
    ASSERT_FALSE(read.error) << *read.error;
    EXPECT_EQ(circuit_file_text(read.circuit), circuit_file_text(circuit));
  }
  const CircuitSheet sheet = example_sheet();
  EXPECT_EQ(sheet.field(SettingKey::roughness), "");
  ASSERT_EQ(sheet.rows.size(), 4u);
  EXPECT_EQ(
      sheet.rows[1],
      (SheetRow{{"2", "1", "0.9", "", "8", "0", "CURVA*2;TEE*1", "0", "10000", "zona giorno, sud"},
                {}}));
  EXPECT_EQ(sheet.rows[2][2], "");
  // A setting the file does not give shows the value it takes; one it gives shows as
  // the file has it, whether or not it is a number.
  EXPECT_EQ(sheet.field(SettingKey::margin), "10");
  EXPECT_EQ(
      table_sheet(table_of(circuit_text({"margine,dieci"}, kSections))).field(SettingKey::margin),
      "dieci");
}

TEST(CircuitSheet, ADecimalCommaIsReadAsAPointInNumbersOnly) {
  const struct {
    const char* typed;
    const char* read;
  } cases[] = {
      {"0,9", "0.9"},     {" 12,50 ", " 12.50 "}, {"1,5e3", "1.5e3"}, {"1.234,5", "1.234,5"},
      {"1,2,3", "1,2,3"}, {"abc,d", "abc,d"},     {"7", "7"},         {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(decimal_point_text(c.typed), c.read) << c.typed;

  CircuitSheet sheet = example_sheet();
  sheet.rows[3][2] = "0,6";   // flow
  sheet.rows[3][4] = "7,25";  // length
  sheet.field(SettingKey::max_velocity) = "1,2";
  const SheetRead read = read_sheet(sheet, small_catalogue());
  ASSERT_FALSE(read.error) << *read.error;
  EXPECT_EQ(read.circuit.sections[3].flow, 0.6);
  EXPECT_EQ(read.circuit.sections[3].length, 7.25);
  EXPECT_EQ(read.circuit.settings.max_velocity, 1.2);
  // A whole number takes no decimals, whichever the separator.
  sheet.rows[3][1] = "3,0";
  const SheetRead bad = read_sheet(sheet, small_catalogue());
  ASSERT_TRUE(bad.error);
  EXPECT_EQ(bad.place.row, 3);
  EXPECT_EQ(bad.place.column, SectionField::upstream);
}

struct FaultCase {
  const char* name;
  void (*change)(CircuitSheet&);
  SheetPlace::Kind kind;
  int row;
  SectionField column;
  SettingKey key;
  const char* message;
};

class SheetFaults : public testing::TestWithParam<FaultCase> {};

// Each fault is refused with the message the file reader gives for the same file,
// placed on the cell or the field that holds it.
TEST_P(SheetFaults, AreFoundWhereTheUserTypedThem) {
  const FaultCase& c = GetParam();
  CircuitSheet sheet = example_sheet();
  c.change(sheet);
  const SheetRead read = read_sheet(sheet, small_catalogue());
  ASSERT_TRUE(read.error);
  EXPECT_EQ(*read.error, c.message);
  const CircuitRead file = parse_circuit(sheet_file_text(sheet), "f", small_catalogue());
  ASSERT_TRUE(file.error);
  EXPECT_EQ(file.error->message, c.message);
  EXPECT_EQ(read.place.kind, c.kind);
  if (c.kind == SheetPlace::Kind::cell) {
    EXPECT_EQ(read.place.row, c.row);
    EXPECT_EQ(read.place.column, c.column);
  } else if (c.kind == SheetPlace::Kind::setting) {
    EXPECT_EQ(read.place.key, c.key);
  }
}

constexpr auto kCell = SheetPlace::Kind::cell;
constexpr auto kSetting = SheetPlace::Kind::setting;
constexpr auto kNowhere = SheetPlace::Kind::none;
constexpr auto kAny = SettingKey::fluid;

INSTANTIATE_TEST_SUITE_P(
    Cases, SheetFaults,
    testing::Values(
        FaultCase{"MalformedLength", [](CircuitSheet& s) { s.rows[1][4] = "otto"; }, kCell, 1,
                  SectionField::length, kAny, "lunghezza: numero non valido"},
        FaultCase{"MissingLength", [](CircuitSheet& s) { s.rows[3][4] = " "; }, kCell, 3,
                  SectionField::length, kAny, "lunghezza mancante"},
        FaultCase{"TerminalWithoutFlow", [](CircuitSheet& s) { s.rows[3][2] = ""; }, kCell, 3,
                  SectionField::flow, kAny, "tratto 4 terminale senza portata"},
        FaultCase{"SubnormalFlow", [](CircuitSheet& s) { s.rows[3][2] = "1e-320"; }, kCell, 3,
                  SectionField::flow, kAny, "portata: numero non valido"},
        FaultCase{"UnknownUpstream", [](CircuitSheet& s) { s.rows[2][1] = "9"; }, kCell, 2,
                  SectionField::upstream, kAny, "tratto a monte 9 inesistente"},
        FaultCase{"Loop", [](CircuitSheet& s) { s.rows[0][1] = "4"; }, kCell, 0,
                  SectionField::upstream, kAny,
                  "tratto 1 alimentato da se stesso attraverso un anello"},
        FaultCase{"RepeatedNumber", [](CircuitSheet& s) { s.rows[3][0] = "2"; }, kCell, 3,
                  SectionField::number, kAny, "tratto 2 ripetuto"},
        FaultCase{"UnknownFitting", [](CircuitSheet& s) { s.rows[1][6] = "CURVA*2;VALVOLA"; },
                  kCell, 1, SectionField::fittings, kAny,
                  "pezzo VALVOLA sconosciuto per acqua (i codici piu vicini: CURVA, TEE)"},
        FaultCase{"SizeOutsideTheArchive", [](CircuitSheet& s) { s.rows[2][7] = "77"; }, kCell, 2,
                  SectionField::size, kAny, "misura 77 fuori dall'archivio dei tubi"},
        FaultCase{"NegativeEquipment", [](CircuitSheet& s) { s.rows[3][8] = "-1"; }, kCell, 3,
                  SectionField::equipment, kAny, "perdita dell'apparecchio negativa"},
        // A row left blank is skipped, as an empty line of the file is.
        FaultCase{"AfterABlankRow",
                  [](CircuitSheet& s) {
                    s.rows.insert(s.rows.begin() + 1, SheetRow{});
                    s.rows[4][5] = "-2";
                  },
                  kCell, 4, SectionField::k, kAny, "k negativo"},
        FaultCase{"MalformedTemperature",
                  [](CircuitSheet& s) { s.field(SettingKey::temperature) = "70 C"; }, kSetting, -1,
                  SectionField::number, SettingKey::temperature, "temperatura: numero non valido"},
        FaultCase{"ACommaInASetting",
                  [](CircuitSheet& s) { s.field(SettingKey::margin) = "1,2,3"; }, kSetting, -1,
                  SectionField::number, SettingKey::margin, "margine: numero non valido"},
        FaultCase{"NoSeriesChosen", [](CircuitSheet& s) { s.series = 0; }, kSetting, -1,
                  SectionField::number, SettingKey::series,
                  "serie: atteso il codice di una serie di tubi"},
        FaultCase{"NoSection", [](CircuitSheet& s) { s.rows.assign(2, SheetRow{}); }, kNowhere, -1,
                  SectionField::number, kAny, "nessun tratto nel circuito"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CircuitSheet, BlankRowsAreSkippedAndEachSectionKnowsItsRow) {
  CircuitSheet sheet = example_sheet();
  sheet.rows.insert(sheet.rows.begin() + 2,
                    SheetRow{{"", " ", "", "", "", "", "", "", "", ""}, {}});
  const SheetRead read = read_sheet(sheet, small_catalogue());
  ASSERT_FALSE(read.error) << *read.error;
  EXPECT_EQ(read.circuit.sections.size(), 4u);
  EXPECT_EQ(read.section_rows, (std::vector<int>{0, 1, 3, 4}));
}

// The file's descriptions with characters Windows-1252 lacks: the grid shows them with
// '?', and each row writes back its own while its cell still shows it, wherever the row
// goes.
TEST(CircuitSheet, EachRowKeepsItsOwnDescriptionTheGridCannotShow) {
  const std::string alpha = "pompa \xCE\xB1", beta = "pompa \xCE\xB2";
  std::vector<std::string> sections = kSections;
  sections[1] = "2,1,0.9,8,0,,0,10000," + alpha;
  sections[2] = "3,1,,5,2,,2,0," + beta;
  CircuitSheet sheet = table_sheet(table_of(circuit_text(kSettings, sections)));
  EXPECT_EQ(sheet.rows[1][9], "pompa ?");
  EXPECT_EQ(sheet.rows[2][9], "pompa ?");
  auto descriptions = [](const CircuitSheet& s) {
    const CircuitTable t = table_of(sheet_file_text(s));
    std::vector<std::string> out;
    for (std::size_t r = 0; r < t.sections.rows(); ++r)
      out.emplace_back(t.sections.cell(r, SectionField::description));
    return out;
  };
  // Another cell changed: each keeps its own; "pompa ?" typed into another row is
  // that text.
  sheet.rows[0][4] = "13";
  sheet.rows[3][9] = "pompa ?";
  EXPECT_EQ(descriptions(sheet), (std::vector<std::string>{"collettore", alpha, beta, "pompa ?"}));
  // Rows added before them and deleted among them: each keeps its own.
  add_sheet_row(sheet, -1);
  delete_sheet_row(sheet, 2);  // section 2
  EXPECT_EQ(descriptions(sheet), (std::vector<std::string>{"", "collettore", beta, "pompa ?"}));
  // Texts copied to another row do not take it along; a description changed is written
  // as typed, and its own again once the change is undone.
  sheet.rows[0].cells = sheet.rows[2].cells;
  sheet.rows[2][9] = "pompa ? nuova";
  EXPECT_EQ(descriptions(sheet),
            (std::vector<std::string>{"pompa ?", "collettore", "pompa ? nuova", "pompa ?"}));
  sheet.rows[2][9] = "pompa ?";
  EXPECT_EQ(descriptions(sheet)[2], beta);
  // Windows-1252 text typed in the grid is written as UTF-8.
  sheet.rows[1][9] = "camere \xE0 nord";
  EXPECT_EQ(descriptions(sheet)[1], "camere \xC3\xA0 nord");
}

// A C1 control of the file's descriptions is the Windows-1252 byte of the same code in
// the grid (the dump escapes it) and goes back to the file as it came.
TEST(CircuitSheet, ADescriptionsC1ControlIsItsByteInTheGridAndComesBack) {
  std::vector<std::string> sections = kSections;
  sections[1] = "2,1,0.9,8,0,,0,10000,pompa \xC2\x9D";
  CircuitSheet sheet = table_sheet(table_of(circuit_text(kSettings, sections)));
  EXPECT_EQ(sheet.rows[1][9], "pompa \x9D");
  EXPECT_EQ(sheet.rows[1].file_description, "");
  sheet.rows[0][4] = "13";
  EXPECT_EQ(table_of(sheet_file_text(sheet)).sections.cell(1, SectionField::description),
            "pompa \xC2\x9D");
}

TEST(CircuitSheet, SameTextsComparesWhatTheUserSees) {
  const CircuitSheet a = example_sheet();
  CircuitSheet b = a;
  b.rows[0].file_description = "collettore \xCE\xB1";
  EXPECT_TRUE(same_texts(a, b));
  b.rows[0][9] = "collettore ";
  EXPECT_FALSE(same_texts(a, b));
  b = a;
  b.field(SettingKey::margin) = "10.0";
  EXPECT_FALSE(same_texts(a, b));
  b = a;
  b.series = 2;
  EXPECT_FALSE(same_texts(a, b));
}

// A fluid switched: what still shows the old fluid's defaults takes the new fluid's
// (the roughness what the window fills in: the series' for water, 150 for air); what the
// user changed stays.
TEST(CircuitSheet, ASwitchedFluidTakesItsDefaultsWhereTheOthersStillStand) {
  const SheetSettings water = new_sheet();
  ASSERT_EQ(water, fluid_default_settings(CircuitFluid::water));
  SheetSettings air = fluid_default_settings(CircuitFluid::air);
  air.field(SettingKey::roughness) = "150";
  EXPECT_EQ(fluid_switched(water, CircuitFluid::air, "1.5"), air);
  SheetSettings series_water = water;
  series_water.field(SettingKey::roughness) = "1.5";
  EXPECT_EQ(fluid_switched(air, CircuitFluid::water, "1.5"), series_water);
  EXPECT_EQ(fluid_switched(series_water, CircuitFluid::air, "1.5"), air);

  SheetSettings typed = air;
  typed.field(SettingKey::roughness) = "200";
  typed.field(SettingKey::margin) = "15";
  typed.field(SettingKey::max_ratio) = "3";
  typed.field(SettingKey::author) = "ing. Rossi";
  SheetSettings kept = typed;
  kept.fluid = CircuitFluid::water;
  EXPECT_EQ(fluid_switched(typed, CircuitFluid::water, "1.5"), kept);
}

TEST(CircuitSheet, AddedSectionIsNumberedNextAndFedByTheSelectedOne) {
  CircuitSheet sheet = example_sheet();
  sheet.rows[2][0] = "12";
  EXPECT_EQ(add_sheet_row(sheet, 2), 3);
  EXPECT_EQ(sheet.rows[3], (SheetRow{{"13", "12", "", "", "", "0", "", "0", "0", ""}, {}}));
  EXPECT_EQ(sheet.rows[4][0], "4");
  // No row selected: first, fed by the pump; a row whose number is not one feeds it
  // as typed, for the reader to refuse.
  EXPECT_EQ(add_sheet_row(sheet, -1), 0);
  EXPECT_EQ(sheet.rows[0][0], "14");
  EXPECT_EQ(sheet.rows[0][1], "0");
  sheet.rows[0][0] = " x ";
  add_sheet_row(sheet, 0);
  EXPECT_EQ(sheet.rows[1][1], "x");
  CircuitSheet empty;
  EXPECT_EQ(add_sheet_row(empty, 5), 0);
  EXPECT_EQ(empty.rows[0][0], "1");
}

TEST(CircuitSheet, ASectionThatFeedsOthersOrStandsAloneIsNotDeleted) {
  CircuitSheet sheet = example_sheet();
  EXPECT_EQ(delete_refusal(sheet, 0),
            "il tratto 1 alimenta i tratti 2, 3: eliminare prima quelli o cambiarne il tratto a "
            "monte");
  EXPECT_EQ(delete_refusal(sheet, 2),
            "il tratto 3 alimenta il tratto 4: eliminare prima quelli o cambiarne il tratto a "
            "monte");
  EXPECT_FALSE(delete_refusal(sheet, 3));
  delete_sheet_row(sheet, 3);
  EXPECT_FALSE(delete_refusal(sheet, 2));
  sheet.rows.resize(1);
  EXPECT_EQ(delete_refusal(sheet, 0), "il circuito deve avere almeno un tratto");
}

TEST(CircuitProfile, FollowsTheIndexCircuitFromTheSourceToItsTerminal) {
  const Circuit circuit = parsed(circuit_text(kSettings, kSections));
  const CircuitResult result = size_circuit(circuit, small_catalogue());
  ASSERT_EQ(result.failure, CircuitFailure::none);
  const ProfilePoints p = index_profile(circuit, result);
  ASSERT_EQ(result.index_chain.size() + 1, p.distance.size());
  EXPECT_EQ(p.distance.front(), 0);
  EXPECT_EQ(p.loss.front(), 0);
  double length = 0;
  for (std::size_t k = 0; k < result.index_chain.size(); ++k) {
    const int i = result.index_chain[k];
    length += circuit.sections[i].length;
    EXPECT_EQ(p.distance[k + 1], length);
    EXPECT_EQ(p.loss[k + 1], result.sections[i].progressive);
  }
  EXPECT_EQ(p.loss.back(), result.index_loss);
  const std::string caption = profile_caption(result);
  const int terminal = result.sections[result.index_section].number;
  EXPECT_NE(caption.find("fino al tratto " + std::to_string(terminal) + " "), std::string::npos)
      << caption;
  EXPECT_NE(caption.find("[Pa]=" + format_fixed(result.head, 0, 1)), std::string::npos) << caption;
}

TEST(CircuitProfile, AChainOfManySectionsKeepsEveryPoint) {
  std::vector<std::string> sections;
  for (int n = 1; n <= 40; ++n)
    sections.push_back(std::to_string(n) + "," + std::to_string(n - 1) + "," +
                       (n == 40 ? "0.5" : "") + ",2,0,,0,0,");
  const Circuit circuit = parsed(circuit_text(kSettings, sections));
  const CircuitResult result = size_circuit(circuit, small_catalogue());
  ASSERT_EQ(result.failure, CircuitFailure::none);
  const ProfilePoints p = index_profile(circuit, result);
  ASSERT_EQ(p.distance.size(), 41u);
  EXPECT_EQ(p.distance.back(), 80);
  // Lengths whose sum is beyond a double's range: the fault, not an infinite axis.
  const Circuit far = parsed(circuit_text(
      kSettings, {"1,0,,1e308,0,,1,0,", "2,1,,1e308,0,,1,0,", "3,2,1e-9,1e308,0,,1,0,"}));
  const CircuitResult far_result = size_circuit(far, small_catalogue());
  ASSERT_EQ(far_result.failure, CircuitFailure::none) << far_result.error->text();
  EXPECT_THROW(index_profile(far, far_result), ArithmeticError);
  CircuitResult failed;
  failed.failure = CircuitFailure::unsized;
  EXPECT_TRUE(index_profile(circuit, failed).distance.empty());
}

}  // namespace
