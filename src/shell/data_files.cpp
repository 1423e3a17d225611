#include "shell/data_files.h"

#include <filesystem>

// share/velnaro beside the bin/ folder of the running program, so the same build
// finds its catalogue under /usr, /usr/local or any other install prefix.
std::string installed_data_folder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return VELNARO_INSTALLED_DATA_DIR;
  return (exe.parent_path().parent_path() / "share" / "velnaro").lexically_normal().string();
}

std::string data_folder_for(const std::string& name) {
  std::error_code ec;
  if (std::filesystem::exists(name, ec)) return "";
  std::string installed = installed_data_folder() + "/";
  if (std::filesystem::exists(installed + name, ec)) return installed;
  return "";
}

std::string data_file(const std::string& name) { return data_folder_for(name) + name; }
