// velnaro --circuit FILE [--csv OUT] as a person runs it: the report on standard
// output, the CSV file, the statuses and messages of the failures, no window system
// needed, and the installed program with its installed example and fittings table.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "circuit/circuit.h"
#include "circuit/circuit_report.h"
#include "report/printed_sheet.h"
#include "support/sanitized.h"
#include "support/temp_dir.h"

namespace {

std::string file_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct ProcessRun {
  int status = -1;
  std::string out, err;
};

// Runs a command line in `folder` with the program's path in $VELNARO.
ProcessRun run_in(const std::filesystem::path& folder, const std::string& command,
                  const std::string& environment = "") {
  TempDir capture;
  const auto out = capture.path() / "out", err = capture.path() / "err";
  const std::string line = "cd '" + folder.string() + "' && export VELNARO='" VELNARO_EXE "' && " +
                           environment + " " + command + " >'" + out.string() + "' 2>'" +
                           err.string() + "'";
  const int status = std::system(line.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, file_text(out), file_text(err)};
}

const std::filesystem::path kData = VELNARO_DATA_DIR;
const std::filesystem::path kSource = VELNARO_SOURCE_DIR;
// The flat's circuit given by heat output, without valves nor pump curve: the example
// the docs work first, run under the installed example's name.
const std::filesystem::path kHeatExample = kSource / "docs" / "circuito_esempio_potenze.csv";

// A folder of its own with the archives, the fittings table and the example circuit
// given by heat output, named as the installed one.
struct DataCopy {
  TempDir dir;
  DataCopy() {
    for (const char* f : {"nserie6.dat", "tubi.dat", "canali.txt", "pezzi.csv"})
      std::filesystem::copy_file(kData / f, dir.path() / f);
    std::filesystem::copy_file(kHeatExample, dir.path() / "circuito_esempio.csv");
  }
  std::filesystem::path operator/(const std::string& name) const { return dir.path() / name; }
  // The example written as `name` with its first `from` made `to`.
  void write_example_as(const std::string& name, const std::string& from, const std::string& to) {
    std::string text = file_text(dir.path() / "circuito_esempio.csv");
    text.replace(text.find(from), from.size(), to);
    std::ofstream(dir.path() / name, std::ios::binary) << text;
  }
};

// The text with its title block's date line, "DATA=dd/mm/yyyy", made `date`.
std::string dated(std::string text, const std::string& date) {
  const std::size_t at = text.find("\nDATA=");
  if (at != std::string::npos) text.replace(at + 6, 10, date);
  return text;
}

TEST(CircuitCommand, WritesTheWorkedExamplesOfTheDocs) {
  // The docs hold the heat output example's report as the program writes it, dated the
  // day of the run, and the page of the worked example shows the file and its report.
  DataCopy data;
  const ProcessRun r = run_in(data.dir.path(), "\"$VELNARO\" --circuit circuito_esempio.csv");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string report = file_text(kSource / "docs" / "circuito_esempio_potenze.txt");
  EXPECT_EQ(r.out, dated(report, print_date(std::time(nullptr))));
  const std::string page = file_text(kSource / "docs" / "circuit_example.md");
  EXPECT_NE(page.find(file_text(kHeatExample)), std::string::npos);
  EXPECT_NE(page.find(report), std::string::npos);
  // The installed example, the same flat with valves and a pump curve, likewise.
  {
    const ProcessRun shipped = run_in(kData, "\"$VELNARO\" --circuit circuito_esempio.csv");
    ASSERT_EQ(shipped.status, 0) << shipped.err;
    EXPECT_EQ(shipped.err, "");
    const std::string expected = file_text(kSource / "docs" / "circuito_esempio_valvole.txt");
    EXPECT_EQ(shipped.out, dated(expected, print_date(std::time(nullptr))));
    EXPECT_NE(page.find(file_text(kSource / "data" / "circuito_esempio.csv")), std::string::npos);
    EXPECT_NE(page.find(expected), std::string::npos);
  }
  // The worked example of valves and a pump curve, as its page shows it.
  {
    TempDir dir;
    for (const char* f : {"nserie6.dat", "tubi.dat", "canali.txt", "pezzi.csv", "valvole.csv"})
      std::filesystem::copy_file(kData / f, dir.path() / f);
    std::filesystem::copy_file(kSource / "docs" / "circuito_valvole.csv",
                               dir.path() / "circuito_valvole.csv");
    const ProcessRun valves = run_in(dir.path(), "\"$VELNARO\" --circuit circuito_valvole.csv");
    ASSERT_EQ(valves.status, 0) << valves.err;
    const std::string expected = file_text(kSource / "docs" / "circuito_valvole.txt");
    EXPECT_EQ(valves.out, expected);
    EXPECT_NE(page.find(file_text(kSource / "docs" / "circuito_valvole.csv")), std::string::npos);
    EXPECT_NE(page.find(expected), std::string::npos);
  }
  // The domestic water example, as its page shows it.
  {
    TempDir dir;
    for (const char* f : {"nserie6.dat", "tubi.dat", "canali.txt", "pezzi.csv", "sanitari.csv"})
      std::filesystem::copy_file(kData / f, dir.path() / f);
    std::filesystem::copy_file(kSource / "docs" / "circuito_sanitario.csv",
                               dir.path() / "circuito_sanitario.csv");
    const ProcessRun water = run_in(dir.path(), "\"$VELNARO\" --circuit circuito_sanitario.csv");
    ASSERT_EQ(water.status, 0) << water.err;
    const std::string expected = file_text(kSource / "docs" / "circuito_sanitario.txt");
    EXPECT_EQ(water.out, expected);
    EXPECT_NE(page.find(file_text(kSource / "docs" / "circuito_sanitario.csv")), std::string::npos);
    EXPECT_NE(page.find(expected), std::string::npos);
  }
  // The example of version 1 is read and reported as before version 2 came.
  TempDir dir;
  for (const char* f : {"nserie6.dat", "tubi.dat", "canali.txt", "pezzi.csv"})
    std::filesystem::copy_file(kData / f, dir.path() / f);
  std::filesystem::copy_file(kSource / "docs" / "circuito_esempio.csv",
                             dir.path() / "circuito_esempio.csv");
  const ProcessRun v1 = run_in(dir.path(), "\"$VELNARO\" --circuit circuito_esempio.csv");
  ASSERT_EQ(v1.status, 0) << v1.err;
  EXPECT_EQ(v1.out, file_text(kSource / "docs" / "circuito_esempio.txt"));
}

// The chilled-water example of the docs: its file and report on the page, the report as
// the program writes it; the same circuit a degree below its freezing point is refused
// on the line of its temperature, and a lowest temperature at which it freezes is told on
// standard error too.
TEST(CircuitCommand, WritesTheChilledWaterExampleOfTheDocs) {
  TempDir dir;
  for (const char* f : {"nserie6.dat", "tubi.dat", "canali.txt", "pezzi.csv"})
    std::filesystem::copy_file(kData / f, dir.path() / f);
  const std::string text = file_text(kSource / "docs" / "circuito_glicole.csv");
  dir.write("circuito_glicole.csv", text);
  const ProcessRun r = run_in(dir.path(), "\"$VELNARO\" --circuit circuito_glicole.csv");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string report = file_text(kSource / "docs" / "circuito_glicole.txt");
  EXPECT_EQ(r.out, report);
  const std::string page = file_text(kSource / "docs" / "circuit_example.md");
  EXPECT_NE(page.find(text), std::string::npos);
  EXPECT_NE(page.find(report), std::string::npos);

  std::string frozen = text, cold = text;
  frozen.replace(frozen.find("temperatura,7\n"), 14, "temperatura,-13.5\n");
  dir.write("gelo.csv", frozen);
  const ProcessRun f = run_in(dir.path(), "\"$VELNARO\" --circuit gelo.csv");
  EXPECT_EQ(f.status, 2);
  EXPECT_EQ(f.out, "");
  EXPECT_EQ(f.err, "VELNARO: gelo.csv, riga 3, colonna 13: il fluido gela a -12.8 C\n");
  cold.replace(cold.find("temperatura_minima,-10\n"), 23, "temperatura_minima,-15\n");
  dir.write("freddo.csv", cold);
  const ProcessRun c = run_in(dir.path(), "\"$VELNARO\" --circuit freddo.csv");
  EXPECT_EQ(c.status, 0) << c.err;
  const std::string warning =
      "ATTENZIONE: protezione antigelo insufficiente: il fluido gela a -12.8 C, temperatura "
      "minima -15.0 C";
  EXPECT_EQ(c.err, "VELNARO: freddo.csv: " + warning + "\n");
  EXPECT_NE(c.out.find(warning + "\n"), std::string::npos);
}

// The open circuit of the docs: its file and report on the page, the report as the
// program writes it; fed at 200 kPa the shower is short of its minimum, told on standard
// error too, and the booster's share follows the margin.
TEST(CircuitCommand, WritesTheOpenCircuitExampleOfTheDocs) {
  TempDir dir;
  for (const char* f : {"nserie6.dat", "tubi.dat", "canali.txt", "pezzi.csv"})
    std::filesystem::copy_file(kData / f, dir.path() / f);
  const std::string text = file_text(kSource / "docs" / "circuito_pressioni.csv");
  dir.write("circuito_pressioni.csv", text);
  const ProcessRun r = run_in(dir.path(), "\"$VELNARO\" --circuit circuito_pressioni.csv");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string report = file_text(kSource / "docs" / "circuito_pressioni.txt");
  EXPECT_EQ(r.out, report);
  const std::string page = file_text(kSource / "docs" / "circuit_example.md");
  EXPECT_NE(page.find(text), std::string::npos);
  EXPECT_NE(page.find(report), std::string::npos);

  std::string low = text;
  low.replace(low.find("pressione_disponibile,250\n"), 26, "pressione_disponibile,200\n");
  dir.write("bassa.csv", low);
  const ProcessRun b = run_in(dir.path(), "\"$VELNARO\" --circuit bassa.csv");
  EXPECT_EQ(b.status, 0) << b.err;
  const std::string warning =
      "ATTENZIONE: terminale 2: pressione 76.8 kPa minore della minima 100.0 kPa";
  EXPECT_EQ(b.err.substr(0, b.err.find('\n') + 1), "VELNARO: bassa.csv: " + warning + "\n");
  EXPECT_NE(b.out.find(warning + "\n"), std::string::npos);
  EXPECT_NE(
      b.out.find("MARGINE DI PRESSIONE [kPa]=       -23.2\n"
                 "PRESSIONE DA AGGIUNGERE CON UN GRUPPO DI PRESSURIZZAZIONE [kPa]=        23.2\n"),
      std::string::npos);
}

TEST(CircuitCommand, WritesTheCsvTableWithoutAnyWindowSystem) {
  DataCopy data;
  const auto csv = data / "tratti.csv";
  // An unknown platform would stop any program that starts a Qt GUI application.
  const ProcessRun r =
      run_in(data.dir.path(), "\"$VELNARO\" --circuit circuito_esempio.csv --csv " + csv.string(),
             "QT_QPA_PLATFORM=nessuna DISPLAY= WAYLAND_DISPLAY=");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string table = file_text(csv);
  EXPECT_EQ(table.rfind(std::string(kCircuitCsvHeader) + "\n1,0,", 0), 0u) << table;
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 8);       // header and 7 sections
  EXPECT_NE(table.find(",\"DN 25 (1\"\")\","), std::string::npos);  // RFC 4180 quoting
}

