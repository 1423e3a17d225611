// The chart window: shows, full screen, the chart that the painter it is given
// draws, and prints it. It does not know what it shows: a calculation window calls
// visualizza with its painter; each drawing, on screen when the window is shown and
// on paper when "STAMPA" is pressed, is opened on the plot layer, drawn by the
// painter and closed.
#pragma once

#include <functional>

#include "platform/controls.h"
#include "platform/form.h"

// Draws one chart inside a drawing of the plot layer; it holds what it draws.
using ChartPainter = std::function<void()>;

// One drawing on the current device: plot_begin, the frame step on screen, then
// the painter and plot_end. With no painter nothing more is drawn.
void chart_redraw(const ChartPainter& painter);

class TForm8 : public vcl::Form {
 public:
  TForm8();
  // Shows the window modally on the screen with the chart the painter draws; returns
  // when it closes.
  void visualizza(ChartPainter painter);
  // The painter each drawing calls from now on, without showing the window.
  void set_painter(ChartPainter painter);

  // OnActivate: full-screen placement, button places, the chart on screen.
  void inizia();
  // "continua": closes the window.
  void termina();
  // "STAMPA": prints the chart on one page; the window stays open.
  void stampagrafico();

  vcl::Button* Button1;  // "continua"
  vcl::Button* BitBtn2;  // "STAMPA"

 private:
  ChartPainter painter_;
};

extern TForm8* Form8;
