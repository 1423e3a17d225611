// The archive tool: tables <-> archives, byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "archive_format.h"
#include "base/windows1252.h"
#include "support/temp_dir.h"

using namespace archive_tool;

namespace {

// The shipped CSV tables in the source tree, which every test here reads or builds from.
const std::filesystem::path kTables = std::filesystem::path(VELNARO_SOURCE_DIR) / "data";

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the tool through the shell with each argument in single quotes and stderr discarded; the
// result is std::system's status, so 0 means the command succeeded.
int run_tool(const std::string& command, const std::filesystem::path& from,
             const std::filesystem::path& to) {
  const std::string line = std::string("'") + VELNARO_ARCHIVE_TOOL + "' " + command + " '" +
                           from.string() + "' '" + to.string() + "' 2>/dev/null";
  return std::system(line.c_str());
}

// Turns a ToolError into its message and a normal return into "no error", so every case can be
// checked as one string comparison; any other exception passes through.
std::string tool_error(const std::function<void()>& f) {
  try {
    f();
  } catch (const ToolError& e) {
    return e.what();
  }
  return "no error";
}

// Builds archives from the shipped tables, dumps them back to tables and builds again; both builds
// and the build's own data folder must hold identical bytes.
TEST(ArchiveTool, BuildDumpBuildIsByteForByte) {
  TempDir dir;
  const auto first = dir.path() / "first";
  const auto tables = dir.path() / "tables";
  const auto second = dir.path() / "second";
  ASSERT_EQ(run_tool("build", kTables, first), 0);
  ASSERT_EQ(run_tool("dump", first, tables), 0);
  ASSERT_EQ(run_tool("build", tables, second), 0);
  for (const char* name : {"nserie6.dat", "tubi.dat", "canali.txt"}) {
    const std::string bytes = read_file(first / name);
    EXPECT_FALSE(bytes.empty()) << name;
    EXPECT_EQ(bytes, read_file(second / name)) << name;
    // The run folder of the build holds the same archives.
    EXPECT_EQ(bytes, read_file(std::filesystem::path(VELNARO_DATA_DIR) / name)) << name;
  }
  // 30 series of 72 bytes each; the pipes file holds 444 records of 40 bytes whose first is all
  // zeros, so the 443 pipes that CatalogueChecks requires follow that empty record.
  EXPECT_EQ(read_file(first / "nserie6.dat").size(), 30u * 72);
  EXPECT_EQ(read_file(first / "tubi.dat").size(), 444u * 40);
  EXPECT_EQ(read_file(first / "tubi.dat").substr(0, 40), std::string(40, '\0'));
  // The dumped tables hold the same rows as the shipped ones (and are written alike).
  for (const char* name : {"series.csv", "pipes.csv", "ducts.csv"}) {
    const std::string dumped = read_file(tables / name);
    const std::string shipped = read_file(kTables / name);
    EXPECT_EQ(dumped, shipped) << name;
  }
  // Besides the byte comparison, the rows are parsed and compared field by field.
  const auto series = parse_series_csv(read_file(tables / "series.csv"));
  const auto shipped_series = parse_series_csv(read_file(kTables / "series.csv"));
  ASSERT_EQ(series.size(), shipped_series.size());
  for (std::size_t i = 0; i < series.size(); ++i) {
    EXPECT_EQ(series[i].name, shipped_series[i].name);
    EXPECT_EQ(series[i].density, shipped_series[i].density);
    EXPECT_EQ(series[i].roughness, shipped_series[i].roughness);
  }
  const auto pipes = parse_pipes_csv(read_file(tables / "pipes.csv"));
  const auto shipped_pipes = parse_pipes_csv(read_file(kTables / "pipes.csv"));
  ASSERT_EQ(pipes.size(), shipped_pipes.size());
  for (std::size_t i = 0; i < pipes.size(); ++i) {
    EXPECT_EQ(pipes[i].name, shipped_pipes[i].name);
    EXPECT_EQ(pipes[i].outer, shipped_pipes[i].outer);
    EXPECT_EQ(pipes[i].inner, shipped_pipes[i].inner);
    EXPECT_EQ(pipes[i].series, shipped_pipes[i].series);
  }
}

TEST(ArchiveTool, RefusesAndReportsTheRow) {
  TempDir dir;
  const auto tables = dir.path() / "tables";
  std::filesystem::create_directories(tables);
  std::filesystem::copy(kTables / "series.csv", tables / "series.csv");
  std::filesystem::copy(kTables / "ducts.csv", tables / "ducts.csv");
  std::string pipes = read_file(kTables / "pipes.csv");
  pipes.replace(pipes.find("2,8x1,"), 6, "2,ABCDEFGHIJKLMNOP,");
  dir.write("tables/pipes.csv", pipes);
  // A refused build must leave no tubi.dat behind.
  EXPECT_NE(run_tool("build", tables, dir.path() / "out"), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out" / "tubi.dat"));
  EXPECT_EQ(tool_error([&] { parse_pipes_csv(pipes); }),
            "pipes.csv, line 3 (code 2): the name \"ABCDEFGHIJKLMNOP\" has 16 characters, the "
            "field holds 15");
}

TEST(ArchiveTool, RowFaults) {
  const std::string pipe_head = "code,name,outer_mm,inner_mm,series\n";
  const std::string series_head = "code,name,density_kg_m3,roughness_micron\n";
  const std::string duct_head = "code,side_a,side_b,thickness_tenths,spare,material,duct_class\n";
  const struct {
    const char* what;
    std::function<void()> parse;
    const char* message;
  } cases[] = {
      {"series name of 41",
       [&] { parse_series_csv(series_head + "1," + std::string(41, 'A') + ",1,1\n"); },
       "series.csv, line 2 (code 1): the name \"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\" has 41 "
       "characters, the field holds 40"},
      {"series name of 40 in Windows-1252 characters",
       [&] { parse_series_csv(series_head + "1," + std::string(39, 'A') + "\xC3\xA8,1,1\n"); },
       "no error"},
      {"a character Windows-1252 lacks",
       [&] { parse_pipes_csv(pipe_head + "1,\xCE\xA9 20,20,18,1\n"); },
       "pipes.csv, line 2 (code 1): the name \"\xCE\xA9 20\" is not valid UTF-8 or has a character "
       "that Windows-1252 cannot hold"},
      {"invalid UTF-8", [&] { parse_pipes_csv(pipe_head + "1,\xC3,20,18,1\n"); },
       "pipes.csv, line 2 (code 1): the name \"\xC3\" is not valid UTF-8 or has a character that "
       "Windows-1252 cannot hold"},
      {"codes out of order", [&] { parse_pipes_csv(pipe_head + "2,A,20,18,1\n"); },
       "pipes.csv, line 2 (code 2): the codes must run 1, 2, 3... in order; this row needs code 1"},
      {"series above 100", [&] { parse_pipes_csv(pipe_head + "1,A,20,18,101\n"); },
       "pipes.csv, line 2 (code 1): series 101 is outside 0..100"},
      {"not a number", [&] { parse_pipes_csv(pipe_head + "1,A,2O,18,1\n"); },
       "pipes.csv, line 2 (code 1): outer_mm \"2O\" is not a number"},
      {"header", [&] { parse_pipes_csv("code,name,outer,inner,series\n"); },
       "pipes.csv, line 1: the header must be \"code,name,outer_mm,inner_mm,series\""},
      {"field count", [&] { parse_pipes_csv(pipe_head + "1,A,20,18\n"); },
       "pipes.csv, line 2: 4 fields instead of 5"},
      {"inner diameter below 1 mm", [&] { parse_pipes_csv(pipe_head + "1,A,2,0.5,1\n"); },
       "pipes.csv, line 2 (code 1): inner_mm 0.5 must be at least 1 (mm) and not above outer_mm"},
      {"inner diameter 0", [&] { parse_pipes_csv(pipe_head + "1,A,20,0,1\n"); },
       "pipes.csv, line 2 (code 1): inner_mm 0 must be at least 1 (mm) and not above outer_mm"},
      {"inner diameter not finite", [&] { parse_pipes_csv(pipe_head + "1,A,20,inf,1\n"); },
       "pipes.csv, line 2 (code 1): inner_mm \"inf\" is not a number"},
      {"density the program skips", [&] { parse_series_csv(series_head + "1,A,11000,1\n"); },
       "series.csv, line 2 (code 1): density_kg_m3 must be above 0 and below 11000"},
      {"duct side beyond 16 bits", [&] { parse_ducts_csv(duct_head + "1,70000,0,6,0,1,1\n"); },
       "ducts.csv, line 2 (code 1): side_a 70000 is outside 0..65535"},
      // Quote faults: at the quote's line; a quote left open at the line its row begins.
      {"quote inside an unquoted field",
       [&] { parse_pipes_csv(pipe_head + "1,\"A\nB\",20,18,1\n2,A\"B,20,18,1\n"); },
       "pipes.csv, line 4: a quote inside a field that is not quoted"},
      {"text after the closing quote", [&] { parse_pipes_csv(pipe_head + "1,\"A\"B,20,18,1\n"); },
       "pipes.csv, line 2: text after the closing quote of a field"},
      {"quote left open", [&] { parse_pipes_csv(pipe_head + "1,\"A\nB\",20,\"18\n,1\n"); },
       "pipes.csv, line 2: a quote is not closed"},
      {"canali.txt not whole records", [&] { decode_ducts("100\n0\n6\n"); },
       "canali.txt: 3 lines, not a whole number of six-line records"},
      {"canali.txt line not a number", [&] { decode_ducts("100\nx\n"); },
       "canali.txt, line 2: \"x\" is not a whole number from 0 to 65535"},
      {"tubi.dat not whole records", [&] { decode_pipes(std::string(41, '\0')); },
       "tubi.dat: 41 bytes is not a whole number of 40-byte records"},
  };
  // A case whose parse must succeed expects "no error".
  for (const auto& c : cases) EXPECT_EQ(tool_error(c.parse), c.message) << c.what;
}

// The shipped tables pass; each altered copy below breaks one rule and expects its message.
TEST(ArchiveTool, CatalogueChecks) {
  const auto series = parse_series_csv(read_file(kTables / "series.csv"));
  const auto pipes = parse_pipes_csv(read_file(kTables / "pipes.csv"));
  const auto ducts = parse_ducts_csv(read_file(kTables / "ducts.csv"));
  EXPECT_EQ(tool_error([&] { check_catalogue(series, pipes, ducts); }), "no error");

  auto split = pipes;
  // Codes start at 1, so index 5 is code 6; moving it to series 2 splits series 1, and the error
  // names code 7, where series 1 starts again.
  split[5].series = 2;  // series 1 is 1..9: its run is broken
  EXPECT_EQ(tool_error([&] { check_catalogue(series, split, ducts); }),
            "pipes.csv, code 7: the pipes of series 1 must be one run of consecutive codes");
  auto unknown = pipes;
  // Index 442 is code 443, the last pipe; series.csv has 30 series, so 31 is unknown.
  unknown[442].series = 31;
  EXPECT_EQ(tool_error([&] { check_catalogue(series, unknown, ducts); }),
            "pipes.csv, code 443: series 31 is not in series.csv");
  auto many = ducts;
  // Resizing pads the list to 801 default rows, one over the 800 ducts the program holds.
  many.resize(801);
  EXPECT_EQ(tool_error([&] { check_catalogue(series, pipes, many); }),
            "ducts.csv: 801 ducts; the program holds at most 800");
  auto fewer = pipes;
  // One pipe short of the 443 the program reads.
  fewer.pop_back();
  EXPECT_EQ(tool_error([&] { check_catalogue(series, fewer, ducts); }),
            "pipes.csv: 442 pipes; the program reads exactly 443");
}

TEST(ArchiveTool, NamesAreWindows1252InTheArchive) {
  // The euro sign and the slashed O become the single Windows-1252 bytes 0x80 and 0xD8.
  const std::string utf8 = "Tubo \xC3\x98 20 \xE2\x82\xAC";  // "Tubo Ø 20 €"
  ASSERT_EQ(utf8_to_ansi_exact(utf8), std::optional<std::string>("Tubo \xD8 20 \x80"));
  EXPECT_EQ(ansi_to_utf8("Tubo \xD8 20 \x80"), utf8);
  // Each of the 256 byte values must survive the conversion to UTF-8 and back unchanged.
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(utf8_to_ansi_exact(ansi_to_utf8(one)), std::optional<std::string>(one)) << b;
  }
  EXPECT_FALSE(utf8_to_ansi_exact("\xC0\xAE"));  // an overlong form
  EXPECT_FALSE(utf8_to_ansi_exact("\xE2\x82"));  // cut short

  // Two pipes encode as three records because the empty record comes first. Record 1 starts at
  // byte 40 with length byte 12 and the name with its doubled quote undone. Record 2 starts at
  // byte 80 with length 4, since the five UTF-8 bytes of its name take four in Windows-1252.
  const auto pipes = parse_pipes_csv(
      "code,name,outer_mm,inner_mm,series\n1,\"DN 15 (1/2\"\")\",21.3,16.1,1\n"
      "2,\xC3\x98 20,20,18,1\n");
  const std::string bytes = encode_pipes(pipes);
  ASSERT_EQ(bytes.size(), 3u * 40);
  EXPECT_EQ(bytes.substr(40, 13), std::string("\x0C"
                                              "DN 15 (1/2\")"));
  EXPECT_EQ(bytes.substr(80, 5), std::string("\x04\xD8 20"));
  // Writing the decoded pipes back to CSV doubles the quote again and restores the UTF-8 name,
  // giving the input text exactly.
  EXPECT_EQ(pipes_csv(decode_pipes(bytes)),
            "code,name,outer_mm,inner_mm,series\n1,\"DN 15 (1/2\"\")\",21.3,16.1,1\n"
            "2,\xC3\x98 20,20,18,1\n");
}

}  // namespace
