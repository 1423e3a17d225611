#include "ui/air/duct_chart.h"

#include "air/duct_chart_value.h"
#include "platform/application.h"
#include "ui/plot/chart_window.h"

void show_duct_chart(const DuctArchive& archive, double roughness, std::uint16_t code) {
  vcl::form(Form8).visualizza(duct_chart_spec(archive, roughness, code));
}
