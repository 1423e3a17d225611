// velnaro --circuit --pdf run in this process: the document is printed on a PDF in
// memory without making any window and without touching the environment.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pdf_pages.h"
#include "platform/application.h"
#include "platform/printer.h"
#include "shell/circuit_command.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

TEST(PdfDocument, TheCircuitsDocumentIsPrintedWithoutAWindow) {
  // A platform named here that does not exist: the run must not take it.
  setenv("QT_QPA_PLATFORM", "velnaro-none", 1);
  ASSERT_EQ(chdir(VELNARO_DATA_DIR), 0);
  TempDir dir;
  const fs::path out = dir.path() / "esempio.pdf";
  testing::internal::CaptureStdout();
  const int status =
      run_circuit_command("circuito_esempio.csv", std::nullopt, out.string(), "velnaro");
  testing::internal::GetCapturedStdout();  // the report, as without --pdf
  ASSERT_EQ(status, 0);
  // The report's sheet, then the schematic's, each numbered on its own.
  ASSERT_EQ(pdf_page_count(out), 2);
  for (int page : {1, 2}) {
    const std::vector<std::string> lines = pdf_page_lines(out, page);
    ASSERT_FALSE(lines.empty()) << page;
    EXPECT_NE(lines.back().find(page == 1 ? "VELNARO - RELAZIONE CIRCUITO" : "VELNARO - SCHEMA"),
              std::string::npos)
        << lines.back();
    EXPECT_NE(lines.back().find("pagina 1 di 1"), std::string::npos) << lines.back();
  }

  EXPECT_EQ(std::string(std::getenv("QT_QPA_PLATFORM")), "velnaro-none");
  EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
  EXPECT_FALSE(vcl::form_made("Tform7"));
  EXPECT_FALSE(vcl::form_made("TSCHEMA"));
  EXPECT_FALSE(vcl::printer_printing());
}

// The application object the run made lives until the process ends, as in the
// program, which ends without tearing it down.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  std::fflush(nullptr);
  std::_Exit(status);
}
