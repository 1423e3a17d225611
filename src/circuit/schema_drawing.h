// The schematic drawn on a canvas (the window's or a printer sheet's): the sheets of
// schema_layout in the device's own units, measured from the face it draws labels in.
#pragma once

#include "base/canvas.h"
#include "circuit/schema_layout.h"

// The label face: fixed-pitch, so that a label takes the width the layout gives it.
inline constexpr const char* kSchemaFontName = "COURIER NEW";

// Device units per point of the canvas, measured from a line of the label face.
double schema_units_per_point(vcl::Canvas& canvas);

// Draws the sheet with its top-left corner at (left, top), at the layout's scale and
// `per_point` device units per point; the index circuit in red with pens `thick`
// wide, the rest in black `thin` wide.
void draw_schema_sheet(vcl::Canvas& canvas, const SchemaSheet& sheet, double scale,
                       double per_point, int left, int top, int thin, int thick);
