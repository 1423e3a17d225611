// The circuit file: what the reader takes from it, what it refuses (with the line and
// column of the fault), and a writer that keeps the previous file when it fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "circuit/circuit_file.h"
#include "circuit_fixture.h"
#include "support/temp_dir.h"

namespace {

const std::vector<std::string> kSettings = {"fluido,acqua",    "temperatura,70",   "serie,1",
                                            "perdita_max,150", "velocita_max,1.5", "margine,10"};

TEST(CircuitFile, ReadsSettingsAndSections) {
  const Circuit c = parsed(circuit_text(
      kSettings, {"1,0,,12,1.5,,0,0,collettore", "2,1,0.9,8,0,CURVA*2;tee*1,0,10000,zona giorno",
                  "3,1,0.6,5,2,,3,8000,\"zona notte, piano 1\""}));
  const CircuitSettings& s = c.settings;
  EXPECT_EQ(s.fluid, CircuitFluid::water);
  EXPECT_EQ(s.temperature, 70);
  EXPECT_EQ(s.series, 1);
  EXPECT_FALSE(s.roughness);
  EXPECT_EQ(s.max_loss, 150);
  EXPECT_EQ(s.max_velocity, 1.5);
  EXPECT_EQ(s.margin, 10);
  ASSERT_EQ(c.sections.size(), 3u);
  EXPECT_FALSE(c.sections[0].flow);
  EXPECT_EQ(c.sections[0].length, 12);
  EXPECT_EQ(c.sections[0].k, 1.5);
  EXPECT_EQ(c.sections[1].upstream, 1);
  EXPECT_EQ(*c.sections[1].flow, 0.9);
  ASSERT_EQ(c.sections[1].fittings.size(), 2u);
  EXPECT_EQ(c.sections[1].fittings[0].code, "CURVA");
  EXPECT_EQ(c.sections[1].fittings[0].count, 2);
  EXPECT_EQ(c.sections[1].fittings[1].code, "TEE");  // codes in either case
  EXPECT_EQ(c.sections[1].equipment, 10000);
  EXPECT_EQ(c.sections[2].size, 3);
  EXPECT_EQ(c.sections[2].description, "zona notte, piano 1");
}

// A code given again adds to its count, in either case and wherever it stands; a count
// that would pass 9999 goes on in a new count of the code, each within 1..9999.
TEST(CircuitFile, AFittingGivenAgainAddsToItsCount) {
  const Circuit c = parsed(circuit_text(
      kSettings, {"1,0,1,10,0,TEE*5000;curva*2;TEE*4999;tee;Curva;TEE*3;TEE*9999,0,0,"}));
  const std::vector<std::pair<std::string, int>> expected = {
      {"TEE", 9999}, {"CURVA", 3}, {"TEE", 4}, {"TEE", 9999}};
  std::vector<std::pair<std::string, int>> got;
  for (const FittingCount& f : c.sections[0].fittings) got.emplace_back(f.code, f.count);
  EXPECT_EQ(got, expected);
}

TEST(CircuitFile, MissingSettingsTakeTheirDefaults) {
  const Circuit water = parsed(circuit_text({"serie,1"}, {"1,0,1,10,,,,,"}));
  EXPECT_EQ(water.settings.fluid, CircuitFluid::water);
  EXPECT_EQ(water.settings.temperature, 20);
  EXPECT_EQ(water.settings.max_loss, 0);
  EXPECT_EQ(water.settings.max_velocity, 0);
  EXPECT_EQ(water.settings.margin, 10);
  EXPECT_EQ(water.sections[0].k, 0);
  EXPECT_EQ(water.sections[0].size, 0);
  const Circuit air = parsed(circuit_text({"fluido,aria", "perdita_max,"}, {"1,0,100,10,0,,0,0,"}));
  EXPECT_EQ(air.settings.duct_shape, DuctShape::circular);
  EXPECT_EQ(air.settings.max_ratio, 4);
  EXPECT_FALSE(air.settings.max_height);
  EXPECT_FALSE(air.settings.roughness);
}

TEST(CircuitFile, ReadsWhatASpreadsheetSaves) {
  // A byte-order mark, CR LF line ends, rows padded with commas to the widest one, a
  // quoted field with a comma, doubled quotes and a line end, and an empty row.
  std::string text =
      "\xEF\xBB\xBFVELNARO circuito,1,,,,,,,\r\nfluido,acqua,,,,,,,\r\nserie,1,,,,,,,\r\n"
      ",,,,,,,,\r\n" +
      std::string(kCircuitSectionHeader) +
      "\r\n1,0,,10,0,,0,0,\"tubo \"\"A\"\",\r\nnuovo\"\r\n,,,,,,,,\r\n2,1,0.5,3,0,,0,0,\"B\"\r";
  const Circuit c = parsed(text);
  ASSERT_EQ(c.sections.size(), 2u);
  EXPECT_EQ(c.sections[0].description, "tubo \"A\",  nuovo");  // line end -> blanks
  EXPECT_EQ(c.sections[1].description, "B");
}

TEST(CircuitFile, DescriptionIsCutToFortyCharacters) {
  const std::string accented = "\xC3\xA8";  // e grave, two bytes
  std::string long_text;
  for (int i = 0; i < 45; ++i) long_text += accented;
  const Circuit c = parsed(circuit_text({"serie,1"}, {"1,0,1,10,0,,0,0," + long_text}));
  std::string expected;
  for (int i = 0; i < 40; ++i) expected += accented;
  EXPECT_EQ(c.sections[0].description, expected);
}

// Work in progress: every text kept as the file has it, whether or not it can be
// computed yet, and written back to a file that reads back as the same table.
TEST(CircuitFile, ATableKeepsEveryTextAsTheFileHasIt) {
  const std::string text = "VELNARO circuito,1\ntemperatura,settanta\nmargine, 10 \nserie,3\n\n" +
                           std::string(kCircuitSectionHeader) +
                           "\n"
                           "1,0,,12,1.5,VALVOLA*2,0,0,collettore\n"
                           "\n"
                           "2,3,\"0,5\",otto,,,,, \"a\" \n"
                           "3,2,,8\n"
                           " 4 ,,,,,,,,\"riga 1\nriga 2, \"\"fine\"\"\"\n"
                           "5,4,,,,,,,pompa \xCE\xB1\r\n";
  const CircuitTable t = table_of(text);
  EXPECT_EQ(t.setting(SettingKey::temperature), "settanta");
  EXPECT_EQ(t.setting(SettingKey::margin), " 10 ");
  EXPECT_EQ(t.setting(SettingKey::series), "3");
  EXPECT_FALSE(t.setting(SettingKey::fluid));
  EXPECT_FALSE(t.setting(SettingKey::roughness));
  ASSERT_EQ(t.sections.rows(), 5u);  // the empty line skipped
  auto cell = [&](std::size_t row, SectionField f) { return std::string(t.sections.cell(row, f)); };
  EXPECT_EQ(cell(0, SectionField::fittings), "VALVOLA*2");
  EXPECT_EQ(cell(1, SectionField::flow), "0,5");
  EXPECT_EQ(cell(1, SectionField::length), "otto");
  EXPECT_EQ(cell(1, SectionField::description), " \"a\" ");
  EXPECT_EQ(cell(2, SectionField::length), "8");
  EXPECT_EQ(cell(2, SectionField::description), "");
  EXPECT_EQ(cell(3, SectionField::number), " 4 ");
  EXPECT_EQ(cell(3, SectionField::description), "riga 1\nriga 2, \"fine\"");
  EXPECT_EQ(cell(4, SectionField::description), "pompa \xCE\xB1");

  const std::string written = circuit_table_text(t);
  EXPECT_EQ(written, "VELNARO circuito,1\ntemperatura,settanta\nserie,3\nmargine, 10 \n\n" +
                         std::string(kCircuitSectionHeader) +
                         "\n"
                         "1,0,,12,1.5,VALVOLA*2,0,0,collettore\n"
                         "2,3,\"0,5\",otto,,,,,\" \"\"a\"\" \"\n"
                         "3,2,,8,,,,,\n"
                         " 4 ,,,,,,,,\"riga 1\nriga 2, \"\"fine\"\"\"\n"
                         "5,4,,,,,,,pompa \xCE\xB1\n");
  EXPECT_EQ(table_of(written), t);
  EXPECT_FALSE(unwritable_table(t));
  // Computing it names the first text that cannot be taken for its value.
  const CircuitRead r = parse_circuit(text, "rete.csv", small_catalogue());
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->text(), "rete.csv, riga 2, colonna 13: temperatura: numero non valido");
}

