#include "shell/data_files.h"

#include <filesystem>

std::string installed_data_folder() { return VELNARO_INSTALLED_DATA_DIR; }

std::string data_folder_for(const std::string& name) {
  std::error_code ec;
  if (std::filesystem::exists(name, ec)) return "";
  std::string installed = installed_data_folder() + "/";
  if (std::filesystem::exists(installed + name, ec)) return installed;
  return "";
}

std::string data_file(const std::string& name) { return data_folder_for(name) + name; }