TEST(CircuitCommand, FailuresGiveTheirStatusAndAMessageOnStandardError) {
  TempDir dir;
  const std::string head =
      "VELNARO circuito,1\nserie,8\nperdita_max,150\nvelocita_max,0.5\n\n"
      "tratto,monte,portata,lunghezza,k,pezzi,misura,apparecchio,descrizione\n";
  const auto bad = dir.write("guasto.csv", head + "1,0,1,10,0,CURVA90*1;NONCE*1,0,0,\n");
  const auto big = dir.write("grande.csv", head + "1,0,200,10,0,,0,0,\n");
  struct Case {
    std::string args;
    int status;
    std::string message;
  } cases[] = {
      {"--circuit " + bad.string(), 2,
       "VELNARO: " + bad.string() +
           ", riga 7, colonna 12: pezzo NONCE sconosciuto per acqua (i codici piu vicini: "},
      {"--circuit " + big.string(), 1,
       "VELNARO: " + big.string() +
           ": tratto 1: nessuna misura della serie rispetta i limiti (perdita_max 150 Pa/m, "
           "velocita_max 0.5 m/s)\n"},
      {"--circuit " + (dir.path() / "manca.csv").string(), 2,
       "VELNARO: " + (dir.path() / "manca.csv").string() + ": il file non esiste"},
      {"--circuit circuito_esempio.csv --csv", 2,
       "VELNARO: l'opzione --csv vuole un valore: --csv USCITA\n\nuso: velnaro "},
      {"--circuit circuito_esempio.csv --csv " + (dir.path() / "no" / "t.csv").string(), 3,
       "VELNARO: " + (dir.path() / "no" / "t.csv").string() + ": impossibile creare il nuovo file"},
      {"--circuit circuito_esempio.csv --csv " + dir.path().string(), 3,
       "VELNARO: " + dir.path().string() + ": e una cartella, non un file"},
  };
  for (const Case& c : cases) {
    const ProcessRun r = run_in(kData, "\"$VELNARO\" " + c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << c.args << "\n" << r.err;
    EXPECT_EQ(r.out, "") << c.args;
  }
}

TEST(CircuitCommand, OutNamingAFileTheRunReadsIsRefusedAndNothingIsWritten) {
  DataCopy data;
  std::filesystem::create_symlink("circuito_esempio.csv", data / "collegamento.csv");
  std::filesystem::create_hard_link(data / "pezzi.csv", data / "pezzi_bis.csv");
  struct Case {
    std::string out;
    std::string message;
  } cases[] = {
      {"circuito_esempio.csv",
       "circuito_esempio.csv: e il file letto come circuito (circuito_esempio.csv)"},
      {"./collegamento.csv", "./collegamento.csv: e il file letto come circuito"},
      {"pezzi.csv", "pezzi.csv: e il file letto come tabella dei pezzi speciali (pezzi.csv)"},
      {"pezzi_bis.csv", "pezzi_bis.csv: e il file letto come tabella dei pezzi speciali"},
      {"tubi.dat", "tubi.dat: e il file letto come archivio (tubi.dat)"},
  };
  const std::string circuit = file_text(data / "circuito_esempio.csv");
  const std::string fittings = file_text(data / "pezzi.csv");
  for (const Case& c : cases) {
    const ProcessRun r =
        run_in(data.dir.path(), "\"$VELNARO\" --circuit circuito_esempio.csv --csv " + c.out);
    EXPECT_EQ(r.status, 2) << c.out;
    EXPECT_EQ(r.err.rfind("VELNARO: " + c.message, 0), 0u) << r.err;
    EXPECT_NE(r.err.find(": nulla e stato scritto\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << c.out;
  }
  EXPECT_EQ(file_text(data / "circuito_esempio.csv"), circuit);
  EXPECT_EQ(file_text(data / "pezzi.csv"), fittings);
  EXPECT_TRUE(std::filesystem::is_symlink(data / "collegamento.csv"));
  const ProcessRun again = run_in(data.dir.path(), "\"$VELNARO\" --circuit collegamento.csv");
  EXPECT_EQ(again.status, 0) << again.err;
}

// --csv and --pdf naming one file, also where nothing stands yet: refused before
// anything is written, not a table written and the document dropped.
TEST(CircuitCommand, CsvAndPdfWritingOneFileAreRefused) {
  DataCopy data;
  std::filesystem::create_directory(data / "sotto");
  std::filesystem::create_symlink("sotto/rete.out", data / "appeso");
  struct Case {
    std::string csv, pdf;
  } cases[] = {
      {"rete.out", "rete.out"},
      {"rete.out", "sotto/../rete.out"},
      {"appeso", "sotto/rete.out"},
      {"sotto/rete.out", "appeso"},
  };
  for (const Case& c : cases) {
    const ProcessRun r =
        run_in(data.dir.path(),
               "\"$VELNARO\" --circuit circuito_esempio.csv --csv " + c.csv + " --pdf " + c.pdf);
    EXPECT_EQ(r.status, 2) << c.csv << " " << c.pdf;
    EXPECT_EQ(r.err, "VELNARO: " + c.pdf + ": e il file scritto come tabella CSV (" + c.csv +
                         "): nulla e stato scritto\n");
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::filesystem::exists(data / "rete.out"));
    EXPECT_FALSE(std::filesystem::exists(data / "sotto/rete.out"));
  }
}

// --quantita: the quantities' CSV beside the report, its OUT refused where another OUT
// writes.
TEST(CircuitCommand, QuantitaWritesTheQuantitiesBesideTheReport) {
  DataCopy data;
  const ProcessRun r =
      run_in(data.dir.path(), "\"$VELNARO\" --circuit circuito_esempio.csv --quantita q.csv");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, run_in(data.dir.path(), "\"$VELNARO\" --circuit circuito_esempio.csv").out);
  const std::string q = file_text(data / "q.csv");
  EXPECT_EQ(q.rfind("voce,codice,nome,lunghezza,acqua,lamiera,numero\nmisura,98,", 0), 0u) << q;
  EXPECT_NE(q.find("\ntotale,,,74,"), std::string::npos) << q;
  EXPECT_NE(q.find("\npezzo,CURVA90,\"curva 90 gradi, r/d 1\",,,,19\n"), std::string::npos) << q;
  for (const auto& [other, said] : {std::pair{"--csv q.csv", "tabella CSV"},
                                    std::pair{"--pdf sotto/../q.csv", "documento PDF"}}) {
    std::filesystem::create_directories(data / "sotto");
    std::filesystem::remove(data / "q.csv");
    const ProcessRun same =
        run_in(data.dir.path(), std::string("\"$VELNARO\" --circuit circuito_esempio.csv ") +
                                    other + " --quantita q.csv");
    EXPECT_EQ(same.status, 2) << other;
    EXPECT_NE(same.err.find("VELNARO: q.csv: e il file scritto come " + std::string(said)),
              std::string::npos)
        << same.err;
    EXPECT_FALSE(std::filesystem::exists(data / "q.csv"));
  }
  const ProcessRun input =
      run_in(data.dir.path(), "\"$VELNARO\" --circuit circuito_esempio.csv --quantita pezzi.csv");
  EXPECT_EQ(input.status, 2) << input.err;
}

TEST(CircuitCommand, CsvDashWritesTheTableToStandardOutputInPlaceOfTheReport) {
  DataCopy data;
  const std::filesystem::path folder = data.dir.path();
  const auto file = data / "tratti.csv";
  const ProcessRun to_file =
      run_in(folder, "\"$VELNARO\" --circuit circuito_esempio.csv --csv " + file.string());
  const ProcessRun dash = run_in(folder, "\"$VELNARO\" --circuit circuito_esempio.csv --csv -");
  ASSERT_EQ(dash.status, 0) << dash.err;
  EXPECT_EQ(dash.err, "");
  EXPECT_EQ(dash.out, file_text(file));
  EXPECT_EQ(dash.out.rfind(std::string(kCircuitCsvHeader) + "\n", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(data / "-"));
  // The file standard output goes to is written on, never replaced under the report.
  const ProcessRun both =
      run_in(folder, "\"$VELNARO\" --circuit circuito_esempio.csv --csv /dev/stdout");
  ASSERT_EQ(both.status, 0) << both.err;
  const ProcessRun report = run_in(folder, "\"$VELNARO\" --circuit circuito_esempio.csv");
  EXPECT_EQ(both.out, report.out + dash.out);
}

// OUT as it stands: a file replaced keeping its mode, through links to their target;
// a FIFO or a device written into; a file that may not be written refused before any
// output; a name of the longest length written.
TEST(CircuitCommand, OutIsWrittenAsWhatStandsThereAsks) {
  TempDir dir;
  const auto table = [&] {
    TempDir t;
    run_in(kData,
           "\"$VELNARO\" --circuit circuito_esempio.csv --csv " + (t.path() / "t.csv").string());
    return file_text(t.path() / "t.csv");
  }();
  ASSERT_NE(table, "");
  const std::string run = "\"$VELNARO\" --circuit circuito_esempio.csv --csv ";

  const auto kept = dir.write("kept.csv", "vecchio\n");
  ::chmod(kept.c_str(), 0640);
  ProcessRun r = run_in(kData, run + kept.string());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(file_text(kept), table);
  EXPECT_EQ(std::filesystem::status(kept).permissions(), std::filesystem::perms(0640));

  const auto locked = dir.write("locked.csv", "da tenere\n");
  ::chmod(locked.c_str(), 0444);
  r = run_in(kData, run + locked.string());
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err,
            "VELNARO: " + locked.string() + ": impossibile scrivere il file (Permission denied)\n");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(file_text(locked), "da tenere\n");

  std::filesystem::create_directory(dir.path() / "altrove");
  const auto target = dir.write("altrove/vero.csv", "");
  std::filesystem::create_symlink("altrove/vero.csv", dir.path() / "via.csv");
  r = run_in(kData, run + (dir.path() / "via.csv").string());  // read from the link's folder
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(file_text(target), table);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "via.csv"));

  const auto fifo = dir.path() / "tubo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // a reader waits
  r = run_in(kData, run + fifo.string());
  EXPECT_EQ(r.status, 0) << r.err;
  std::string got(table.size() + 10, '\0');
  got.resize(
      static_cast<std::size_t>(std::max<ssize_t>(0, ::read(reader, got.data(), got.size()))));
  ::close(reader);
  EXPECT_EQ(got, table);
  EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
  r = run_in(kData, run + fifo.string());  // no reader now
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "VELNARO: " + fifo.string() + ": nessun processo legge dalla FIFO\n");

  if (::geteuid() == 0) {  // a null device of the test's own stands for /dev/null
    const auto device = dir.path() / "nulla";
    ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    r = run_in(kData, run + device.string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(std::filesystem::status(device).type(), std::filesystem::file_type::character);
  }

  const auto longest = dir.path() / (std::string(250, 'n') + ".csv");
  r = run_in(kData, run + longest.string());
  EXPECT_EQ(r.status, 0) << r.err;
  r = run_in(kData, run + longest.string());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(file_text(longest), table);
}