TEST(CircuitFile, WrittenTextReadsBackTheSameCircuit) {
  for (const std::string& text :
       {circuit_text({"fluido,acqua", "temperatura,82.5", "serie,1", "rugosita,0.1",
                      "perdita_max,123.456789", "velocita_max,", "margine,0"},
                     {"1,0,,12.25,1.5,CURVA*3,0,0.1,\"a, \"\"b\"\"\"", "2,1,0.3,0,0,,5,0,"}),
        circuit_text({"fluido,aria", "altitudine,1234", "serie,rettangolari", "altezza_max,400",
                      "rapporto_max,2.5", "perdita_max,1.2"},
                     {"7,0,3600.5,1e2,0,GOMITO*1,4,25,mandata"})}) {
    const Circuit first = parsed(text);
    const std::string written = circuit_file_text(first);
    const Circuit second = parsed(written);
    EXPECT_EQ(circuit_file_text(second), written);
    EXPECT_EQ(second.settings.temperature, first.settings.temperature);
    EXPECT_EQ(second.settings.roughness, first.settings.roughness);
    EXPECT_EQ(second.settings.max_height, first.settings.max_height);
    EXPECT_EQ(second.sections[0].flow, first.sections[0].flow);
    EXPECT_EQ(second.sections[0].description, first.sections[0].description);
  }
}

