#include "ui/air/duct_chart.h"

#include "air/duct_chart_value.h"
#include "ui/plot/chart_window.h"

void show_duct_chart(vcl::LazyForm<TForm8>& chart, const DuctArchive& archive, double roughness,
                     std::uint16_t code) {
  chart.get().visualizza(duct_chart_spec(archive, roughness, code));
}
