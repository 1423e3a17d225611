#include "platform/printer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <iostream>
#include <memory>

#include "platform/ansi.h"
#include "platform/application.h"
#include "platform/print_file.h"
#include "platform/print_folder.h"
#include "platform/recording_canvas.h"
#include "platform/system_printer.h"

namespace vcl {
namespace {

// Every sheet keeps at least this much paper around what is drawn, and stays this
// far inside a printer's printable area, where the ends of thick lines may reach.
constexpr double kMinimumMarginMm = 10.0;
constexpr double kPrintableKeepOutMm = 1.0;
constexpr int kPdfResolution = 600;

// The name of an open job's writer, a child of the application while the job is open.
constexpr const char* kOpenJobName = "velnaro-print-job";

// An open job: where it goes, its device, and the canvas drawing on its sheets.
struct Job {
  bool in_memory = false;             // a PDF document in memory
  std::string printer;                // system printer; "" for a PDF file or memory
  std::string folder;                 // print folder of a PDF file
  std::unique_ptr<PrintFile> file;    // PDF file being written
  std::unique_ptr<QBuffer> document;  // document for the system printer or in memory
  std::unique_ptr<QPdfWriter> writer;
  std::unique_ptr<QPainter> painter;
  std::unique_ptr<RecordingCanvas> canvas;
  QPageLayout page;  // the paper upright, with what the device cannot print on
  int pages = 1;

