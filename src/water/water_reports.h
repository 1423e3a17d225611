// The two reports of the water calculator, as report values: the
// verification of one pipe (19 lines) and the design search in a series, which
// reports the first pipe that meets the allowable loss or velocity (20 lines).
#pragma once

#include <cstdint>
#include <string>

#include "report/report_source.h"
#include "water/pipe_archive.h"
#include "water/water_hydraulics.h"

// The design criterion of the water search, as the window's RadioGroup1 numbers its
// items from 1; none when no item is chosen (the search then finds no pipe).
enum class PipeCriterion : std::int16_t {
  none = 0,
  allowable_loss = 1,      // the allowable value is a loss per metre, Pa/m
  allowable_velocity = 2,  // the allowable value is a velocity, m/s
};

// The water window's values after its edit fields are read. Temperature,
// viscosity, density and roughness are in the window's HydraulicState.
struct WaterInputs {
  double water_flow = 0.0;        // Q, m3/h
  double allowable_value = 0.0;   // A: Pa/m or m/s, as the criterion says
  double loss_coefficient = 0.0;  // k
  double pipe_length = 0.0;       // L, m
  std::uint16_t chosen_series = 0;
  PipeCriterion design_criterion = PipeCriterion::allowable_loss;
  std::string roughness_text;  // the roughness field's text, copied as it is
};

// The losses of flow Q over length L with coefficient k in one pipe, in Pa, and the
// water's figures after them.
struct PipeLosses {
  double distributed = 0.0;
  double velocity = 0.0;  // m/s
  double concentrated = 0.0;
  double total = 0.0;
  HydraulicState state;
};

// The losses in the pipe in hand of `choice` with the water and wall of `water`; no
// distributed loss, and the state left as it was, when no pipe is chosen (code below 1).
PipeLosses pipe_losses(const PipeChoice& choice, const WaterInputs& in,
                       const HydraulicState& water);

// A verification: its report and the water's figures after it.
struct PipeVerification {
  Report report;
  HydraulicState state;
};

// Computes the pipe of `choice` and returns its 19-line verification report, captioned
// with its line 1. A floating-point fault raises ArithmeticError.
PipeVerification verification_report(const PipeArchive& archive, const PipeChoice& choice,
                                     const WaterInputs& in, const HydraulicState& water);

enum class DesignResult {
  reported,          // the outcome holds the report
  series_below_one,  // no series chosen
  limits_not_found,  // the series has no pipe range
  no_pipe,           // no pipe of the series meets the criterion
  no_report,         // the pipe found belongs to no series: nothing to report
};

struct DesignOutcome {
  DesignResult result = DesignResult::no_report;
  std::int32_t found = 0;  // code of the pipe found, 0 when none
  Report report;           // 20 lines, captioned with line 1; empty when not reported
  // The water's figures after the search: those of the pipe found, or of the last pipe
  // tried when none is found; `water` unchanged when no pipe was tried.
  HydraulicState state;
};

// The message the window shows for an outcome ("" when there is none).
const char* design_message(DesignResult result);

// Searches series in.chosen_series for the first pipe that meets the criterion, with
// the water and wall of `water`, and returns its 20-line report.
DesignOutcome run_design_search(const PipeArchive& archive, const WaterInputs& in,
                                const HydraulicState& water);
