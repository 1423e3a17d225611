// The loss chart of the duct chosen in the duct window.
#pragma once

#include <cstdint>

#include "air/duct_archive.h"
#include "platform/lazy_form.h"

class TForm8;

// Shows the chart window `chart` with the chart of duct `code` of the archive, with the
// ducts' `roughness` (micron).
void show_duct_chart(vcl::LazyForm<TForm8>& chart, const DuctArchive& archive, double roughness,
                     std::uint16_t code);
