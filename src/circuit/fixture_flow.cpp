#include "circuit/fixture_flow.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/arithmetic.h"

namespace {

struct SimultaneityRow {
  Simultaneity kind;
  const char* word;
  PeakConstants constants;
};

// DIN 1988-300's constants of the peak flow by building type.
constexpr std::array<SimultaneityRow, 7> kRows = {{
    {Simultaneity::residential, "residenziale", {1.48, 0.19, 0.94}},
    {Simultaneity::hotel, "albergo", {0.70, 0.48, 0.13}},
    {Simultaneity::school, "scuola", {0.91, 0.31, 0.38}},
    {Simultaneity::office, "ufficio", {0.91, 0.31, 0.38}},
    {Simultaneity::hospital, "ospedale", {0.75, 0.44, 0.18}},
    {Simultaneity::care_home, "casa_di_cura", {1.40, 0.14, 0.92}},
    {Simultaneity::none, "nessuna", {}},
}};

constexpr const SimultaneityRow& row_of(Simultaneity kind) {
  return kRows[static_cast<std::size_t>(kind)];
}

constexpr bool rows_in_order() {
  for (std::size_t i = 0; i < kRows.size(); ++i)
    if (kRows[i].kind != static_cast<Simultaneity>(i)) return false;
  return true;
}
static_assert(rows_in_order(), "one row a simultaneity, in the order of Simultaneity");

// l/s in m3/h.
constexpr double kLitresPerSecond = 3.6;

}  // namespace

std::optional<PeakConstants> peak_constants(Simultaneity kind) {
  if (kind == Simultaneity::none) return std::nullopt;
  return row_of(kind).constants;
}

double peak_flow(Simultaneity kind, double sum, double largest) {
  const std::optional<PeakConstants> k = peak_constants(kind);
  if (!k) return sum;
  const double curve = checked(k->a * checked(std::pow(sum, k->b)) - k->c);
  return std::min(sum, std::max(largest, curve));
}

const char* simultaneity_word(Simultaneity kind) {
  return row_of(kind).word;
}

std::optional<Simultaneity> simultaneity_of(std::string_view word) {
  for (const SimultaneityRow& r : kRows)
    if (word == r.word) return r.kind;
  return std::nullopt;
}

FixtureFlows::FixtureFlows(const Circuit& circuit, const Catalogue& catalogue)
    : kind_(circuit.settings.simultaneity.value_or(Simultaneity::residential)) {
  const std::size_t n = circuit.sections.size();
  sum_.assign(n, 0.0);
  largest_.assign(n, 0.0);
  given_.assign(n, 0.0);
  for (std::size_t i = 0; i < n; ++i)
    for (const FittingCount& f : circuit.sections[i].fixtures) {
      const Fixture* fixture = catalogue.fixture(f.code);
      if (!fixture) continue;  // refused by the checks before
      sum_[i] = checked(sum_[i] + fixture->flow * f.count);
      largest_[i] = std::max(largest_[i], fixture->flow);
    }
}

double FixtureFlows::flow(int i, double fed) const {
  const auto at = static_cast<std::size_t>(i);
  if (!(sum_[at] > 0)) return fed;
  return checked(kLitresPerSecond * peak_flow(kind_, sum_[at], largest_[at]) + given_[at]);
}

void FixtureFlows::pass_up(int i, int upstream, double q, bool given) {
  if (upstream < 0) return;
  const auto at = static_cast<std::size_t>(i);
  const auto up = static_cast<std::size_t>(upstream);
  if (given || !(sum_[at] > 0)) {
    given_[up] = checked(given_[up] + q);
    return;
  }
  sum_[up] = checked(sum_[up] + sum_[at]);
  largest_[up] = std::max(largest_[up], largest_[at]);
  given_[up] = checked(given_[up] + given_[at]);
}

std::optional<double> FixtureFlows::served(int i) const {
  const double sum = sum_[static_cast<std::size_t>(i)];
  if (!(sum > 0)) return std::nullopt;
  return sum;
}