TEST(CircuitCommand, ControlCharactersOfANameReachTheTerminalEscaped) {
  DataCopy data;
  const std::string name = "rete\x1b[2J\n.csv";
  std::filesystem::copy_file(data / "circuito_esempio.csv", data / name);
  const ProcessRun r = run_in(data.dir.path(), "\"$VELNARO\" --circuit '" + name + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\nCIRCUITO rete\\x1b[2J\\n.csv\nFLUIDO=ACQUA\n"), std::string::npos)
      << r.out;
  const ProcessRun bad =
      run_in(data.dir.path(), "\"$VELNARO\" --circuit '" + name + "' --csv 'manca/\x1b[2J.csv'");
  EXPECT_EQ(bad.status, 3);
  EXPECT_EQ(bad.err,
            "VELNARO: manca/\\x1b[2J.csv: impossibile creare il nuovo file (No such file or "
            "directory)\n");
  for (const ProcessRun& p : {r, bad}) EXPECT_EQ((p.out + p.err).find('\x1b'), std::string::npos);
  std::ofstream(data / name, std::ios::app) << "x\n";
  const ProcessRun damaged = run_in(data.dir.path(), "\"$VELNARO\" --circuit '" + name + "'");
  EXPECT_EQ(damaged.status, 2);
  EXPECT_EQ(damaged.err.rfind("VELNARO: rete\\x1b[2J\\n.csv, riga ", 0), 0u) << damaged.err;
}

// Settings outside the range of the fluid's formulas are computed, and the report starts
// with its warnings, which standard error repeats; a temperature at or below absolute
// zero is refused on its line.
TEST(CircuitCommand, FiguresOutsideTheFormulasRangesAreToldAndAbsoluteZeroIsRefused) {
  TempDir dir;
  auto circuit = [&](const std::string& name, const std::string& settings) {
    return dir.write(name, "VELNARO circuito,1\n" + settings +
                               "\n\ntratto,monte,portata,lunghezza,k,pezzi,misura,apparecchio,"
                               "descrizione\n1,0,500,10,0,,10,0,\n");
  };
  const auto high = circuit("alta.csv", "fluido,aria\ntemperatura,2000\naltitudine,5000");
  const ProcessRun r = run_in(kData, "\"$VELNARO\" --circuit " + high.string());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string warnings =
      "ATTENZIONE: temperatura 2000 C fuori dal campo da -50 a 150 C delle formule dell'aria: "
      "risultati solo indicativi\n"
      "ATTENZIONE: altitudine 5000 m fuori dalla tabella dell'aria (da -250 a 3000 m): usata la "
      "pressione a 3000 m\n";
  EXPECT_EQ(r.out.substr(0, warnings.size() + 9), warnings + "CIRCUITO ");
  const std::string told = "VELNARO: " + high.string() + ": ";
  EXPECT_EQ(r.err, told + warnings.substr(0, warnings.find('\n') + 1) + told +
                       warnings.substr(warnings.find('\n') + 1));

  for (const char* settings : {"temperatura,-300", "fluido,aria\ntemperatura,-273.15"}) {
    const auto cold = circuit("gelo.csv", settings);
    const int line = std::string(settings).find('\n') == std::string::npos ? 2 : 3;
    const ProcessRun refused = run_in(kData, "\"$VELNARO\" --circuit " + cold.string());
    EXPECT_EQ(refused.status, 2) << settings;
    EXPECT_EQ(refused.err, "VELNARO: " + cold.string() + ", riga " + std::to_string(line) +
                               ", colonna 13: temperatura pari o inferiore allo zero assoluto "
                               "(-273.15 C)\n");
    EXPECT_EQ(refused.out, "");
  }
}

// A description's C1 control (here the one that opens an operating-system command)
// reaches the terminal as '?', never as itself.
TEST(CircuitCommand, ControlCharactersOfADescriptionReachTheTerminalAsQuestionMarks) {
  DataCopy data;
  data.write_example_as("rete.csv", "radiatori camera 2", "radiatori \xC2\x9D camera 2");
  const ProcessRun r = run_in(data.dir.path(), "\"$VELNARO\" --circuit rete.csv");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("radiatori ? camera 2\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("\xC2\x9D"), std::string::npos);
}

// A flow given lower than what its section feeds: the report's line is repeated on
// standard error, the CSV's avviso says portata on that row only, and the heat output
// given is in its column.
TEST(CircuitCommand, FlowsLowerThanWhatTheyFeedAreToldOnStandardErrorAndInTheCsv) {
  DataCopy data;
  data.write_example_as("rete.csv", "\n2,1,,,14,", "\n2,1,0.3,,14,");
  const ProcessRun r = run_in(data.dir.path(), "\"$VELNARO\" --circuit rete.csv --csv tratti.csv");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string warning =
      "ATTENZIONE: tratto 2: portata 0.300 minore della somma dei tratti alimentati 0.606\n";
  EXPECT_EQ(r.err, "VELNARO: rete.csv: " + warning);
  EXPECT_NE(r.out.find("\n\n" + warning + "CIRCUITO rete.csv\n"), std::string::npos) << r.out;
  const std::string csv = file_text(data / "tratti.csv");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 8) << csv;
  EXPECT_NE(csv.find("\n2,1,0.3,,"), std::string::npos) << csv;
  EXPECT_NE(csv.find(",portata\n3,2,"), std::string::npos) << csv;
  EXPECT_EQ(csv.find(",portata\n"), csv.rfind(",portata\n")) << csv;  // that row only
  EXPECT_NE(csv.find("\n3,2,0.351"), std::string::npos) << csv;
  EXPECT_NE(csv.find(",4000,"), std::string::npos) << csv;
}

TEST(CircuitCommand, AMissingFittingsTableStopsTheRunNamingIt) {
  TempDir dir;
  for (const char* f : {"nserie6.dat", "tubi.dat", "canali.txt", "circuito_esempio.csv"})
    std::filesystem::copy_file(kData / f, dir.path() / f);
  const ProcessRun r = run_in(dir.path(), "\"$VELNARO\" --circuit circuito_esempio.csv");
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err.rfind("VELNARO: tabella dei pezzi speciali ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find("pezzi.csv: il file non esiste\n(cercata nella cartella corrente e in "),
            std::string::npos)
      << r.err;
}

// A fixtures table in the current folder takes the installed one's place: one that breaks
// its rules stops the run naming its line, and one that is read is never written over.
TEST(CircuitCommand, TheFixturesTableOfTheFolderIsReadAndNeverWrittenOver) {
  DataCopy data;
  const std::string broken = "codice,descrizione,portata,pressione,fonte\nL1,a,0,100,f\n";
  std::ofstream(data / "sanitari.csv", std::ios::binary) << broken;
  const ProcessRun r = run_in(data.dir.path(), "\"$VELNARO\" --circuit circuito_esempio.csv");
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err.rfind("VELNARO: tabella dei sanitari sanitari.csv, riga 2, colonna 6: portata "
                        "non valida",
                        0),
            0u)
      << r.err;
  std::filesystem::copy_file(kData / "sanitari.csv", data / "sanitari.csv",
                             std::filesystem::copy_options::overwrite_existing);
  const ProcessRun out =
      run_in(data.dir.path(), "\"$VELNARO\" --circuit circuito_esempio.csv --csv sanitari.csv");
  EXPECT_EQ(out.status, 2);
  EXPECT_EQ(out.err.rfind("VELNARO: sanitari.csv: e il file letto come tabella dei sanitari", 0),
            0u)
      << out.err;
  EXPECT_EQ(file_text(data / "sanitari.csv"), file_text(kData / "sanitari.csv"));
}

// A reader of standard output that goes away early (`| head -1`) does not cost the
// files the command line names: they are written whole, and the run ends quietly as a
// pipeline's writer does, by the broken pipe, once they are.
TEST(CircuitCommand, AReaderThatGoesAwayLeavesTheNamedFilesWrittenWhole) {
  DataCopy data;
  std::string text =
      "VELNARO circuito,1\nserie,8\n\n"
      "tratto,monte,portata,lunghezza,k,pezzi,misura,apparecchio,descrizione\n";
  for (int section = 1; section <= 3000; ++section)
    text += std::to_string(section) + ",0,1,10,0,CURVA90*2,0,0,radiatore\n";
  std::ofstream(data / "grande.csv", std::ios::binary) << text;
  const std::string run = "\"$VELNARO\" --circuit grande.csv --csv ";
  const ProcessRun whole = run_in(data.dir.path(), run + "intero.csv --pdf intero.pdf");
  ASSERT_EQ(whole.status, 0) << whole.err;
  ASSERT_GT(whole.out.size(), 256u * 1024);  // more than a pipe holds
  for (const char* out : {"tratti.csv", "relazione.pdf"}) data.dir.write(out, "vecchio\n");
  const ProcessRun cut = run_in(
      data.dir.path(),
      "( " + run + "tratti.csv --pdf relazione.pdf; echo $? >stato ) | head -c 10 >/dev/null");
  EXPECT_EQ(cut.err, "");
  EXPECT_EQ(file_text(data / "stato"), "141\n");  // 128 + SIGPIPE
  EXPECT_EQ(file_text(data / "tratti.csv"), file_text(data / "intero.csv"));
  EXPECT_EQ(file_text(data / "relazione.pdf").size(), file_text(data / "intero.pdf").size());
  // `--csv -`: the table is standard output itself, and goes as the report does.
  data.dir.write("relazione.pdf", "vecchio\n");
  const ProcessRun dash =
      run_in(data.dir.path(), "( " + run + "- --pdf relazione.pdf; echo $? >stato ) | head -c 10");
  EXPECT_EQ(dash.err, "");
  EXPECT_EQ(dash.out, file_text(data / "intero.csv").substr(0, 10));
  EXPECT_EQ(file_text(data / "stato"), "141\n");
  EXPECT_EQ(file_text(data / "relazione.pdf").size(), file_text(data / "intero.pdf").size());
}

struct PeakRun {
  int status = -1;
  long peak_kib = 0;  // the largest resident set, KiB
  std::string out;
};

// Runs the program with `args` in the shipped data folder, its standard error dropped:
// its status, peak memory and standard output.
PeakRun run_measured(const std::vector<std::string>& args) {
  TempDir capture;
  const std::string out = (capture.path() / "out").string();
  const pid_t pid = fork();
  if (pid == 0) {
    const int to = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int null = ::open("/dev/null", O_WRONLY);
    if (to < 0 || null < 0 || dup2(to, 1) < 0 || dup2(null, 2) < 0 || chdir(VELNARO_DATA_DIR) != 0)
      _exit(126);
    std::vector<char*> argv = {const_cast<char*>(VELNARO_EXE)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(VELNARO_EXE, argv.data());
    _exit(127);
  }
  PeakRun run;
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peak_kib = usage.ru_maxrss;
  run.out = file_text(out);
  return run;
}

// A circuit file of 64 MiB, the largest read, of one section and then `filler` (with
// `end` after it) in one of the shapes that once took 40 times the file's size: commas
// after the section, a line of commas, empty lines, one description of the whole size;
// or 11 times: one fitting given again and again in one cell.
// Under the sanitizers the runs are only checked for their outcome: the memory a
// process is reported to take there is mostly the sanitizer's.
TEST(CircuitCommand, ReadingTheLargestFileTakesAtMostFourTimesItsSize) {
  const std::string head =
      "VELNARO circuito,1\nserie,8\n\n"
      "tratto,monte,portata,lunghezza,k,pezzi,misura,apparecchio,descrizione\n";
  struct Shape {
    const char* name;
    std::string start;
    std::string filler;
    std::string end;
  } shapes[] = {
      {"commas after the section", "1,0,1,10,0,,0,0,uno", ",", "\n"},
      {"a line of commas", "1,0,1,10,0,,0,0,uno\n", ",", "\n"},
      {"empty lines", "1,0,1,10,0,,0,0,uno\n", "\n", ""},
      {"one long description", "1,0,1,10,0,,0,0,\"", "x", "\"\n"},
      {"one fitting repeated", "1,0,1,10,0,", "TDER;", " ,0,0,uno\n"},
  };
  TempDir dir;
  const std::filesystem::path small = dir.write("piccolo.csv", head + "1,0,1,10,0,,0,0,uno\n");
  const std::filesystem::path large = dir.path() / "grande.csv";
  const std::filesystem::path script = dir.write(
      "apri.txt", "click TForm1.BitBtn4\nclick TCIRCUITO.BitBtn4\nfile " + large.string() + "\n");
  // The program's own memory: the same runs on the small file.
  const std::filesystem::path small_script =
      dir.write("piccolo.txt",
                "click TForm1.BitBtn4\nclick TCIRCUITO.BitBtn4\nfile " + small.string() + "\n");
  const PeakRun command_base = run_measured({"--circuit", small.string()});
  const PeakRun window_base = run_measured({"--script", small_script.string()});
  ASSERT_EQ(command_base.status, 0);
  ASSERT_EQ(window_base.status, 0);
  const long bound_kib = 4 * kMaxCircuitFileBytes / 1024;
  for (const Shape& shape : shapes) {
    std::string text = head + shape.start;
    const std::size_t end = static_cast<std::size_t>(kMaxCircuitFileBytes) - shape.end.size();
    while (text.size() + shape.filler.size() <= end) text += shape.filler;
    text.append(end - text.size(), ' ');
    text += shape.end;
    { std::ofstream(large, std::ios::binary) << text; }
    text.clear();
    text.shrink_to_fit();
    const PeakRun command = run_measured({"--circuit", large.string()});
    EXPECT_EQ(command.status, 0) << shape.name;
    EXPECT_NE(command.out.find("PREVALENZA POMPA"), std::string::npos) << shape.name;
    if (!kSanitized) {
      EXPECT_LE(command.peak_kib, command_base.peak_kib + bound_kib)
          << shape.name << ": " << command.peak_kib / 1024 << " MiB";
    }
    const PeakRun window = run_measured({"--script", script.string()});
    EXPECT_EQ(window.status, 0) << shape.name;
    EXPECT_EQ(window.out.find("MESSAGE"), std::string::npos) << shape.name << "\n" << window.out;
    if (!kSanitized) {
      EXPECT_LE(window.peak_kib, window_base.peak_kib + bound_kib)
          << shape.name << ": " << window.peak_kib / 1024 << " MiB";
    }
  }
}

TEST(CircuitCommand, TheInstalledProgramSizesItsInstalledExampleFromAnotherFolder) {
  TempDir prefix;
  const ProcessRun installed =
      run_in(".", std::string(VELNARO_CMAKE) + " --install " + VELNARO_BINARY_DIR + " --prefix " +
                      prefix.path().string());
  ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
  const auto example = prefix.path() / "share/velnaro/circuito_esempio.csv";
  ASSERT_TRUE(std::filesystem::exists(prefix.path() / "share/velnaro/pezzi.csv"));
  TempDir elsewhere;
  const ProcessRun r = run_in(elsewhere.path(), (prefix.path() / "bin/velnaro").string() +
                                                    " --circuit " + example.string());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("PREVALENZA POMPA [kPa]="), std::string::npos);
}

}  // namespace
