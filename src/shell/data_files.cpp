#include "shell/data_files.h"

std::string data_file(const std::string& name) {
  return name;
}
