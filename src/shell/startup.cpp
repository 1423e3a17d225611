#include "shell/startup.h"

#include "air/duct_archive.h"
#include "base/data_files.h"
#include "water/pipe_archive.h"

StartedArchives start_units() {
  // The duct archive, then the series and pipe archives. The three archives come from
  // one folder.
  const DataFolder archives = archive_folder();
  StartedArchives started;
  try {
    started.ducts = load_duct_archive(archives.folder);
    started.pipes = load_pipe_archive(archives.folder);
  } catch (const ArchiveError& e) {
    throw ArchiveError(std::string(e.what()) + "\n(archivi cercati " + archives.looked_in + ")");
  }
  return started;
}
