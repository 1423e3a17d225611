// A terminal's valve set for its design flow: its loss fully open, the Kv it needs for the
// pressure difference it takes, the position nearest that Kv and the flow it gives there.
// Kv figures are for the fluid's density (rho0 = 1000 kg/m3): Kv = Q x sqrt((rho / 1000)
// x 1e5 / dp), Q in m3/h, dp in Pa.
#pragma once

#include "circuit/valve_table.h"

// The Kv that passes `flow` at the pressure difference `dp` (Pa) for a fluid of
// `density` (kg/m3).
double kv_for(double flow, double dp, double density);
// The pressure difference (Pa) across a Kv of `kv` passing `flow`.
double loss_across(double kv, double flow, double density);

struct ValveSetting {
  double open_loss = 0;      // Pa, at the last position
  double dp = 0;             // Pa, the pressure difference the valve takes
  double kv = 0;             // m3/h, the Kv it needs for it
  int position = 0;          // index of the position nearest that Kv (on a tie, the larger)
  double flow_percent = 0;   // % of the design flow at that position
  bool below_first = false;  // the Kv needed is below the first position's
  double first_percent = 0;  // % of the design flow at the first position
};

// The valve's loss fully open at `flow`.
double valve_open_loss(const Valve& valve, double flow, double density);
// The valve set to take `dp` at `flow`.
ValveSetting set_valve(const Valve& valve, double flow, double dp, double density);
