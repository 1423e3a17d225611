// velnaro --circuit FILE [--csv OUT] as a person runs it: the report on standard
// output, the CSV file, the statuses and messages of the failures, no window system
// needed, and the installed program with its installed example and fittings table.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "circuit/circuit_report.h"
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

TEST(CircuitCommand, WritesTheWorkedExampleOfTheDocs) {
  // The docs hold the shipped example's report as the program writes it.
  const ProcessRun r = run_in(kData, "\"$VELNARO\" --circuit circuito_esempio.csv");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, file_text(kSource / "docs" / "circuito_esempio.txt"));
  EXPECT_EQ(file_text(kSource / "docs" / "circuito_esempio.csv"),
            file_text(kSource / "data" / "circuito_esempio.csv"));
}

TEST(CircuitCommand, WritesTheCsvTableWithoutAnyWindowSystem) {
  TempDir dir;
  const auto csv = dir.path() / "tratti.csv";
  // An unknown platform would stop any program that starts a Qt GUI application.
  const ProcessRun r =
      run_in(kData, "\"$VELNARO\" --circuit circuito_esempio.csv --csv " + csv.string(),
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
       "VELNARO: " + bad.string() + ", riga 7, colonna 12: pezzo NONCE sconosciuto per acqua\n"},
      {"--circuit " + big.string(), 1,
       "VELNARO: " + big.string() +
           ": tratto 1: nessuna misura della serie rispetta i limiti (perdita_max 150 Pa/m, "
           "velocita_max 0.5 m/s)\n"},
      {"--circuit " + (dir.path() / "manca.csv").string(), 2,
       "VELNARO: " + (dir.path() / "manca.csv").string() + ": il file non esiste"},
      {"--circuit circuito_esempio.csv --csv", 2, "VELNARO: argomento non valido \"--csv\""},
      {"--circuit circuito_esempio.csv --csv " + (dir.path() / "no" / "t.csv").string(), 3,
       "VELNARO: " + (dir.path() / "no" / "t.csv").string() + ": impossibile creare il nuovo file"},
  };
  for (const Case& c : cases) {
    const ProcessRun r = run_in(kData, "\"$VELNARO\" " + c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << c.args << "\n" << r.err;
    if (c.status != 3) {
      EXPECT_EQ(r.out, "") << c.args;
    }
  }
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
