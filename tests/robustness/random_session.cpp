#include "random_session.h"

#include <array>
#include <cctype>
#include <random>
#include <sstream>

#include "circuit/circuit_sheet.h"
#include "circuit_oracle.h"
#include "session_oracle.h"

namespace {

// Texts typed into any field: empty, malformed, out of range, signed zero, 40 digits.
const std::vector<std::string> kWildTexts = {"",
                                             "abc",
                                             "1,5",
                                             "--3",
                                             ".",
                                             "-",
                                             "1e",
                                             "e5",
                                             "7 m",
                                             "  12",
                                             "-0",
                                             "0",
                                             "-0.0",
                                             "1e308",
                                             "-1e308",
                                             "1e-308",
                                             "1e309",
                                             "1e30",
                                             "-1e30",
                                             "NaN",
                                             "inf",
                                             "-inf",
                                             "0x1p3",
                                             "+",
                                             "1234567890123456789012345678901234567890",
                                             "-1234567890123456789012345678901234567890",
                                             "0.0000000000000000000000000000000000000001"};
const std::vector<std::string> kNegatives = {"-1", "-0.5", "-100", "-1e6"};
const std::vector<std::string> kBelowAbsoluteZero = {"-273", "-273.15", "-274",
                                                     "-300", "-1000",   "-1e308"};

struct Field {
  const char* name;
  std::vector<std::string> usual;  // values a user would type
  bool temperature = false;
  // The report repeats the field's text as typed (the roughness): the words "inf" and
  // "nan" typed there would be the user's text in the report, so they are not typed.
  bool echoed = false;
};

// The water window's fields: temperature, flow, allowable value, k, length, roughness.
const std::vector<Field> kWaterFields = {
    {"Edit1", {"20", "10", "80", "4", "0", "99", "150"}, true},
    {"Edit3", {"0.5", "1", "3.6", "10", "100", "0.01", "2,5"}},
    {"Edit2", {"300", "100", "1", "0.5", "2", "50"}},
    {"Edit4", {"0", "2", "5", "0.5"}},
    {"Edit5", {"1", "10", "0.5", "100"}},
    {"Edit6", {"250", "1.5", "0.0", "50", "5000"}, false, true},
};

// The duct window's fields: temperature, flow, design value, k, length, roughness,
// tolerance, altitude.
const std::vector<Field> kDuctFields = {
    {"Edit1", {"20", "0", "-10", "40"}, true},
    {"Edit3", {"500", "250", "1000", "100", "5000", "750,5"}},
    {"Edit2", {"1.2", "2.5", "5.0", "0.5"}},
    {"Edit4", {"2", "0", "5"}},
    {"Edit5", {"10", "1", "50"}},
    {"Edit6", {"250", "150", "0"}, false, true},
    {"Edit7", {"50", "10", "100", "0", "-5", "1000"}},
    {"Edit8", {"0", "1000", "-500", "3500", "2250"}},
};

// The circuit window's fields by their setting, the values a user would type in each,
// and the grid's columns with theirs.
struct CircuitField {
  const char* name;
  SettingKey key;
  bool air_only;
  std::vector<std::string> usual;
};
const std::vector<CircuitField> kCircuitFields = {
    {"Edit1", SettingKey::temperature, false, {"70", "20", "-300", "250", "7,5", "abc", ""}},
    {"Edit2", SettingKey::altitude, true, {"0", "1000", "-500", "99999"}},
    {"Edit3", SettingKey::roughness, false, {"", "45", "0", "-1", "1e9", "150"}},
    {"Edit4", SettingKey::max_loss, false, {"150", "0", "", "-5", "0,5", "1e-9"}},
    {"Edit5", SettingKey::max_velocity, false, {"1", "", "0", "2,5", "-1", "0.001"}},
    {"Edit6", SettingKey::margin, false, {"10", "0", "-5", "", "1e300"}},
    {"Edit7", SettingKey::max_height, true, {"", "300", "0", "-1", "150"}},
    {"Edit8", SettingKey::max_ratio, true, {"4", "1", "0.5", "", "10"}},
    {"Edit9", SettingKey::heat_drop, false, {"10", "", "5", "0", "-2", "0,5"}},
    {"Edit10", SettingKey::min_surplus, false, {"", "0", "1000", "-1", "1e9"}},
    {"Edit11", SettingKey::min_size, false, {"", "16", "0", "-3", "200", "1e6"}},
    {"Edit12", SettingKey::project, false, {"", "Scuola Verdi", "a,b", "\"tra virgolette\""}},
    {"Edit13", SettingKey::job, false, {"", "2026-014", std::string(61, 'c')}},
    {"Edit14", SettingKey::author, false, {"", "ing. Rossi", "  "}},
};
const std::vector<std::vector<std::string>> kCellTexts = {
    {"1", "2", "3", "5", "8", "12", "0", "-1", "1000000", "a"},
    {"0", "1", "2", "3", "5", "99", "-2", ""},
    {"", "0.5", "1,2", "0.05", "0", "-1", "1e-9", "1e9", "500"},
    {"", "", "1200", "4000", "0", "-5", "2,5", "1e-300", "1e12"},
    {"", "5", "12.5", "0", "-2", "1e308", "3,5"},
    {"", "0", "2", "-1", "0,5"},
    {"", "CURVA90*2", "TDER;TDIR*3", "GOMITOC90*2", "XYZ", "CURVA90*0", "CURVA90*x", ";;"},
    {"0", "", "98", "100", "5", "99999", "-3", "20"},
    {"0", "9000", "", "-5", "1e12", "150"},
    {"", "zona nord", "a,b", "\"tra virgolette\"", "x;y", "  spazi  "},
    // The valve: a code the oracle's catalogue, without the valve table, also lacks.
    {"", "", "XYZ"},
    // The fixtures: a code the oracle's catalogue, without the fixtures table, also lacks.
    {"", "", "XYZ", "XYZ*2"},
    // The rise: refused without pressione_disponibile, which the sessions leave empty.
    {"", "", "", "3"},
};

constexpr int kWaterPipes = 443;
constexpr int kWaterSeries = 30;
constexpr int kCircularDucts = 43;
constexpr int kRectangularDucts = 588;

struct Model {
  std::vector<Window> stack{Window::Main};
  bool viewer_paging = false;
  bool duct_results = false;
  int duct_series = 2;  // 1 circular, 2 rectangular
  Window active() const { return stack.back(); }
};

class Generator {
 public:
  Generator(std::uint64_t key, const std::map<int, Outcome>& learned, const std::string& folder,
            const std::string& files)
      : rng_(key), learned_(learned), oracle_(folder), circuit_(folder), files_(files) {}

