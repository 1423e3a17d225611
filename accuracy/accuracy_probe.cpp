// Prints the program's figures for the requests read from standard input, one a
// line, one answer line each, through the program's own computing routines and the
// calculation state they take (no window, no archive file: the pipe or duct of a
// request is put into the archive table at code 1).
//
//   water T                  -> density kg/m3, kinematic viscosity cSt
//   friction Re eps          -> Darcy friction factor
//   air T h                  -> density kg/m3, kinematic viscosity m2/s (altitude h m)
//   glycol G x T             -> glycol G (0 ethylene, 1 propylene) at x % by mass and T:
//                               density kg/m3, viscosity mPa s, specific heat J/(kg K),
//                               freezing point C
//   pipe Di Q T rough        -> velocity m/s, Reynolds, friction factor, loss Pa/m
//   duct A B Q T h rough     -> equivalent diameter mm, area mm2, velocity m/s,
//                               Reynolds, friction factor, loss Pa/m, local loss Pa
//                               for k = 1
//
// Numbers are read and written exactly (shortest text that reads back the same
// double). A request the program refuses answers "error" and its message.
#include <charconv>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "air/air_properties.h"
#include "air/duct_archive.h"
#include "air/duct_flow.h"
#include "base/arithmetic.h"
#include "base/text_helpers.h"
#include "water/colebrook.h"
#include "water/glycol_properties.h"
#include "water/pipe_archive.h"
#include "water/water_hydraulics.h"

namespace {

double number(const std::string& word) {
  double x = 0.0;
  auto result = std::from_chars(word.data(), word.data() + word.size(), x);
  if (result.ec != std::errc{} || result.ptr != word.data() + word.size())
    throw std::invalid_argument("not a number: " + word);
  return x;
}

std::string answer(const std::vector<double>& values) {
  std::string line;
  for (double v : values) line += (line.empty() ? "" : " ") + exact_number(v);
  return line;
}

std::vector<double> water(double t) {
  const HydraulicState h = at_water_temperature({}, t);
  return {h.density, h.viscosity};
}

// Glycol 0 (ethylene) or 1 (propylene) at `fraction` % and t C: density, dynamic
// viscosity mPa s, specific heat, freezing point.
std::vector<double> glycol(double which, double fraction, double t) {
  const Glycol g = which == 0 ? Glycol::ethylene : Glycol::propylene;
  const GlycolMixture m = glycol_mixture(g, fraction, t);
  return {m.density, m.viscosity, m.specific_heat, glycol_freezing_point(g, fraction)};
}

std::vector<double> friction(double reynolds, double relative_roughness) {
  return {darcy_friction_factor(reynolds, relative_roughness, 0.0)};
}

std::vector<double> air(double t, double altitude) {
  AirState air_state;
  air_state.temperature = t;
  air_state.altitude = altitude;
  set_air_properties(air_state, t);
  return {air_state.density, air_state.kinematic_viscosity};
}

std::vector<double> pipe(double inner, double flow_rate, double t, double roughness) {
  TPipeRecord pipe{};
  pipe.inner_diameter = inner;
  pipe.series = 1;
  HydraulicState h = at_water_temperature({}, t);
  h.roughness = roughness;
  const PipeFlowResult flow = pipe_flow(pipe, flow_rate, h);
  return {pipe_velocity(pipe, flow_rate), flow.state.reynolds, flow.state.friction_factor,
          flow.loss_per_metre};
}

std::vector<double> duct(double a, double b, double flow, double t, double altitude,
                         double roughness) {
  DuctArchive ducts;
  ducts.records[1].side_a = static_cast<std::uint16_t>(a);
  ducts.records[1].side_b = static_cast<std::uint16_t>(b);
  if (ducts.records[1].side_a != a || ducts.records[1].side_b != b)
    throw std::invalid_argument("a duct side is a whole number of mm up to 65535");
  ducts.count = 1;
  AirState air_state;
  air_state.temperature = t;
  air_state.altitude = altitude;
  set_air_properties(air_state, t);
  air_state.roughness = roughness;
  const DuctLosses losses = duct_losses(ducts, air_state, 1, flow, 1.0, 1.0);
  return {equivalent_diameter(ducts, 1),
          duct_area(ducts, 1),
          duct_velocity(ducts, 1, flow),
          losses.flow.reynolds,
          losses.flow.friction_factor,
          losses.distributed,
          losses.concentrated};
}

std::string request(const std::string& line) {
  std::istringstream in(line);
  std::string kind, word;
  in >> kind;
  std::vector<double> x;
  while (in >> word) x.push_back(number(word));
  const auto want = [&](std::size_t n) {
    if (x.size() != n)
      throw std::invalid_argument(kind + " takes " + std::to_string(n) + " numbers");
  };
  if (kind == "water") {
    want(1);
    return answer(water(x[0]));
  }
  if (kind == "friction") {
    want(2);
    return answer(friction(x[0], x[1]));
  }
  if (kind == "glycol") {
    want(3);
    return answer(glycol(x[0], x[1], x[2]));
  }
  if (kind == "air") {
    want(2);
    return answer(air(x[0], x[1]));
  }
  if (kind == "pipe") {
    want(4);
    return answer(pipe(x[0], x[1], x[2], x[3]));
  }
  if (kind == "duct") {
    want(6);
    return answer(duct(x[0], x[1], x[2], x[3], x[4], x[5]));
  }
  throw std::invalid_argument("unknown request: " + kind);
}

}  // namespace

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.empty()) continue;
    try {
      std::cout << request(line) << '\n';
    } catch (const ArithmeticError& e) {
      std::cout << "error " << e.what() << '\n';
    } catch (const DuctError& e) {
      std::cout << "error " << e.what() << '\n';
    } catch (const std::invalid_argument& e) {
      std::cerr << "velnaro_accuracy_probe: " << e.what() << '\n';
      return 2;
    }
  }
  return 0;
}
