// Sizing and losses: the sizing rules (with their pruning checked against a plain scan
// of every candidate), figures equal to the water and duct calculators', paths, the
// index circuit, surplus, Kv, head and total flow, and deep or faulty circuits.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "air/air_properties.h"
#include "air/duct_archive.h"
#include "air/duct_flow.h"
#include "base/arithmetic.h"
#include "circuit/circuit_sizing.h"
#include "circuit/circuit_text.h"
#include "circuit/heat_flow.h"
#include "circuit_fixture.h"
#include "water/pipe_archive.h"
#include "water/water_hydraulics.h"
#include "water/water_reports.h"

namespace {

Circuit one_section(CircuitSettings settings, double flow, int size = 0) {
  Circuit c;
  c.settings = settings;
  CircuitSection s;
  s.number = 1;
  s.flow = flow;
  s.length = 10;
  s.size = size;
  c.sections.push_back(s);
  return c;
}

// The sizing rule itself, candidate by candidate with nothing passed over: the first
// in code order (pipes, circular ducts) or in perimeter order (rectangular ducts) whose
// real velocity and loss per metre meet the limits.
int plain_scan(const CircuitSettings& s, const Catalogue& cat, double q) {
  const double density = s.fluid == CircuitFluid::water ? water_density(s.temperature)
                                                        : air_density_at(s.temperature, s.altitude);
  std::vector<std::pair<long long, int>> order;
  if (s.fluid == CircuitFluid::water) {
    for (int code = cat.series[s.series].first_pipe; code <= cat.series[s.series].last_pipe; ++code)
      order.emplace_back(code, code);
  } else if (s.duct_shape == DuctShape::circular) {
    for (int code = 1; code <= cat.last_circular_duct; ++code) order.emplace_back(code, code);
  } else {
    for (int code = cat.last_circular_duct + 1; code < static_cast<int>(cat.ducts.size()); ++code) {
      const CatalogueDuct& d = cat.ducts[code];
      if (d.side_a <= 0 || d.side_b <= 0 || (s.max_height && d.side_b > *s.max_height) ||
          std::max(d.side_a, d.side_b) > s.max_ratio * std::min(d.side_a, d.side_b))
        continue;
      order.emplace_back(2LL * (d.side_a + d.side_b), code);
    }
    std::sort(order.begin(), order.end());
  }
  for (const auto& [key, code] : order) {
    double v, loss;
    if (s.fluid == CircuitFluid::water) {
      const CataloguePipe& p = cat.pipes[code];
      const PipeFlow f = bore_flow(p.inner_diameter, q, water_viscosity(s.temperature), density,
                                   s.roughness.value_or(cat.series[p.series].roughness), 0);
      v = f.velocity, loss = f.loss_per_metre;
    } else {
      const CatalogueDuct& d = cat.ducts[code];
      const DuctFlow f =
          duct_flow(equivalent_diameter_of(d.side_a, d.side_b), q,
                    air_viscosity(s.temperature) / 1000000, density, s.roughness.value_or(150), 0);
      v = d.side_b > 0 ? q / (d.side_a * 1e-3 * d.side_b * 1e-3 * 3600) : f.velocity;
      loss = f.loss_per_metre;
    }
    if (s.max_velocity > 0 && v > s.max_velocity * (1 + 1e-12)) continue;
    if (s.max_loss > 0 && loss > s.max_loss) continue;
    return code;
  }
  return 0;
}

// Random flows and limits on the shipped catalogue: the engine, which passes over the
// candidates it can prove too small, picks what the plain scan picks.
TEST(CircuitSizing, PicksWhatAPlainScanOfEveryCandidatePicks) {
  const Catalogue& cat = shipped_catalogue();
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int sized = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    CircuitSettings s;
    const int kind = trial % 3;
    s.fluid = kind == 0 ? CircuitFluid::water : CircuitFluid::air;
    s.duct_shape = kind == 2 ? DuctShape::rectangular : DuctShape::circular;
    s.series = 1 + trial % 30;
    if (cat.series[s.series].first_pipe < 1) s.series = 8;
    s.temperature = kind == 0 ? 5 + 90 * unit(random) : -10 + 50 * unit(random);
    s.max_loss = kind == 0 ? 20 + 400 * unit(random) : 0.2 + 3 * unit(random);
    s.max_velocity =
        trial % 4 == 0 ? 0 : (kind == 0 ? 0.3 + 2 * unit(random) : 2 + 8 * unit(random));
    if (trial % 5 == 0) s.roughness = 500 * unit(random);
    if (kind == 2 && trial % 2 == 0) s.max_height = 200 + 600 * unit(random);
    const double q = kind == 0 ? std::exp(std::log(0.05) + std::log(2000.0) * unit(random))
                               : std::exp(std::log(20.0) + std::log(2000.0) * unit(random));
    const CircuitResult r = size_circuit(one_section(s, q), cat);
    const int expected = plain_scan(s, cat, q);
    if (expected == 0) {
      EXPECT_EQ(r.failure, CircuitFailure::unsized) << trial;
      continue;
    }
    ASSERT_EQ(r.failure, CircuitFailure::none) << trial << " " << r.error->text();
    EXPECT_EQ(r.sections[0].size, expected) << "trial " << trial << " q " << q;
    EXPECT_TRUE(r.sections[0].sized);
    ++sized;
  }
  EXPECT_GT(sized, 2000);
}

