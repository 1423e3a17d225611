#include "platform/system_printer.h"

#include <cups/cups.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ansi.h"
#include "platform/printer.h"

namespace vcl {
namespace {

struct DestDeleter {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestDeleter>;

struct IppDeleter {
  void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

using Clock = std::chrono::steady_clock;
constexpr Clock::duration kBound = std::chrono::seconds(kPrintServerWaitSeconds);
// How long a request waits for a byte before it looks at its deadline.
constexpr double kLookSeconds = 0.2;
// The document goes to the server in pieces of this size.
constexpr std::size_t kPieceBytes = 64 * 1024;

// A connection to the print server on which each request has one deadline for its whole
// answer: a request that waits looks at it, and a watcher cuts the reading side of the
// socket when it passes, so that a server that drips its answer a byte at a time is not
// waited for past it either.
class ServerConnection {
 public:
  explicit ServerConnection(http_t* http) : http_(http) {
    httpSetTimeout(http_, kLookSeconds, keep_waiting, this);
    watcher_ = std::thread([this] { watch(); });
  }
  ~ServerConnection() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    watcher_.join();
    if (socket_ >= 0) ::close(socket_);
    httpClose(http_);
  }
  ServerConnection(const ServerConnection&) = delete;
  ServerConnection& operator=(const ServerConnection&) = delete;

  http_t* get() const { return http_; }

  // Runs `request` on the connection with the bound as its deadline; returns what it
  // returns.
  template <typename Request>
  auto ask(Request request) {
    start();
    auto answer = request(http_);
    finish();
    return answer;
  }

  // Whether the last request's deadline passed before its answer was whole.
  bool gave_up() const { return passed_; }

 private:
  void start() {
    const std::lock_guard<std::mutex> lock(mutex_);
    passed_ = false;
    if (socket_ >= 0) ::close(socket_);
    // A socket of its own for the watcher: cutting it never touches a file that the
    // print system's library may have opened since under the same number.
    socket_ = ::fcntl(httpGetFd(http_), F_DUPFD_CLOEXEC, 0);
    deadline_ = Clock::now() + kBound;
    wake_.notify_one();
  }
  void finish() {
    const std::lock_guard<std::mutex> lock(mutex_);
    deadline_ = Clock::time_point::max();
  }
  static int keep_waiting(http_t*, void* self) {
    auto* connection = static_cast<ServerConnection*>(self);
    const std::lock_guard<std::mutex> lock(connection->mutex_);
    if (Clock::now() < connection->deadline_) return 1;
    connection->passed_ = true;
    return 0;
  }
  void watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
      if (deadline_ == Clock::time_point::max()) {
        wake_.wait(lock);
      } else if (Clock::now() >= deadline_) {
        passed_ = true;
        if (socket_ >= 0) ::shutdown(socket_, SHUT_RD);
        deadline_ = Clock::time_point::max();
      } else {
        wake_.wait_until(lock, deadline_);
      }
    }
  }

  http_t* http_;
  std::mutex mutex_;
  std::condition_variable wake_;
  Clock::time_point deadline_ = Clock::time_point::max();
  int socket_ = -1;
  bool stop_ = false;
  std::atomic<bool> passed_{false};
  std::thread watcher_;
};
using Connection = std::unique_ptr<ServerConnection>;

struct AddressesFree {
  void operator()(http_addrlist_t* list) const { httpAddrFreeList(list); }
};
using Addresses = std::unique_ptr<http_addrlist_t, AddressesFree>;

// The print server's addresses, looked up by the time `deadline`: a name server that
// does not answer is left to answer to no one.
Addresses server_addresses(Clock::time_point deadline) {
  struct Lookup {
    std::mutex mutex;
    std::condition_variable done;
    bool found = false, abandoned = false;
    http_addrlist_t* list = nullptr;
  };
  const auto lookup = std::make_shared<Lookup>();
  std::thread([lookup, host = std::string(cupsServer()), port = std::to_string(ippPort())] {
    http_addrlist_t* list = httpAddrGetList(host.c_str(), AF_UNSPEC, port.c_str());
    const std::lock_guard<std::mutex> lock(lookup->mutex);
    if (lookup->abandoned) {
      httpAddrFreeList(list);
      return;
    }
    lookup->list = list;
    lookup->found = true;
    lookup->done.notify_one();
  }).detach();
  std::unique_lock<std::mutex> lock(lookup->mutex);
  if (!lookup->done.wait_until(lock, deadline, [&] { return lookup->found; })) {
    lookup->abandoned = true;
    return nullptr;
  }
  return Addresses(lookup->list);
}

// A connection to the print server, the name looked up and the server connected within
// the bound; nothing when no server takes it in time.
Connection connect_to_server() {
  const Clock::time_point deadline = Clock::now() + kBound;
  const Addresses addresses = server_addresses(deadline);
  if (!addresses) return nullptr;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  if (left.count() <= 0) return nullptr;
  http_t* http = httpConnect2(cupsServer(), ippPort(), addresses.get(), AF_UNSPEC, cupsEncryption(),
                              1, static_cast<int>(left.count()), nullptr);
  return http != nullptr ? std::make_unique<ServerConnection>(http) : nullptr;
}

// Whether a request got no answer for want of the server (the connection failed or
// the bound passed), rather than a refusal.
bool server_silent(const ServerConnection& http) {
  return http.gave_up() || httpError(http.get()) != 0;
}

// Whether the server let the bound pass without an answer.
bool timed_out(const ServerConnection& http) {
  return http.gave_up() || httpError(http.get()) == ETIMEDOUT;
}

// The print system's texts are UTF-8.
std::string from_utf8(const char* text) {
  return text == nullptr ? std::string() : to_ansi(QString::fromUtf8(text));
}

std::string last_error() {
  return from_utf8(cupsLastErrorString());
}

constexpr const char* kServerSilent = "il server di stampa non risponde";

[[noreturn]] void refuse(const std::string& name, const std::string& why) {
  throw PrinterError("Impossibile stampare su \"" + from_utf8(name.c_str()) + "\": " + why);
}

Connection connect_for(const std::string& name) {
  Connection http = connect_to_server();
  if (!http) refuse(name, kServerSilent);
  return http;
}

// The printer's attributes `wanted`; nothing when the server does not answer.
Ipp printer_attributes(ServerConnection& http, const std::string& name,
                       const std::vector<const char*>& wanted) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                   "/printers/%s", name.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(wanted.size()), nullptr, wanted.data());
  return http.ask([&](http_t* connection) { return Ipp(cupsDoRequest(connection, request, "/")); });
}