// Version 2: the header's columns by name in any order (missing ones empty, a
// spreadsheet's padding allowed), heat outputs, the new settings and the title block;
// written back as version 2 in the order of its header, and read back the same.
TEST(CircuitFile, Version2MatchesColumnsByName) {
  const std::string text =
      "VELNARO circuito,2\n"
      "serie,1\n"
      "salto_termico,10\n"
      "eccesso_min,500\n"
      "misura_min,20\n"
      "progetto,\"Villa \"\"Rossi\"\", Como\"\n"
      "commessa,C-12\n"
      "autore,ufficio tecnico\n"
      "\n"
      "descrizione,lunghezza,potenza,monte,tratto,,\n"
      "collettore,12,,0,1,,\n"
      "radiatore,5,1200,1,2,,\n"
      ",5,800,1,3\n";
  const Circuit c = parsed(text);
  const CircuitSettings& s = c.settings;
  EXPECT_EQ(s.heat_drop, 10);
  EXPECT_EQ(s.min_surplus, 500);
  EXPECT_EQ(s.min_size, 20);
  EXPECT_EQ(s.project, "Villa \"Rossi\", Como");
  EXPECT_EQ(s.job, "C-12");
  EXPECT_EQ(s.author, "ufficio tecnico");
  ASSERT_EQ(c.sections.size(), 3u);
  EXPECT_EQ(c.sections[1].number, 2);
  EXPECT_EQ(c.sections[1].upstream, 1);
  EXPECT_EQ(c.sections[1].power, 1200);
  EXPECT_FALSE(c.sections[1].flow);
  EXPECT_EQ(c.sections[1].length, 5);
  EXPECT_EQ(c.sections[1].description, "radiatore");
  EXPECT_FALSE(c.sections[0].power);
  EXPECT_EQ(c.sections[0].k, 0);  // a column not given: empty

  const std::string written = circuit_file_text(c);
  EXPECT_EQ(written.rfind("VELNARO circuito,2\n", 0), 0u) << written;
  EXPECT_NE(written.find("\nsalto_termico,10\neccesso_min,500\nmisura_min,20\n"
                         "progetto,\"Villa \"\"Rossi\"\", Como\"\ncommessa,C-12\n"
                         "autore,ufficio tecnico\n\n" +
                         std::string(kCircuitSectionHeader2) + "\n1,0,,,12,0,,0,0,collettore\n"),
            std::string::npos)
      << written;
  EXPECT_EQ(circuit_file_text(parsed(written)), written);
  const CircuitTable table = table_of(text);
  EXPECT_EQ(table_of(circuit_table_text(table)), table);
}

