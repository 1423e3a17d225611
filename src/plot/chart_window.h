// The chart window: shows, full screen, the chart that the registered painter
// draws, and prints it.
#pragma once

#include "platform/form.h"

using ChartPainter = void (*)();
// The painter that the chart window calls inside each drawing; empty at start.
extern ChartPainter chart_painter;

class TForm8 : public vcl::Form {
 public:
  TForm8();
  // Shows the window modally on the screen; returns when it closes.
  void visualizza();
};

extern TForm8* Form8;