bool answered_ok(const Ipp& response) {
  return response && ippGetStatusCode(response.get()) <= IPP_STATUS_OK_CONFLICTING;
}

// The queue the user chose in the environment, as the print system reads it: LPDEST,
// else PRINTER unless it is "lp". Nothing when neither names one.
std::optional<std::pair<std::string, std::string>> environment_choice() {
  if (const char* lpdest = std::getenv("LPDEST")) return std::make_pair(lpdest, "LPDEST");
  const char* printer = std::getenv("PRINTER");
  if (printer != nullptr && std::strcmp(printer, "lp") != 0)
    return std::make_pair(printer, "PRINTER");
  return std::nullopt;
}

// A figure of a collection attribute, in hundredths of a millimetre, as millimetres.
double collection_mm(ipp_t* collection, const char* name) {
  ipp_attribute_t* a = ippFindAttribute(collection, name, IPP_TAG_INTEGER);
  return a != nullptr ? ippGetInteger(a, 0) / 100.0 : 0.0;
}

}  // namespace

DefaultPrinter default_system_printer() {
  DefaultPrinter out;
  out.server = cupsServer();
  Connection http = connect_to_server();
  if (!http) {
    out.status = DefaultPrinter::Status::no_server;
    return out;
  }
  // The server's own default, asked first: a server that does not answer is known within
  // the bound, before the user's choice is looked up.
  const Ipp server_default = http->ask([](http_t* connection) {
    return Ipp(cupsDoRequest(connection, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
  });
  if (!server_default && server_silent(*http)) {
    out.status = DefaultPrinter::Status::no_server;
    return out;
  }
  const auto chosen = environment_choice();
  if (chosen) {
    // A queue named in the environment is looked for on this connection only.
    const Ipp queue = printer_attributes(*http, chosen->first, {"printer-name"});
    if (!queue && server_silent(*http)) {
      out.status = DefaultPrinter::Status::no_server;
      return out;
    }
    if (queue && ippGetStatusCode(queue.get()) == IPP_STATUS_ERROR_NOT_FOUND) {
      out.status = DefaultPrinter::Status::unknown_queue;
      out.name = chosen->first;
      out.chosen_by = chosen->second;
      return out;
    }
  }
  const Dest dest = http->ask([&](http_t* connection) {
    return Dest(cupsGetNamedDest(connection, chosen ? chosen->first.c_str() : nullptr, nullptr));
  });
  if (dest && dest->name != nullptr) {
    out.status = DefaultPrinter::Status::found;
    out.name = dest->name;
  } else if (server_silent(*http)) {
    out.status = DefaultPrinter::Status::no_server;
  } else if (!chosen && answered_ok(server_default)) {
    // The server has a default, so the default not found is the user's lpoptions choice.
    out.status = DefaultPrinter::Status::unknown_queue;
    out.chosen_by = "lpoptions";
  }
  return out;
}

std::string default_printer_problem(const DefaultPrinter& printer) {
  switch (printer.status) {
    case DefaultPrinter::Status::found:
      return {};
    case DefaultPrinter::Status::no_server:
      return "Nessun server di stampa risponde su \"" + from_utf8(printer.server.c_str()) + "\"";
    case DefaultPrinter::Status::unknown_queue:
      if (printer.chosen_by == "lpoptions")
        return "La stampante predefinita scelta con lpoptions non esiste";
      return "La stampante \"" + from_utf8(printer.name.c_str()) + "\" indicata da " +
             printer.chosen_by + " non esiste";
    case DefaultPrinter::Status::none:
      break;
  }
  return "Nessuna stampante di sistema predefinita";
}

void check_system_printer(const std::string& name) {
  const Connection http = connect_for(name);
  const Ipp response = printer_attributes(
      *http, name, {"printer-state", "printer-state-message", "printer-is-accepting-jobs"});
  if (!response && timed_out(*http)) refuse(name, kServerSilent);
  if (!answered_ok(response)) return;
  const char* message = nullptr;
  if (ipp_attribute_t* a = ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT))
    message = ippGetString(a, 0, nullptr);
  const std::string reason =
      message != nullptr && *message != '\0' ? " (" + from_utf8(message) + ")" : "";
  ipp_attribute_t* state = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM);
  if (state != nullptr && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED)
    refuse(name, "la stampante e ferma" + reason);
  ipp_attribute_t* accepting =
      ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
  if (accepting != nullptr && !ippGetBoolean(accepting, 0))
    refuse(name, "la stampante non accetta stampe" + reason);
}