// A file is written as version 2 when it uses what version 1 lacks, and as version 1,
// unchanged, when it does not.
TEST(CircuitFile, TheVersionWrittenIsTheOneTheTableNeeds) {
  const std::string v1 = circuit_text({"serie,1", "margine,10"}, {"1,0,1,10,0,,0,0,prova"});
  const CircuitTable table = table_of(v1);
  EXPECT_FALSE(uses_version_2(table));
  EXPECT_EQ(circuit_table_text(table), v1);
  for (SettingKey key : {SettingKey::heat_drop, SettingKey::min_surplus, SettingKey::min_size,
                         SettingKey::project, SettingKey::job, SettingKey::author}) {
    CircuitTable given = table;
    given.setting(key) = "";
    EXPECT_TRUE(uses_version_2(given)) << setting_name(key);
    EXPECT_EQ(circuit_table_text(given).rfind("VELNARO circuito,2\n", 0), 0u);
  }
  CircuitTable with_power;
  with_power.setting(SettingKey::series) = "1";
  with_power.sections.add_row({"1", "0", "", "1500", "10"});
  const std::string text = circuit_table_text(with_power);
  EXPECT_EQ(text, "VELNARO circuito,2\nserie,1\n\n" + std::string(kCircuitSectionHeader2) +
                      "\n1,0,,1500,10,,,,,\n");
  EXPECT_EQ(table_of(text), with_power);
  // A file of version 2 that uses nothing of it is written as version 1.
  const std::string plain =
      "VELNARO circuito,2\nserie,1\n\ntratto,monte,portata,lunghezza\n1,0,1,10\n";
  EXPECT_EQ(
      circuit_table_text(table_of(plain)),
      "VELNARO circuito,1\nserie,1\n\n" + std::string(kCircuitSectionHeader) + "\n1,0,1,10,,,,,\n");
}

struct BadFile {
  const char* name;
  std::string text;
  int line;
  int column;
  const char* message;  // a part of the message
  bool opens;           // a circuit file all the same, whose table is read
};
void PrintTo(const BadFile& b, std::ostream* os) {
  *os << b.name;
}

const std::string kHead =
    "VELNARO circuito,1\nserie,1\n\n" + std::string(kCircuitSectionHeader) + "\n";
// The header and a section after settings that end with their empty line.
const std::string kTail = std::string(kCircuitSectionHeader) + "\n1,0,1,1,0,,0,0,\n";
// The same in version 2: a heat drop and the header; the header and a section.
const std::string kHead2 = "VELNARO circuito,2\nserie,1\nsalto_termico,10\n\n" +
                           std::string(kCircuitSectionHeader2) + "\n";
const std::string kTail2 = std::string(kCircuitSectionHeader2) + "\n1,0,1,,1,0,,0,0,\n";

