// The print loop every printed thing goes through: the device's sheets begun between
// pages and between the parts of one job, each page drawn and then given its footer,
// and the footers' page numbers, each part's own or running through a document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/print_job.h"
#include "plot/fake_canvas.h"

namespace {

// A job on a fake device that notes, in order, each new sheet, each page drawn and
// each text written (the footers' page numbers among them).
struct NotedJob {
  std::vector<std::string> events;
  struct Canvas : FakeCanvas {
    std::vector<std::string>* events = nullptr;
    void text_out(int x, int y, const std::string& text) override {
      FakeCanvas::text_out(x, y, text);
      if (text.find("pagina") != std::string::npos) events->push_back(text);
    }
  } canvas;
  PrintJob job;

  NotedJob() {
    canvas.events = &events;
    job.canvas = &canvas;
    job.next_sheet = [this] { events.push_back("sheet"); };
    job.sheet = {4474, 6533, 600};
    job.program = "VELNARO";
    job.date = "17/12/2026";
  }
  void part(const std::string& caption, int pages) {
    print_sheets(job, caption, pages, [this](vcl::Canvas&, int page) {
      events.push_back("draw " + std::to_string(page));
    });
  }
};

TEST(PrintLoop, PartsFollowOnNewSheetsEachNumberedOnItsOwn) {
  NotedJob noted;
  noted.part("RELAZIONE", 2);
  noted.part("SCHEMA", 1);
  noted.part("VUOTO", 0);
  EXPECT_EQ(noted.events, (std::vector<std::string>{"draw 1", "17/12/2026   pagina 1 di 2", "sheet",
                                                    "draw 2", "17/12/2026   pagina 2 di 2", "sheet",
                                                    "draw 1", "17/12/2026   pagina 1 di 1"}));
  EXPECT_EQ(noted.job.sheets_drawn, 3);
  // Each footer carries its own part's caption.
  const std::vector<DrawOp> texts = noted.canvas.texts();
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[0].text, "VELNARO - RELAZIONE");
  EXPECT_EQ(texts[4].text, "VELNARO - SCHEMA");
}

TEST(PrintLoop, PageNumbersCanRunThroughADocument) {
  struct Case {
    PageNumbering numbering;
    std::vector<std::string> footers;
  };
  const std::vector<Case> cases = {
      {{0, 0}, {"pagina 1 di 2", "pagina 2 di 2"}},
      {{3, 7}, {"pagina 4 di 7", "pagina 5 di 7"}},
      {{3, 0}, {"pagina 4 di 5", "pagina 5 di 5"}},
  };
  for (const Case& c : cases) {
    NotedJob noted;
    noted.job.numbering = c.numbering;
    noted.part("GRAFICO", 2);
    std::vector<std::string> footers;
    for (const std::string& e : noted.events)
      if (e.find("pagina") != std::string::npos) footers.push_back(e.substr(13));
    EXPECT_EQ(footers, c.footers) << c.numbering.offset << " " << c.numbering.total;
  }
}

}  // namespace
