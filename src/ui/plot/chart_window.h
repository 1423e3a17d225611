// The chart window: shows, full screen, the chart that the registered painter
// draws, and prints it. It does not know what it shows: a calculation window sets
// chart_painter and calls visualizza; each drawing, on screen when the window is
// shown and on paper when "STAMPA" is pressed, is opened on the plot layer, drawn
// by the painter and closed.
#pragma once

#include "platform/controls.h"
#include "platform/form.h"

using ChartPainter = void (*)();
// The painter that the chart window calls inside each drawing; empty at start. It
// keeps its value until another caller replaces it.
extern ChartPainter chart_painter;

// One drawing on the current device: plot_begin, the frame step on screen, then
// the painter and plot_end. With no painter nothing more is drawn.
void chart_redraw();

class TForm8 : public vcl::Form {
 public:
  TForm8();
  // Shows the window modally on the screen; returns when it closes.
  void visualizza();

  // OnActivate: full-screen placement, button places, the chart on screen.
  void inizia();
  // "continua": closes the window.
  void termina();
  // "STAMPA": prints the chart on one page; the window stays open.
  void stampagrafico();

  vcl::Button* Button1;  // "continua"
  vcl::Button* BitBtn2;  // "STAMPA"
};

extern TForm8* Form8;