const BadFile kBadFiles[] = {
    {"no_first_line", "fluido,acqua\n", 1, 1, "prima riga", false},
    {"other_version", "VELNARO circuito,3\n", 1, 18, "versione \"3\" del formato non gestita",
     false},
    // A value that only looks like a known one is quoted, its control characters escaped.
    {"version_with_a_blank", "VELNARO circuito,1 \n", 1, 18, "versione \"1 \" del formato", false},
    {"version_with_a_tab", "VELNARO circuito,\"1\t\"\n", 1, 18, "versione \"1\\t\" del", false},
    {"unknown_key", "VELNARO circuito,1\ncolore,rosso\n", 2, 1, "sconosciuta \"colore\"", false},
    {"repeated_key", "VELNARO circuito,1\nserie,1\nserie,2\n", 3, 1, "ripetuta", false},
    {"header_without_empty_line",
     "VELNARO circuito,1\nserie,1\n" + std::string(kCircuitSectionHeader), 3, 1, "riga vuota",
     false},
    {"no_header", "VELNARO circuito,1\nserie,1\n\n1,0,1,1,0,,0,0,\n", 4, 1,
     "intestazione dei tratti", false},
    {"misplaced_header_column",
     "VELNARO "
     "circuito,1\nserie,1\n\ntratto,monte,lunghezza,portata,k,pezzi,misura,apparecchio,"
     "descrizione\n",
     4, 1, "intestazione dei tratti", false},
    {"bad_setting_number", "VELNARO circuito,1\ntemperatura,70,5\n", 2, 16, "chiave,valore", false},
    {"bad_temperature", "VELNARO circuito,1\ntemperatura,settanta\n\n" + kTail, 2, 13,
     "temperatura: numero", true},
    {"comma_decimal", kHead + "1,0,\"0,5\",10,0,,0,0,\n", 5, 5, "portata: numero", true},
    {"infinite_flow", kHead + "1,0,inf,10,0,,0,0,\n", 5, 5, "portata: numero", true},
    {"missing_length", kHead + "1,0,1,,0,,0,0,\n", 5, 7, "lunghezza mancante", true},
    {"fraction_number", kHead + "1.5,0,1,1,0,,0,0,\n", 5, 1, "numero del tratto", true},
    {"too_many_fields", kHead + "1,0,1,1,0,,0,0,x,y\n", 5, 18, "troppi campi", false},
    {"unknown_upstream", kHead + "1,0,,1,0,,0,0,\n2,7,1,1,0,,0,0,\n", 6, 3, "monte 7 inesistente",
     true},
    {"loop", kHead + "1,0,1,1,0,,0,0,\n2,3,1,1,0,,0,0,\n3,2,,1,0,,0,0,\n", 6, 3, "anello", true},
    {"fed_by_itself", kHead + "1,0,1,1,0,,0,0,\n5,5,1,1,0,,0,0,\n", 6, 3,
     "tratto 5 alimentato da se stesso", true},
    {"duplicate_number", kHead + "1,0,1,1,0,,0,0,\n1,0,1,1,0,,0,0,\n", 6, 1, "tratto 1 ripetuto",
     true},
    {"unknown_fitting", kHead + "1,0,1,1,0,CURVA*1;VALVOLA*2,0,0,\n", 5, 11, "VALVOLA sconosciuto",
     true},
    {"air_fitting_in_water", kHead + "1,0,1,1,0,GOMITO*1,0,0,\n", 5, 11,
     "GOMITO sconosciuto per acqua", true},
    {"bad_fitting_count", kHead + "1,0,1,1,0,CURVA*x,0,0,\n", 5, 11, "pezzi: numero", true},
    {"size_outside_archive", kHead + "1,0,1,1,0,,99,0,\n", 5, 12, "misura 99 fuori", true},
    {"pipe_without_series", kHead + "1,0,1,1,0,,6,0,\n", 5, 12, "misura 6 fuori", true},
    {"terminal_without_flow", kHead + "1,0,,1,0,,0,0,\n2,1,,1,0,,0,0,\n", 6, 5,
     "tratto 2 terminale senza portata", true},
    // Numbers below the smallest normal double, which no figure can be computed with.
    {"subnormal_flow", kHead + "1,0,1e-320,1,0,,0,0,\n", 5, 5, "portata: numero", true},
    {"subnormal_length", kHead + "1,0,1,-2e-310,0,,0,0,\n", 5, 7, "lunghezza: numero", true},
    {"zero_flow", kHead + "1,0,0,1,0,,0,0,\n", 5, 5, "positiva", true},
    {"negative_length", kHead + "1,0,1,-1,0,,0,0,\n", 5, 7, "lunghezza negativa", true},
    {"series_without_pipes", "VELNARO circuito,1\nserie,7\n\n" + kTail, 2, 7, "serie 7 senza tubi",
     true},
    {"below_absolute_zero_water", "VELNARO circuito,1\nserie,1\ntemperatura,-300\n\n" + kTail, 3,
     13, "temperatura pari o inferiore allo zero assoluto (-273.15 C)", true},
    {"absolute_zero_water", "VELNARO circuito,1\nserie,1\ntemperatura,-273.15\n\n" + kTail, 3, 13,
     "zero assoluto", true},
    {"absolute_zero_air", "VELNARO circuito,1\nfluido,aria\ntemperatura,-273.15\n\n" + kTail, 3, 13,
     "zero assoluto", true},
    // The air density formula takes absolute zero at -273 C.
    {"air_density_not_positive", "VELNARO circuito,1\nfluido,aria\ntemperatura,-273.1\n\n" + kTail,
     3, 13, "temperatura fuori dal campo in cui il fluido si puo calcolare", true},
    {"duct_shape", "VELNARO circuito,1\nfluido,aria\nserie,ovali\n\n", 3, 7,
     "circolari o rettangolari", false},
    {"not_utf8", kHead + "1,0,1,1,0,,0,0,caf\xE8\n", 5, 19, "UTF-8", false},
    {"open_quote", kHead + "1,0,1,1,0,,0,0,\"aperto\n", 5, 16, "virgolette", false},
    {"no_sections", kHead, 5, 1, "nessun tratto", true},
    // Version 2: the header's columns by name; heat outputs and the settings that go
    // with them.
    {"v2_unknown_column", "VELNARO circuito,2\n\ntratto,monte,lunghezza,colore\n", 3, 24,
     "colonna \"colore\" sconosciuta nell'intestazione dei tratti", false},
    {"v2_repeated_column", "VELNARO circuito,2\n\ntratto,monte,lunghezza,monte\n", 3, 24,
     "colonna monte ripetuta", false},
    {"v2_unnamed_column", "VELNARO circuito,2\n\ntratto,,monte,lunghezza\n", 3, 8,
     "colonna senza nome", false},
    {"v2_without_length", "VELNARO circuito,2\n\ntratto,monte,portata\n", 3, 1,
     "manca la colonna lunghezza", false},
    {"v2_too_many_fields", kHead2 + "1,0,,100,1,0,,0,0,,x\n", 6, 20, "troppi campi: attesi 10",
     false},
    {"v2_setting_in_v1", "VELNARO circuito,1\nsalto_termico,10\n", 2, 1,
     "salto_termico della versione 2 del formato", false},
    {"revision_in_v1", "VELNARO circuito,1\nrevisione,B\n", 2, 1,
     "revisione della versione 2 del formato", false},
    {"v2_header_in_v1", "VELNARO circuito,1\n\n" + std::string(kCircuitSectionHeader2) + "\n", 3, 1,
     "intestazione dei tratti attesa", false},
    {"flow_and_power", kHead2 + "1,0,0.5,100,1,0,,0,0,\n", 6, 9,
     "tratto 1: portata e potenza insieme, darne una sola", true},
    {"power_on_a_branch", kHead2 + "1,0,,100,1,0,,0,0,\n2,1,,100,1,0,,0,0,\n", 6, 6,
     "tratto 1 alimenta altri tratti: la potenza si da solo ai terminali", true},
    {"power_without_heat_drop",
     "VELNARO circuito,2\nserie,1\n\n" + std::string(kCircuitSectionHeader2) +
         "\n1,0,,100,1,0,,0,0,\n",
     1, 19, "salto_termico mancante", true},
    {"power_not_a_number", kHead2 + "1,0,,cento,1,0,,0,0,\n", 6, 6, "potenza: numero", true},
    {"zero_power", kHead2 + "1,0,,0,1,0,,0,0,\n", 6, 6, "la potenza deve essere positiva", true},
    {"zero_heat_drop", "VELNARO circuito,2\nserie,1\nsalto_termico,0\n\n" + kTail2, 3, 15,
     "salto_termico deve essere positivo", true},
    {"negative_min_surplus", "VELNARO circuito,2\nserie,1\neccesso_min,-1\n\n" + kTail2, 3, 13,
     "eccesso_min negativo", true},
    {"negative_min_size", "VELNARO circuito,2\nserie,1\nmisura_min,-5\n\n" + kTail2, 3, 12,
     "misura_min negativa", true},
    {"long_project",
     "VELNARO circuito,2\nserie,1\nprogetto," + std::string(61, 'p') + "\n\n" + kTail2, 3, 10,
     "progetto: piu di 60 caratteri", true},
    // A column missing from the header is named at the end of its line.
    {"v2_terminal_without_flow_column",
     "VELNARO circuito,2\nserie,1\n\ntratto,monte,lunghezza\n1,0,5\n", 5, 6,
     "tratto 1 terminale senza portata", true},
};

