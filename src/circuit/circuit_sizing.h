// Sizing a circuit against the catalogue and computing its losses: every section's
// size, velocity and losses, the path loss and surplus of every terminal, the index
// circuit and the head of the pump or fan. Pure computation on values.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "circuit/catalogue.h"
#include "circuit/circuit.h"
#include "circuit/open_pressure.h"
#include "circuit/pump_curve.h"
#include "circuit/valve_setting.h"

struct SectionResult {
  int number = 0;
  int upstream = 0;
  double flow = 0;                 // m3/h, given, carrying the heat output given, or summed
  std::optional<double> power;     // W, the heat output given (a terminal)
  std::optional<double> fed_flow;  // m3/h, the sum of the sections fed, when the flow given
                                   // is lower
  std::optional<double> sum_vr;    // l/s, the design flows of the fixtures served, if any

  int size = 0;         // pipe or duct code used
  bool sized = false;   // chosen by the program (misura 0)
  std::string name;     // pipe or duct name, Windows-1252
  double diameter = 0;  // inner or equivalent diameter, mm
  double velocity = 0;  // real mean velocity, m/s
  double reynolds = 0;
  double friction_factor = 0;  // Darcy
  double loss_per_metre = 0;   // Pa/m
  double length = 0;           // m, as given
  double k_total = 0;          // k plus the fittings' coefficients
  std::string fittings;        // as the file writes them: CODE*count;CODE*count
  double distributed = 0;      // Pa
  double local = 0;            // Pa
  double equipment = 0;        // Pa
  double total = 0;            // Pa
  double progressive = 0;      // Pa, from the source to the section's end
  bool terminal = false;       // feeds no other section
  double surplus = 0;          // terminal: index path loss less its own, Pa
  bool no_balancing = false;   // terminal: its surplus is below eccesso_min
  std::optional<double> kv;    // terminal, water, surplus > 0 and balanced: m3/h at 1 bar
  bool index = false;          // the index circuit's terminal
  std::string description;     // Windows-1252
  // A terminal's valve: its code, how it is set, its position's name and Kv, and whether
  // it is warned of (it cannot close enough, or it is noisy).
  std::string valve;
  std::optional<ValveSetting> valve_setting;
  std::string position;
  double position_kv = 0;
  bool valve_warning = false;
};

// The pump's or fan's curve against the circuit's (heads in Pa).
struct WorkingPoint {
  std::vector<CurvePoint> points;  // as given (water: kPa; air: Pa)
  Quadratic curve;                 // fitted through them, in their unit
  double unit = 1;                 // Pa in the points' unit of head
  std::optional<double> flow;      // m3/h, where the curves meet within the points
  double head = 0;                 // Pa, at that flow
  double design_head = 0;          // Pa, the curve's at the total design flow
};

enum class CircuitFailure {
  none,
  invalid,     // the circuit breaks a rule of its file (a window's circuit, not a file)
  unsized,     // no size of the series meets the limits for a section
  arithmetic,  // a floating-point fault in a section's figures
};

struct CircuitResult {
  CircuitFailure failure = CircuitFailure::none;
  std::optional<CircuitError> error;    // with the failure; the figures are then not to be used
  int failed_section = -1;              // the section that could not be sized or computed
  std::vector<SectionResult> sections;  // in the circuit's order
  std::vector<int> terminals;           // indices of the terminals, in the circuit's order
  int index_section = -1;               // the index circuit's terminal
  std::vector<int> index_chain;         // indices from the source to that terminal
  double index_loss = 0;                // Pa
  double head = 0;                      // Pa, index loss with the margin
  double total_flow = 0;                // m3/h, over the sections fed by the source
  double density = 0;                   // kg/m3
  double viscosity = 0;                 // cSt
  double specific_heat = 0;             // J/(kg K), when a section gives a heat output
  std::vector<std::string> warnings;    // report lines, Windows-1252
  // Report lines of the terminals' valves and of the pump's or fan's curve, Windows-1252.
  std::vector<std::string> valve_warnings;
  std::optional<WorkingPoint> working_point;  // when the settings give a curve
  std::vector<std::string> curve_warnings;
  // An open circuit's (pressione_disponibile given): the pressures, and the report lines of
  // the terminals short of their least pressure and of the booster, Windows-1252.
  std::optional<OpenPressures> pressures;
  std::vector<std::string> pressure_warnings;
};

CircuitResult size_circuit(const Circuit& circuit, const Catalogue& catalogue);

// Water column of a pressure: Pa / 9810, in metres.
inline double metres_of_water(double pascal) {
  return pascal / 9810.0;
}
