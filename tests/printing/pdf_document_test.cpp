// velnaro --circuit --pdf run in this process: the document is printed on a PDF in
// memory without making any window and without touching the environment.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pdf_pages.h"
#include "platform/application.h"
#include "platform/printer.h"
#include "shell/circuit_command.h"
#include "support/example_folder.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

TEST(PdfDocument, TheCircuitsDocumentIsPrintedWithoutAWindow) {
  // A platform named here that does not exist: the run must not take it.
  setenv("QT_QPA_PLATFORM", "velnaro-none", 1);
  // The example given by heat output, under the installed example's name.
  const HeatExampleFolder folder;
  ASSERT_EQ(chdir(folder.path().c_str()), 0);
  TempDir dir;
  const fs::path out = dir.path() / "esempio.pdf";
  testing::internal::CaptureStdout();
  const int status =
      run_circuit_command("circuito_esempio.csv", std::nullopt, out.string(), "velnaro");
  testing::internal::GetCapturedStdout();  // the report, as without --pdf
  ASSERT_EQ(status, 0);
  // The example gives its title block: the title sheet, the report's sheet, the
  // schematic's and the chart's, numbered through the whole document.
  ASSERT_EQ(pdf_page_count(out), 4);
  const char* parts[] = {"VELNARO - RELAZIONE COMPLETA", "VELNARO - RELAZIONE CIRCUITO",
                         "VELNARO - SCHEMA", "VELNARO - CIRCUITO PIU SFAVORITO"};
  for (int page : {1, 2, 3, 4}) {
    const std::vector<std::string> lines = pdf_page_lines(out, page);
    ASSERT_FALSE(lines.empty()) << page;
    EXPECT_NE(lines.back().find(parts[page - 1]), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find("pagina " + std::to_string(page) + " di 4"), std::string::npos)
        << lines.back();
  }

  EXPECT_EQ(std::string(std::getenv("QT_QPA_PLATFORM")), "velnaro-none");
  EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
  EXPECT_FALSE(vcl::form_made("Tform7"));
  EXPECT_FALSE(vcl::form_made("TSCHEMA"));
  EXPECT_FALSE(vcl::printer_printing());
}

// The installed example's charts: the footers, which name the project, keep what each
// chart is whole, and the working point and the head go on the line above them.
TEST(PdfDocument, TheChartsFootersAreWholeAndTheirFiguresAboveThem) {
  ASSERT_EQ(chdir(VELNARO_DATA_DIR), 0);
  TempDir dir;
  const fs::path out = dir.path() / "esempio.pdf";
  testing::internal::CaptureStdout();
  const int status =
      run_circuit_command("circuito_esempio.csv", std::nullopt, out.string(), "velnaro");
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(status, 0);
  ASSERT_EQ(pdf_page_count(out), 6);
  const struct {
    int page;
    const char* footer;
    const char* above;
  } charts[] = {
      {5, "VELNARO - CURVE POMPA E CIRCUITO - Appartamento via dei Tigli 12: riscaldamento",
       "punto di lavoro: portata [mc/h]=1.072"},
      {6,
       "VELNARO - CIRCUITO PIU SFAVORITO fino al tratto 4 - Appartamento via dei Tigli 12: "
       "riscaldamento",
       "prevalenza [Pa]=33937.7"},
  };
  for (const auto& c : charts) {
    const std::vector<std::string> lines = pdf_page_lines(out, c.page);
    ASSERT_GE(lines.size(), 2u) << c.page;
    EXPECT_EQ(lines.back().rfind(c.footer, 0), 0u) << lines.back();
    EXPECT_EQ(lines.back().find("..."), std::string::npos) << lines.back();
    EXPECT_EQ(lines[lines.size() - 2].rfind(c.above, 0), 0u) << lines[lines.size() - 2];
  }
}

