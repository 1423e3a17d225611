// The pressures of an open circuit (domestic water fed by the mains or a booster at a
// known pressure): the pressure at each section's end after the rises and the losses from
// the source, what each terminal needs at the source to get its least flow pressure, the
// terminal that needs most (the index circuit), and the margin left. Pure computation on
// values; pressures in kPa, losses in Pa, heights in m.
#pragma once

#include <vector>

// A section as the pressures see it.
struct OpenSection {
  int parent = -1;  // index of the section that feeds it; -1: the source
  double rise = 0;  // m, its end above its start
  double loss = 0;  // Pa, from the source to its end (a terminal's valve open included)
  bool terminal = false;
  double minimum = 0;  // kPa, a terminal's least flow pressure
  int number = 0;      // the section's number: of two terminals needing as much, the lower
};

struct OpenPressures {
  std::vector<double> height;    // m, each section's end above the source
  std::vector<double> pressure;  // kPa, at each section's end
  std::vector<double> minimum;   // kPa, as given (terminals)
  std::vector<double> need;      // kPa at the source, terminals (0 elsewhere)
  int index = -1;                // the terminal that needs most at the source
  double available = 0;          // kPa, at the source
  double required = 0;           // kPa, the index terminal's need
  double margin = 0;             // kPa, available less required
  double booster = 0;            // kPa a booster must add: -margin when negative, else 0
};

// The pressures of `sections` (each section's parent before it or after it, a tree) fed at
// `available` kPa, the fluid of `density` kg/m3.
OpenPressures open_pressures(const std::vector<OpenSection>& sections, double density,
                             double available);

// kPa of a column of the fluid `height` m high.
double column_pressure(double density, double height);
