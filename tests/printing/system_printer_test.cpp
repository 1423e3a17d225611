// Printing through the system's default printer (--system-printer), against a
// print daemon and a cups-pdf queue of the test's own: what the queue produced is
// looked at page by page; a stopped, rejecting or refusing queue gives the user the
// print system's error and prints nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "drip_server.h"
#include "needs_root.h"
#include "pdf_pages.h"
#include "print_scripts.h"
#include "private_cups.h"
#include "silent_server.h"
#include "support/script_runner.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The queue's printable area (points from the page's top-left corner) and the
// margins the program keeps inside it: 1 mm, and at least 10 mm from the paper's edge.
constexpr int kPrintableLeft = 20, kPrintableTop = 842 - 812;
constexpr int kPrintableRight = 575, kPrintableBottom = 842 - 30;
constexpr double kMm = 72 / 25.4;

class SystemPrinterTest : public ::testing::Test {
 protected:
  // What the daemon's configuration adds for a test.
  virtual std::string extra_config() const { return ""; }

  void SetUp() override {
    cups_ = std::make_unique<PrivateCups>(root_.path(), extra_config());
    if (!cups_->failure().empty()) SKIP_OUTSIDE_CI(cups_->failure());
    // The program finds the daemon through the environment, and no user's choice of
    // printer gets in the way.
    setenv("CUPS_SERVER", cups_->socket().c_str(), 1);
    unsetenv("PRINTER");
    unsetenv("LPDEST");
    saved_home_ = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", (root_.path() / "home").c_str(), 1);
  }
  void TearDown() override {
    if (!saved_home_.empty()) setenv("HOME", saved_home_.c_str(), 1);
    unsetenv("CUPS_SERVER");
    if (!cups_) return;
    const bool started = cups_->failure().empty();
    cups_->stop();
    if (started) {
      EXPECT_FALSE(cups_->anything_running()) << "the print daemon is still running";
    }
    cups_.reset();
  }
  ScriptRun print(const std::string& actions) {
    ScriptOptions options;
    options.extra_args = {"--system-printer"};
    return run_script(kOpenWater + actions + kEnd, options);
  }

  TempDir root_;
  std::unique_ptr<PrivateCups> cups_;
  std::string saved_home_;
};

// Page lines without the blanks that layout puts between words.
std::string squeeze(const std::string& line) {
  return std::regex_replace(line.substr(line.find_first_not_of(' ')), std::regex(" +"), " ");
}

TEST_F(SystemPrinterTest, AReportAListingAndAChartComeOutOfTheQueueWhole) {
  const ScriptRun run = print(kPrintReport + kPrintListing + kPrintChart);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_TRUE(run.with_prefix("ERROR").empty()) << run.out;
  // Paper comes out: no file to tell the user about.
  EXPECT_TRUE(run.with_prefix("MESSAGE").empty()) << run.out;

  // Each job names the printer, the size of what it draws in and the resolution.
  const auto begins = run.with_prefix("PRINT begin ");
  ASSERT_EQ(begins.size(), 3u) << run.out;
  for (const std::string& begin : begins) {
    std::istringstream fields(begin.substr(12));
    std::string printer;
    int width = 0, height = 0, dpi = 0;
    fields >> printer >> width >> height >> dpi;
    EXPECT_EQ(printer, PrivateCups::kQueue);
    ASSERT_GT(dpi, 0) << begin;
    // A4 (595 x 842 points) less 10 mm left and right, less 30 points and 1 mm top
    // and bottom, in whole points.
    EXPECT_NEAR(width, (595 - 2 * std::ceil(10 * kMm)) * dpi / 72, 2) << begin;
    EXPECT_NEAR(height, (842 - 2 * std::ceil(30 + kMm)) * dpi / 72, 2) << begin;
  }
  const auto ends = run.with_prefix("PRINT end ");
  ASSERT_EQ(ends.size(), 3u);
  EXPECT_EQ(ends[0], "PRINT end velnaro_pdf pages 1");
  EXPECT_EQ(ends[1], "PRINT end velnaro_pdf pages 11");
  EXPECT_EQ(ends[2], "PRINT end velnaro_pdf pages 1");

  const std::vector<fs::path> files = cups_->wait_for_files(3);
  ASSERT_EQ(files.size(), 3u);
  struct Expected {
    int pages;
    std::string first_line, last_line, caption;
  };
  const Expected expected[] = {
      {1, "TUBAZIONE=10x1", "PERDITA DI CARICO concentrata IN PASCAL= 0.0", "TUBAZIONE=10x1"},
      {11, "cod Tubo D int D est spess peso H2O SERIE",
       "443 63x6 51.0 63.00 6.00 1.40 2.04 MULTISTRATO PE-RT/AL/PE-RT",
       "ARCHIVIO TUBI numero TUBI:443"},
      {1, "", "", "Perdita di carico tubazione:RAME EN 1057 R220 ricotto diametro:10x1"}};
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i].string());
    ASSERT_EQ(pdf_page_count(files[i]), expected[i].pages);
    for (int page = 1; page <= expected[i].pages; ++page) {
      SCOPED_TRACE("page " + std::to_string(page));
      const std::vector<std::string> lines = pdf_page_lines(files[i], page);
      ASSERT_GE(lines.size(), 2u);
      if (!expected[i].first_line.empty()) {
        EXPECT_EQ(squeeze(lines.front()), expected[i].first_line);
      }
      if (!expected[i].last_line.empty() && page == expected[i].pages) {
        EXPECT_EQ(squeeze(lines[lines.size() - 2]), expected[i].last_line);
      }
      EXPECT_EQ(squeeze(lines.back()), "VELNARO - " + expected[i].caption + " " + today() +
                                           " pagina " + std::to_string(page) + " di " +
                                           std::to_string(expected[i].pages));
      // Nothing outside the printer's printable area, and nothing nearer than 10 mm
      // to the paper's edge.
      const PdfInk ink = pdf_ink(files[i], page);
      ASSERT_TRUE(ink.any);
      EXPECT_EQ(ink.width, 595);
      EXPECT_EQ(ink.height, 842);
      EXPECT_GE(ink.left, std::max<double>(kPrintableLeft, 10 * kMm - 1));
      EXPECT_GE(ink.top, kPrintableTop);
      EXPECT_LE(ink.right, std::min<double>(kPrintableRight, 595 - 10 * kMm + 1));
      EXPECT_LE(ink.bottom, kPrintableBottom);
    }
  }
}

