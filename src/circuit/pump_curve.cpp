#include "circuit/pump_curve.h"

#include <cmath>

#include "circuit/circuit_text.h"

std::optional<std::string> read_curve(std::string_view text, std::vector<CurvePoint>& points) {
  points.clear();
  while (!text.empty()) {
    const std::size_t semicolon = text.find(';');
    std::string_view item = text.substr(0, semicolon);
    text = semicolon == std::string_view::npos ? std::string_view() : text.substr(semicolon + 1);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    if (item.empty()) continue;
    const std::size_t colon = item.find(':');
    if (colon == std::string_view::npos) return "punto senza prevalenza (atteso Q:H)";
    const std::optional<double> q = parse_decimal(item.substr(0, colon));
    const std::optional<double> h = parse_decimal(item.substr(colon + 1));
    if (!q || !h || !(*q >= 0) || !(*h >= 0) || !std::isfinite(*q) || !std::isfinite(*h))
      return "punto non valido (atteso Q:H, numeri non negativi)";
    if (!points.empty() && !(*q > points.back().flow))
      return "portate non crescenti da un punto al successivo";
    if (!points.empty() && *h > points.back().head)
      return "prevalenza che cresce da un punto al successivo";
    points.push_back({*q, *h});
  }
  if (points.size() < 3) return "attesi almeno tre punti";
  if (!(points.back().head < points.front().head))
    return "prevalenza dell'ultimo punto non minore di quella del primo";
  return std::nullopt;
}

Quadratic fit_quadratic(const std::vector<CurvePoint>& points) {
  // The normal equations, the flows scaled by the largest for their conditioning.
  const double scale = points.back().flow > 0 ? points.back().flow : 1.0;
  double s[5] = {0, 0, 0, 0, 0}, t[3] = {0, 0, 0};
  for (const CurvePoint& p : points) {
    const double x = p.flow / scale;
    double power = 1;
    for (int k = 0; k < 5; ++k) {
      s[k] += power;
      if (k < 3) t[k] += power * p.head;
      power *= x;
    }
  }
  double m[3][4] = {{s[0], s[1], s[2], t[0]}, {s[1], s[2], s[3], t[1]}, {s[2], s[3], s[4], t[2]}};
  // Gaussian elimination with partial pivoting.
  for (int col = 0; col < 3; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 3; ++r)
      if (std::fabs(m[r][col]) > std::fabs(m[pivot][col])) pivot = r;
    for (int k = 0; k < 4; ++k) std::swap(m[col][k], m[pivot][k]);
    for (int r = 0; r < 3; ++r) {
      if (r == col) continue;
      const double f = m[r][col] / m[col][col];
      for (int k = col; k < 4; ++k) m[r][k] -= f * m[col][k];
    }
  }
  return {m[0][3] / m[0][0], m[1][3] / m[1][1] / scale, m[2][3] / m[2][2] / (scale * scale)};
}

std::optional<double> working_flow(const Quadratic& curve, double first_flow, double last_flow,
                                   double h0, double total_flow) {
  if (!(total_flow > 0)) return std::nullopt;
  // a + bQ + (c - h0 / Qt^2) Q^2 = 0
  const double a = curve.a, b = curve.b, c = curve.c - h0 / (total_flow * total_flow);
  std::vector<double> roots;
  if (std::fabs(c) < 1e-300) {
    if (b != 0) roots.push_back(-a / b);
  } else {
    const double d = b * b - 4 * a * c;
    if (d >= 0) {
      // The two roots without cancellation.
      const double q = -0.5 * (b + std::copysign(std::sqrt(d), b));
      if (q != 0) {
        roots.push_back(q / c);
        roots.push_back(a / q);
      } else {
        roots.push_back(0);
      }
    }
  }
  std::optional<double> best;
  const double slack = 1e-9 * (last_flow - first_flow);
  for (double r : roots)
    if (std::isfinite(r) && r >= first_flow - slack && r <= last_flow + slack &&
        (!best || r > *best))
      best = r;
  return best;
}
