// A circuit setting is one row of a table of settings: a table with one row more than the
// program's, a made-up setting of version 2, is read from a file, written back, checked
// against its limit and shown in the report's settings block by the functions the
// program calls with its own table.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "circuit/circuit_check.h"
#include "circuit/circuit_file.h"
#include "circuit/circuit_report.h"
#include "circuit/circuit_settings.h"
#include "circuit/circuit_sizing.h"
#include "circuit/circuit_table.h"
#include "circuit_fixture.h"

namespace {

// The made-up setting's value lives in a member of the test's own settings.
struct NoiseSettings : CircuitSettings {
  double max_noise = 0.0;  // dB
};

constexpr auto kNoise = static_cast<SettingKey>(kSettingKeys);

std::vector<SettingRow> table_with_noise() {
  std::vector<SettingRow> rows(circuit_settings().begin(), circuit_settings().end());
  rows.push_back({.key = kNoise,
                  .name = "rumore_max",
                  .version = 2,
                  .number = static_cast<double CircuitSettings::*>(&NoiseSettings::max_noise),
                  .may_be_empty = true,
                  .fault = "rumore_max negativo",
                  .report = {.label = "RUMORE MAX [dB]=", .when = ReportWhen::set}});
  return rows;
}

const std::vector<std::string> kSections = {"1,0,0.4,,10,0,,0,0,"};

// The texts of a table of settings with only the last one given.
SettingTexts last_given(std::size_t rows, const std::string& text) {
  SettingTexts texts(rows);
  texts.back() = text;
  return texts;
}

TEST(CircuitSettings, ANewRowIsReadFromTheFileAndWrittenBack) {
  const std::vector<SettingRow> table = table_with_noise();
  const std::string text = circuit_text_2({"serie,1", "margine,10", "rumore_max,35.5"}, kSections);
  const TableRead read = read_circuit_table(text, "rete.csv", table);
  ASSERT_FALSE(read.error) << read.error->text();
  NoiseSettings s;
  ASSERT_FALSE(read_settings(read.table.settings, s, table));
  EXPECT_EQ(s.max_noise, 35.5);
  EXPECT_EQ(s.series, 1);
  // The texts back to the same file, and the value back to the same text.
  EXPECT_EQ(circuit_table_text(read.table, table), text);
  EXPECT_EQ(settings_texts(s, table).back(), "35.5");
  // Not set, it is not written and the file stays of version 1; empty reads as not set.
  s.max_noise = 0;
  CircuitTable unset;
  unset.settings = settings_texts(s, table);
  EXPECT_FALSE(unset.settings.back());
  EXPECT_EQ(circuit_table_text(unset, table).rfind("VELNARO circuito,1\n", 0), 0u);
  s.max_noise = 7;
  ASSERT_FALSE(read_settings(last_given(table.size(), ""), s, table));
  EXPECT_EQ(s.max_noise, 0.0);
}

TEST(CircuitSettings, ANewRowIsKnownOnlyToItsTableAndOnlyFromItsVersion) {
  const std::vector<SettingRow> table = table_with_noise();
  const struct {
    std::string text;
    SettingTable table;
    const char* message;
  } cases[] = {
      {circuit_text_2({"rumore_max,30"}, kSections), circuit_settings(),
       "impostazione sconosciuta \"rumore_max\""},
      {circuit_text({"rumore_max,30"}, {"1,0,0.4,10,0,,0,0,"}), table,
       "impostazione rumore_max della versione 2 del formato"},
  };
  for (const auto& c : cases) {
    const TableRead read = read_circuit_table(c.text, "rete.csv", c.table);
    ASSERT_TRUE(read.error) << c.message;
    EXPECT_NE(read.error->message.find(c.message), std::string::npos) << read.error->message;
  }
}

TEST(CircuitSettings, ANewRowIsCheckedAgainstItsLimitWithItsMessage) {
  const std::vector<SettingRow> table = table_with_noise();
  const struct {
    const char* text;
    const char* fault;  // nullptr: none
  } cases[] = {
      {"0", nullptr},
      {"42", nullptr},
      {"-0.5", "rumore_max negativo"},
      {"forte", "rumore_max: numero non valido"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    NoiseSettings s;
    s.series = 1;  // of the small catalogue
    std::optional<CircuitFault> fault = read_settings(last_given(table.size(), c.text), s, table);
    if (!fault) fault = check_settings(s, small_catalogue(), table);
    ASSERT_EQ(fault.has_value(), c.fault != nullptr) << (fault ? fault->message : "");
    if (!fault) continue;
    EXPECT_TRUE(fault->in_settings);
    EXPECT_EQ(fault->key, kNoise);
    EXPECT_EQ(fault->message, c.fault);
  }
}

TEST(CircuitSettings, ANewRowIsShownInTheReportsSettingsBlockWhereItStands) {
  const std::vector<SettingRow> table = table_with_noise();
  const Circuit c = parsed(circuit_text_2({"serie,1", "misura_min,20"}, kSections));
  const CircuitResult r = size_circuit(c, small_catalogue());
  ASSERT_EQ(r.failure, CircuitFailure::none);
  NoiseSettings s;
  static_cast<CircuitSettings&>(s) = c.settings;
  const std::vector<std::string> own =
      settings_block(s, r, small_catalogue(), "rete.csv", false, circuit_settings());
  // Not set: the block is the program's own.
  EXPECT_EQ(settings_block(s, r, small_catalogue(), "rete.csv", false, table), own);
  // Set: its line after the program's last setting, the rest unchanged.
  s.max_noise = 35.5;
  std::vector<std::string> expected = own;
  const auto count = std::find_if(expected.begin(), expected.end(), [](const std::string& l) {
    return l.rfind("NUMERO TRATTI=", 0) == 0;
  });
  ASSERT_NE(count, expected.end());
  ASSERT_EQ(*(count - 1), "MISURA MIN [mm]=      20.0");
  expected.insert(count, "RUMORE MAX [dB]=      35.5");
  EXPECT_EQ(settings_block(s, r, small_catalogue(), "rete.csv", false, table), expected);
}

// The window makes a field for each setting typed in one, and reads the sheet's texts
// from them: a setting without a field, or two fields of one name or place in the tab
// order, would lose what is typed.
TEST(CircuitSettings, EverySettingButTheChoicesHasAFieldOfItsOwn) {
  std::set<std::string> names;
  std::set<int> orders;
  for (const SettingRow& setting : circuit_settings()) {
    SCOPED_TRACE(setting.name);
    const SettingField& f = setting.field;
    if (setting.kind == SettingKind::choice) {
      EXPECT_EQ(f.edit, nullptr);
      continue;
    }
    ASSERT_NE(f.edit, nullptr);
    ASSERT_NE(f.label, nullptr);
    EXPECT_TRUE(names.insert(f.edit).second);
    EXPECT_TRUE(names.insert(f.label).second);
    EXPECT_TRUE(orders.insert(f.order).second);
  }
}

}  // namespace
