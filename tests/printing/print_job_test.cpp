// The print loop every printed thing goes through: the device's sheets begun between
// pages and between the parts of one job, each page drawn and then given its footer,
// and the footers' page numbers, each part's own or running through a document, whose
// parts' sheets are counted before they are printed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/print_document.h"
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

// A document of parts: each part's sheets counted first, on a canvas that measures as
// the device does in the size the part sets and draws nothing, then the parts printed
// on following sheets, numbered through the whole document.
TEST(PrintDocument, PartsAreCountedWithoutDrawingThenNumberedThroughTheDocument) {
  // Texts as wide as their size: a part that counts its sheets by a text measured in
  // 30 points counts wrongly when measured in the device's own size.
  struct SizedCanvas : FakeCanvas {
    vcl::TextSize text_extent(const std::string& text) const override {
      return {static_cast<int>(text.size()) * font_size_, line_px};
    }
  } canvas;
  int sheets_begun = 0;
  PrintJob job;
  job.canvas = &canvas;
  job.next_sheet = [&] { ++sheets_begun; };
  job.sheet = {4474, 6533, 600};
  job.program = "VELNARO";
  job.date = "17/12/2026";
  // A part of `pages` sheets; none given, of as many as "abc" in 30 points takes
  // 30 dots (3).
  auto part = [](const std::string& caption, int pages = -1) -> DocumentPart {
    return [caption, pages](PrintJob& j) {
      int n = pages;
      if (n < 0) {
        j.canvas->set_font_size(30);
        n = j.canvas->text_extent("abc").width / 30;
      }
      print_sheets(j, caption, n, [&](vcl::Canvas& c, int page) {
        c.text_out(0, 0, caption + " " + std::to_string(page));
      });
    };
  };
  const std::vector<DocumentPart> parts = {part("TITOLO", 1), part("RELAZIONE", 2),
                                           part("VUOTO", 0), part("SCHEMA")};
  const std::vector<int> sheets = part_sheets(job, parts);
  EXPECT_EQ(sheets, (std::vector<int>{1, 2, 0, 3}));
  EXPECT_TRUE(canvas.ops.empty());
  EXPECT_EQ(sheets_begun, 0);
  EXPECT_EQ(canvas.font_size(), 8);

  print_document(job, parts, sheets);
  std::vector<std::string> drawn, footers;
  for (const DrawOp& op : canvas.texts()) {
    if (op.text.find("pagina") != std::string::npos)
      footers.push_back(op.text.substr(13));
    else if (op.text.rfind("VELNARO", 0) != 0)
      drawn.push_back(op.text);
  }
  EXPECT_EQ(drawn, (std::vector<std::string>{"TITOLO 1", "RELAZIONE 1", "RELAZIONE 2", "SCHEMA 1",
                                             "SCHEMA 2", "SCHEMA 3"}));
  EXPECT_EQ(footers, (std::vector<std::string>{"pagina 1 di 6", "pagina 2 di 6", "pagina 3 di 6",
                                               "pagina 4 di 6", "pagina 5 di 6", "pagina 6 di 6"}));
  EXPECT_EQ(sheets_begun, 5);
  EXPECT_EQ(job.numbering.offset, 0);
  EXPECT_EQ(job.numbering.total, 0);
}

}  // namespace
