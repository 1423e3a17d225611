#include "base/data_files.h"

#include <filesystem>

#include "base/escaped_text.h"
#include "base/output_file.h"

namespace {

// The three archives, read together from one folder.
constexpr const char* kArchives[] = {"nserie6.dat", "tubi.dat", "canali.txt"};

// True when the current directory has an entry of that name, whatever it is (a link
// to nowhere or a folder counts: the user put it there).
bool in_current_folder(const std::string& name) {
  std::error_code ec;
  return std::filesystem::symlink_status(name, ec).type() != std::filesystem::file_type::not_found;
}

std::string current_folder_text() {
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  return "nella cartella corrente " + (ec ? std::string(".") : here.string());
}

}  // namespace

// share/velnaro beside the bin/ folder of the running program, so the same build
// finds its catalogue under /usr, /usr/local or any other install prefix.
std::string installed_data_folder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return VELNARO_INSTALLED_DATA_DIR;
  return (exe.parent_path().parent_path() / "share" / "velnaro").lexically_normal().string();
}

std::string DataFolder::file(const std::string& name) const {
  if (folder.empty()) return name;
  return (std::filesystem::path(folder) / name).string();
}

DataFolder data_folder_for(std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (in_current_folder(name)) return {"", current_folder_text()};
  const std::string installed = installed_data_folder();
  return {installed, current_folder_text() + " e nella cartella di installazione " + installed};
}

std::string data_file(const std::string& name) {
  return data_folder_for({name.c_str()}).file(name);
}

DataFolder archive_folder() {
  return data_folder_for({kArchives[0], kArchives[1], kArchives[2]});
}

std::vector<ProgramInput> program_inputs() {
  const DataFolder archives = archive_folder();
  std::vector<ProgramInput> inputs;
  for (const char* name : kArchives) inputs.push_back({archives.file(name), "archivio"});
  inputs.push_back({data_file("pezzi.csv"), "tabella dei pezzi speciali"});
  inputs.push_back({data_file("valvole.csv"), "tabella delle valvole"});
  inputs.push_back({data_file("sanitari.csv"), "tabella dei sanitari"});
  return inputs;
}

std::optional<std::string> input_refusal(const std::string& out,
                                         const std::vector<ProgramInput>& inputs) {
  for (const ProgramInput& input : inputs)
    if (same_file(out, input.path))
      return escaped_bytes(out) + ": e il file letto come " + input.what + " (" +
             escaped_bytes(input.path) + "): nulla e stato scritto";
  return std::nullopt;
}
