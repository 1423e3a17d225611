// The circuit window's script actions that type the settings of a circuit file into the
// window's fields, the choices (fluid, series) left as the window shows them: how a test
// gives a new circuit the settings of a file, as a person types them.
#pragma once

#include <sstream>
#include <string>

#include "circuit/circuit_settings.h"

inline std::string typed_settings(const std::string& file_text) {
  std::istringstream in(file_text);
  std::string line, actions;
  std::getline(in, line);  // the format and its version
  while (std::getline(in, line) && !line.empty()) {
    const std::size_t comma = line.find(',');
    const std::string key = line.substr(0, comma);
    const std::string value = comma == std::string::npos ? "" : line.substr(comma + 1);
    for (const SettingRow& setting : circuit_settings())
      if (key == setting.name && setting.field.edit)
        actions += std::string("set TCIRCUITO.") + setting.field.edit +
                   (value.empty() ? "" : " " + value) + "\n";
  }
  return actions;
}
