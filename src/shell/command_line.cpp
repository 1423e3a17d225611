#include "shell/command_line.h"

#include <charconv>
#include <string_view>

namespace {

// Which options an option goes with.
enum class Needs {
  nothing,  // any way of running but a circuit's (--print-dir)
  script,   // only with --script
  circuit,  // only with --circuit
  alone,    // a way of running of its own (--script, --circuit)
};

// One option of the command line: its name, the name of its value (none for a
// switch), what it does, where it is kept and what it goes with. Adding an option is
// adding its row here (and its member to CommandLine).
struct Option {
  const char* name;
  const char* value_name;  // or nullptr for a switch
  const char* help;
  std::optional<std::string> CommandLine::*value = nullptr;
  bool CommandLine::*flag = nullptr;
  Needs needs = Needs::nothing;
};

const Option kOptions[] = {
    {"--script", "FILE",
     "esegue le azioni di FILE al posto di una persona,\nsu uno schermo fuori vista",
     &CommandLine::script, nullptr, Needs::alone},
    {"--screen", "LxA",
     "(con --script) schermo di L x A pixel, da 640x480\na 8192x8192; se non data, 1024x768",
     &CommandLine::screen, nullptr, Needs::script},
    {"--real-screen", nullptr,
     "(con --script, senza --screen) esegue le azioni\nsul display X indicato da DISPLAY", nullptr,
     &CommandLine::real_screen, Needs::script},
    {"--print-dir", "CARTELLA",
     "cartella dei file PDF delle stampe; se non data,\nstampe nella cartella dei documenti",
     &CommandLine::print_dir, nullptr, Needs::nothing},
    {"--system-printer", nullptr,
     "(con --script) stampa sulla stampante predefinita\ndel sistema invece che su PDF", nullptr,
     &CommandLine::system_printer, Needs::script},
    {"--circuit", "FILE",
     "calcola il circuito di FILE senza finestre e ne\nscrive la relazione sull'uscita standard",
     &CommandLine::circuit, nullptr, Needs::alone},
    {"--csv", "USCITA", "(con --circuit) scrive anche in USCITA una riga CSV\nper ogni tratto",
     &CommandLine::csv, nullptr, Needs::circuit},
    {"--pdf", "USCITA",
     "(con --circuit) scrive in USCITA il documento del\ncircuito come PDF: cartiglio, relazione, "
     "schema\ne grafico, pagine numerate di seguito",
     &CommandLine::pdf, nullptr, Needs::circuit},
    {"--quantita", "USCITA",
     "(con --circuit) scrive in USCITA le quantita del\ncircuito come CSV: lunghezze, acqua o "
     "lamiera\n"
     "per misura, pezzi speciali",
     &CommandLine::quantities, nullptr, Needs::circuit},
};

// WIDTHxHEIGHT, two numbers of decimal digits and nothing else, inside the limits.
bool read_screen(const std::string& text, int& w, int& h) {
  const char* end = text.data() + text.size();
  const auto width = std::from_chars(text.data(), end, w);
  if (width.ec != std::errc() || width.ptr == end || *width.ptr != 'x') return false;
  const auto height = std::from_chars(width.ptr + 1, end, h);
  if (height.ec != std::errc() || height.ptr != end) return false;
  return w >= kMinScreenWidth && h >= kMinScreenHeight && w <= kMaxScreenSide &&
         h <= kMaxScreenSide;
}

const Option* find_option(std::string_view name) {
  for (const Option& o : kOptions)
    if (name == o.name) return &o;
  return nullptr;
}

bool given(const CommandLine& line, const Option& o) {
  return o.value != nullptr ? (line.*o.value).has_value() : line.*o.flag;
}

// The options that go with others, checked once all are read.
std::optional<std::string> check_combination(const CommandLine& line) {
  for (const Option& o : kOptions) {
    if (!given(line, o)) continue;
    const std::string name = o.name;
    if (line.circuit && o.needs != Needs::circuit && name != "--circuit")
      return name + " non si usa con --circuit";
    if (o.needs == Needs::circuit && !line.circuit) return name + " si usa solo con --circuit";
    if (o.needs == Needs::script && !line.script) return name + " si usa solo con --script";
  }
  if (line.real_screen && line.screen) return "--real-screen non si usa con --screen";
  return std::nullopt;
}

}  // namespace

