// The program's table of the circuit's settings: one row a setting, in the order of
// SettingKey (the order the file writes them). The file reader and writer, the checks,
// the report's settings block and the circuit window's fields all walk it.
#pragma once

#include "circuit/setting_row.h"

SettingTable circuit_settings();
// The program's row of a setting.
const SettingRow& setting_row(SettingKey key);
// The setting's key in the file.
const char* setting_name(SettingKey key);
