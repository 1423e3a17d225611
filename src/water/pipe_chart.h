// The loss chart of the pipe chosen in the water window.
#pragma once

// Registers the pipe chart painter and shows the chart window.
void pipe_chart_show();
