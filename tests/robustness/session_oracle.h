// A prediction of what the calculator windows do, for the random sessions: it keeps
// the windows' fields and choices as the handlers would, and runs the same
// computations (verification, design search, chart points) in this process on the
// same archives. A prediction that turns out wrong only costs the session one more
// run (random_session.h), so the oracle follows the handlers closely but need not be
// exact (a listing's page changes the duct last selected, which it ignores).
#pragma once

#include <cstddef>
#include <string>

#include "air/air_properties.h"
#include "air/duct_archive.h"
#include "air/duct_case.h"
#include "air/duct_search.h"
#include "water/pipe_archive.h"
#include "water/water_hydraulics.h"

class SessionOracle {
 public:
  // Loads the archives of `folder` and sets every value to its start.
  explicit SessionOracle(const std::string& folder);

  // The water window.
  void water_opened();
  void water_text(const std::string& field, const std::string& text);
  void water_pipe_clicked(int index);
  void water_series_clicked(int index);
  void water_criterion_clicked(int index);
  bool water_verify();  // true when the report is shown
  bool water_design();  // true when the report is shown
  bool water_chart();   // true when the chart window opens

  // The duct window.
  void duct_opened();
  void duct_text(const std::string& field, const std::string& text);
  void duct_list_clicked(int index);
  void duct_series_clicked(int index);
  void duct_criterion_clicked(int index);
  bool duct_verify();                  // true when the report is shown
  bool duct_design();                  // true when the results are listed
  bool duct_result_clicked(int item);  // true when the report is shown
  bool duct_chart();                   // true when the chart window opens
  bool duct_results_shown() const { return duct_results_; }
  // What the run showed, when it differed from the prediction.
  void duct_results_are(bool shown) { duct_results_ = shown; }

  // Whether the report last written has more than one page on screen.
  bool report_has_pages() const;
  // The viewer was given a report of `lines` lines by another window.
  void report_shown(std::size_t lines) { report_lines_ = lines; }

 private:
  // The water window's edit texts, Edit1..Edit6, and its unit-level values.
  std::string water_edit_[7];
  int water_radio_ = -1;
  unsigned short chosen_series_ = 0;
  short design_criterion_ = 0;
  PipeArchive pipe_archive_;
  PipeChoice pipe_;       // the pipe chosen and the pipe in hand
  HydraulicState water_;  // the water's figures of the last calculation
  // The duct window's archive, air, case and search results.
  DuctArchive ducts_;
  AirState air_;
  DuctCase case_;
  FoundDucts found_;
  // The duct window's edit texts, Edit1..Edit8, and its choices.
  std::string duct_edit_[9];
  int duct_radio_criterion_ = -1;
  int duct_radio_series_ = -1;
  bool duct_results_ = false;
  std::size_t report_lines_ = 0;  // lines of the report the viewer was given last

  // Read the fields as the window does; false when it refuses the temperature (at or
  // below absolute zero, with a message) and reads nothing.
  bool water_read_inputs();
  void water_show_roughness(double roughness);
  bool duct_read_inputs();
  void duct_fill_list();
  bool duct_report_shown();
};
