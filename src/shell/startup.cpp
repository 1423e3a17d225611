#include "shell/startup.h"

#include "report/report_buffer.h"

void start_units() {
  // The report buffer unit first, then the chart unit's start values, then the
  // duct archive with the air state, last the series and pipe archives.
  report_buffer_start();
}
