#include "support/example_folder.h"

namespace fs = std::filesystem;

fs::path heat_example_file() {
  return fs::path(VELNARO_SOURCE_DIR) / "docs" / "circuito_esempio_potenze.csv";
}

HeatExampleFolder::HeatExampleFolder() {
  for (const fs::directory_entry& e : fs::directory_iterator(VELNARO_DATA_DIR))
    if (e.is_regular_file()) fs::copy_file(e.path(), dir_.path() / e.path().filename());
  fs::copy_file(heat_example_file(), dir_.path() / "circuito_esempio.csv",
                fs::copy_options::overwrite_existing);
}
