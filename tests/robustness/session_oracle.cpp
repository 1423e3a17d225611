/*
 * SessionOracle follows the water and duct windows' handlers. Each click or text updates the
 * stored edit texts and choices as the handler would. Each verify, design or chart call reads
 * those texts with the same parser and runs the same library computations on the loaded archives.
 * A call returns true when the window would show a report, results or a chart, and false when it
 * refuses an input, a computation throws or nothing is found. Computed states are written back, so
 * later predictions start from what the program would hold.
 */
#include "session_oracle.h"

#include <exception>
#include <optional>

#include "air/air_properties.h"
#include "air/duct_archive.h"
#include "air/duct_case.h"
#include "air/duct_chart_points.h"
#include "air/duct_report.h"
#include "air/duct_search.h"
#include "base/number_field.h"
#include "base/text_helpers.h"
#include "report/input_checks.h"
#include "report/report_pages.h"
#include "water/pipe_archive.h"
#include "water/pipe_chart_points.h"
#include "water/water_hydraulics.h"
#include "water/water_reports.h"

namespace {

// "Edit3" -> 3.
int field_number(const std::string& field) {
  // Skips the four letters of "Edit"; the number indexes the edit arrays directly, so slot 0 is
  // never written by a field's text.
  return std::stoi(field.substr(4));
}

}  // namespace

SessionOracle::SessionOracle(const std::string& folder) {
  ducts_ = load_duct_archive(folder);
  pipe_archive_ = load_pipe_archive(folder);
  // The fields' texts as the windows are designed.
  const char* water[] = {"", "20", "300", "0.5", "0", "1", ""};
  for (int i = 0; i < 7; ++i) water_edit_[i] = water[i];
  const char* duct[] = {"", "20", "1", "500", "2", "10", "250", "50", "0"};
  for (int i = 0; i < 9; ++i) duct_edit_[i] = duct[i];
}

// ------------------------------------------------------------------ water window

void SessionOracle::water_show_roughness(double roughness) {
  water_.roughness = roughness;
  // water_read_inputs reads the roughness back from this text, not from water_.roughness.
  water_edit_[6] = format_fixed(roughness, 10, 1);
}

void SessionOracle::water_opened() {
  pipe_ = choose_pipe(pipe_archive_, 100, pipe_);
  chosen_series_ = 8;
  water_show_roughness(pipe_archive_.series_of(chosen_series_).roughness);
  // The click sets criterion 1 and Edit2 only when the radio changes; the next line sets the
  // criterion again for a second opening, when the radio is already 0.
  water_criterion_clicked(0);
  design_criterion_ = 1;
}

void SessionOracle::water_text(const std::string& field, const std::string& text) {
  water_edit_[field_number(field)] = text;
}

void SessionOracle::water_pipe_clicked(int index) {
  // List rows count from 0 and pipe codes from 1; the roughness shown is that of the chosen pipe's
  // series, not of chosen_series_.
  pipe_ = choose_pipe(pipe_archive_, index + 1, pipe_);
  water_show_roughness(pipe_archive_.series_of(pipe_.pipe.series).roughness);
}

void SessionOracle::water_series_clicked(int index) {
  chosen_series_ = static_cast<unsigned short>(index + 1);
  water_show_roughness(pipe_archive_.series_of(chosen_series_).roughness);
}

void SessionOracle::water_criterion_clicked(int index) {
  if (index == water_radio_) return;  // the handler runs when the choice changes
  water_radio_ = index;
  design_criterion_ = static_cast<short>(index + 1);
  // Only criteria 1 and 2 reset Edit2; any other keeps its text.
  if (design_criterion_ == 1) water_edit_[2] = "300";
  if (design_criterion_ == 2) water_edit_[2] = "1";
}

bool SessionOracle::water_read_inputs() {
  const double temperature = read_number(water_edit_[1]);
  // A refused temperature stops the reading, so no other field is read.
  if (!temperature_accepted(temperature)) return false;
  water_ = at_water_temperature(water_, temperature);
  // at_water_temperature sets the state first; the roughness is then taken from Edit6's text.
  water_.roughness = read_number(water_edit_[6]);
  return true;
}