TEST(CircuitSizing, RectangularDuctsTakeTheLeastPerimeterWithinHeightAndRatio) {
  CircuitSettings s;
  s.fluid = CircuitFluid::air;
  s.duct_shape = DuctShape::rectangular;
  s.max_velocity = 5;
  struct Case {
    std::optional<double> max_height;
    double max_ratio;
    int expected;  // 0: none
  };
  // 300x200, 200x300, 400x100 and 250x250 share the least perimeter that holds 600
  // m3/h under 5 m/s: the lowest code wins; a height of 250 still leaves 300x200 (code
  // 4); 150 leaves 400x100 (ratio 4) alone, which a ratio of 3 refuses.
  for (const Case& c :
       {Case{std::nullopt, 4, 4}, Case{250, 4, 4}, Case{150, 4, 6}, Case{150, 3, 0}}) {
    s.max_height = c.max_height;
    s.max_ratio = c.max_ratio;
    const CircuitResult r = size_circuit(one_section(s, 600), small_catalogue());
    if (c.expected == 0) {
      EXPECT_EQ(r.failure, CircuitFailure::unsized);
      ASSERT_TRUE(r.error);
      EXPECT_EQ(r.error->message,
                "tratto 1: nessuna misura della serie rispetta i limiti (velocita_max 5 m/s)");
      continue;
    }
    ASSERT_EQ(r.failure, CircuitFailure::none);
    EXPECT_EQ(r.sections[0].size, c.expected);
  }
}

// Flows beyond any real one: a velocity that overflows is a fault of the section, as
// when every candidate was computed in turn; one that does not fails the limits.
TEST(CircuitSizing, FlowsBeyondAnyRealOneFaultOrFailTheLimits) {
  struct Case {
    CircuitFluid fluid;
    DuctShape shape;
    double flow;
    CircuitFailure failure;
  };
  for (const Case& c :
       {Case{CircuitFluid::water, DuctShape::circular, 1e306, CircuitFailure::arithmetic},
        Case{CircuitFluid::air, DuctShape::circular, 1e306, CircuitFailure::arithmetic},
        Case{CircuitFluid::air, DuctShape::rectangular, 1e306, CircuitFailure::arithmetic},
        Case{CircuitFluid::water, DuctShape::circular, 1e300, CircuitFailure::unsized},
        Case{CircuitFluid::air, DuctShape::rectangular, 1e300, CircuitFailure::unsized}}) {
    CircuitSettings s;
    s.fluid = c.fluid;
    s.duct_shape = c.shape;
    s.series = 8;
    s.max_velocity = 2;
    const CircuitResult r = size_circuit(one_section(s, c.flow), shipped_catalogue());
    EXPECT_EQ(r.failure, c.failure) << c.flow;
    EXPECT_EQ(r.failed_section, 0);
    if (c.failure == CircuitFailure::arithmetic) {
      ASSERT_TRUE(r.error);
      EXPECT_EQ(r.error->message, "tratto 1: Overflow in virgola mobile");
    }
  }
}