  Session run(int actions) {
    int dumped_at = 0;
    while (session_.actions < actions) {
      step();
      if (session_.actions - dumped_at >= 40) {
        dump(window_name(model_.active()));
        dumped_at = session_.actions;
      }
    }
    for (Window w : {Window::Main, Window::Water, Window::Duct, Window::Viewer, Window::Chart,
                     Window::About, Window::Circuit})
      dump(window_name(w));
    return session_;
  }

 private:
  std::mt19937_64 rng_;
  const std::map<int, Outcome>& learned_;
  SessionOracle oracle_;
  CircuitOracle circuit_;
  std::string files_;
  Model model_;
  Session session_;
  int dumps_ = 0;
  int uncertain_ = 0;

  // A number below n; the same on every standard library.
  int below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }
  template <class T>
  const T& pick(const std::vector<T>& v) {
    return v[static_cast<std::size_t>(below(static_cast<int>(v.size())))];
  }

  void emit(const std::string& line) {
    session_.script += line + "\n";
    ++session_.actions;
  }
  void dump(const std::string& window) {
    session_.script += "dump " + window + "\n";
    ++dumps_;
  }
  void open(Window w) { model_.stack.push_back(w); }
  void back() { model_.stack.pop_back(); }

  std::string field_text(const Field& f) {
    const int roll = below(100);
    if (roll < 50) return pick(f.usual);
    if (roll < 60) return pick(kNegatives);
    if (f.temperature && roll < 75) return pick(kBelowAbsoluteZero);
    std::string text = pick(kWildTexts);
    while (f.echoed && (text == "NaN" || text == "inf" || text == "-inf")) text = pick(kWildTexts);
    return text;
  }