std::variant<CommandLine, CommandLineError> parse_command_line(
    const std::vector<std::string>& args) {
  CommandLine line;
  const auto error = [](std::string message) { return CommandLineError{std::move(message)}; };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      line.run = CommandLine::Run::help;
      return line;
    }
    if (arg == "--version") {
      line.run = CommandLine::Run::version;
      return line;
    }
    if (arg.empty() || arg[0] != '-' || arg == "-")
      return error("argomento inatteso \"" + arg + "\"");
    const std::size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
    const std::string name = arg.substr(0, equals);
    const Option* option = find_option(name);
    if (option == nullptr) return error("opzione sconosciuta \"" + name + "\"");
    if (given(line, *option)) return error("l'opzione " + name + " compare due volte");
    if (option->flag != nullptr) {
      if (equals != std::string::npos) return error("l'opzione " + name + " non vuole un valore");
      line.*option->flag = true;
      continue;
    }
    std::string value;
    if (equals != std::string::npos)
      value = arg.substr(equals + 1);
    else if (i + 1 < args.size())
      value = args[++i];
    if (value.empty())
      return error("l'opzione " + name + " vuole un valore: " + name + " " + option->value_name);
    line.*option->value = value;
  }
  if (line.screen && !read_screen(*line.screen, line.screen_width, line.screen_height))
    return error("--screen vuole LARGHEZZAxALTEZZA, da " + std::to_string(kMinScreenWidth) + "x" +
                 std::to_string(kMinScreenHeight) + " a " + std::to_string(kMaxScreenSide) + "x" +
                 std::to_string(kMaxScreenSide) + " (non \"" + *line.screen + "\")");
  if (const std::optional<std::string> wrong = check_combination(line)) return error(*wrong);
  if (line.circuit) line.run = CommandLine::Run::circuit;
  return line;
}

std::string usage_text() {
  std::string out =
      "uso: velnaro [--print-dir CARTELLA]\n"
      "     velnaro --script FILE [--screen LxA | --real-screen]\n"
      "             [--print-dir CARTELLA] [--system-printer]\n"
      "     velnaro --circuit FILE [--csv USCITA] [--pdf USCITA]\n"
      "             [--quantita USCITA]\n"
      "     velnaro --help | --version\n"
      "\n"
      "Senza --script ne --circuit apre le finestre del programma (serve un desktop\n"
      "grafico).\n"
      "\n"
      "opzioni:\n";
  // Each option on its own line, what it does from column 27 on (a line of help for
  // each line of its text).
  const std::string indent(26, ' ');
  const auto row = [&](const std::string& names, const std::string& help) {
    out += "  " + names;
    out += names.size() < 24 ? std::string(24 - names.size(), ' ') : "\n" + indent;
    for (const char c : help) out += c == '\n' ? "\n" + indent : std::string(1, c);
    out += '\n';
  };
  for (const Option& o : kOptions)
    row(std::string(o.name) + (o.value_name ? std::string(" ") + o.value_name : ""), o.help);
  row("-h, --help", "mostra questo aiuto ed esce");
  row("--version", "mostra la versione ed esce");
  out +=
      "\n"
      "stato di uscita:\n"
      "  0   fatto\n"
      "  1   un archivio illeggibile, nessun desktop grafico per le finestre o\n"
      "      (--circuit) un tratto che non si puo dimensionare\n"
      "  2   una riga di comando, uno script o un file di circuito errati\n"
      "  3   (--circuit) archivi o tabella dei pezzi illeggibili, uscita che non si\n"
      "      puo scrivere\n";
  return out;
}

std::string version_text() {
  return "VELNARO " VELNARO_VERSION "\n";
}

std::optional<std::string> display_problem(const CommandLine& line, const char* display,
                                           const char* wayland_display, const char* qt_platform) {
  const auto set = [](const char* v) { return v != nullptr && *v != '\0'; };
  if (line.run != CommandLine::Run::windows) return std::nullopt;
  const bool needs_x = line.real_screen;
  const bool drawn_off_screen = line.script && !line.real_screen;
  if (drawn_off_screen) return std::nullopt;
  if (needs_x ? set(display) : set(display) || set(wayland_display) || set(qt_platform))
    return std::nullopt;
  return std::string(needs_x ? "--real-screen richiede un display X (DISPLAY non impostato)"
                             : "le finestre richiedono un desktop grafico (DISPLAY e "
                               "WAYLAND_DISPLAY non impostati)") +
         "; velnaro --circuit FILE calcola un circuito anche senza";
}
