// A folder like the installed one whose example circuit is the flat given by heat
// output, without valves nor pump curve (docs/circuito_esempio_potenze.csv), for the
// tests that check that example's figures, grid and document.
#pragma once

#include <filesystem>

#include "support/temp_dir.h"

class HeatExampleFolder {
 public:
  HeatExampleFolder();
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  TempDir dir_;
};

// The example given by heat output, in the docs.
std::filesystem::path heat_example_file();