  // An action whose effect depends on the numbers: the probe dumps follow it, and the
  // model takes the learned or the predicted outcome.
  void uncertain(const std::string& action, Window calculator, Outcome predicted) {
    emit(action);
    Probe p;
    p.first_dump = dumps_;
    p.calculator = calculator;
    p.action = action;
    dump("Tform7");
    dump("TForm8");
    dump(window_name(calculator));
    auto it = learned_.find(uncertain_++);
    p.assumed = it != learned_.end() ? it->second : predicted;
    session_.probes.push_back(p);
    if (p.assumed.active != calculator) open(p.assumed.active);
    if (p.assumed.active == Window::Viewer) model_.viewer_paging = p.assumed.viewer_paging;
    if (calculator == Window::Duct) {
      model_.duct_results = p.assumed.duct_results;
      oracle_.duct_results_are(p.assumed.duct_results);
    }
  }

  // The outcome of an action in `calculator` that opens window `w` when `opened`.
  Outcome predict(Window calculator, Window w, bool opened) const {
    Outcome o;
    o.active = opened ? w : calculator;
    o.viewer_paging = o.active == Window::Viewer && oracle_.report_has_pages();
    o.duct_results =
        calculator == Window::Duct ? oracle_.duct_results_shown() : model_.duct_results;
    return o;
  }

  void step() {
    switch (model_.active()) {
      case Window::Main:
        return main_step();
      case Window::About:
        emit(chance(50) ? "click TAboutBox.OKButton" : "close TAboutBox");
        return back();
      case Window::Water:
        return water_step();
      case Window::Duct:
        return duct_step();
      case Window::Viewer:
        return viewer_step();
      case Window::Chart:
        return chart_step();
      case Window::Circuit:
        return circuit_step();
    }
  }

  void main_step() {
    const int roll = below(100);
    if (roll < 45) {
      emit("click TForm1.BitBtn1");
      open(Window::Water);
      oracle_.water_opened();
    } else if (roll < 90) {
      emit("click TForm1.BitBtn2");
      open(Window::Duct);
      model_.duct_results = false;  // the window's start hides the results
      model_.duct_series = 2;       // and chooses the rectangular ducts
      oracle_.duct_opened();
    } else if (roll < 94) {
      emit("click TForm1.SpeedButton1");
      open(Window::About);
    } else if (roll < 99) {
      emit("click TForm1.BitBtn4");
      open(Window::Circuit);
      circuit_.opened();
    } else {
      dump("TForm1");
    }
  }

