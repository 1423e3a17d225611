// The loss chart of the pipe chosen in the water window.
#pragma once

// Registers the pipe chart painter and shows the chart window.
void pipe_chart_show();
// Draws the chart of selected_pipe inside a drawing of the chart window; nothing
// when no pipe is selected or the pipe has no series.
void pipe_chart_painter();
