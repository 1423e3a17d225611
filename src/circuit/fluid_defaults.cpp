#include "circuit/fluid_defaults.h"

#include "base/text_helpers.h"
#include "circuit/circuit_settings.h"
#include "circuit/circuit_table.h"

namespace {

// What the window fills the roughness with for a fluid.
std::string filled_roughness(CircuitFluid fluid, const std::string& series_roughness) {
  return fluid == CircuitFluid::air ? exact_number(kDuctRoughness) : series_roughness;
}

}  // namespace

SheetSettings fluid_default_settings(CircuitFluid fluid) {
  Circuit circuit;
  circuit.settings.fluid = fluid;
  return table_sheet(circuit_table(circuit));
}

SheetSettings fluid_switched(const SheetSettings& settings, CircuitFluid fluid,
                             const std::string& series_roughness) {
  const SheetSettings was = fluid_default_settings(settings.fluid);
  const SheetSettings now = fluid_default_settings(fluid);
  SheetSettings out = settings;
  out.fluid = fluid;
  for (const SettingRow& setting : circuit_settings()) {
    if (setting.kind == SettingKind::choice) continue;
    const std::string& text = settings.field(setting.key);
    std::string& field = out.field(setting.key);
    if (setting.key == SettingKey::roughness) {
      if (text == was.field(setting.key) ||
          text == filled_roughness(settings.fluid, series_roughness))
        field = filled_roughness(fluid, series_roughness);
    } else if (text == was.field(setting.key)) {
      field = now.field(setting.key);
    }
  }
  return out;
}
