// The settings a circuit sheet shows by default for each fluid, and a sheet's fluid
// switched: the settings still at the defaults of the fluid it had take the new fluid's,
// those the user changed stay.
#pragma once

#include <string>

#include "circuit/circuit_sheet.h"

// The roughness air ducts take when none is given, micron.
inline constexpr double kDuctRoughness = 150.0;

// The settings of a new sheet of `fluid`: each field the default the file takes when it
// does not give it (the table of the settings walked), the title block empty.
SheetSettings fluid_default_settings(CircuitFluid fluid);

// The settings with the fluid switched to `fluid`. A field showing the default of the
// fluid the settings had takes the default of `fluid`. The roughness's default is also
// what the window fills it with for a fluid: the chosen series' (`series_roughness`) for
// water, 150 for air; a switched roughness takes that.
SheetSettings fluid_switched(const SheetSettings& settings, CircuitFluid fluid,
                             const std::string& series_roughness);