  void water_step() {
    const int roll = below(100);
    if (roll < 38) {
      const Field& f = pick(kWaterFields);
      const std::string text = field_text(f);
      emit(std::string("set TTITH2O.") + f.name + " " + text);
      oracle_.water_text(f.name, text);
    } else if (roll < 50) {
      const int i = below(kWaterPipes + 1) - 1;
      emit("select TTITH2O.ListBox1 " + std::to_string(i));
      oracle_.water_pipe_clicked(i);
    } else if (roll < 58) {
      const int i = below(kWaterSeries + 1) - 1;
      emit("select TTITH2O.ListBox2 " + std::to_string(i));
      oracle_.water_series_clicked(i);
    } else if (roll < 62) {
      const int i = below(3) - 1;
      emit("select TTITH2O.RadioGroup1 " + std::to_string(i));
      oracle_.water_criterion_clicked(i);
    } else if (roll < 74) {
      const bool shown = oracle_.water_verify();
      uncertain("click TTITH2O.SpeedButton1", Window::Water,
                predict(Window::Water, Window::Viewer, shown));
    } else if (roll < 84) {
      const bool shown = oracle_.water_design();
      uncertain("click TTITH2O.BitBtn4", Window::Water,
                predict(Window::Water, Window::Viewer, shown));
    } else if (roll < 89) {
      const bool shown = oracle_.water_chart();
      uncertain("click TTITH2O.SpeedButton2", Window::Water,
                predict(Window::Water, Window::Chart, shown));
    } else if (roll < 93) {
      emit(chance(70) ? "click TTITH2O.BitBtn1" : "click TTITH2O.BitBtn3");
      open(Window::Viewer);
      model_.viewer_paging = true;  // the pipe and series listings have several pages
    } else if (roll < 96) {
      dump("TTITH2O");
    } else {
      emit(chance(50) ? "click TTITH2O.BitBtn2" : "close TTITH2O");
      back();
    }
  }

  void duct_step() {
    const int roll = below(100);
    const int listed = model_.duct_series == 1 ? kCircularDucts : kRectangularDucts;
    if (roll < 36) {
      const Field& f = pick(kDuctFields);
      const std::string text = field_text(f);
      emit(std::string("set TTITUNO.") + f.name + " " + text);
      oracle_.duct_text(f.name, text);
    } else if (roll < 46) {
      const int i = below(listed + 1) - 1;
      emit("select TTITUNO.ListBox1 " + std::to_string(i));
      oracle_.duct_list_clicked(i);
    } else if (roll < 51) {
      const int i = below(3) - 1;
      emit("select TTITUNO.RadioGroup2 " + std::to_string(i));
      if (i >= 0) model_.duct_series = i + 1;
      oracle_.duct_series_clicked(i);
    } else if (roll < 55) {
      const int i = below(4) - 1;
      emit("select TTITUNO.RadioGroup1 " + std::to_string(i));
      oracle_.duct_criterion_clicked(i);
    } else if (roll < 66) {
      const bool shown = oracle_.duct_verify();
      uncertain("click TTITUNO.SpeedButton1", Window::Duct,
                predict(Window::Duct, Window::Viewer, shown));
    } else if (roll < 76) {
      oracle_.duct_design();
      uncertain("click TTITUNO.BitBtn4", Window::Duct, predict(Window::Duct, Window::Duct, false));
    } else if (roll < 82) {
      if (!model_.duct_results) return duct_step();
      // Item 2 is the first result row: its report; the instruction and header lines
      // and no item do nothing.
      const int i = below(5) - 1;
      if (i < 2) {
        emit("select TTITUNO.ListBox2 " + std::to_string(i));
        oracle_.duct_result_clicked(i);
        return;
      }
      const bool shown = oracle_.duct_result_clicked(2);
      uncertain("select TTITUNO.ListBox2 2", Window::Duct,
                predict(Window::Duct, Window::Viewer, shown));
    } else if (roll < 87) {
      const bool shown = oracle_.duct_chart();
      uncertain("click TTITUNO.SpeedButton2", Window::Duct,
                predict(Window::Duct, Window::Chart, shown));
    } else if (roll < 91) {
      emit("click TTITUNO.BitBtn1");
      open(Window::Viewer);
      model_.viewer_paging = true;  // the duct listing has several pages
    } else if (roll < 94) {
      dump("TTITUNO");
    } else {
      emit(chance(50) ? "click TTITUNO.BitBtn2" : "close TTITUNO");
      back();
    }
  }

  void viewer_step() {
    const int roll = below(100);
    if (model_.viewer_paging && roll < 45) {
      emit(chance(60) ? "click Tform7.BitBtn5" : "click Tform7.BitBtn6");
      if (chance(30)) dump("Tform7");
    } else if (roll < 50) {
      emit("click Tform7.BitBtn1");  // print every page
    } else if (roll < 55) {
      dump("Tform7");
    } else {
      emit(chance(70) ? "click Tform7.BitBtn4" : "close Tform7");
      back();
    }
  }

