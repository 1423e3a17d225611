#include "shell/startup.h"

#include "air/duct_archive.h"
#include "base/data_files.h"
#include "plot/line_chart.h"
#include "report/report_buffer.h"
#include "water/pipe_archive.h"

void start_units() {
  // The report buffer first, then the chart's start values, then the duct archive
  // with the air state, last the series and pipe archives. The three archives come
  // from one folder.
  report_buffer_start();
  line_chart_start();
  const DataFolder archives = archive_folder();
  try {
    load_duct_archive(archives.folder);
    load_archives(archives.folder);
  } catch (const ArchiveError& e) {
    throw ArchiveError(std::string(e.what()) + "\n(archivi cercati " + archives.looked_in + ")");
  }
}
