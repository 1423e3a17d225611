// The system's print queues, through the print system's client library: which
// printer is the user's default, whether it takes jobs now, its page, and sending it a
// job. Every request goes on a connection of its own, made (the server's name looked up
// included) within kPrintServerWaitSeconds, on which each request has that long for its
// whole answer, however the server sends it: a server that does not answer, or drips
// its answer, holds a print up for a few seconds, never longer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vcl {

inline constexpr int kPrintServerWaitSeconds = 3;

// What the print system says of the user's default printer: the print system's default,
// or the user's own choice of one (PRINTER or LPDEST, or lpoptions -d).
struct DefaultPrinter {
  enum class Status {
    found,          // `name` is the printer
    no_server,      // no print server answered: none runs, or it did not answer in time
    unknown_queue,  // the user's choice names a queue the print server does not have
    none,           // no printer is the default
  };
  Status status = Status::none;
  std::string name;       // found: the printer; unknown_queue: the queue named, if known
  std::string chosen_by;  // unknown_queue: "PRINTER", "LPDEST" or "lpoptions"
  std::string server;     // the print server asked (a host or a socket)
};
DefaultPrinter default_system_printer();
// Why no print job can go to the default printer, in the program's words (Windows-1252):
// "Nessun server di stampa risponde su ...", "La stampante ... indicata da PRINTER non
// esiste", "Nessuna stampante di sistema predefinita". Empty when one was found.
std::string default_printer_problem(const DefaultPrinter& printer);

// Raises PrinterError, with the reason the print system gives, when the printer is
// stopped or does not accept jobs, or when the print server does not answer. A printer
// whose state cannot be read is let be: sending the job reports what is wrong with it.
void check_system_printer(const std::string& name);

// The printer's default paper and unprintable margins (mm), and its resolution, as the
// print server describes them; nothing when it does not.
struct PrinterPage {
  double width = 0, height = 0;
  double left = 0, top = 0, right = 0, bottom = 0;
  int dpi = 0;  // 0 when not described
};
std::optional<PrinterPage> system_printer_page(const std::string& name);

// Sends a PDF document to the printer as one job with the user's options for that
// printer; returns the job's number. Raises PrinterError, with the print system's
// error, when the job is not accepted whole (a job begun is then cancelled).
int send_to_system_printer(const std::string& name, const std::string& title, std::string_view pdf);

}  // namespace vcl
