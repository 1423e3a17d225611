// The button bar of the windows that show a drawing full screen and print it (the
// chart and the schematic): "continua", which closes the window, and "STAMPA", which
// prints what it shows.
#pragma once

#include "platform/controls.h"
#include "platform/form.h"

// The bar's buttons are this high, their tops this far above the client area's bottom.
inline constexpr int PRINT_BAR_HEIGHT = 35;
inline constexpr int PRINT_BAR_FROM_BOTTOM = PRINT_BAR_HEIGHT + 28;

struct PrintButtons {
  vcl::Button* proceed = nullptr;  // "continua"
  vcl::Button* print = nullptr;    // "STAMPA"
};

// Adds the two buttons to the form as its Button1 and BitBtn2, in the designer's
// places of a 640 x 461 client area.
PrintButtons add_print_buttons(vcl::Form& form, vcl::Handler on_continue, vcl::Handler on_print);

// Places the buttons in the row at the bottom of a client area `width` x `height`:
// "STAMPA" from a fifth of the width, "continua" from two fifths, each a sixth wide.
void place_print_buttons(const PrintButtons& buttons, int width, int height);