TEST_F(SystemPrinterTest, AStoppedOrRejectingQueueGivesThePrintSystemsErrorAndPrintsNothing) {
  ASSERT_EQ(cups_->client(std::string("cupsdisable -r 'carta finita' ") + PrivateCups::kQueue), 0);
  const ScriptRun stopped = print(kPrintReport + kPrintChart);
  ASSERT_EQ(stopped.status, 0) << stopped.out << stopped.err;
  const std::string stop_error =
      "ERROR: Impossibile stampare su \"velnaro_pdf\": la stampante e ferma (carta finita)";
  EXPECT_EQ(stopped.with_prefix("ERROR: "), std::vector<std::string>(2, stop_error)) << stopped.out;
  EXPECT_TRUE(stopped.with_prefix("PRINT").empty()) << stopped.out;

  ASSERT_EQ(cups_->client(std::string("cupsenable ") + PrivateCups::kQueue), 0);
  ASSERT_EQ(cups_->client(std::string("cupsreject ") + PrivateCups::kQueue), 0);
  const ScriptRun rejecting = print(kPrintListing);
  ASSERT_EQ(rejecting.status, 0) << rejecting.out << rejecting.err;
  const auto errors = rejecting.with_prefix("ERROR: ");
  ASSERT_EQ(errors.size(), 1u) << rejecting.out;
  EXPECT_EQ(
      errors[0].rfind(
          "ERROR: Impossibile stampare su \"velnaro_pdf\": la stampante non accetta stampe", 0),
      0u)
      << errors[0];
  EXPECT_TRUE(rejecting.with_prefix("PRINT").empty()) << rejecting.out;

  std::string jobs;
  cups_->client("lpstat -o", &jobs);
  EXPECT_EQ(jobs, "");
  EXPECT_TRUE(fs::is_empty(cups_->output()));
}

// The daemon takes no document larger than 32 KB: the 11-page listing is larger.
class RefusingQueueTest : public SystemPrinterTest {
  std::string extra_config() const override { return "LimitRequestBody 32768"; }
};

TEST_F(RefusingQueueTest, AJobThePrintSystemRefusesIsCancelledWithItsError) {
  const ScriptRun run = print(kPrintListing + kPrintReport);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const auto errors = run.with_prefix("ERROR: ");
  ASSERT_EQ(errors.size(), 1u) << run.out;
  EXPECT_EQ(errors[0].rfind("ERROR: Impossibile stampare su \"velnaro_pdf\": ", 0), 0u)
      << errors[0];
  EXPECT_GT(errors[0].size(),
            std::string("ERROR: Impossibile stampare su \"velnaro_pdf\": ").size());
  // No "printed" trace for the listing; the report that follows prints.
  EXPECT_EQ(run.with_prefix("PRINT end "),
            std::vector<std::string>{"PRINT end velnaro_pdf pages 1"});
  EXPECT_EQ(run.with_prefix("PRINT abort ").size(), 1u);
  const std::vector<fs::path> files = cups_->wait_for_files(1);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(pdf_page_count(files[0]), 1);
}

