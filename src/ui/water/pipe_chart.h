// The loss chart of the pipe chosen in the water window.
#pragma once

// Shows the chart window with the chart of selected_pipe (empty when the pipe has no
// series).
void pipe_chart_show();
