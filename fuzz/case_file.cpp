#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "reader_cases.h"

namespace {

// The folder lives as long as the process; it is removed at a normal exit.
struct CaseFolder {
  std::filesystem::path path;
  CaseFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velnaro-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path = pattern;
  }
  ~CaseFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

CaseFolder& folder() {
  static CaseFolder f;
  return f;
}

}  // namespace

const std::string& case_folder() {
  static const std::string text = folder().path.string();
  return text;
}

std::string write_case_file(const char* name, std::string_view bytes) {
  const std::filesystem::path file = folder().path / name;
  // A new file each time: rewriting a truncated file makes some file systems flush it.
  std::error_code ec;
  std::filesystem::remove(file, ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file.string();
}
