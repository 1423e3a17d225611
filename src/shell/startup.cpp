#include "shell/startup.h"

#include "air/duct_archive.h"
#include "base/data_files.h"
#include "plot/line_chart.h"
#include "water/pipe_archive.h"

StartedArchives start_units() {
  // The chart's start values, then the duct archive, last the series and pipe
  // archives. The three archives come from one folder.
  line_chart_start();
  const DataFolder archives = archive_folder();
  StartedArchives started;
  try {
    started.ducts = load_duct_archive(archives.folder);
    load_archives(archives.folder);
  } catch (const ArchiveError& e) {
    throw ArchiveError(std::string(e.what()) + "\n(archivi cercati " + archives.looked_in + ")");
  }
  return started;
}