namespace {

WaterInputs water_inputs_of(const std::string (&edit)[7], unsigned short series, short criterion) {
  WaterInputs in;
  in.water_flow = read_number(edit[3]);
  in.allowable_value = read_number(edit[2]);
  in.loss_coefficient = read_number(edit[4]);
  in.pipe_length = read_number(edit[5]);
  in.chosen_series = series;
  in.design_criterion = static_cast<PipeCriterion>(criterion);
  in.roughness_text = edit[6];
  return in;
}

}  // namespace

bool SessionOracle::water_verify() {
  try {
    // Temperature is checked before flow, in the window's order; a refusal keeps the previous
    // state.
    if (!water_read_inputs()) return false;  // refused with a message
    const WaterInputs in = water_inputs_of(water_edit_, chosen_series_, design_criterion_);
    if (!flow_accepted(in.water_flow)) return false;  // refused with a message
    const PipeVerification v = verification_report(pipe_archive_, pipe_, in, water_);
    water_ = v.state;
    report_lines_ = v.report.lines.size();
    return true;
  } catch (const std::exception&) {
    // Any exception means an error and no report.
    return false;
  }
}

bool SessionOracle::water_design() {
  try {
    if (!water_read_inputs()) return false;  // refused with a message
    const WaterInputs in = water_inputs_of(water_edit_, chosen_series_, design_criterion_);
    if (!flow_accepted(in.water_flow)) return false;  // refused with a message
    const DesignOutcome out = run_design_search(pipe_archive_, in, water_);
    water_ = out.state;
    // The pipe found becomes the one in hand even when no report follows.
    if (out.found > 0) pipe_.pipe = pipe_archive_.pipe(out.found);
    if (out.result != DesignResult::reported) return false;
    report_lines_ = out.report.lines.size();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool SessionOracle::water_chart() {
  // Without a chosen pipe there is no chart.
  if (pipe_.code <= 0) return false;
  try {
    // Only the state is kept; the points themselves are not needed.
    water_ = pipe_chart_points(pipe_archive_, pipe_.code, water_).state;
  } catch (const std::exception&) {
    return false;  // an error, and no chart
  }
  return true;
}

// ------------------------------------------------------------------- duct window

void SessionOracle::duct_fill_list() {
  set_series_range(ducts_, case_);
  // The list highlights the chosen duct; one of another series gives way to its first.
  if (case_.selected_duct < case_.first_code || case_.selected_duct > case_.last_code) {
    // For example, duct 10 selected and a series whose codes run 40 to 60 gives 40.
    case_.selected_duct = static_cast<std::uint16_t>(case_.first_code);
  }
}

void SessionOracle::duct_opened() {
  // Set before the list fills, so duct_fill_list keeps it when it lies in the series' range.
  case_.selected_duct = 10;
  duct_criterion_clicked(0);
  case_.criterion = DuctCriterion::allowable_loss;
  duct_results_ = false;
  // The series is set directly because the click below does nothing when radio 1 is already
  // chosen.
  case_.series = DuctSeries::rectangular;
  duct_series_clicked(1);
  duct_fill_list();
  air_.roughness = 250.0;
  case_.verify_mode = false;
}

void SessionOracle::duct_text(const std::string& field, const std::string& text) {
  duct_edit_[field_number(field)] = text;
}

void SessionOracle::duct_list_clicked(int index) {
  // A negative index means no row selected; selected_duct 0 is what duct_verify and duct_chart
  // take as no duct.
  if (index < 0) {
    case_.selected_duct = 0;
    return;
  }
  case_.selected_duct = static_cast<std::uint16_t>(case_.first_code + index);
}

void SessionOracle::duct_series_clicked(int index) {
  if (index == duct_radio_series_) return;
  duct_radio_series_ = index;
  // A cleared radio keeps the last series.
  if (index < 0) return;
  case_.series = static_cast<DuctSeries>(index + 1);
  duct_fill_list();
  case_.flow = case_.series == DuctSeries::circular ? 250.0 : 500.0;
  duct_edit_[3] = format_fixed(case_.flow, 10, 1);
}

void SessionOracle::duct_criterion_clicked(int index) {
  if (index == duct_radio_criterion_) return;
  duct_radio_criterion_ = index;
  if (index < 0) return;
  case_.criterion = static_cast<DuctCriterion>(index + 1);
  // Loss gives "1.2", velocity "2.5", any other criterion 5.0 formatted.
  duct_edit_[2] = case_.criterion == DuctCriterion::allowable_loss       ? "1.2"
                  : case_.criterion == DuctCriterion::allowable_velocity ? "2.5"
                                                                         : format_fixed(5.0, 7, 1);
}

bool SessionOracle::duct_read_inputs() {
  const double temperature = read_number(duct_edit_[1]);
  if (!temperature_accepted(temperature)) return false;
  air_.temperature = temperature;
  air_.altitude = read_number(duct_edit_[8]);
  set_air_properties(air_, air_.temperature);
  case_.flow = read_number(duct_edit_[3]);
  // Under static regain Edit2 feeds the previous velocity, otherwise the design value; the other
  // keeps its earlier value.
  if (case_.criterion == DuctCriterion::static_regain)
    case_.previous_velocity = read_number(duct_edit_[2]);
  else
    case_.design_value = read_number(duct_edit_[2]);
  case_.k_factor = read_number(duct_edit_[4]);
  case_.length = read_number(duct_edit_[5]);
  case_.roughness_text = duct_edit_[6];
  air_.roughness = read_number(case_.roughness_text);
  case_.tolerance = read_number(duct_edit_[7]);
  set_series_range(ducts_, case_);
  return true;
}

bool SessionOracle::duct_report_shown() {
  try {
    // found_ is passed so that a result chosen from the search is verified against it; an empty
    // optional means no report.
    const std::optional<DuctVerification> v = duct_verification_report(ducts_, air_, case_, found_);
    if (!v) return false;
    case_ = v->duct_case;
    air_ = v->air;
    report_lines_ = v->report.lines.size();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool SessionOracle::duct_verify() {
  // Set before reading, so verify mode holds even when the input is refused.
  case_.verify_mode = true;
  try {
    if (!duct_read_inputs()) return false;  // refused with a message
  } catch (const std::exception&) {
    return false;
  }
  // A flow that is not positive is refused with a message.
  if (case_.selected_duct != 0 && !flow_accepted(case_.flow)) return false;
  return duct_report_shown();
}

bool SessionOracle::duct_design() {
  case_.verify_mode = false;
  try {
    // A temperature at or below absolute zero or a flow that is not positive is refused
    // with a message; the results stay.
    if (!duct_read_inputs()) return duct_results_;
    if (!flow_accepted(case_.flow)) return duct_results_;
    // The selection and old results are cleared before the search runs.
    case_.selected_duct = 0;
    found_.clear();
    set_series_range(ducts_, case_);
    found_ = design_search(ducts_, air_, case_);
    // An empty search leaves duct_results_ as it was, and so does an exception below.
    if (!found_.empty()) duct_results_ = true;
  } catch (const std::exception&) {
  }
  return duct_results_;
}

bool SessionOracle::duct_result_clicked(int item) {
  // Item 2 gives k 1 and found_[0]; item 4 needs at least three results.
  const int k = item - 1;  // the first result row is item 2
  if (k < 1 || k > static_cast<int>(found_.size())) return false;
  if (!flow_accepted(case_.flow)) return false;  // refused with a message
  case_.selected_duct = found_[static_cast<std::size_t>(k - 1)].code;
  // The results list is hidden before the report, whether or not the report comes.
  duct_results_ = false;
  return duct_report_shown();
}

bool SessionOracle::duct_chart() {
  if (case_.selected_duct == 0) return false;
  try {
    ChartPoints xs{}, ys{};
    // Only whether the computation throws matters; the points are discarded.
    duct_chart_points(ducts_, air_.roughness, case_.selected_duct, xs, ys);
  } catch (const std::exception&) {
    return false;  // an error, and no chart
  }
  return true;
}

bool SessionOracle::report_has_pages() const {
  // A report longer than the screen's rows makes the viewer page.
  return report_lines_ > REPORT_ROWS_ON_SCREEN;
}
