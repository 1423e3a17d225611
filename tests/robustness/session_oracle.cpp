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
  return std::stoi(field.substr(4));
}

}  // namespace

SessionOracle::SessionOracle(const std::string& folder) {
  air_state = AirState{};
  duct_case = DuctCase{};
  found_count = 0;
  load_duct_archive(folder);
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
  water_edit_[6] = format_fixed(roughness, 10, 1);
}

void SessionOracle::water_opened() {
  pipe_ = choose_pipe(pipe_archive_, 100, pipe_);
  chosen_series_ = 8;
  water_show_roughness(pipe_archive_.series_of(chosen_series_).roughness);
  water_criterion_clicked(0);
  design_criterion_ = 1;
}

void SessionOracle::water_text(const std::string& field, const std::string& text) {
  water_edit_[field_number(field)] = text;
}

void SessionOracle::water_pipe_clicked(int index) {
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
  if (design_criterion_ == 1) water_edit_[2] = "300";
  if (design_criterion_ == 2) water_edit_[2] = "1";
}

void SessionOracle::water_read_inputs() {
  water_ = at_water_temperature(water_, read_number(water_edit_[1]));
  water_.roughness = read_number(water_edit_[6]);
}

namespace {

TWaterInputs water_inputs_of(const std::string (&edit)[7], unsigned short series, short criterion) {
  TWaterInputs in;
  in.water_flow = read_number(edit[3]);
  in.allowable_value = read_number(edit[2]);
  in.loss_coefficient = read_number(edit[4]);
  in.pipe_length = read_number(edit[5]);
  in.chosen_series = series;
  in.design_criterion = criterion;
  in.roughness_text = edit[6];
  return in;
}

}  // namespace

bool SessionOracle::water_verify() {
  try {
    water_read_inputs();
    const TWaterInputs in = water_inputs_of(water_edit_, chosen_series_, design_criterion_);
    if (!flow_accepted(in.water_flow)) return false;  // refused with a message
    const TVerification v = verification_report(pipe_archive_, pipe_, in, water_);
    water_ = v.state;
    report_lines_ = v.report.lines.size();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool SessionOracle::water_design() {
  try {
    water_read_inputs();
    const TWaterInputs in = water_inputs_of(water_edit_, chosen_series_, design_criterion_);
    if (!flow_accepted(in.water_flow)) return false;  // refused with a message
    const TDesignOutcome out = run_design_search(pipe_archive_, in, water_);
    water_ = out.state;
    if (out.found > 0) pipe_.pipe = pipe_archive_.pipe(out.found);
    if (out.result != TDesignResult::reported) return false;
    report_lines_ = out.report.lines.size();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool SessionOracle::water_chart() {
  if (pipe_.code <= 0) return false;
  try {
    water_ = pipe_chart_points(pipe_archive_, pipe_.code, water_).state;
  } catch (const std::exception&) {
  }
  return true;
}

// ------------------------------------------------------------------- duct window

void SessionOracle::duct_fill_list() {
  set_series_range();
  for (int code = duct_case.first_code; code <= duct_case.last_code; ++code) select_duct(code);
  // The list highlights the chosen duct; one of another series gives way to its first.
  if (duct_case.selected_duct < duct_case.first_code ||
      duct_case.selected_duct > duct_case.last_code) {
    duct_case.selected_duct = static_cast<std::uint16_t>(duct_case.first_code);
    select_duct(duct_case.selected_duct);
  }
}

void SessionOracle::duct_opened() {
  duct_case.selected_duct = 10;
  duct_criterion_clicked(0);
  duct_case.criterion = 1;
  duct_results_ = false;
  duct_case.series = 2;
  duct_series_clicked(1);
  duct_fill_list();
  air_state.roughness = 250.0;
  duct_case.verify_mode = false;
}

void SessionOracle::duct_text(const std::string& field, const std::string& text) {
  duct_edit_[field_number(field)] = text;
}

void SessionOracle::duct_list_clicked(int index) {
  if (index < 0) {
    duct_case.selected_duct = 0;
    return;
  }
  duct_case.selected_duct = static_cast<std::uint16_t>(duct_case.first_code + index);
  select_duct(duct_case.selected_duct);
}

void SessionOracle::duct_series_clicked(int index) {
  if (index == duct_radio_series_) return;
  duct_radio_series_ = index;
  if (index < 0) return;
  duct_case.series = static_cast<std::uint16_t>(index + 1);
  duct_fill_list();
  duct_case.flow = duct_case.series == 1 ? 250.0 : 500.0;
  duct_edit_[3] = format_fixed(duct_case.flow, 10, 1);
}

void SessionOracle::duct_criterion_clicked(int index) {
  if (index == duct_radio_criterion_) return;
  duct_radio_criterion_ = index;
  if (index < 0) return;
  duct_case.criterion = static_cast<std::uint16_t>(index + 1);
  duct_edit_[2] = duct_case.criterion == 1   ? "1.2"
                  : duct_case.criterion == 2 ? "2.5"
                                             : format_fixed(5.0, 7, 1);
}

void SessionOracle::duct_read_inputs() {
  air_state.temperature = read_number(duct_edit_[1]);
  air_state.altitude = read_number(duct_edit_[8]);
  set_air_properties(air_state.temperature);
  duct_case.flow = read_number(duct_edit_[3]);
  if (duct_case.criterion == 3)
    duct_case.previous_velocity = read_number(duct_edit_[2]);
  else
    duct_case.design_value = read_number(duct_edit_[2]);
  duct_case.k_factor = read_number(duct_edit_[4]);
  duct_case.length = read_number(duct_edit_[5]);
  duct_case.roughness_text = duct_edit_[6];
  air_state.roughness = read_number(duct_case.roughness_text);
  duct_case.tolerance = read_number(duct_edit_[7]);
  set_series_range();
}

bool SessionOracle::duct_report_shown() {
  try {
    const std::optional<Report> report = duct_verification_report();
    if (report) report_lines_ = report->lines.size();
    return report.has_value();
  } catch (const std::exception&) {
    return false;
  }
}

bool SessionOracle::duct_verify() {
  duct_case.verify_mode = true;
  try {
    duct_read_inputs();
  } catch (const std::exception&) {
    return false;
  }
  // A flow that is not positive is refused with a message.
  if (duct_case.selected_duct != 0 && !flow_accepted(duct_case.flow)) return false;
  return duct_report_shown();
}

bool SessionOracle::duct_design() {
  duct_case.verify_mode = false;
  try {
    duct_read_inputs();
    // A flow that is not positive is refused with a message; the results stay.
    if (!flow_accepted(duct_case.flow)) return duct_results_;
    duct_case.selected_duct = 0;
    found_count = 0;
    set_series_range();
    if (design_search()) duct_results_ = true;
  } catch (const std::exception&) {
  }
  return duct_results_;
}

bool SessionOracle::duct_result_clicked(int item) {
  const int k = item - 1;  // the first result row is item 2
  if (k < 1 || k > found_count || k > MAX_FOUND_DUCTS) return false;
  if (!flow_accepted(duct_case.flow)) return false;  // refused with a message
  duct_case.selected_duct = found_codes[static_cast<std::size_t>(k)];
  duct_results_ = false;
  return duct_report_shown();
}

bool SessionOracle::duct_chart() {
  if (duct_case.selected_duct == 0) return false;
  try {
    ChartPoints xs{}, ys{};
    duct_chart_points(duct_case.selected_duct, xs, ys);
  } catch (const std::exception&) {
  }
  return true;
}

bool SessionOracle::report_has_pages() const {
  return report_lines_ > REPORT_ROWS_ON_SCREEN;
}