  const std::string& target() const { return printer.empty() ? folder : printer; }
};

void trace(const std::string& line) {
  if (headless()) std::cout << "PRINT " << line << std::endl;
}

// The page, resolution and unprintable margins of the system printer: A4 without
// margins at the PDF resolution when the print server does not describe them.
QPageLayout system_page_layout(const std::string& name, int& dpi) {
  dpi = kPdfResolution;
  const std::optional<PrinterPage> page = system_printer_page(name);
  if (!page) return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
  if (page->dpi > 0) dpi = page->dpi;
  const QPageSize size(QPageSize::id(QSizeF(page->width, page->height), QPageSize::Millimeter,
                                     QPageSize::FuzzyMatch));
  const QPageSize paper = size.id() == QPageSize::Custom
                              ? QPageSize(QSizeF(page->width, page->height), QPageSize::Millimeter)
                              : size;
  const QMarginsF unprintable(page->left, page->top, page->right, page->bottom);
  return QPageLayout(paper, QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter,
                     unprintable);
}

// The layout drawn in: the printable area less the keep-out, and no nearer the
// paper's edges than the minimum margin, in whole points rounded up. A sheet turned
// sideways keeps from each edge the larger of the two edges it may have come from.
QPageLayout drawing_layout(QPageLayout layout, SheetOrientation orientation) {
  layout.setUnits(QPageLayout::Millimeter);
  QMarginsF printable = layout.minimumMargins();
  if (orientation == SheetOrientation::landscape) {
    const double across = std::max(printable.top(), printable.bottom());
    const double down = std::max(printable.left(), printable.right());
    printable = QMarginsF(across, down, across, down);
    layout.setMinimumMargins(QMarginsF());
    layout.setOrientation(QPageLayout::Landscape);
  }
  auto side = [](double unprintable) {
    const double mm =
        std::max(unprintable > 0 ? unprintable + kPrintableKeepOutMm : 0.0, kMinimumMarginMm);
    return std::ceil(mm * 72.0 / 25.4 - 1e-9);
  };
  const QMarginsF margins(side(printable.left()), side(printable.top()), side(printable.right()),
                          side(printable.bottom()));
  layout.setUnits(QPageLayout::Point);
  layout.setMinimumMargins(QMarginsF());
  layout.setMode(QPageLayout::StandardMode);
  layout.setMargins(margins);
  return layout;
}

// The file name of a PDF job started now: velnaro-YYYYMMDD-HHMMSS.
std::string pdf_stem() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return std::string("velnaro-") + stamp;
}

// Begins a job: in memory, or on the program's printer. Raises PrinterError when it
// cannot start.
std::unique_ptr<Job> begin_job(bool in_memory, SheetOrientation orientation) {
  if (printer_printing()) throw PrinterError("Stampa gia in corso");
  auto job = std::make_unique<Job>();
  job->in_memory = in_memory;
  if (!in_memory && (!headless() || options().system_printer)) {
    // Without a default printer a job becomes a PDF file, on a desktop; a queue the user
    // chose that does not exist is an error there too, as every failure is when the
    // system printer is asked for.
    const DefaultPrinter printer = default_system_printer();
    if (printer.status == DefaultPrinter::Status::found)
      job->printer = printer.name;
    else if (options().system_printer || printer.status == DefaultPrinter::Status::unknown_queue)
      throw PrinterError(default_printer_problem(printer));
  }

  int dpi = kPdfResolution;
  QPageLayout page(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
  QIODevice* device = nullptr;
  if (in_memory) {
    job->document = std::make_unique<QBuffer>();
    job->document->open(QIODevice::WriteOnly);
    device = job->document.get();
  } else if (!job->printer.empty()) {
    check_system_printer(job->printer);
    page = system_page_layout(job->printer, dpi);
    job->document = std::make_unique<QBuffer>();
    job->document->open(QIODevice::WriteOnly);
    device = job->document.get();
  } else {
    job->folder = print_folder();
    job->file = std::make_unique<PrintFile>(job->folder);
    device = job->file.get();
  }
  job->writer = std::make_unique<QPdfWriter>(device);
  job->writer->setObjectName(kOpenJobName);
  job->writer->setParent(QCoreApplication::instance());
  job->writer->setResolution(dpi);
  job->page = page;
  job->writer->setPageLayout(drawing_layout(page, orientation));
  job->writer->setCreator("VELNARO");
  job->writer->setTitle(from_ansi(title()));
  job->painter = std::make_unique<QPainter>();
  if (!job->painter->begin(job->writer.get()))
    throw PrinterError("Impossibile avviare la stampa su \"" + display_path(job->target()) + "\"");
  job->painter->setRenderHint(QPainter::Antialiasing, true);
  QPainter* p = job->painter.get();
  const QPaintDevice* sheet = job->writer.get();
  job->canvas =
      std::make_unique<RecordingCanvas>([p] { return p; }, [] {}, [sheet] { return sheet; });
  trace("begin " + escaped_path(job->target()) + " " + std::to_string(job->writer->width()) + " " +
        std::to_string(job->writer->height()) + " " + std::to_string(job->writer->resolution()));
  job->canvas->note("page 1");
  return job;
}

// The job as the code that prints sees it.
PrintJob job_value(Job& job) {
  PrintJob value;
  value.canvas = job.canvas.get();
  value.next_sheet = [&job] {
    if (!job.writer->newPage()) throw PrinterError("Impossibile iniziare un nuovo foglio");
    ++job.pages;
    job.canvas->note("page " + std::to_string(job.pages));
  };
  value.turn_sheets = [&job](SheetOrientation orientation) {
    job.writer->setPageLayout(drawing_layout(job.page, orientation));
    return PrintedSheet{job.writer->width(), job.writer->height(), job.writer->resolution()};
  };
  value.sheet = {job.writer->width(), job.writer->height(), job.writer->resolution()};
  value.program = title();
  value.date = print_date(std::time(nullptr));
  return value;
}

// Ends the job: the document's bytes for one in memory; otherwise sends it to the
// printer or names the PDF file, and returns the file's path ("" for a printer).
// A job that cannot be sent or written whole raises PrinterError.
std::string end_job(Job& job) {
  if (!job.painter->end()) throw PrinterError("Errore nella chiusura della stampa");
  if (job.in_memory)
    return std::string(job.document->data().constData(),
                       static_cast<std::size_t>(job.document->size()));
  std::string done;
  if (job.file) {
    done = job.file->keep(pdf_stem());
  } else {
    // The queue may have been stopped while the job was drawn: it would hold the job.
    check_system_printer(job.printer);
    const QByteArray utf8_title = from_ansi(title()).toUtf8();
    send_to_system_printer(job.printer, utf8_title.toStdString(),
                           std::string_view(job.document->data().constData(),
                                            static_cast<std::size_t>(job.document->size())));
    done = job.printer;
  }
  for (const std::string& op : job.canvas->log()) trace(op);
  trace("end " + escaped_path(done) + " pages " + std::to_string(job.pages));
  return job.file ? done : std::string();
}

// Abandons a job after a failure part way: what was printed is discarded.
void abandon_job(Job& job) {
  if (job.painter->isActive()) job.painter->end();
  if (job.file) job.file->discard();
  trace("abort " + escaped_path(job.target()));
}

// The one print loop: begin, draw, end; abandoned on failure. Returns what end_job does.
std::string run_job(bool in_memory, const PrintPages& draw, SheetOrientation first) {
  const std::unique_ptr<Job> job = begin_job(in_memory, first);
  try {
    PrintJob value = job_value(*job);
    draw(value);
    return end_job(*job);
  } catch (...) {
    abandon_job(*job);
    throw;
  }
}

}  // namespace

void print(const PrintPages& draw, SheetOrientation first) {
  const std::string file = run_job(false, draw, first);
  if (!file.empty()) show_message("Stampa salvata nel file \"" + display_path(file) + "\"");
}

std::string print_to_memory(const PrintPages& draw, SheetOrientation first) {
  return run_job(true, draw, first);
}

bool printer_printing() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app != nullptr &&
         app->findChild<QPdfWriter*>(kOpenJobName, Qt::FindDirectChildrenOnly) != nullptr;
}

}  // namespace vcl
