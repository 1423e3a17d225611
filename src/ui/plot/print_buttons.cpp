#include "ui/plot/print_buttons.h"

#include <utility>

PrintButtons add_print_buttons(vcl::Form& form, vcl::Handler on_continue, vcl::Handler on_print) {
  PrintButtons buttons;
  buttons.proceed = form.add<vcl::Button>("Button1");
  buttons.proceed->set_bounds(312, 432, 145, 25);
  buttons.proceed->set_font({"Times New Roman", 16, false, false, vcl::clBlue});
  buttons.proceed->set_caption("continua");
  buttons.proceed->on_click = std::move(on_continue);

  buttons.print = form.add<vcl::Button>("BitBtn2", vcl::ButtonKind::Bit);
  buttons.print->set_bounds(464, 432, 81, 25);
  buttons.print->set_font({"Times New Roman", 16, true, true, vcl::clBlack});
  buttons.print->set_caption("STAMPA");
  buttons.print->set_glyph(vcl::Glyph::Print);
  buttons.print->on_click = std::move(on_print);
  return buttons;
}

void place_print_buttons(const PrintButtons& buttons, int width, int height) {
  const int b = width / 6;
  const int q = width / 5;
  buttons.proceed->set_bounds(2 * q + 1, height - PRINT_BAR_FROM_BOTTOM, b, PRINT_BAR_HEIGHT);
  buttons.print->set_bounds(q + 1, height - PRINT_BAR_FROM_BOTTOM, b, PRINT_BAR_HEIGHT);
}
