// velnaro-archive: builds the program's archives from the readable tables, and dumps
// archives back to tables.
//
//   velnaro-archive build TABLE_DIR ARCHIVE_DIR
//       series.csv, pipes.csv, ducts.csv -> nserie6.dat, tubi.dat, canali.txt
//   velnaro-archive dump ARCHIVE_DIR TABLE_DIR
//       nserie6.dat, tubi.dat, canali.txt -> series.csv, pipes.csv, ducts.csv
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "archive_format.h"

namespace fs = std::filesystem;
using namespace archive_tool;

namespace {

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ToolError(path.string() + ": cannot be opened for reading");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw ToolError(path.string() + ": read error");
  return text.str();
}

// Writes through a temporary file, so that a failed run leaves no half-written file.
void write_file(const fs::path& path, const std::string& content) {
  const fs::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    if (!out) throw ToolError(temporary.string() + ": cannot be written");
  }
  std::error_code ec;
  fs::rename(temporary, path, ec);
  if (ec) throw ToolError(path.string() + ": cannot be written (" + ec.message() + ")");
}

void build(const fs::path& tables, const fs::path& archives) {
  const auto series = parse_series_csv(read_file(tables / "series.csv"));
  const auto pipes = parse_pipes_csv(read_file(tables / "pipes.csv"));
  const auto ducts = parse_ducts_csv(read_file(tables / "ducts.csv"));
  check_catalogue(series, pipes, ducts);
  fs::create_directories(archives);
  write_file(archives / "nserie6.dat", encode_series(series, pipes));
  write_file(archives / "tubi.dat", encode_pipes(pipes));
  write_file(archives / "canali.txt", encode_ducts(ducts));
}

void dump(const fs::path& archives, const fs::path& tables) {
  const auto series = decode_series(read_file(archives / "nserie6.dat"));
  const auto pipes = decode_pipes(read_file(archives / "tubi.dat"));
  const auto ducts = decode_ducts(read_file(archives / "canali.txt"));
  fs::create_directories(tables);
  write_file(tables / "series.csv", series_csv(series));
  write_file(tables / "pipes.csv", pipes_csv(pipes));
  write_file(tables / "ducts.csv", ducts_csv(ducts));
}

int usage() {
  std::cerr << "usage: velnaro-archive build TABLE_DIR ARCHIVE_DIR\n"
               "       velnaro-archive dump ARCHIVE_DIR TABLE_DIR\n"
               "build: series.csv, pipes.csv, ducts.csv -> nserie6.dat, tubi.dat, canali.txt\n"
               "dump:  nserie6.dat, tubi.dat, canali.txt -> series.csv, pipes.csv, ducts.csv\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return usage();
  const std::string command = argv[1];
  try {
    if (command == "build") {
      build(argv[2], argv[3]);
    } else if (command == "dump") {
      dump(argv[2], argv[3]);
    } else {
      return usage();
    }
  } catch (const ToolError& e) {
    std::cerr << "velnaro-archive: " << e.what() << '\n';
    return 1;
  } catch (const fs::filesystem_error& e) {
    std::cerr << "velnaro-archive: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
