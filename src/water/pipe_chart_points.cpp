#include "water/pipe_chart_points.h"

#include <numbers>

#include "water/pipe_archive.h"
#include "water/water_hydraulics.h"

VelocityRange pipe_chart_velocities(double inner_diameter) {
  if (inner_diameter < 27) return {0.25, 3};
  if (inner_diameter < 100) return {0.5, 5};
  if (inner_diameter < 250) return {0.75, 7.5};
  return {2, 8.5};
}

bool pipe_chart_points(ChartPoints& xs, ChartPoints& ys) {
  if (selected_pipe < 1) return false;
  select_pipe(selected_pipe);
  if (current_pipe.series == 0) return false;

  const double di = current_pipe.inner_diameter;
  const VelocityRange range = pipe_chart_velocities(di);
  set_water_temperature(hydraulic_state.temperature);
  for (int i = 1; i <= PIPE_CHART_POINTS; ++i) {
    const double v =
        (range.highest - range.lowest) * (i - 1) / (PIPE_CHART_POINTS - 1) + range.lowest;
    const double q = (di / 1000) * (di / 1000) * (3600 * v * std::numbers::pi) / 4;
    xs[i] = q;
    ys[i] = loss_per_metre(selected_pipe, q);
  }
  return true;
}

std::string pipe_chart_caption() {
  return "Perdita di carico tubazione:" + series_table[current_pipe.series].name() +
         "  diametro:" + current_pipe.name();
}