class CircuitFileRefuses : public testing::TestWithParam<BadFile> {};

// A text that is no circuit file is refused as it is read; a circuit file whose circuit
// cannot be computed yet is read as a table of texts, then refused as it is computed.
TEST_P(CircuitFileRefuses, NamingTheFileLineAndColumn) {
  const BadFile& bad = GetParam();
  const CircuitRead r = parse_circuit(bad.text, "rete.csv", small_catalogue());
  ASSERT_TRUE(r.error);
  const TableRead table = read_circuit_table(bad.text, "rete.csv");
  EXPECT_EQ(!table.error, bad.opens);
  if (table.error) {
    EXPECT_EQ(table.error->text(), r.error->text());
  }
  EXPECT_EQ(r.error->file, "rete.csv");
  EXPECT_EQ(r.error->line, bad.line) << r.error->text();
  EXPECT_EQ(r.error->column, bad.column) << r.error->text();
  EXPECT_NE(r.error->message.find(bad.message), std::string::npos) << r.error->text();
  EXPECT_TRUE(r.circuit.sections.empty());
  EXPECT_EQ(r.error->text().rfind("rete.csv, riga " + std::to_string(bad.line) + ", colonna ", 0),
            0u);
}

INSTANTIATE_TEST_SUITE_P(Circuit, CircuitFileRefuses, testing::ValuesIn(kBadFiles),
                         [](const testing::TestParamInfo<BadFile>& info) {
                           return std::string(info.param.name);
                         });