// The parts of the document, by their footers' captions, in order.
const std::vector<std::string> kParts = {
    "VELNARO - RELAZIONE COMPLETA - ", "VELNARO - RELAZIONE CIRCUITO - ",
    "VELNARO - SCHEMA CIRCUITO - ", "VELNARO - CIRCUITO PIU SFAVORITO fino al tratto "};

// The document of a circuit in a folder: its footers number the pages through the
// whole document and name the project when it is given, else the file without its
// folder; the title sheet comes first when any text of the title block is given.
TEST(PdfDocument, FootersNumberTheWholeDocumentAndNameTheProjectOrTheFileAlone) {
  struct Case {
    const char* name;
    std::string settings;
    std::string named;               // what the footers name the circuit by
    std::vector<std::string> title;  // the title sheet's lines that must be there; none: no sheet
  } cases[] = {
      {"none", "", "rete.csv", {}},
      {"blank_texts", "progetto,  \nautore,\" \"\n", "rete.csv", {}},
      {"revision_only", "revisione,B/2\n", "rete.csv", {"REVISIONE", "B/2"}},
      {"project",
       "progetto,Scuola Verdi\ncommessa,C-7\nautore,ing. Rossi\n",
       "Scuola Verdi",
       {"PROGETTO", "Scuola Verdi", "COMMESSA", "C-7", "AUTORE", "ing. Rossi", "DATA", today()}},
  };
  ASSERT_EQ(chdir(VELNARO_DATA_DIR), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file =
        dir.write("rete.csv", "VELNARO circuito,2\nserie,8\n" + c.settings +
                                  "\ntratto,monte,portata,lunghezza\n1,0,,10\n2,1,0.5,6\n"
                                  "3,1,0.3,4\n");
    const fs::path out = dir.path() / "rete.pdf";
    testing::internal::CaptureStdout();
    const int status = run_circuit_command(file.string(), std::nullopt, out.string(), "velnaro");
    const std::string report = testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0);

    const int pages = pdf_page_count(out);
    std::vector<std::size_t> part_of_page;
    for (int page = 1; page <= pages; ++page) {
      const std::vector<std::string> lines = pdf_page_lines(out, page);
      ASSERT_FALSE(lines.empty()) << page;
      const std::string& footer = lines.back();
      EXPECT_NE(footer.find("pagina " + std::to_string(page) + " di " + std::to_string(pages)),
                std::string::npos)
          << footer;
      EXPECT_NE(footer.find(" - " + c.named), std::string::npos) << footer;
      EXPECT_EQ(footer.find(dir.path().string()), std::string::npos) << footer;
      const auto part = std::find_if(kParts.begin(), kParts.end(), [&](const std::string& p) {
        return footer.find(p) != std::string::npos;
      });
      ASSERT_NE(part, kParts.end()) << footer;
      part_of_page.push_back(static_cast<std::size_t>(part - kParts.begin()));
    }
    // The parts in order, each once: the title sheet only when given.
    std::vector<std::size_t> parts = part_of_page;
    parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
    EXPECT_TRUE(std::is_sorted(part_of_page.begin(), part_of_page.end()));
    const std::vector<std::size_t> expected =
        c.title.empty() ? std::vector<std::size_t>{1, 2, 3} : std::vector<std::size_t>{0, 1, 2, 3};
    EXPECT_EQ(parts, expected);

    const std::vector<std::string> first = pdf_page_lines(out, 1);
    const auto holds = [&](const std::string& text) {
      return std::any_of(first.begin(), first.end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_EQ(holds("RELAZIONE DI CALCOLO DEL CIRCUITO"), !c.title.empty());
    for (const std::string& text : c.title) EXPECT_TRUE(holds(text)) << text;
    // The revision among the report's settings, on paper and on standard output.
    EXPECT_EQ(report.find("\nREVISIONE=B/2\n") != std::string::npos,
              std::string(c.name) == "revision_only");
  }
}

// The application object the run made lives until the process ends, as in the
// program, which ends without tearing it down.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  std::fflush(nullptr);
  std::_Exit(status);
}
