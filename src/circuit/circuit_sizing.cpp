#include "circuit/circuit_sizing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "air/air_properties.h"
#include "air/duct_archive.h"
#include "air/duct_flow.h"
#include "base/arithmetic.h"
#include "base/text_helpers.h"
#include "base/windows1252.h"
#include "circuit/circuit_check.h"
#include "circuit/circuit_liquid.h"
#include "circuit/circuit_text.h"
#include "circuit/fixture_flow.h"
#include "circuit/heat_flow.h"
#include "circuit/open_circuit.h"
#include "water/colebrook.h"
#include "water/water_hydraulics.h"

namespace {

constexpr double kLaminarLimit = 2100.0;
constexpr double kDuctRoughness = 150.0;  // micron, when the circuit gives none

// ---------------------------------------------------------------------------------
// A lower bound of the friction factor, so that a candidate whose loss per metre is
// surely above the limit is passed over without solving Colebrook's equation.
//
// The solver returns the last midpoint of a 16-pass bisection: within the final
// interval's width w = 0.499 / 2^16 < 7.7e-6 of the root. The root grows with the
// relative roughness and falls as the Reynolds number grows. So for Re <= Re_j and any
// roughness >= 0, the factor returned is at least root(Re_j, 0) - w, at least
// solver(Re_j, 0) - 2w: the table holds solver(Re_j, 0) - 2e-5 on a grid of Reynolds
// numbers eight to an octave above 2100. The loss per metre grows with the factor in
// every rounding step, so a loss computed with the bound is never above the real one.
// ---------------------------------------------------------------------------------
constexpr int kStepsPerOctave = 8;
constexpr int kGridPoints = 200;  // up to Re = 2100 * 2^25, about 7e10
constexpr double kBoundMargin = 2e-5;
constexpr double kFactorFloor = 0.0009;  // below every factor the solver returns

struct FactorBound {
  std::array<double, kGridPoints> reynolds{};
  std::array<double, kGridPoints> factor{};
};

const FactorBound& factor_bound() {
  static const FactorBound table = [] {
    FactorBound t;
    for (int j = 0; j < kGridPoints; ++j) {
      t.reynolds[j] = kLaminarLimit * std::exp2(static_cast<double>(j) / kStepsPerOctave);
      t.factor[j] = colebrook_bisection(t.reynolds[j], 0.0) - kBoundMargin;
    }
    return t;
  }();
  return table;
}

// At most the friction factor the solver gives for this Reynolds number (above 2100)
// and any roughness >= 0.
double friction_lower_bound(double reynolds) {
  const FactorBound& t = factor_bound();
  if (!(reynolds <= t.reynolds.back())) return kFactorFloor;  // beyond the grid, or infinite
  // The octave of Re / 2100 from its binary exponent: the grid points of that octave
  // and the next hold the bound.
  const auto bits = std::bit_cast<std::uint64_t>(reynolds / kLaminarLimit);
  const int octave = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
  int j = std::max(octave * kStepsPerOctave - 1, 0);
  while (j < kGridPoints && t.reynolds[j] < reynolds) ++j;
  return j < kGridPoints ? t.factor[j] : kFactorFloor;
}

// One pipe or duct that a section may take, with what its figures need precomputed.
struct Candidate {
  int code = 0;
  double diameter = 0;   // inner or equivalent, mm
  double roughness = 0;  // micron
  double area_flow = 0;  // rectangular ducts: A*B in m2 times 3600 (m3/h -> m/s); else 0
};

struct Fluid {
  bool water = true;
  double density = 0;    // kg/m3
  double viscosity = 0;  // water: cSt; air: m2/s
};

// The figures of flow q in a candidate, as the water or duct calculator gives them.
struct Flow {
  double velocity = 0;  // the calculator's, in the circle of the diameter
  double reynolds = 0;
  double friction_factor = 0;
  double loss_per_metre = 0;
};

Flow flow_in(const Fluid& fluid, const Candidate& c, double q) {
  if (fluid.water) {
    const PipeFlow f = bore_flow(c.diameter, q, fluid.viscosity, fluid.density, c.roughness, 0.0);
    return {f.velocity, f.reynolds, f.friction_factor, f.loss_per_metre};
  }
  const DuctFlow f = duct_flow(c.diameter, q, fluid.viscosity, fluid.density, c.roughness, 0.0);
  return {f.velocity, f.reynolds, f.friction_factor, f.loss_per_metre};
}

// The real mean velocity: the calculators' for a circle, Q/(A*B) for a rectangle.
double real_velocity(const Candidate& c, double q, double circle_velocity) {
  return c.area_flow > 0 ? checked_div(q, c.area_flow) : circle_velocity;
}

double circle_velocity_of(const Fluid& fluid, const Candidate& c, double q) {
  return fluid.water ? bore_velocity(c.diameter, q) : circle_velocity(c.diameter, q);
}

// Whether the loss per metre of flow q in c is surely above `max_loss`, from the
// bound of the friction factor; `v` is the calculator's velocity.
bool surely_above(const Fluid& fluid, const Candidate& c, double v, double max_loss) {
  const double d = c.diameter;
  const double reynolds =
      fluid.water ? (v * 1000.0 * d) / fluid.viscosity : (v * d) / (fluid.viscosity * 1000.0);
  if (!(reynolds > kLaminarLimit)) return false;  // laminar: the exact figure is cheap
  const double f = friction_lower_bound(reynolds);
  const double loss =
      fluid.water ? v * v * (500.0 * fluid.density * f) / d : v * v * 500.0 * fluid.density * f / d;
  return loss > max_loss;
}

struct Limits {
  double max_loss = 0;      // 0: none
  double max_velocity = 0;  // 0: none
};

// The candidates of a run in their order, with what lets a search skip those that
// surely fail the velocity limit.
struct Candidates {
  std::vector<Candidate> list;
  // reach[i]: the candidate of the largest cross-section among 0..i (the first of equal
  // ones). The velocity falls as the cross-section grows, in every rounding step, so the
  // velocity of reach[i] is the least of 0..i.
  std::vector<int> reach;
  // reach_diameter[i]: the candidate of the largest diameter among 0..i.
  std::vector<int> reach_diameter;
  double least_diameter = 0;  // of them all, mm
  double least_area = 0;      // rectangular ducts: the least area_flow; else 0
};

// What the velocity of a candidate falls with: the A*B area for a rectangle, the
// diameter for a circle.
double cross_section(const Candidate& c) {
  return c.area_flow > 0 ? c.area_flow : c.diameter;
}

void index_candidates(Candidates& cs) {
  cs.reach.resize(cs.list.size());
  cs.reach_diameter.resize(cs.list.size());
  int best = 0, widest = 0;
  for (int i = 0; i < static_cast<int>(cs.list.size()); ++i) {
    const Candidate& c = cs.list[i];
    if (cross_section(c) > cross_section(cs.list[best])) best = i;
    if (c.diameter > cs.list[widest].diameter) widest = i;
    cs.reach[i] = best;
    cs.reach_diameter[i] = widest;
    if (i == 0 || c.diameter < cs.least_diameter) cs.least_diameter = c.diameter;
    if (c.area_flow > 0 && (i == 0 || c.area_flow < cs.least_area)) cs.least_area = c.area_flow;
  }
}

// Whether no velocity of the candidates can overflow for flow q (none of them is then
// faulted), so that they may be computed in plain arithmetic: every velocity is at most
// the one in the least diameter or area.
bool velocities_finite(const Candidates& cs, double q) {
  const double d = cs.least_diameter;
  const double fastest =
      std::max(q * 353.677 / (d * d), cs.least_area > 0 ? q / cs.least_area : 0.0);
  return q >= 0 && fastest < 1e300;
}

// The real velocity in plain arithmetic, to the bit what the checked calculators give
// when nothing faults: Q 353.677 / (D D) in the circle (bore_velocity and
// circle_velocity alike), Q / (A B 0.0036) in a rectangle.
double plain_velocity(const Candidate& c, double q) {
  return c.area_flow > 0 ? q / c.area_flow : q * 353.677 / (c.diameter * c.diameter);
}

// The first candidate that may meet the velocity limit: every one before it fails it.
int first_within_velocity(const Candidates& cs, double q, double max_velocity) {
  if (!(max_velocity > 0)) return 0;
  int low = 0, high = static_cast<int>(cs.list.size());
  while (low < high) {
    const int mid = low + (high - low) / 2;
    if (plain_velocity(cs.list[cs.reach[mid]], q) > max_velocity)
      low = mid + 1;
    else
      high = mid;
  }
  return low;
}

// The first candidate from `start` whose loss per metre may meet the limit: every one
// between fails it. A bound of every candidate's friction factor comes from the
// largest Reynolds number, in the least diameter (the laminar law gives at least
// 64/2100 > 0.03); the loss computed with it in a diameter falls as the diameter grows,
// in every rounding step, and is at most the loss of any candidate of a smaller one.
int first_within_loss(const Fluid& fluid, const Candidates& cs, double q, double max_loss,
                      int start) {
  const double d = cs.least_diameter;
  const double v = q * 353.677 / (d * d);
  const double reynolds =
      (fluid.water ? (v * 1000.0 * d) / fluid.viscosity : (v * d) / (fluid.viscosity * 1000.0)) *
      (1.0 + 1e-9);
  if (!(reynolds > 0)) return start;
  const double f =
      std::min(reynolds > kLaminarLimit ? friction_lower_bound(reynolds) : kFactorFloor, 0.03);
  const auto surely_fails = [&](const Candidate& c) {
    const double cv = q * 353.677 / (c.diameter * c.diameter);
    const double loss = fluid.water ? cv * cv * (500.0 * fluid.density * f) / c.diameter
                                    : cv * cv * 500.0 * fluid.density * f / c.diameter;
    return loss > max_loss;
  };
  int low = start, high = static_cast<int>(cs.list.size());
  while (low < high) {
    const int mid = low + (high - low) / 2;
    if (surely_fails(cs.list[cs.reach_diameter[mid]]))
      low = mid + 1;
    else
      high = mid;
  }
  return low;
}

// The first candidate, in the given order, whose velocity and loss per metre meet the
// limits, and its flow when that was computed on the way (`flow_known`); -1 when none
// does. When some velocity could overflow (a flow beyond any real one), every candidate
// is taken in turn with checked arithmetic, so that the fault is raised where it was.
int first_meeting(const Fluid& fluid, const Candidates& cs, double q, const Limits& limits,
                  Flow& flow, bool& flow_known) {
  const std::vector<Candidate>& candidates = cs.list;
  const bool plain = !candidates.empty() && velocities_finite(cs, q);
  flow_known = false;
  int start = 0;
  if (plain) {
    start = first_within_velocity(cs, q, limits.max_velocity);
    if (limits.max_loss > 0) start = first_within_loss(fluid, cs, q, limits.max_loss, start);
  }
  for (int i = start; i < static_cast<int>(candidates.size()); ++i) {
    const Candidate& c = candidates[i];
    double v = 0;
    if (plain) {
      if (limits.max_velocity > 0 && plain_velocity(c, q) > limits.max_velocity) continue;
      v = q * 353.677 / (c.diameter * c.diameter);
    } else {
      v = circle_velocity_of(fluid, c, q);
      if (limits.max_velocity > 0 && real_velocity(c, q, v) > limits.max_velocity) continue;
    }
    if (limits.max_loss > 0) {
      if (surely_above(fluid, c, v, limits.max_loss)) continue;
      flow = flow_in(fluid, c, q);
      if (flow.loss_per_metre > limits.max_loss) continue;
      flow_known = true;
    }
    return i;
  }
  return -1;
}

std::string limits_text(const Limits& l, double min_size) {
  std::string out;
  if (l.max_loss > 0) out += "perdita_max " + exact_number(l.max_loss) + " Pa/m";
  if (l.max_velocity > 0)
    out += (out.empty() ? "" : ", ") + ("velocita_max " + exact_number(l.max_velocity) + " m/s");
  if (min_size > 0)
    out += (out.empty() ? "" : ", ") + ("misura_min " + exact_number(min_size) + " mm");
  return out;
}

// Whether a flow given is lower than the sum of the sections it feeds: by more than the
// rounding of the sum, so that 0.3 given for 0.1 and 0.2 fed is not.
bool below_fed(double given, double fed) {
  return given < fed * (1.0 - 1e-9);
}

// The description in Windows-1252; a plain ASCII one, as most are, as it is.
std::string ansi_description(const std::string& text) {
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return ascii ? text : utf8_to_ansi(text);
}

class Sizer {
 public:
  Sizer(const Circuit& circuit, const Catalogue& catalogue)
      : circuit_(circuit), catalogue_(catalogue), s_(circuit.settings) {}