// The reasons why a job cannot go to a system printer, each named: a queue named in
// the environment that does not exist, no default printer at all, no print server
// answering (the daemon stopped). Nothing is printed.
TEST_F(SystemPrinterTest, EachReasonWhyNoPrinterTakesTheJobIsNamed) {
  std::string out;
  for (const char* variable : {"PRINTER", "LPDEST"}) {
    setenv(variable, "nessuna", 1);
    const ScriptRun named = print(kPrintReport);
    unsetenv(variable);
    ASSERT_EQ(named.status, 0) << named.out << named.err;
    EXPECT_EQ(named.with_prefix("ERROR: "),
              std::vector<std::string>{"ERROR: La stampante \"nessuna\" indicata da " +
                                       std::string(variable) + " non esiste"});
    EXPECT_TRUE(named.with_prefix("PRINT").empty()) << named.out;
  }

  ASSERT_EQ(cups_->client(std::string("lpadmin -x ") + PrivateCups::kQueue + " 2>&1", &out), 0)
      << out;
  const ScriptRun none = print(kPrintReport);
  ASSERT_EQ(none.status, 0) << none.out << none.err;
  EXPECT_EQ(none.with_prefix("ERROR: "),
            std::vector<std::string>{"ERROR: Nessuna stampante di sistema predefinita"});

  cups_->stop();
  const ScriptRun stopped = print(kPrintReport);
  ASSERT_EQ(stopped.status, 0) << stopped.out << stopped.err;
  EXPECT_EQ(stopped.with_prefix("ERROR: "),
            std::vector<std::string>{"ERROR: Nessun server di stampa risponde su \"" +
                                     cups_->socket() + "\""});
  EXPECT_TRUE(stopped.with_prefix("PRINT").empty()) << stopped.out;
}

// No print server at all, and one that takes the connection and never answers: each
// print gives up within the print system's few seconds (a hang would pass the run's
// time limit) and says that no server answers.
TEST(SystemPrinter, WithoutAnAnsweringPrintServerAJobCannotStart) {
  TempDir dir;
  SilentServer silent(dir.path() / "muto.sock");
  ASSERT_EQ(silent.failure(), "");
  for (const fs::path& server : {dir.path() / "nessuno.sock", fs::path(silent.socket())}) {
    SCOPED_TRACE(server.string());
    setenv("CUPS_SERVER", server.c_str(), 1);
    ScriptOptions options;
    options.extra_args = {"--system-printer"};
    options.timeout_seconds = 45;
    const ScriptRun run = run_script(kOpenWater + kPrintReport + kPrintChart + kEnd, options);
    unsetenv("CUPS_SERVER");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::string error =
        "ERROR: Nessun server di stampa risponde su \"" + server.string() + "\"";
    EXPECT_EQ(run.with_prefix("ERROR: "), std::vector<std::string>(2, error));
    EXPECT_TRUE(run.with_prefix("PRINT").empty()) << run.out;
  }
}

// A server that drips an answer that never ends, a byte at a time and more often than
// any wait for a byte lasts: each request still has one deadline for its whole answer,
// so each print gives up within a few seconds (a hang would pass the run's time limit).
TEST(SystemPrinter, AServerThatDripsItsAnswerIsGivenUpOnWithinTheBound) {
  DripServer drip;
  ASSERT_EQ(drip.failure(), "");
  setenv("CUPS_SERVER", drip.address().c_str(), 1);
  ScriptOptions options;
  options.extra_args = {"--system-printer"};
  options.timeout_seconds = 30;
  const ScriptRun run = run_script(kOpenWater + kPrintReport + kPrintChart + kEnd, options);
  unsetenv("CUPS_SERVER");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::vector<std::string> errors = run.with_prefix("ERROR: ");
  ASSERT_EQ(errors.size(), 2u) << run.out;
  for (const std::string& error : errors)
    EXPECT_EQ(error.rfind("ERROR: Nessun server di stampa risponde su \"127.0.0.1", 0), 0u)
        << error;
  EXPECT_TRUE(run.with_prefix("PRINT").empty()) << run.out;
}

}  // namespace
