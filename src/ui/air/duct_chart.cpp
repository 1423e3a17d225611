#include "ui/air/duct_chart.h"

#include "air/duct_chart_spec.h"
#include "ui/plot/chart_window.h"

void show_duct_chart(std::uint16_t code) {
  Form8->visualizza(duct_chart_spec(code));
}
