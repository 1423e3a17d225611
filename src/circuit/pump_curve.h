// The curve of a pump or fan given by points, and where it meets the circuit's curve.
// The curve taken is the least-squares quadratic H = a + bQ + cQ^2 through the points
// (exact through three); the circuit's is H0 x (Q / Qtotal)^2, a closed circuit's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CurvePoint {
  double flow = 0;  // m3/h
  double head = 0;  // as given: kPa for a pump, Pa for a fan
};

// The points of a text Q:H;Q:H...: at least three, Q strictly increasing, H never rising
// and the last below the first. Nothing, or the fault's words.
std::optional<std::string> read_curve(std::string_view text, std::vector<CurvePoint>& points);

struct Quadratic {
  double a = 0, b = 0, c = 0;
  double at(double q) const { return a + (b + c * q) * q; }
};
// The least-squares quadratic through the points (three at least, their flows distinct).
Quadratic fit_quadratic(const std::vector<CurvePoint>& points);

// The working point: the flow between the first and the last point where the fitted
// curve meets h0 x (Q / total_flow)^2 (the larger flow where it meets twice); none when
// it does not meet within the points. Heads in the points' unit.
std::optional<double> working_flow(const Quadratic& curve, double first_flow, double last_flow,
                                   double h0, double total_flow);