  // A path the circuit window's file dialog is answered with: one of the session's
  // circuit files, the damaged one, one not there, or the folder itself.
  std::string circuit_path(bool saving, bool& writable) {
    const int roll = below(saving ? 4 : 5);
    writable = roll < 3;
    switch (roll) {
      case 0:
        return files_ + "/c1.csv";
      case 1:
        return files_ + "/c2.csv";
      case 2:
        return files_ + "/" + kDamagedCircuit;
      case 3:
        return files_;
      default:
        return files_ + "/assente.csv";
    }
  }

  // The save dialog answered (or not, when the circuit has a file and the dialog is
  // not asked for); true when the file is written.
  bool circuit_save(bool dialog) {
    if (dialog || !circuit_.has_file()) {
      if (chance(15)) {
        emit("cancel");
        return false;
      }
      bool writable = false;
      const std::string path = circuit_path(true, writable);
      emit("file " + path);
      return circuit_.write(path, writable);
    }
    return circuit_.write("", true);
  }

  // The unsaved-changes question, when there are changes: true when the window may
  // leave the circuit.
  bool circuit_may_leave() {
    if (!circuit_.modified()) return true;
    const int roll = below(3);
    emit(roll == 0 ? "answer si" : roll == 1 ? "answer no" : "answer annulla");
    if (roll == 1) return true;
    if (roll == 2) return false;
    return circuit_save(false);
  }