std::optional<PrinterPage> system_printer_page(const std::string& name) {
  const Connection http = connect_for(name);
  const Ipp response =
      printer_attributes(*http, name, {"media-col-default", "printer-resolution-default"});
  if (!response && timed_out(*http)) refuse(name, kServerSilent);
  if (!answered_ok(response)) return std::nullopt;
  ipp_attribute_t* media =
      ippFindAttribute(response.get(), "media-col-default", IPP_TAG_BEGIN_COLLECTION);
  ipp_t* col = media != nullptr ? ippGetCollection(media, 0) : nullptr;
  ipp_attribute_t* size =
      col != nullptr ? ippFindAttribute(col, "media-size", IPP_TAG_BEGIN_COLLECTION) : nullptr;
  ipp_t* dimensions = size != nullptr ? ippGetCollection(size, 0) : nullptr;
  if (dimensions == nullptr) return std::nullopt;
  PrinterPage page;
  page.width = collection_mm(dimensions, "x-dimension");
  page.height = collection_mm(dimensions, "y-dimension");
  if (!(page.width > 0 && page.height > 0)) return std::nullopt;
  page.left = collection_mm(col, "media-left-margin");
  page.top = collection_mm(col, "media-top-margin");
  page.right = collection_mm(col, "media-right-margin");
  page.bottom = collection_mm(col, "media-bottom-margin");
  if (ipp_attribute_t* r =
          ippFindAttribute(response.get(), "printer-resolution-default", IPP_TAG_RESOLUTION)) {
    int y = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int x = ippGetResolution(r, 0, &y, &units);
    page.dpi = units == IPP_RES_PER_CM ? static_cast<int>(x * 2.54 + 0.5) : x;
  }
  return page;
}

int send_to_system_printer(const std::string& name, const std::string& title,
                           std::string_view pdf) {
  const Connection connection = connect_for(name);
  ServerConnection& http = *connection;
  const Dest dest = http.ask(
      [&](http_t* server) { return Dest(cupsGetNamedDest(server, name.c_str(), nullptr)); });
  const int option_count = dest ? dest->num_options : 0;
  cups_option_t* options = dest ? dest->options : nullptr;
  const int job = http.ask([&](http_t* server) {
    return cupsCreateJob(server, name.c_str(), title.c_str(), option_count, options);
  });
  if (job <= 0) refuse(name, timed_out(http) ? kServerSilent : last_error());
  bool sent = http.ask([&](http_t* server) {
    return cupsStartDocument(server, name.c_str(), job, title.c_str(), CUPS_FORMAT_PDF, 1);
  }) == HTTP_STATUS_CONTINUE;
  // The document goes in pieces, each taken by the server within the bound.
  for (std::size_t at = 0; sent && at < pdf.size(); at += kPieceBytes) {
    const std::string_view piece = pdf.substr(at, kPieceBytes);
    sent = http.ask([&](http_t* server) {
      return cupsWriteRequestData(server, piece.data(), piece.size());
    }) == HTTP_STATUS_CONTINUE;
  }
  // Finishing reads the answer to the whole request, so it runs even after a failed
  // write: the connection is then ready for the cancel.
  const ipp_status_t finished =
      http.ask([&](http_t* server) { return cupsFinishDocument(server, name.c_str()); });
  sent = sent && finished <= IPP_STATUS_OK_CONFLICTING;
  if (!sent) {
    const std::string error = timed_out(http) ? kServerSilent : last_error();
    http.ask([&](http_t* server) { return cupsCancelJob2(server, name.c_str(), job, 0); });
    refuse(name, error);
  }
  return job;
}

}  // namespace vcl
