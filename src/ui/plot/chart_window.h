// The chart window: shows, full screen, the chart it is given, and prints it. It
// does not know what it shows: a calculation window calls visualizza with a chart
// (a value, plot/chart_value.h); the window draws it on the screen's context each
// time it is shown and the same chart on the printer's context when "STAMPA" is
// pressed.
#pragma once

#include <optional>

#include "platform/controls.h"
#include "platform/form.h"
#include "plot/chart_value.h"
#include "ui/plot/print_buttons.h"

class TForm8 : public vcl::Form {
 public:
  TForm8();
  // Shows the window modally on the screen with the chart; returns when it closes.
  void visualizza(ChartSpec chart);
  // The chart each drawing shows from now on, without showing the window; its
  // caption, when it has one, becomes the window's.
  void set_chart(ChartSpec chart);
  const ChartSpec& chart() const { return chart_; }

  // OnActivate: full-screen placement, button places, the chart on screen.
  void inizia();
  // "continua": closes the window.
  void termina();
  // "STAMPA": prints the chart on one page; the window stays open.
  void stampagrafico();

  vcl::Button* Button1;  // "continua"
  vcl::Button* BitBtn2;  // "STAMPA"

 private:
  ChartSpec chart_;
};
