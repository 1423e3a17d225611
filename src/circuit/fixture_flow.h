// Domestic water flows from the fixtures served: each fixture's design flow VR, their sum
// over what a section serves, and the peak flow of the building type,
// VS = a (sum VR)^b - c in l/s, never below the largest single VR served nor above the
// sum; with no simultaneity, VS is the sum.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "circuit/catalogue.h"
#include "circuit/circuit.h"

// The constants of VS = a (sum VR)^b - c.
struct PeakConstants {
  double a = 0;
  double b = 0;
  double c = 0;
};

// The building type's constants; nothing for Simultaneity::none.
std::optional<PeakConstants> peak_constants(Simultaneity kind);

// The peak flow, l/s, of fixtures whose design flows add up to `sum` l/s, the largest of
// them `largest` l/s.
double peak_flow(Simultaneity kind, double sum, double largest);

// The word of the file for a simultaneity (residenziale, albergo, ...), and the
// simultaneity of a word; nothing for another word.
const char* simultaneity_word(Simultaneity kind);
std::optional<Simultaneity> simultaneity_of(std::string_view word);

// The flows of a circuit's sections from their fixtures, worked from the terminals up: each
// section, once those it feeds have been handed on to it, gives its flow and the sum of the
// design flows it serves. A section whose flow or heat output is given stands for all it
// serves: its upstream sections take its flow, not its fixtures.
class FixtureFlows {
 public:
  FixtureFlows(const Circuit& circuit, const Catalogue& catalogue);
  // The flow, m3/h, of section i that is given neither flow nor heat output: 3.6 VS of the
  // fixtures it serves plus the flows given below it, or `fed` (the sum of the flows of the
  // sections it feeds) where it serves no fixtures.
  double flow(int i, double fed) const;
  // Hands section i, of flow `q` (`given`: its flow or heat output is given), on to the
  // section that feeds it, `upstream` (-1: the source).
  void pass_up(int i, int upstream, double q, bool given);
  // The sum of the design flows of the fixtures section i serves, l/s; nothing where none.
  std::optional<double> served(int i) const;

 private:
  Simultaneity kind_;
  std::vector<double> sum_;      // l/s, the design flows served
  std::vector<double> largest_;  // l/s, the largest of them
  std::vector<double> given_;    // m3/h, the flows of the sections served that give theirs
};