  // A spreadsheet user's act on the grid: a block selected, emptied, cut or pasted
  // over, a change undone or done again.
  void sheet_step() {
    const int roll = below(6);
    if (roll == 0) {
      const int c1 = below(kSheetColumns), c2 = below(kSheetColumns);
      const int r1 = below(circuit_.rows()) + 1, r2 = below(circuit_.rows()) + 1;
      emit("select TCIRCUITO.StringGrid1 " + std::to_string(c1) + " " + std::to_string(r1) + " " +
           std::to_string(c2) + " " + std::to_string(r2));
      circuit_.block_selected(c1, r1, c2, r2);
    } else if (roll == 1) {
      emit(chance(50) ? "key TCIRCUITO.StringGrid1 Delete" : "key TCIRCUITO.StringGrid1 ctrl+x");
      circuit_.cleared();
    } else if (roll == 2) {
      // Rows of cells as a spreadsheet copies them, some past the last row or column.
      std::string text;
      const int height = below(4) + 1, width = below(4) + 1, col = below(kSheetColumns);
      for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
          std::string cell = pick(kCellTexts[static_cast<std::size_t>((col + c) % kSheetColumns)]);
          if (cell == "NaN" || cell == "inf" || cell == "-inf" ||
              cell.find_first_of("\\\t\n\r\"") != std::string::npos)
            cell = "x";
          text += (c > 0 ? "\\t" : "") + cell;
        }
        text += "\\n";
      }
      emit("paste TCIRCUITO.StringGrid1 " + text);
      std::string unescaped;
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
          unescaped += text[i + 1] == 't' ? '\t' : '\n';
          ++i;
        } else {
          unescaped += text[i];
        }
      }
      circuit_.pasted(unescaped);
    } else if (roll < 5) {
      emit("key TCIRCUITO.StringGrid1 ctrl+z");
      circuit_.undo();
    } else {
      emit(chance(50) ? "key TCIRCUITO.StringGrid1 ctrl+y"
                      : "key TCIRCUITO.StringGrid1 ctrl+shift+Z");
      circuit_.redo();
    }
  }

  void circuit_step() {
    if (chance(15)) return sheet_step();
    const int roll = below(100);
    const bool air = circuit_.air();
    if (roll < 24) {
      const int col = below(kSheetColumns);
      const int row = below(circuit_.rows()) + 1;
      std::string text = pick(kCellTexts[static_cast<std::size_t>(col)]);
      if (chance(15)) text = pick(kWildTexts);
      // Words the non-finite check would take for a figure are left out.
      if (text == "NaN" || text == "inf" || text == "-inf") text = "x";
      emit("set TCIRCUITO.StringGrid1 " + std::to_string(col) + " " + std::to_string(row) +
           (text.empty() ? "" : " " + text));
      circuit_.cell_typed(col, row, text);
    } else if (roll < 38) {
      const CircuitField& f = pick(kCircuitFields);
      if (f.air_only && !air) return circuit_step();
      std::string text = chance(80) ? pick(f.usual) : pick(kWildTexts);
      if (text == "NaN" || text == "inf" || text == "-inf") text = "x";
      emit(std::string("set TCIRCUITO.") + f.name + (text.empty() ? "" : " " + text));
      circuit_.field_typed(f.key, text);
    } else if (roll < 42) {
      if (air) {
        const int i = below(3) - 1;
        emit("select TCIRCUITO.RadioGroup2 " + std::to_string(i));  // no handler
        circuit_.shape_clicked(i);
      } else {
        const int i = below(kWaterSeries + 1) - 1;
        emit("select TCIRCUITO.ListBox1 " + std::to_string(i));
        circuit_.series_clicked(i);
      }
    } else if (roll < 45) {
      const int i = below(3) - 1;
      emit("select TCIRCUITO.RadioGroup1 " + std::to_string(i));
      circuit_.fluid_clicked(i);
    } else if (roll < 50) {
      const int row = below(circuit_.rows()) + 1;
      emit("select TCIRCUITO.StringGrid1 " + std::to_string(row));
      circuit_.row_selected(row);
    } else if (roll < 58) {
      emit("click TCIRCUITO.BitBtn1");
      circuit_.add_row();
    } else if (roll < 63) {
      emit("click TCIRCUITO.BitBtn2");
      // More than one section is deleted only when the question is answered yes.
      const bool asks = circuit_.delete_asks();
      const bool yes = !asks || chance(50);
      if (asks) emit(yes ? "answer si" : "answer no");
      if (yes) circuit_.delete_row();
    } else if (roll < 73) {
      const bool shown = circuit_.compute(false);
      if (shown) oracle_.report_shown(circuit_.report_lines());
      uncertain("click TCIRCUITO.SpeedButton1", Window::Circuit,
                predict(Window::Circuit, Window::Viewer, shown));
    } else if (roll < 79) {
      const bool shown = circuit_.compute(true);
      uncertain("click TCIRCUITO.SpeedButton2", Window::Circuit,
                predict(Window::Circuit, Window::Chart, shown));
    } else if (roll < 85) {
      const bool as = chance(35);
      emit(as ? "click TCIRCUITO.BitBtn6" : "click TCIRCUITO.BitBtn5");
      circuit_save(as);
    } else if (roll < 89) {
      emit("click TCIRCUITO.BitBtn4");
      if (!circuit_may_leave()) return;
      if (chance(15)) {
        emit("cancel");
        return;
      }
      bool writable = false;
      const std::string path = circuit_path(false, writable);
      emit("file " + path);
      circuit_.open(path);
    } else if (roll < 91) {
      emit("click TCIRCUITO.BitBtn3");
      if (circuit_may_leave()) circuit_.start_new();
    } else if (roll < 94) {
      dump("TCIRCUITO");
    } else {
      emit(chance(50) ? "click TCIRCUITO.BitBtn7" : "close TCIRCUITO");
      if (circuit_may_leave()) back();
    }
  }

  void chart_step() {
    const int roll = below(100);
    if (roll < 20) {
      emit("click TForm8.BitBtn2");  // print the chart
    } else if (roll < 25) {
      dump("TForm8");
    } else {
      emit(chance(70) ? "click TForm8.Button1" : "close TForm8");
      back();
    }
  }
};

bool starts_with(const std::string& s, const std::string& prefix) {
  return s.rfind(prefix, 0) == 0;
}

