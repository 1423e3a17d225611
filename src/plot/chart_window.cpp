#include "plot/chart_window.h"

ChartPainter chart_painter = nullptr;
TForm8* Form8 = nullptr;

TForm8::TForm8() : vcl::Form("TForm8") { set_caption("GRAFICO"); }

void TForm8::visualizza() { show_modal(); }
