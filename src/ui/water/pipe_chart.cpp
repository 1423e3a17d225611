#include "ui/water/pipe_chart.h"

#include "platform/application.h"
#include "ui/plot/chart_window.h"
#include "water/pipe_chart_spec.h"

void pipe_chart_show() {
  vcl::form(Form8).visualizza(pipe_chart_spec());
}