TEST(CircuitFile, RefusesMoreSectionsThanTheLimit) {
  std::string text = kHead + "1,0,1,1,0,,0,0,\n";
  for (int n = 2; n <= kMaxCircuitSections + 1; ++n) text += std::to_string(n) + ",0,1,1,0,,0,0,\n";
  const CircuitRead r = parse_circuit(text, "grande.csv", small_catalogue());
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->line, 5 + kMaxCircuitSections);
  EXPECT_NE(r.error->message.find("piu di 200000 tratti"), std::string::npos);
  // Nor is a table of as many sections written, as it would not be read back.
  CircuitTable table;
  for (int n = 1; n <= kMaxCircuitSections; ++n) table.sections.add_row({"1"});
  EXPECT_FALSE(unwritable_table(table));
  table.sections.add_row({"1"});
  EXPECT_EQ(unwritable_table(table), "piu di 200000 tratti, il massimo che il programma accetta");
}

// The size limit counts the sections (from their header on) and, apart, what comes
// before them, as the reader does and the writer too: a file of sections up to the
// limit is read, and written back with the settings it lacked (a window writes all
// of the fluid's); a byte more of sections, or settings past theirs, is neither.
TEST(CircuitFile, TheSizeLimitCountsTheSectionsAndTheSettingsApart) {
  const auto table_with = [](std::size_t description_bytes) {
    CircuitTable table;
    table.setting(SettingKey::series) = "8";
    const std::string description(description_bytes, 'x');
    std::array<std::string_view, kSectionColumns> row{"1", "0", "1", "10"};
    row[static_cast<std::size_t>(SectionField::description)] = description;
    table.sections.add_row(row);
    return table;
  };
  const auto settings_bytes = [](const std::string& text) { return text.find("\n\n") + 2; };
  const std::string empty = circuit_table_text(table_with(0));
  const std::size_t room =
      static_cast<std::size_t>(kMaxCircuitFileBytes) - (empty.size() - settings_bytes(empty));
  CircuitTable table = table_with(room);
  std::string text = circuit_table_text(table);
  ASSERT_EQ(text.size() - settings_bytes(text), static_cast<std::size_t>(kMaxCircuitFileBytes));
  EXPECT_FALSE(read_circuit_table(text, "pieno.csv").error);
  const SettingTable settings = circuit_settings();
  table.setting(SettingKey::fluid) = "acqua";
  for (std::size_t i = 0; i < settings.size(); ++i)
    if (settings[i].version == 1 && !table.settings[i]) table.settings[i] = "20";
  EXPECT_FALSE(unwritable_table(table));
  text = circuit_table_text(table);
  EXPECT_GT(static_cast<long long>(text.size()), kMaxCircuitFileBytes + 100);
  EXPECT_FALSE(read_circuit_table(text, "pieno.csv").error);

  const std::string too_many = "file troppo grande (tratti di piu di 64 MiB)";
  table = table_with(room + 1);
  EXPECT_EQ(unwritable_table(table), too_many);
  const TableRead over = read_circuit_table(circuit_table_text(table), "troppo.csv");
  ASSERT_TRUE(over.error);
  EXPECT_EQ(over.error->message, too_many);

  const std::string too_long = "file troppo grande (impostazioni di piu di 1 MiB)";
  table = table_with(0);
  table.setting(SettingKey::margin) = std::string(kMaxCircuitSettingsBytes, '1');
  EXPECT_EQ(unwritable_table(table), too_long);
  const TableRead long_settings = read_circuit_table(circuit_table_text(table), "lunghe.csv");
  ASSERT_TRUE(long_settings.error);
  EXPECT_EQ(long_settings.error->message, too_long);
}