// A section's loss per metre, Reynolds number and friction factor are, bit for bit,
// those of the water and duct calculators; its velocity is the real mean velocity.
TEST(CircuitSizing, FiguresAreTheCalculatorsOnes) {
  const Catalogue& cat = shipped_catalogue();
  CircuitSettings water;
  water.temperature = 70;
  water.series = 8;
  Circuit c = one_section(water, 1.7, 100);
  c.sections[0].k = 3;
  c.sections[0].length = 12.5;
  CircuitResult r = size_circuit(c, cat);
  ASSERT_EQ(r.failure, CircuitFailure::none);
  const PipeArchive& archive = shipped_pipe_archive();
  HydraulicState hydraulic_state = at_water_temperature({}, 70);
  hydraulic_state.roughness = archive.series[8].roughness;
  WaterInputs in;
  in.water_flow = 1.7;
  in.pipe_length = 12.5;
  in.loss_coefficient = 3;
  const PipeLosses calc = pipe_losses(choose_pipe(archive, 100), in, hydraulic_state);
  const SectionResult& w = r.sections[0];
  const PipeFlowResult flow = pipe_flow(archive.pipe(100), 1.7, hydraulic_state);
  hydraulic_state = flow.state;
  EXPECT_EQ(w.loss_per_metre, flow.loss_per_metre);
  EXPECT_EQ(w.reynolds, hydraulic_state.reynolds);
  EXPECT_EQ(w.friction_factor, hydraulic_state.friction_factor);
  EXPECT_EQ(w.velocity, calc.velocity);
  EXPECT_EQ(w.distributed, calc.distributed);
  EXPECT_EQ(w.local, calc.concentrated);
  EXPECT_EQ(w.diameter, 27.3);
  EXPECT_EQ(w.name, "DN 25 (1\")");

  CircuitSettings air;
  air.fluid = CircuitFluid::air;
  air.temperature = 30;
  air.altitude = 800;
  air.roughness = 90;
  for (int code : {10, 300}) {  // a circular and a rectangular duct
    r = size_circuit(one_section(air, 2500, code), cat);
    ASSERT_EQ(r.failure, CircuitFailure::none);
    const DuctArchive& ducts = shipped_duct_archive();
    AirState air_state;
    air_state.altitude = 800;
    set_air_properties(air_state, 30);
    air_state.roughness = 90;
    const SectionResult& d = r.sections[0];
    const DuctFlow flow = duct_flow_in(ducts, air_state, code, 2500);
    EXPECT_EQ(d.loss_per_metre, flow.loss_per_metre);
    EXPECT_EQ(d.reynolds, flow.reynolds);
    EXPECT_EQ(d.friction_factor, flow.friction_factor);
    EXPECT_EQ(d.diameter, equivalent_diameter(ducts, code));
    const TDuctRecord& rec = ducts.duct(code);
    if (rec.side_b == 0)
      EXPECT_EQ(d.velocity, duct_velocity(ducts, code, 2500));
    else  // Q/(A*B), not the velocity in the equivalent circular duct
      EXPECT_NEAR(d.velocity, 2500 / 3600.0 / (rec.side_a * rec.side_b * 1e-6), 1e-12);
  }
}

