#include "platform/printer.h"

#include <QBuffer>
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

struct Job {
  std::string printer;                // system printer; "" for a PDF file
  std::string folder;                 // print folder of a PDF file
  std::unique_ptr<PrintFile> file;    // PDF file being written
  std::unique_ptr<QBuffer> document;  // document for the system printer
  std::unique_ptr<QPdfWriter> writer;
  std::unique_ptr<QPainter> painter;
  std::unique_ptr<RecordingCanvas> canvas;
  int pages = 1;

  const std::string& target() const { return printer.empty() ? folder : printer; }
};

std::unique_ptr<Job> g_job;
std::string g_last_file;
bool g_capture = false;  // the jobs go to one document in memory
bool g_held = false;     // the capture's document is open between two jobs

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
// paper's edges than the minimum margin, in whole points rounded up.
QPageLayout drawing_layout(QPageLayout layout) {
  layout.setUnits(QPageLayout::Millimeter);
  const QMarginsF printable = layout.minimumMargins();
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

}  // namespace

void printer_begin_doc() {
  if (g_capture && g_held && g_job) {
    g_held = false;
    printer_new_page();
    return;
  }
  if (g_job) throw PrinterError("Stampa gia in corso");
  auto job = std::make_unique<Job>();
  g_last_file.clear();
  if (!g_capture && (!headless() || options().system_printer)) {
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
  if (g_capture) {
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
  job->writer->setResolution(dpi);
  job->writer->setPageLayout(drawing_layout(page));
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
  g_job = std::move(job);
  trace("begin " + escaped_path(g_job->target()) + " " + std::to_string(printer_page_width()) +
        " " + std::to_string(printer_page_height()) + " " + std::to_string(printer_resolution()));
  g_job->canvas->note("page 1");
}

void printer_new_page() {
  if (!g_job) throw PrinterError("Nessuna stampa in corso");
  if (!g_job->writer->newPage()) throw PrinterError("Impossibile iniziare un nuovo foglio");
  ++g_job->pages;
  g_job->canvas->note("page " + std::to_string(g_job->pages));
}

void printer_end_doc() {
  if (!g_job) throw PrinterError("Nessuna stampa in corso");
  if (g_capture) {
    g_held = true;
    return;
  }
  Job& job = *g_job;
  if (!job.painter->end()) throw PrinterError("Errore nella chiusura della stampa");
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
  const std::unique_ptr<Job> ended = std::move(g_job);
  g_last_file = ended->file ? done : std::string();
  for (const std::string& op : ended->canvas->log()) trace(op);
  trace("end " + escaped_path(done) + " pages " + std::to_string(ended->pages));
}

void printer_abort() {
  if (!g_job) return;
  g_held = false;
  const std::unique_ptr<Job> job = std::move(g_job);
  if (job->painter->isActive()) job->painter->end();
  if (job->file) job->file->discard();
  trace("abort " + escaped_path(job->target()));
}

bool printer_printing() {
  return g_job != nullptr && !g_held;
}

void printer_capture_begin() {
  g_capture = true;
  g_held = false;
}

std::string printer_capture_end() {
  g_capture = false;
  g_held = false;
  const std::unique_ptr<Job> job = std::move(g_job);
  if (!job) throw PrinterError("Nessuna stampa in corso");
  if (!job->painter->end()) throw PrinterError("Errore nella chiusura della stampa");
  return std::string(job->document->data().constData(),
                     static_cast<std::size_t>(job->document->size()));
}

int printer_page_width() {
  return g_job ? g_job->writer->width() : 0;
}
int printer_page_height() {
  return g_job ? g_job->writer->height() : 0;
}
int printer_resolution() {
  return g_job ? g_job->writer->resolution() : 0;
}

Canvas& printer_canvas() {
  if (!g_job) throw PrinterError("Nessuna stampa in corso");
  return *g_job->canvas;
}

const std::string& printer_last_file() {
  return g_last_file;
}

void printer_report_file() {
  if (!g_last_file.empty())
    show_message("Stampa salvata nel file \"" + display_path(g_last_file) + "\"");
}

}  // namespace vcl