std::string file_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(CircuitFile, SavingReplacesTheFileAndAFailedSaveKeepsTheOldOne) {
  TempDir dir;
  const Circuit c = parsed(circuit_text(kSettings, {"1,0,0.5,10,0,CURVA*1,0,0,prova"}));
  const auto path = dir.write("rete.csv", "vecchio contenuto");
  ASSERT_FALSE(save_circuit_file(circuit_table(c), path.string()));
  EXPECT_EQ(file_text(path), circuit_file_text(c));
  const CircuitRead back = read_circuit_file(path.string(), small_catalogue());
  ASSERT_FALSE(back.error) << back.error->text();
  EXPECT_EQ(circuit_file_text(back.circuit), circuit_file_text(c));

  // A folder in the file's place cannot be replaced: the save fails, nothing is left
  // behind and the folder keeps what it held.
  const auto folder = dir.path() / "cartella.csv";
  std::filesystem::create_directory(folder);
  dir.write("cartella.csv/dentro.txt", "resta");
  const std::optional<CircuitError> failed = save_circuit_file(circuit_table(c), folder.string());
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->file, folder.string());
  EXPECT_EQ(file_text(folder / "dentro.txt"), "resta");
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) (void)e, ++entries;
  EXPECT_EQ(entries, 2);  // rete.csv and the folder: no half-written file

  EXPECT_TRUE(save_circuit_file(circuit_table(c), (dir.path() / "manca" / "rete.csv").string()));
}

TEST(CircuitFile, ReadingAMissingFileOrAFolderNamesIt) {
  TempDir dir;
  for (const std::string& path : {(dir.path() / "nessuno.csv").string(), dir.path().string()}) {
    const CircuitRead r = read_circuit_file(path, small_catalogue());
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->file, path);
    EXPECT_EQ(r.error->text().rfind(path + ": ", 0), 0u) << r.error->text();
  }
}

}  // namespace