// The value of "WINDOW[.CONTROL] visible N" in a dump; false when missing.
bool visible_in(const Dump& d, const std::string& path) {
  const std::string key = path + " visible ";
  for (const std::string& l : d.lines)
    if (starts_with(l, key)) return l.substr(key.size()) == "1";
  return false;
}

}  // namespace

const char* window_name(Window w) {
  switch (w) {
    case Window::Main:
      return "TForm1";
    case Window::Water:
      return "TTITH2O";
    case Window::Duct:
      return "TTITUNO";
    case Window::About:
      return "TAboutBox";
    case Window::Viewer:
      return "Tform7";
    case Window::Chart:
      return "TForm8";
    case Window::Circuit:
      return "TCIRCUITO";
  }
  return "?";
}

Session generate_session(std::uint64_t key, int actions, const std::map<int, Outcome>& learned,
                         const std::string& folder, const std::string& files) {
  return Generator(key, learned, folder, files).run(actions);
}

std::vector<Dump> dumps_of(const std::vector<std::string>& lines) {
  static const std::array<const char*, 7> kWindows = {"TForm1", "TTITH2O", "TTITUNO",  "TAboutBox",
                                                      "Tform7", "TForm8",  "TCIRCUITO"};
  std::vector<Dump> dumps;
  bool inside = false;
  for (const std::string& line : lines) {
    std::string window;
    for (const char* w : kWindows) {
      const std::string name = w;
      if (starts_with(line, name + " ") || starts_with(line, name + ".")) window = name;
    }
    if (!window.empty() && starts_with(line, window + " caption ")) {
      dumps.push_back({window, {}});
      inside = true;
    } else if (window.empty() || !inside || dumps.back().window != window) {
      inside = false;  // a message, a printed line or the end: the dump is over
      continue;
    }
    dumps.back().lines.push_back(line);
  }
  return dumps;
}

bool outcome_of(const std::vector<Dump>& dumps, const Probe& probe, Outcome& outcome) {
  const std::size_t first = static_cast<std::size_t>(probe.first_dump);
  if (first + 3 > dumps.size()) return false;
  const Dump& viewer = dumps[first];
  const Dump& chart = dumps[first + 1];
  const Dump& calculator = dumps[first + 2];
  outcome = Outcome{};
  outcome.active = visible_in(viewer, "Tform7")  ? Window::Viewer
                   : visible_in(chart, "TForm8") ? Window::Chart
                                                 : probe.calculator;
  if (outcome.active == Window::Viewer)
    outcome.viewer_paging = visible_in(viewer, "Tform7.BitBtn5");
  if (probe.calculator == Window::Duct)
    outcome.duct_results = visible_in(calculator, "TTITUNO.ListBox2");
  else
    outcome.duct_results = probe.assumed.duct_results;
  return true;
}

std::string first_non_finite(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    // A field holding what the session typed into it is the user's text.
    const std::size_t text = line.find(" text \"");
    if (text != std::string::npos && line.find(".Edit") < text) {
      const std::string typed = line.substr(text + 6);
      if (typed == "\"NaN\"" || typed == "\"inf\"" || typed == "\"-inf\"") continue;
    }
    std::string lower = line;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : {"inf", "nan"}) {
      for (std::size_t at = lower.find(word); at != std::string::npos;
           at = lower.find(word, at + 1)) {
        const bool letter_before =
            at > 0 && std::isalpha(static_cast<unsigned char>(lower[at - 1]));
        const std::size_t after = at + 3;
        // "inf" also as the start of "infinity"; other words ("informazioni") are text.
        std::size_t end = after;
        if (word[0] == 'i' && lower.compare(at, 8, "infinity") == 0) end = at + 8;
        const bool letter_after =
            end < lower.size() && std::isalpha(static_cast<unsigned char>(lower[end]));
        if (!letter_before && !letter_after) return line;
      }
    }
  }
  return {};
}
