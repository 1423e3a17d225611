// The loss chart of the duct chosen in the duct window.
#pragma once

#include <cstdint>

#include "air/duct_archive.h"

// Shows the chart window with the chart of duct `code` of the archive, with the ducts'
// `roughness` (micron).
void show_duct_chart(const DuctArchive& archive, double roughness, std::uint16_t code);