  CircuitResult run();

 private:
  bool fail(CircuitFailure kind, std::string message) {
    result_.failure = kind;
    result_.error = CircuitError{{}, 0, 0, std::move(message)};
    return false;
  }
  bool check();
  void prepare();
  Candidate candidate_of(int code) const;
  bool compute_section(int i, double q);
  void set_terminal_valve(SectionResult& r);
  void working_point();

  const Circuit& circuit_;
  const Catalogue& catalogue_;
  const CircuitSettings& s_;
  CircuitResult result_;
  CircuitTree tree_;
  Fluid fluid_;
  Limits limits_;
  Candidates candidates_;
  // Every fitting of the sections, by its code as written: found by the checks.
  FittingsFound fittings_;
};

bool Sizer::check() {
  if (const std::optional<CircuitFault> f = check_settings(s_, catalogue_))
    return fail(CircuitFailure::invalid,
                std::string("impostazione ") + setting_name(f->key) + ": " + f->message);
  for (int i = 0; i < static_cast<int>(circuit_.sections.size()); ++i)
    if (const std::optional<CircuitFault> f =
            check_section(circuit_.sections[i], i, s_, catalogue_, &fittings_))
      return fail(CircuitFailure::invalid,
                  "tratto " + std::to_string(circuit_.sections[i].number) + ": " + f->message);
  if (circuit_.sections.empty()) return fail(CircuitFailure::invalid, "nessun tratto nel circuito");
  if (static_cast<int>(circuit_.sections.size()) > kMaxCircuitSections)
    return fail(CircuitFailure::invalid, "troppi tratti");
  if (const std::optional<CircuitFault> f = build_tree(circuit_, tree_))
    return fail(CircuitFailure::invalid, f->message);
  return true;
}

Candidate Sizer::candidate_of(int code) const {
  Candidate c;
  c.code = code;
  if (fluid_.water) {
    const CataloguePipe& p = catalogue_.pipes[code];
    c.diameter = p.inner_diameter;
    const bool known = p.series < static_cast<int>(catalogue_.series.size());
    c.roughness = s_.roughness ? *s_.roughness : known ? catalogue_.series[p.series].roughness : 0;
    return c;
  }
  const CatalogueDuct& d = catalogue_.ducts[code];
  c.diameter = equivalent_diameter_of(d.side_a, d.side_b);
  c.roughness = s_.roughness.value_or(kDuctRoughness);
  if (d.side_b > 0) c.area_flow = static_cast<double>(d.side_a) * d.side_b * 0.0036;
  return c;
}

// The candidates of the series in the order sizing takes them: pipes and circular
// ducts by code; rectangular ducts within the height and ratio limits by perimeter,
// then code.
void Sizer::prepare() {
  fluid_.water = s_.fluid == CircuitFluid::water;
  if (fluid_.water) {
    // Water, or water and glycol.
    const LiquidProperties liquid = circuit_liquid(s_);
    fluid_.density = liquid.density;
    fluid_.viscosity = liquid.viscosity;
    result_.viscosity = fluid_.viscosity;
    if (s_.antifreeze != Antifreeze::none) result_.specific_heat = liquid.specific_heat;
  } else {
    fluid_.density = air_density_at(s_.temperature, s_.altitude);
    result_.viscosity = air_viscosity(s_.temperature);
    fluid_.viscosity = result_.viscosity / 1000000;
  }
  result_.density = fluid_.density;
  limits_ = {s_.max_loss, s_.max_velocity};
  // Sized sections take no bore, circular duct or smaller side below misura_min.
  const double least = s_.min_size;
  if (fluid_.water) {
    const CatalogueSeries& series = catalogue_.series[s_.series];
    for (int code = series.first_pipe; code <= series.last_pipe; ++code)
      if (catalogue_.usable_pipe(code) && catalogue_.pipes[code].inner_diameter >= least)
        candidates_.list.push_back(candidate_of(code));
  } else if (s_.duct_shape == DuctShape::circular) {
    for (int code = 1; code <= catalogue_.last_circular_duct; ++code)
      if (catalogue_.usable_duct(code) && catalogue_.ducts[code].side_a >= least)
        candidates_.list.push_back(candidate_of(code));
  } else {
    std::vector<std::pair<long long, int>> order;
    for (int code = catalogue_.last_circular_duct + 1;
         code < static_cast<int>(catalogue_.ducts.size()); ++code) {
      const CatalogueDuct& d = catalogue_.ducts[code];
      if (d.side_a <= 0 || d.side_b <= 0) continue;
      if (s_.max_height && d.side_b > *s_.max_height) continue;
      if (std::min(d.side_a, d.side_b) < least) continue;
      const double longer = std::max(d.side_a, d.side_b), shorter = std::min(d.side_a, d.side_b);
      if (longer > s_.max_ratio * shorter) continue;
      order.emplace_back(2LL * (d.side_a + d.side_b), code);
    }
    std::sort(order.begin(), order.end());
    for (const auto& [perimeter, code] : order) candidates_.list.push_back(candidate_of(code));
  }
  index_candidates(candidates_);
}

bool Sizer::compute_section(int i, double q) {
  const CircuitSection& in = circuit_.sections[i];
  SectionResult& r = result_.sections[i];
  Candidate c;
  Flow f;
  bool flow_known = false;
  if (in.size != 0) {
    c = candidate_of(in.size);
  } else {
    const int found = first_meeting(fluid_, candidates_, q, limits_, f, flow_known);
    if (found < 0) {
      result_.failed_section = i;
      const std::string limits = limits_text(limits_, s_.min_size);
      return fail(CircuitFailure::unsized, "tratto " + std::to_string(in.number) +
                                               ": nessuna misura della serie rispetta i limiti" +
                                               (limits.empty() ? "" : " (" + limits + ")"));
    }
    c = candidates_.list[found];
    r.sized = true;
  }
  if (!flow_known) f = flow_in(fluid_, c, q);
  r.size = c.code;
  r.name = catalogue_.size_name(s_.fluid, c.code);
  r.diameter = c.diameter;
  r.velocity = real_velocity(c, q, f.velocity);
  r.reynolds = f.reynolds;
  r.friction_factor = f.friction_factor;
  r.loss_per_metre = f.loss_per_metre;
  double k = in.k;
  for (const FittingCount& fc : in.fittings)
    k = checked(k + fittings_.find(fc.code)->second->coefficient * fc.count);
  r.length = in.length;
  r.k_total = k;
  r.fittings = fittings_text(in.fittings);
  r.distributed = checked(f.loss_per_metre * in.length);
  const double v = r.velocity;
  r.local = fluid_.water ? checked(v * v * checked(0.5 * k * fluid_.density))
                         : checked(v * v * (fluid_.density * 0.5) * k);
  r.equipment = in.equipment;
  r.total = checked(r.distributed + r.local + r.equipment);
  return true;
}

// The terminal's valve set for the pressure difference it takes, the head before the
// margin less its path loss, and what it is warned of.
void Sizer::set_terminal_valve(SectionResult& r) {
  const Valve& valve = *catalogue_.valve(r.valve);
  r.valve_setting = set_valve(valve, r.flow, result_.index_loss - r.progressive, fluid_.density);
  const ValveSetting& v = *r.valve_setting;
  r.kv = v.kv;
  r.no_balancing = false;
  r.position = valve.positions[v.position].name;
  r.position_kv = valve.positions[v.position].kv;
  const std::string start =
      "ATTENZIONE: terminale " + std::to_string(r.number) + ": valvola " + valve.code + ": ";
  if (v.below_first) {
    r.valve_warning = true;
    result_.valve_warnings.push_back(
        start + "Kv richiesto " + sentence_figure(v.kv, 3) + " minore di quello della prima " +
        "posizione (" + valve.positions.front().name + ", Kv " +
        sentence_figure(valve.positions.front().kv, 3) + "): la valvola non chiude abbastanza " +
        "(alla prima posizione portata " + sentence_figure(v.first_percent, 1) +
        "%); serve una valvola di taratura o una valvola piu piccola");
  }
  if (s_.max_valve_dp > 0 && v.dp > s_.max_valve_dp) {
    r.valve_warning = true;
    result_.valve_warnings.push_back(start + "pressione differenziale " + sentence_figure(v.dp, 1) +
                                     " Pa oltre dp_valvola_max " +
                                     sentence_figure(s_.max_valve_dp, 1) + " Pa: valvola rumorosa");
  }
}

// Where the pump's or fan's curve meets the circuit's, when the settings give one.
void Sizer::working_point() {
  const std::string& text = fluid_.water ? s_.pump_curve : s_.fan_curve;
  if (text.empty()) return;
  WorkingPoint w;
  if (read_curve(text, w.points)) return;  // refused by the checks before
  w.curve = fit_quadratic(w.points);
  w.unit = fluid_.water ? 1000.0 : 1.0;
  const double h0 = result_.index_loss / w.unit;
  w.flow =
      working_flow(w.curve, w.points.front().flow, w.points.back().flow, h0, result_.total_flow);
  if (w.flow) w.head = checked(w.curve.at(*w.flow) * w.unit);
  w.design_head = checked(w.curve.at(result_.total_flow) * w.unit);
  if (!w.flow)
    result_.curve_warnings.push_back(
        std::string("ATTENZIONE: la curva ") + (fluid_.water ? "della pompa" : "del ventilatore") +
        " non incontra quella del circuito tra il primo e l'ultimo punto dati");
  if (w.design_head < result_.head)
    result_.curve_warnings.push_back(std::string("ATTENZIONE: alla portata di progetto ") +
                                     (fluid_.water ? "la pompa" : "il ventilatore") + " da " +
                                     sentence_figure(w.design_head, 1) +
                                     " Pa, meno della prevalenza con il margine " +
                                     sentence_figure(result_.head, 1) + " Pa");
  result_.working_point = std::move(w);
}

CircuitResult Sizer::run() {
  if (!check()) return std::move(result_);
  const auto& sections = circuit_.sections;
  const int n = static_cast<int>(sections.size());
  int current = -1;
  try {
    prepare();
    result_.sections.resize(n);
    // Flows from the terminals up: a terminal's heat output carried by its flow, a section
    // without a flow carries the sum of those it feeds, and one given less than that is
    // told.
    const bool any_power = std::any_of(sections.begin(), sections.end(),
                                       [](const CircuitSection& c) { return c.power.has_value(); });
    if (any_power && !(result_.specific_heat > 0))
      result_.specific_heat = fluid_.water ? water_specific_heat(s_.temperature) : kAirSpecificHeat;
    std::vector<double> fed(n, 0.0);
    FixtureFlows fixtures(circuit_, catalogue_);
    for (int k = n - 1; k >= 0; --k) {
      const int i = tree_.order[k];
      current = i;
      const CircuitSection& in = sections[i];
      SectionResult& r = result_.sections[i];
      r.power = in.power;
      const double q =
          in.flow    ? *in.flow
          : in.power ? heat_flow(*in.power, fluid_.density, result_.specific_heat, *s_.heat_drop)
                     : fixtures.flow(i, fed[i]);
      r.flow = q;
      r.sum_vr = fixtures.served(i);
      if (in.flow && tree_.feeds[i] > 0) {
        const double served = fixtures.flow(i, fed[i]);
        if (below_fed(q, served)) r.fed_flow = served;
      }
      fixtures.pass_up(i, tree_.parent[i], q, in.flow || in.power);
      if (tree_.parent[i] >= 0) fed[tree_.parent[i]] = checked(fed[tree_.parent[i]] + q);
    }
    // Sizes and losses, then the losses from the source, each section after its upstream one.
    for (int k = 0; k < n; ++k) {
      const int i = tree_.order[k];
      current = i;
      SectionResult& r = result_.sections[i];
      r.number = sections[i].number;
      r.upstream = sections[i].upstream;
      r.terminal = tree_.feeds[i] == 0;
      r.description = ansi_description(sections[i].description);
      if (!compute_section(i, r.flow)) return std::move(result_);
      const int p = tree_.parent[i];
      r.progressive = checked((p < 0 ? 0.0 : result_.sections[p].progressive) + r.total);
    }
    current = -1;
    for (int i = 0; i < n; ++i) {
      const SectionResult& r = result_.sections[i];
      if (tree_.parent[i] < 0) result_.total_flow = checked(result_.total_flow + r.flow);
      if (!r.terminal) continue;
      result_.terminals.push_back(i);
      const int best = result_.index_section;
      if (best < 0 || r.progressive > result_.sections[best].progressive ||
          (r.progressive == result_.sections[best].progressive &&
           r.number < result_.sections[best].number))
        result_.index_section = i;
    }
    // A terminal's valve adds its loss fully open to its path: the index circuit is the
    // terminal of the largest sum.
    for (int t : result_.terminals) {
      current = t;
      SectionResult& r = result_.sections[t];
      if (sections[t].valve.empty()) continue;
      r.valve = sections[t].valve;
      if (const Valve* valve = catalogue_.valve(r.valve)) {
        r.valve_setting = ValveSetting{};
        r.valve_setting->open_loss = valve_open_loss(*valve, r.flow, fluid_.density);
      }
    }
    current = -1;
    const auto path_loss = [](const SectionResult& r) {
      return r.progressive + (r.valve_setting ? r.valve_setting->open_loss : 0.0);
    };
    for (int t : result_.terminals) {
      const SectionResult& r = result_.sections[t];
      const int best = result_.index_section;
      if (best != t && (path_loss(r) > path_loss(result_.sections[best]) ||
                        (path_loss(r) == path_loss(result_.sections[best]) &&
                         r.number < result_.sections[best].number)))
        result_.index_section = t;
    }
    SectionResult& index = result_.sections[result_.index_section];
    index.index = true;
    result_.index_loss = checked(path_loss(index));
    result_.head = checked(result_.index_loss * (1.0 + s_.margin / 100.0));
    for (int t : result_.terminals) {
      SectionResult& r = result_.sections[t];
      r.surplus = result_.index_loss - path_loss(r);
      r.no_balancing = r.surplus < s_.min_surplus;
      if (r.valve_setting) {
        set_terminal_valve(r);
        continue;
      }
      if (fluid_.water && r.surplus > 0 && !r.no_balancing)
        r.kv = kv_for(r.flow, r.surplus, fluid_.density);
    }
    working_point();
    for (int i = result_.index_section; i >= 0; i = tree_.parent[i])
      result_.index_chain.push_back(i);
    std::reverse(result_.index_chain.begin(), result_.index_chain.end());
  } catch (const ArithmeticError& e) {
    const std::string where =
        current >= 0 ? "tratto " + std::to_string(sections[current].number) + ": " : "";
    result_.failed_section = current;
    fail(CircuitFailure::arithmetic, where + e.what());
    return std::move(result_);
  }
  const bool any_sized = std::any_of(result_.sections.begin(), result_.sections.end(),
                                     [](const SectionResult& r) { return r.sized; });
  if (any_sized && limits_.max_loss <= 0 && limits_.max_velocity <= 0)
    result_.warnings.push_back(
        "ATTENZIONE: nessun limite di perdita o velocita: scelta la misura piu piccola");
  return std::move(result_);
}

}  // namespace

CircuitResult size_circuit(const Circuit& circuit, const Catalogue& catalogue) {
  CircuitResult result = Sizer(circuit, catalogue).run();
  add_open_pressures(circuit, catalogue, result);
  return result;
}
