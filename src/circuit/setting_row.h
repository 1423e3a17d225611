// The shape of one setting of a circuit: a row of a table of settings (circuit_settings.h
// holds the program's), which says everything the file, the checks, the report and the
// window need of it. The value itself lives in a member of CircuitSettings, which the row
// names.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "circuit/catalogue.h"
#include "circuit/circuit.h"

// The settings keys of the circuit file, in the order they are written: each is the
// index of its row in the program's table of settings.
enum class SettingKey {
  fluid,
  temperature,
  altitude,
  series,
  roughness,
  max_loss,
  max_velocity,
  max_height,
  max_ratio,
  margin,
  // From version 2 of the file on.
  heat_drop,
  min_surplus,
  min_size,
  project,
  job,
  author,
  revision,
  antifreeze,
  concentration,
  min_temperature,
  max_valve_dp,
  pump_curve,
  fan_curve,
  simultaneity,
  available_pressure,
  min_pressure
};
inline constexpr int kSettingKeys = 26;

enum class SettingKind {
  choice,           // a word or a code, read, written and checked by the row's own rules
  number,           // a decimal number
  optional_number,  // a decimal number, or empty for none
  text              // free text (the title block); a report line when set, label and text
};

// When a setting's line is in the report's settings block.
enum class ReportWhen { never, always, air, rectangular, set };

struct SettingReport {
  const char* label = nullptr;  // what the line starts with, "=" included
  ReportWhen when = ReportWhen::never;
  int width = 10;
  int decimals = 1;
  int air_decimals = -1;         // the decimals for air; -1: as for water
  bool none_when_unset = false;  // " nessuna" in place of a figure not set
  // A line of rules of its own (the line is left out when it gives an empty text).
  std::string (*line)(const CircuitSettings& s, const Catalogue& catalogue) = nullptr;
};

// The window's field of a setting: its edit field and label, by name, where they stand
// (the label at left, top; the field beside it), and the order the window makes it in
// among the settings' fields (its place in the keyboard's tab order).
struct SettingField {
  const char* edit = nullptr;  // nullptr: the setting has no field (a choice of its own)
  const char* label = nullptr;
  const char* caption = "";
  const char* hint = "";
  int left = 0;
  int top = 0;
  int label_width = 0;
  int edit_width = 0;
  int order = 0;
};

struct SettingRow {
  SettingKey key = SettingKey::fluid;
  const char* name = "";  // its key in the file
  // The version of the file it comes with. A setting of version 2 is written only when
  // set (a number not 0, a text not empty), and a file of version 1 cannot give it.
  int version = 1;
  SettingKind kind = SettingKind::number;
  // Written, kept by the window and shown in it only for air.
  bool air_only = false;
  // Written, kept by the window and shown in it only for water.
  bool water_only = false;
  // The member the value lives in, by kind.
  double CircuitSettings::*number = nullptr;
  std::optional<double> CircuitSettings::*optional = nullptr;
  std::string CircuitSettings::*text = nullptr;
  bool may_be_empty = false;  // a number: an empty text reads 0 (none)
  // A number of version 2: the value it has when the file does not give it, which is not
  // written.
  double default_number = 0.0;
  // A number's lowest value, whether it is accepted itself, and the message of a value
  // below it (nullptr: no limit).
  double lowest = 0.0;
  bool lowest_accepted = true;
  const char* fault = nullptr;
  int max_length = 0;  // a text: the most characters
  // The rules of a choice: its text taken for its value (the fault's words when it
  // cannot be), its value's text, and its check against the catalogue (the message of
  // its fault). A number may carry a check of its own too.
  std::optional<std::string> (*read)(std::string_view text, CircuitSettings& s) = nullptr;
  std::string (*write)(const CircuitSettings& s) = nullptr;
  std::optional<std::string> (*check)(const CircuitSettings& s,
                                      const Catalogue& catalogue) = nullptr;
  SettingReport report = {};
  SettingField field = {};
};

// A table of settings, in the order the file writes them.
using SettingTable = std::span<const SettingRow>;
