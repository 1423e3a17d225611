#include "shell/startup.h"

#include "air/duct_archive.h"
#include "base/data_files.h"
#include "water/pipe_archive.h"

void start_units(PipeArchive& pipe_archive) {
  // The duct archive with the air state, then the series and pipe archives. The
  // three archives come from one folder.
  const DataFolder archives = archive_folder();
  try {
    load_duct_archive(archives.folder);
    pipe_archive = load_pipe_archive(archives.folder);
  } catch (const ArchiveError& e) {
    throw ArchiveError(std::string(e.what()) + "\n(archivi cercati " + archives.looked_in + ")");
  }
}