TEST(CircuitSizing, PathsIndexCircuitSurplusKvHeadAndTotalFlow) {
  // Two sections fed by the pump; 2 has a diversity flow smaller than the sum fed.
  //   1 -> 2 -> {3, 4};  1 -> 5;  6 alone
  const Circuit c =
      parsed(circuit_text({"serie,1", "margine,20"},
                          {"1,0,,10,0,,4,0,", "2,1,1.0,10,0,,3,0,", "3,2,0.8,10,0,,1,5000,a",
                           "4,2,0.5,10,0,,1,5000,b", "5,1,0.3,1,0,,1,0,c", "6,0,0.2,1,0,,1,0,d"}));
  const CircuitResult r = size_circuit(c, small_catalogue());
  ASSERT_EQ(r.failure, CircuitFailure::none) << r.error->text();
  const auto& s = r.sections;
  EXPECT_EQ(s[1].flow, 1.0);        // as given
  EXPECT_EQ(s[0].flow, 1.0 + 0.3);  // summed
  EXPECT_EQ(r.total_flow, (1.0 + 0.3) + 0.2);
  for (const SectionResult& x : s)
    EXPECT_EQ(x.total, x.distributed + x.local + x.equipment) << x.number;
  EXPECT_EQ(s[2].progressive, s[0].total + s[1].total + s[2].total);
  EXPECT_EQ(r.terminals, (std::vector<int>{2, 3, 4, 5}));
  // 3 and 4 differ only by flow: 3 carries more, so it is the index circuit.
  EXPECT_EQ(r.index_section, 2);
  EXPECT_TRUE(s[2].index);
  EXPECT_EQ(r.index_chain, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(r.index_loss, s[2].progressive);
  EXPECT_EQ(r.head, r.index_loss * 1.2);
  EXPECT_EQ(s[2].surplus, 0);
  EXPECT_FALSE(s[2].kv);
  EXPECT_EQ(s[3].surplus, r.index_loss - s[3].progressive);
  ASSERT_TRUE(s[3].kv);
  // Kv for the water's density: Q x sqrt((rho / 1000) / surplus in bar).
  EXPECT_DOUBLE_EQ(*s[3].kv, 0.5 * std::sqrt(r.density / 1000 / (s[3].surplus / 1e5)));
  EXPECT_FALSE(s[1].kv);  // not a terminal
}

// The specific heat of water: the table's figures at its points, straight lines between
// them, its end values outside it.
TEST(HeatFlow, WaterSpecificHeatFollowsItsTableAndHoldsItsEnds) {
  const struct {
    double temperature, specific_heat;
  } cases[] = {{0, 4219.4},
               {20, 4184.1},
               {70, 4190.1},
               {100, 4215.7},
               {75, (4190.1 + 4196.8) / 2},
               {41, 4179.4 + 0.1 * (4181.3 - 4179.4)},
               {-10, 4219.4},
               {150, 4215.7}};
  for (const auto& c : cases)
    EXPECT_NEAR(water_specific_heat(c.temperature), c.specific_heat, 1e-9) << c.temperature;
  EXPECT_THROW(heat_flow(1e-305, 1000, 4190, 10), ArithmeticError);  // no usable flow
  EXPECT_THROW(heat_flow(1e308, 1e-3, 1, 1e-3), ArithmeticError);
}

// A terminal given by its heat output carries Q = P x 3600 / (rho x c x dT), with the
// circuit's own density; the sections upstream carry the sum.
TEST(CircuitSizing, HeatOutputsGiveTheirTerminalsFlow) {
  const struct {
    const char* name;
    std::vector<std::string> settings;
    double density, specific_heat;
  } cases[] = {
      {"water", {"serie,1", "temperatura,70", "salto_termico,10"}, water_density(70), 4190.1},
      {"water_between_table_points",
       {"serie,1", "temperatura,45", "salto_termico,10"},
       water_density(45),
       (4179.4 + 4181.3) / 2},
      {"air",
       {"fluido,aria", "temperatura,20", "altitudine,500", "salto_termico,10"},
       air_density_at(20, 500),
       1006},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Circuit circuit = parsed(circuit_text_2(
        c.settings, {"1,0,,,10,0,,2,0,", "2,1,,1200,5,0,,1,0,a", "3,1,0.2,,5,0,,1,0,b"}));
    const CircuitResult r = size_circuit(circuit, small_catalogue());
    ASSERT_EQ(r.failure, CircuitFailure::none) << r.error->text();
    EXPECT_NEAR(r.specific_heat, c.specific_heat, 1e-9);
    const double q = 1200 * 3600 / (c.density * r.specific_heat * 10);
    EXPECT_DOUBLE_EQ(r.sections[1].flow, q);
    EXPECT_EQ(r.sections[1].power, 1200);
    EXPECT_FALSE(r.sections[2].power);
    EXPECT_EQ(r.sections[2].flow, 0.2);
    EXPECT_DOUBLE_EQ(r.sections[0].flow, q + 0.2);
  }
  // Without heat outputs no specific heat is used.
  const CircuitResult none = size_circuit(
      parsed(circuit_text({"serie,1", "temperatura,70"}, {"1,0,1,5,0,,2,0,"})), small_catalogue());
  EXPECT_EQ(none.specific_heat, 0);
}

// A flow given lower than the sum of the sections it feeds is used as it stands (a
// diversity) and told; a sum that differs from it only by rounding is not.
TEST(CircuitSizing, AFlowGivenBelowWhatItFeedsIsUsedAndTold) {
  const std::vector<std::string> tail = {"3,2,0.35,8,0,,1,9000,", "4,2,0.25,10,0,,1,9000,",
                                         "5,1,0.4,12,0,,2,0,"};
  struct Case {
    const char* flow;  // section 2's
    std::optional<double> fed;
    double total;
  } cases[] = {{"0.3", 0.35 + 0.25, 0.7},
               {"0.6", std::nullopt, 1.0},
               {"0.8", std::nullopt, 1.2},
               {"", std::nullopt, 0.35 + 0.25 + 0.4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flow);
    std::vector<std::string> sections = {"1,0,,6,0,,3,0,",
                                         std::string("2,1,") + c.flow + ",14,0,,2,0,"};
    sections.insert(sections.end(), tail.begin(), tail.end());
    const CircuitResult r =
        size_circuit(parsed(circuit_text({"serie,1"}, sections)), small_catalogue());
    ASSERT_EQ(r.failure, CircuitFailure::none);
    EXPECT_EQ(r.sections[1].fed_flow, c.fed);
    EXPECT_DOUBLE_EQ(r.total_flow, c.total);
    for (int i : {0, 2, 3, 4}) EXPECT_FALSE(r.sections[i].fed_flow) << i;
  }
  // 0.3 given for 0.1 and 0.2 fed, whose sum is 0.30000000000000004.
  const CircuitResult exact = size_circuit(
      parsed(circuit_text({"serie,1"},
                          {"1,0,0.3,5,0,,2,0,", "2,1,0.1,5,0,,1,0,", "3,1,0.2,5,0,,1,0,"})),
      small_catalogue());
  ASSERT_EQ(exact.failure, CircuitFailure::none);
  EXPECT_FALSE(exact.sections[0].fed_flow);
}

// eccesso_min: a terminal whose surplus is below it needs no balancing valve, and gets
// no Kv; 0 keeps every Kv.
TEST(CircuitSizing, TerminalsWithASurplusBelowTheLeastNeedNoValve) {
  Circuit c = parsed(circuit_text({"serie,1"}, {"1,0,,10,0,,4,0,", "2,1,0.8,10,0,,1,5000,a",
                                                "3,1,0.5,10,0,,1,5000,b", "4,1,0.3,4,0,,1,0,c"}));
  const CircuitResult all = size_circuit(c, small_catalogue());
  ASSERT_EQ(all.failure, CircuitFailure::none);
  ASSERT_EQ(all.index_section, 1);
  const double small = all.sections[2].surplus, large = all.sections[3].surplus;
  ASSERT_LT(small, large);
  for (int t : all.terminals) EXPECT_FALSE(all.sections[t].no_balancing);
  EXPECT_TRUE(all.sections[2].kv && all.sections[3].kv);

  c.settings.min_surplus = small + 1;
  const CircuitResult some = size_circuit(c, small_catalogue());
  ASSERT_EQ(some.failure, CircuitFailure::none);
  EXPECT_TRUE(some.sections[1].no_balancing);  // the index terminal: no surplus at all
  EXPECT_TRUE(some.sections[2].no_balancing);
  EXPECT_FALSE(some.sections[2].kv);
  EXPECT_FALSE(some.sections[3].no_balancing);
  EXPECT_EQ(some.sections[3].kv, all.sections[3].kv);
  c.settings.min_surplus = small;  // a surplus equal to it is balanced
  EXPECT_FALSE(size_circuit(c, small_catalogue()).sections[2].no_balancing);
}

// misura_min: sized sections take no pipe of a smaller bore, no circular duct of a
// smaller diameter, no rectangular duct of a smaller side; a size given is kept.
TEST(CircuitSizing, NoSizeBelowTheLeastIsChosen) {
  struct Case {
    const char* name;
    CircuitSettings settings;
    double flow;
    int size;      // given; 0: sized
    int expected;  // 0: none left
  };
  CircuitSettings water;
  water.series = 1;  // 16, 21.7, 27.3, 36 mm
  CircuitSettings circular;
  circular.fluid = CircuitFluid::air;  // 100, 200, 300 mm
  CircuitSettings rectangular = circular;
  rectangular.duct_shape = DuctShape::rectangular;
  rectangular.max_velocity = 5;
  auto with = [](CircuitSettings s, double least) {
    s.min_size = least;
    return s;
  };
  const Case cases[] = {
      {"water_none", water, 0.1, 0, 1},
      {"water_20", with(water, 20), 0.1, 0, 2},
      {"water_equal", with(water, 21.7), 0.1, 0, 2},
      {"water_given_size_kept", with(water, 30), 0.1, 1, 1},
      {"water_none_left", with(water, 40), 0.1, 0, 0},
      {"circular_150", with(circular, 150), 50, 0, 2},
      // 300x200 and 200x300 have a side of 200, below 210: 250x250 is the next.
      {"rectangular_210", with(rectangular, 210), 600, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CircuitResult r =
        size_circuit(one_section(c.settings, c.flow, c.size), small_catalogue());
    if (c.expected == 0) {
      ASSERT_EQ(r.failure, CircuitFailure::unsized);
      EXPECT_EQ(r.error->message,
                "tratto 1: nessuna misura della serie rispetta i limiti (misura_min 40 mm)");
      continue;
    }
    ASSERT_EQ(r.failure, CircuitFailure::none);
    EXPECT_EQ(r.sections[0].size, c.expected);
  }
}

TEST(CircuitSizing, EqualPathLossesGiveTheLowerNumber) {
  const Circuit c = parsed(circuit_text({"serie,1"}, {"9,0,1,5,0,,2,0,", "4,0,1,5,0,,2,0,"}));
  const CircuitResult r = size_circuit(c, small_catalogue());
  ASSERT_EQ(r.failure, CircuitFailure::none);
  EXPECT_EQ(r.sections[r.index_section].number, 4);
  EXPECT_EQ(r.sections[0].surplus, 0);
}

TEST(CircuitSizing, FittingsAddTheirCoefficientsToK) {
  const Circuit c = parsed(circuit_text({"serie,1"}, {"1,0,1,5,0.25,CURVA*3;TEE*2,2,0,"}));
  const CircuitResult r = size_circuit(c, small_catalogue());
  ASSERT_EQ(r.failure, CircuitFailure::none);
  EXPECT_EQ(r.sections[0].k_total, 0.25 + 0.5 * 3 + 1.0 * 2);
}

// A table of 40,000 fittings, half for each fluid, against 20,000 sections that each
// name two of them in either case: every section takes its own fittings'
// coefficients, and a code of the other fluid is refused.
TEST(CircuitSizing, FittingsOfALargeTableAreFoundByTheirCode) {
  const int codes = 40000;
  auto coefficient = [](int code) { return (code % 97) * 0.25; };
  std::string table = "codice,descrizione,fluido,k,fonte\n";
  for (int i = 0; i < codes; ++i)
    table += "P" + std::to_string(i) + ",pezzo," + (i % 2 ? "aria," : "acqua,") +
             exact_number(coefficient(i)) + ",prova\n";
  FittingsRead read = parse_fittings_table(table, "pezzi.csv");
  ASSERT_FALSE(read.error) << read.error->text();
  Catalogue catalogue = small_catalogue();
  catalogue.fittings = FittingsTable(std::move(read.fittings));

  std::vector<std::string> sections = {"1,0,,1,0,,2,0,"};
  std::vector<std::pair<int, int>> named;  // the two water codes of each section
  for (int n = 2; n <= 20001; ++n) {
    const int a = 2 * (n * 7919 % (codes / 2)), b = codes - 2 - 2 * (n % (codes / 2));
    named.emplace_back(a, b);
    sections.push_back(std::to_string(n) + ",1,0.1,1,0,p" + std::to_string(a) + "*2;P" +
                       std::to_string(b) + ",2,0,");
  }
  const Circuit c = parsed(circuit_text({"serie,1"}, sections), catalogue);
  const CircuitResult r = size_circuit(c, catalogue);
  ASSERT_EQ(r.failure, CircuitFailure::none);
  for (std::size_t i = 0; i < named.size(); ++i)
    ASSERT_EQ(r.sections[i + 1].k_total,
              coefficient(named[i].first) * 2 + coefficient(named[i].second))
        << "section " << i + 2;
  const CircuitRead air_code =
      parse_circuit(circuit_text({"serie,1"}, {"1,0,1,1,0,P39999,2,0,"}), "f", catalogue);
  ASSERT_TRUE(air_code.error);
  EXPECT_EQ(air_code.error->message,
            "pezzo P39999 sconosciuto per acqua (i codici piu vicini: P39990, P39992, P39994)");
}

// Water outside 0-100 C is computed all the same (the report warns: range_warnings).
TEST(CircuitSizing, WaterOutsideZeroToHundredDegreesIsComputed) {
  for (double t : {-5.0, 0.0, 100.0, 120.0}) {
    CircuitSettings s;
    s.series = 1;
    s.temperature = t;
    const CircuitResult r = size_circuit(one_section(s, 1, 2), small_catalogue());
    ASSERT_EQ(r.failure, CircuitFailure::none) << t;
    EXPECT_TRUE(r.warnings.empty()) << t;
  }
}

TEST(CircuitSizing, AChainOfAHundredThousandSectionsNeedsNoDeepStack) {
  std::vector<std::string> sections;
  const int n = 100000;
  for (int i = 1; i <= n; ++i)
    sections.push_back(std::to_string(i) + "," + std::to_string(i - 1) + "," +
                       (i == n ? "0.5" : "") + ",1,0,,2,0,");
  const Circuit c = parsed(circuit_text({"serie,1"}, sections));
  const CircuitResult r = size_circuit(c, small_catalogue());
  ASSERT_EQ(r.failure, CircuitFailure::none);
  EXPECT_EQ(r.index_chain.size(), static_cast<std::size_t>(n));
  EXPECT_EQ(r.sections[0].flow, 0.5);
  EXPECT_EQ(r.terminals.size(), 1u);
  EXPECT_NEAR(r.index_loss, n * r.sections[0].total, 1e-6 * r.index_loss);
}

TEST(CircuitSizing, ACircuitBuiltInMemoryIsCheckedAsAFileIs) {
  Circuit loop = parsed(circuit_text({"serie,1"}, {"1,0,1,1,0,,2,0,", "2,1,1,1,0,,2,0,"}));
  loop.sections[0].upstream = 2;
  CircuitResult r = size_circuit(loop, small_catalogue());
  EXPECT_EQ(r.failure, CircuitFailure::invalid);
  EXPECT_NE(r.error->message.find("anello"), std::string::npos);
  Circuit bad_size = loop;
  bad_size.sections[0].upstream = 0;
  bad_size.sections[1].size = 77;
  r = size_circuit(bad_size, small_catalogue());
  EXPECT_EQ(r.failure, CircuitFailure::invalid);
  EXPECT_EQ(r.error->message, "tratto 2: misura 77 fuori dall'archivio dei tubi");
}

TEST(CircuitSizing, AnOverflowNamesTheSection) {
  Circuit c = parsed(circuit_text({"serie,1"}, {"1,0,1,1,0,,2,0,", "2,1,1,1e308,0,,2,0,"}));
  const CircuitResult r = size_circuit(c, small_catalogue());
  EXPECT_EQ(r.failure, CircuitFailure::arithmetic);
  EXPECT_EQ(r.error->message.rfind("tratto 2: ", 0), 0u) << r.error->message;
}

}  // namespace
