#include "shell/startup.h"

#include "air/duct_archive.h"
#include "plot/line_chart.h"
#include "report/report_buffer.h"
#include "shell/data_files.h"
#include "water/pipe_archive.h"

void start_units() {
  // The report buffer first, then the chart's start values, then the duct archive
  // with the air state, last the series and pipe archives.
  report_buffer_start();
  line_chart_start();
  try {
    load_duct_archive(data_folder_for("canali.txt"));
    load_archives(data_folder_for("nserie6.dat"));
  } catch (const ArchiveError& e) {
    throw ArchiveError(std::string(e.what()) +
                       "\n(archivi cercati nella cartella corrente e in " +
                       installed_data_folder() + ")");
  }
}
