// Water and glycol circuits: the antifreeze settings read, written and refused, the
// warnings of a fluid that freezes, and the mixture's figures in the flows, the losses
// and the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "circuit/circuit_check.h"
#include "circuit/circuit_report.h"
#include "circuit/circuit_sheet.h"
#include "circuit/circuit_sizing.h"
#include "circuit/circuit_table.h"
#include "circuit_fixture.h"
#include "water/glycol_properties.h"
#include "water/water_hydraulics.h"

namespace {

// A terminal of 1200 W from a 10 K drop, one of 0.2 m3/h, and their common section; the
// same with flows alone.
const std::vector<std::string> kPowered = {"1,0,,,10,0,,2,0,", "2,1,,1200,5,4,,1,0,a",
                                           "3,1,0.2,,5,0,,1,0,b"};
const std::vector<std::string> kSections = {"1,0,,,10,0,,2,0,", "2,1,0.3,,5,4,,1,0,a",
                                            "3,1,0.2,,5,0,,1,0,b"};

const std::vector<std::string> kPropylene30 = {"serie,1", "temperatura,7", "salto_termico,10",
                                               "antigelo,propilenico", "concentrazione,30"};

std::vector<std::string> with(std::vector<std::string> settings, const std::string& line) {
  settings.push_back(line);
  return settings;
}

TEST(GlycolCircuit, TheSettingsAreReadAndWrittenBack) {
  const std::string text = circuit_text_2(with(kPropylene30, "temperatura_minima,-5"), kSections);
  const Circuit c = parsed(text);
  EXPECT_EQ(c.settings.antifreeze, Antifreeze::propylene);
  EXPECT_EQ(c.settings.concentration, 30);
  EXPECT_EQ(c.settings.min_temperature, -5);
  // Written back, they read as they were.
  const std::string written = circuit_file_text(c);
  EXPECT_NE(written.find("\nantigelo,propilenico\nconcentrazione,30\ntemperatura_minima,-5\n"),
            std::string::npos)
      << written;
  EXPECT_EQ(parsed(written).settings.concentration, 30);
  // Plain water writes none of them, and an empty antigelo is plain water.
  Circuit plain = c;
  plain.settings.antifreeze = Antifreeze::none;
  plain.settings.concentration.reset();
  plain.settings.min_temperature.reset();
  EXPECT_EQ(circuit_file_text(plain).find("antigelo"), std::string::npos);
  EXPECT_EQ(parsed(circuit_text_2({"serie,1", "antigelo,"}, kSections)).settings.antifreeze,
            Antifreeze::none);
  EXPECT_EQ(
      parsed(circuit_text_2({"serie,1", "antigelo,etilenico", "concentrazione,60"}, kSections))
          .settings.antifreeze,
      Antifreeze::ethylene);
}

// The window's sheet keeps the three settings as the file has them and saves them back;
// a plain-water sheet saves none, an air sheet drops them.
TEST(GlycolCircuit, TheWindowsSheetKeepsTheMixture) {
  const CircuitSheet sheet =
      table_sheet(table_of(circuit_text_2(with(kPropylene30, "temperatura_minima,-5"), kSections)));
  EXPECT_EQ(sheet.field(SettingKey::antifreeze), "propilenico");
  const CircuitTable back = sheet_table(sheet);
  EXPECT_EQ(back.setting(SettingKey::antifreeze), "propilenico");
  EXPECT_EQ(back.setting(SettingKey::concentration), "30");
  EXPECT_EQ(back.setting(SettingKey::min_temperature), "-5");
  const CircuitSheet plain = table_sheet(table_of(circuit_text({"serie,1"}, {"1,0,1,5,0,,2,0,"})));
  EXPECT_FALSE(sheet_table(plain).setting(SettingKey::antifreeze));
  EXPECT_EQ(circuit_table_text(sheet_table(plain)).rfind("VELNARO circuito,1\n", 0), 0u);
  CircuitSheet air = sheet;
  air.fluid = CircuitFluid::air;
  EXPECT_FALSE(sheet_table(air).setting(SettingKey::concentration));
}

// Every refusal names the setting's line and value's column; the file is not computed.
TEST(GlycolCircuit, WrongSettingsAreRefusedWhereTheyStand) {
  const struct {
    std::vector<std::string> settings;
    const char* where_what;
  } cases[] = {
      {{"antigelo,metanolo", "concentrazione,30"},
       "riga 2, colonna 10: antigelo: atteso etilenico, propilenico o vuoto"},
      {{"antigelo,etilenico"}, "riga 2, colonna 10: antigelo senza concentrazione"},
      {{"concentrazione,30"}, "riga 2, colonna 16: concentrazione senza antigelo"},
      {{"antigelo,etilenico", "concentrazione,0"},
       "riga 3, colonna 16: concentrazione deve essere positiva"},
      {{"antigelo,etilenico", "concentrazione,-5"},
       "riga 3, colonna 16: concentrazione deve essere positiva"},
      {{"antigelo,etilenico", "concentrazione,60.5"},
       "riga 3, colonna 16: concentrazione oltre il 60 %"},
      {{"fluido,aria", "antigelo,etilenico", "concentrazione,30"},
       "riga 3, colonna 10: antigelo: solo per i circuiti ad acqua"},
      {{"fluido,aria", "concentrazione,30"},
       "riga 3, colonna 16: concentrazione: solo per i circuiti ad acqua"},
      {{"fluido,aria", "temperatura_minima,-10"},
       "riga 3, colonna 20: temperatura_minima: solo per i circuiti ad acqua"},
      // At or below the freezing point the fluid cannot be computed: 30 % propylene glycol
      // freezes at -12.8 C, 20 % ethylene glycol at -7.9 C.
      {{"temperatura,-13", "antigelo,propilenico", "concentrazione,30"},
       "riga 2, colonna 13: il fluido gela a -12.8 C"},
      {{"temperatura,-7.95", "antigelo,etilenico", "concentrazione,20"},
       "riga 2, colonna 13: il fluido gela a -7.9 C"},
  };
  for (const auto& c : cases) {
    // The small catalogue's series, after the lines named.
    const bool air = c.settings.front() == "fluido,aria";
    const CircuitRead r =
        parse_circuit(circuit_text_2(air ? c.settings : with(c.settings, "serie,1"), kSections),
                      "rete.csv", small_catalogue());
    ASSERT_TRUE(r.error) << c.where_what;
    EXPECT_EQ(r.error->text(), std::string("rete.csv, ") + c.where_what);
  }
  // A file of version 1 cannot give them.
  const CircuitRead v1 =
      parse_circuit(circuit_text({"antigelo,etilenico", "concentrazione,30"}, {"1,0,1,5,0,,2,0,"}),
                    "rete.csv", small_catalogue());
  ASSERT_TRUE(v1.error);
  EXPECT_NE(v1.error->text().find("riga 2"), std::string::npos) << v1.error->text();
  // Just above the freezing point it is computed.
  const Circuit warm = parsed(circuit_text_2(
      {"serie,1", "temperatura,-12.7", "antigelo,propilenico", "concentrazione,30"}, kSections));
  EXPECT_EQ(size_circuit(warm, small_catalogue()).failure, CircuitFailure::none);
}

TEST(GlycolCircuit, AFluidThatMayFreezeOrLeavesTheCorrelationsIsTold) {
  const struct {
    std::vector<std::string> settings;
    std::vector<std::string> warnings;
  } cases[] = {
      {with(kPropylene30, "temperatura_minima,-15"),
       {"ATTENZIONE: protezione antigelo insufficiente: il fluido gela a -12.8 C, temperatura "
        "minima -15.0 C"}},
      {with(kPropylene30, "temperatura_minima,-12.8"),
       {"ATTENZIONE: protezione antigelo insufficiente: il fluido gela a -12.8 C, temperatura "
        "minima -12.8 C"}},
      {with(kPropylene30, "temperatura_minima,-12"), {}},
      // Below 0 C a mixture is within its correlations, unlike plain water.
      {{"serie,1", "temperatura,-5", "antigelo,etilenico", "concentrazione,30"}, {}},
      {{"serie,1", "temperatura,105", "antigelo,etilenico", "concentrazione,30"},
       {"ATTENZIONE: temperatura 105 C fuori dal campo da -14.6 a 100 C delle formule "
        "dell'acqua e glicole: risultati solo indicativi"}},
      // Plain water freezes at 0 C.
      {{"serie,1", "temperatura_minima,-2"},
       {"ATTENZIONE: protezione antigelo insufficiente: il fluido gela a 0.0 C, temperatura "
        "minima -2.0 C"}},
  };
  for (const auto& c : cases) {
    const Circuit circuit = parsed(circuit_text_2(c.settings, kSections));
    EXPECT_EQ(range_warnings(circuit.settings), c.warnings) << c.settings.back();
  }
}

// The mixture's density, viscosity and specific heat replace water's in the Reynolds
// number, the friction, the local losses and the flows from heat outputs.
TEST(GlycolCircuit, FlowsAndLossesAreTheMixtures) {
  const Circuit water =
      parsed(circuit_text_2({"serie,1", "temperatura,7", "salto_termico,10"}, kPowered));
  const Circuit glycol = parsed(circuit_text_2(kPropylene30, kPowered));
  const CircuitResult w = size_circuit(water, small_catalogue());
  const CircuitResult g = size_circuit(glycol, small_catalogue());
  ASSERT_EQ(g.failure, CircuitFailure::none) << g.error->text();
  const GlycolMixture m = glycol_mixture(Glycol::propylene, 30, 7);
  EXPECT_EQ(g.density, m.density);
  EXPECT_DOUBLE_EQ(g.viscosity, m.viscosity * 1000 / m.density);
  EXPECT_EQ(g.specific_heat, m.specific_heat);
  // The published table's 30 % propylene glycol (1034.5 kg/m3 and 3.81 kJ/(kg K) at 5 C,
  // 1032.6 and 3.82 at 10 C) carries the 1200 W within 1 % of the flow computed.
  const double published = 1200 * 3600 / (1033.7 * 3815 * 10);
  EXPECT_NEAR(g.sections[1].flow, published, published * 0.01);
  // Some 7 % more flow than water carries, at over three times its viscosity.
  EXPECT_GT(g.sections[1].flow, w.sections[1].flow * 1.06);
  EXPECT_GT(g.viscosity, w.viscosity * 3);
  // Each section's figures are those of a bore with the mixture.
  for (std::size_t i = 0; i < g.sections.size(); ++i) {
    const SectionResult& r = g.sections[i];
    const CataloguePipe& pipe = small_catalogue().pipes[r.size];
    const PipeFlow f = bore_flow(pipe.inner_diameter, r.flow, g.viscosity, g.density, 45, 0);
    EXPECT_DOUBLE_EQ(r.reynolds, f.reynolds) << i;
    EXPECT_DOUBLE_EQ(r.loss_per_metre, f.loss_per_metre) << i;
    EXPECT_NEAR(r.local, 0.5 * r.k_total * g.density * r.velocity * r.velocity, 1e-9) << i;
    EXPECT_GT(r.loss_per_metre, w.sections[i].loss_per_metre) << i;
  }
  EXPECT_GT(g.sections[1].local, 0);
}

TEST(GlycolCircuit, TheReportTellsTheMixtureAfterTheFluid) {
  const Circuit c =
      parsed(circuit_text_2(with(kPropylene30, "temperatura_minima,-5"), {"1,0,0.5,,10,0,,2,0,"}));
  const CircuitResult r = size_circuit(c, small_catalogue());
  const std::vector<std::string> lines =
      settings_block(c.settings, r, small_catalogue(), "rete.csv", false, circuit_settings());
  const auto fluid = std::find(lines.begin(), lines.end(), "FLUIDO=ACQUA");
  ASSERT_NE(fluid, lines.end());
  const std::vector<std::string> after(fluid + 1, fluid + 6);
  EXPECT_EQ(after, (std::vector<std::string>{
                       "ANTIGELO=GLICOLE PROPILENICO", "CONCENTRAZIONE [% in massa]=      30.0",
                       "TEMPERATURA DI CONGELAMENTO [C]=     -12.8",
                       "TEMPERATURA MINIMA [C]=      -5.0", "TEMPERATURA [C]=       7.0"}));
  // The specific heat is told without any heat output, and no heat output is explained.
  const auto has = [&](const std::string& start) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  };
  EXPECT_TRUE(has("CALORE SPECIFICO [J/(kg K)]="));
  EXPECT_FALSE(has("PORTATA dalla POTENZA"));
  EXPECT_TRUE(has("MASSA VOLUMICA [kg/mc]="));
}

}  // namespace
