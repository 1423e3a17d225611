#include "water/pipe_chart.h"

void pipe_chart_show() {}
