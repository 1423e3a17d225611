#include "circuit/schema_layout.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <unordered_map>

#include "circuit/circuit_text.h"

namespace {

constexpr double kF = kSchemaLabelPoints;
constexpr double kCharWidth = 0.6 * kF;  // a fixed-pitch character
constexpr double kLine = 1.25 * kF;      // a label's height
constexpr double kPad = kCharWidth;      // between a label and a line or an edge
constexpr double kGap = 1.0;             // between a label and its run
constexpr double kRow = 3 * kLine;       // one row of the tree, at its closest
constexpr double kTerminal = 0.8 * kLine;
constexpr int kMostSheets = 999999;  // room for any sheet number in a stub's label
// The rows of a drawing that leaves room below it on its sheet move apart, at most
// this many times their closest.
constexpr double kWidestRows = 4.0;
// The legend's line, half a line below the last row.
constexpr double kLegendTop = 0.5 * kLine;
constexpr double kLegend = kLegendTop + kLine;
// A main's description after its size, and a terminal's figures one after the other.
const std::string kApart = "  ";

struct Node {
  std::vector<int> children;  // result indices, the index circuit's first
  double run = 0;             // run width
  double tail = 0;            // terminal: box and labels after the run
  double width = 0;           // the whole subtree drawn from the run's start
  long long rows = 1;         // rows the whole subtree takes
};

class Builder {
 public:
  Builder(const Circuit& circuit, const CircuitResult& result) : circuit_(circuit), r_(result) {
    nodes_.resize(r_.sections.size());
    std::unordered_map<int, int> index_of;
    for (std::size_t i = 0; i < r_.sections.size(); ++i)
      index_of[r_.sections[i].number] = static_cast<int>(i);
    for (std::size_t i = 0; i < r_.sections.size(); ++i) {
      const auto up = index_of.find(r_.sections[i].upstream);
      (r_.sections[i].upstream == 0 || up == index_of.end() ? roots_ : nodes_[up->second].children)
          .push_back(static_cast<int>(i));
    }
    on_chain_.assign(r_.sections.size(), false);
    for (int i : r_.index_chain) on_chain_[static_cast<std::size_t>(i)] = true;
    auto chain_first = [this](std::vector<int>& list) {
      std::stable_partition(list.begin(), list.end(),
                            [this](int i) { return on_chain_[static_cast<std::size_t>(i)]; });
    };
    chain_first(roots_);
    for (Node& n : nodes_) chain_first(n.children);
    measure();
  }

  SchemaLayout lay_out(double page_width, double page_height, double largest) {
    SchemaLayout out;
    const auto [width, height] = whole_size();
    const double rows = (height - kLegend) / kRow;
    const double fit = std::min({largest, page_width / width, page_height / height});
    const double smallest = kSchemaSmallestPoints / kF;
    if (fit >= smallest) {
      max_width_ = std::numeric_limits<double>::infinity();
      max_rows_ = std::numeric_limits<long long>::max() / 4;
      out.scale = fit;
      // The room the sheet has left: the rows move apart, the runs grow longer.
      row_ = std::clamp((page_height / fit - kLegend) / rows, kRow, kWidestRows * kRow);
      lengthen_runs(page_width / fit);
    } else {
      max_width_ = page_width / smallest;
      max_rows_ = std::max(
          1LL, static_cast<long long>(std::floor((page_height / smallest - kLegend) / kRow)));
      out.scale = smallest;
    }
    queue_.push_back({false, source_texts(), true, roots_});
    // The branches that go on elsewhere fill each sheet one below the other while the
    // next one has the rows for its first section's branches.
    for (std::size_t k = 0; k < queue_.size();) {
      SchemaSheet sheet;
      sheet_ = static_cast<int>(out.sheets.size()) + 1;
      next_row_ = 0;
      do {
        sheet_of_start_.push_back(sheet_);
        draw_start(sheet, queue_[k], static_cast<int>(next_row_));
        ++k;
      } while (k < queue_.size() && room_for(queue_[k]));
      label(sheet, 0, static_cast<double>(next_row_) * row_ + kLegendTop, kSchemaLegend, false);
      for (const SchemaLine& l : sheet.lines) sheet.width = std::max({sheet.width, l.x1, l.x2});
      for (const SchemaLabel& l : sheet.labels) sheet.width = std::max(sheet.width, l.rect.right);
      sheet.height = static_cast<double>(next_row_) * row_ + kLegend;
      out.sheets.push_back(std::move(sheet));
    }
    // The stubs name the sheets their branches went to.
    for (const Pending& p : pending_) {
      SchemaLabel& l = out.sheets[static_cast<std::size_t>(p.sheet - 1)].labels[p.label];
      l.text = stub_text(p.node, sheet_of_start_[p.start]);
      l.rect.right = l.rect.left + schema_text_width(l.text.size());
    }
    // A sheet that holds more than fits (a section feeding more branches than a sheet
    // has rows) is scaled down further.
    for (SchemaSheet& s : out.sheets)
      out.scale = std::min(out.scale, std::min(page_width / s.width, page_height / s.height));
    return out;
  }

  // The whole drawing on one sheet with its rows at their closest, legend included.
  std::pair<double, double> whole_size() const {
    const double source = box_width(source_texts());
    double width = std::max(source, schema_text_width(std::string(kSchemaLegend).size())), rows = 0;
    for (int c : roots_) {
      width = std::max(width, source + nodes_[static_cast<std::size_t>(c)].width);
      rows += static_cast<double>(nodes_[static_cast<std::size_t>(c)].rows);
    }
    return {width, std::max(rows, 1.0) * kRow + kLegend};
  }

 private:
  struct Start {
    bool continued;                // a branch going on from another sheet
    std::vector<std::string> box;  // the two lines of the box at its left
    bool index;                    // the box is on the index circuit
    std::vector<int> roots;        // what it draws from its box
  };

  std::vector<std::string> source_texts() const {
    const bool water = circuit_.settings.fluid == CircuitFluid::water;
    // An open circuit is fed at the pressure given, not by a pump of its own.
    if (r_.pressures) return {"FONTE", "p=" + sentence_figure(r_.pressures->available, 0) + " kPa"};
    return {water ? "POMPA" : "VENTILATORE", "H=" + sentence_figure(r_.head, 0) + " Pa"};
  }
  // The box a branch continued on another sheet starts from: the section that feeds
  // it (or the pump or fan) and the sheet where that one is drawn.
  std::vector<std::string> from_texts(int i, int sheet) const {
    const int up = r_.sections[static_cast<std::size_t>(i)].upstream;
    return {up == 0 ? std::string("da ") + source_texts()[0] : "dal tratto " + std::to_string(up),
            "foglio " + std::to_string(sheet)};
  }
  static double box_width(const std::vector<std::string>& texts) {
    std::size_t chars = 0;
    for (const std::string& t : texts) chars = std::max(chars, t.size());
    return schema_text_width(chars) + 2 * kPad;
  }
  // A run's number and size, and a main's description after them.
  std::string run_above(int i) const {
    const SectionResult& s = r_.sections[static_cast<std::size_t>(i)];
    const bool main = !nodes_[static_cast<std::size_t>(i)].children.empty();
    return std::to_string(s.number) + " - " + s.name +
           (main && !s.description.empty() ? kApart + s.description : "");
  }
  std::string run_below(int i) const {
    const SectionResult& s = r_.sections[static_cast<std::size_t>(i)];
    return sentence_figure(s.flow, 3) + " mc/h " + sentence_figure(s.total, 0) + " Pa";
  }
  std::string terminal_first(int i) const {
    const SectionResult& s = r_.sections[static_cast<std::size_t>(i)];
    return s.description.empty() ? "terminale " + std::to_string(s.number) : s.description;
  }
  // A terminal's figures, on the line below its name: the heat output given, else its
  // flow; its surplus, the Kv of its balancing valve when it has one, and its valve with
  // the position it is set to when it names one.
  std::vector<std::string> terminal_figures(int i) const {
    const SectionResult& s = r_.sections[static_cast<std::size_t>(i)];
    std::vector<std::string> figures;
    figures.push_back(s.power ? sentence_figure(*s.power, 0) + " W"
                              : sentence_figure(s.flow, 3) + " mc/h");
    figures.push_back("eccesso " + sentence_figure(s.surplus, 0) + " Pa");
    if (s.kv) figures.push_back("Kv " + sentence_figure(*s.kv, 2));
    if (!s.position.empty()) figures.push_back(s.valve + " pos. " + s.position);
    return figures;
  }
  static std::size_t figures_chars(const std::vector<std::string>& figures) {
    std::size_t chars = 0;
    for (const std::string& f : figures) chars += f.size() + kApart.size();
    return chars - kApart.size();
  }
  std::string stub_text(int i, int sheet) const {
    return "tratto " + std::to_string(r_.sections[static_cast<std::size_t>(i)].number) +
           " -> foglio " + std::to_string(sheet);
  }
  double stub_width() const {
    return 3 * kPad + schema_text_width(stub_text(0, kMostSheets).size() + 6);
  }

  // Run widths, then each subtree's width and rows, children before their parent.
  void measure() {
    order_.reserve(nodes_.size());
    std::vector<int> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      order_.push_back(i);
      for (int c : nodes_[static_cast<std::size_t>(i)].children) stack.push_back(c);
    }
    for (int i : order_) {
      Node& n = nodes_[static_cast<std::size_t>(i)];
      n.run = std::max({schema_text_width(run_above(i).size()),
                        schema_text_width(run_below(i).size()), 3 * kCharWidth}) +
              2 * kPad;
      if (n.children.empty())
        n.tail = kTerminal + kPad +
                 schema_text_width(
                     std::max(terminal_first(i).size(), figures_chars(terminal_figures(i))));
    }
    sum_up();
  }
  void sum_up() {
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
      Node& n = nodes_[static_cast<std::size_t>(*it)];
      if (n.children.empty()) {
        n.width = n.run + n.tail;
        n.rows = 1;
      } else {
        double widest = 0;
        n.rows = 0;
        for (int c : n.children) {
          widest = std::max(widest, nodes_[static_cast<std::size_t>(c)].width);
          n.rows += nodes_[static_cast<std::size_t>(c)].rows;
        }
        n.width = n.run + widest;
      }
    }
  }

  // Every run longer by the same length, the most that keeps the drawing within
  // `width`: each terminal's path shares the room left after it among its runs.
  void lengthen_runs(double width) {
    double extra = std::numeric_limits<double>::infinity();
    struct Step {
      int node;
      double x;  // where its run starts
      int runs;  // the runs of its path, its own included
    };
    std::vector<Step> stack;
    for (int c : roots_) stack.push_back({c, box_width(source_texts()), 1});
    while (!stack.empty()) {
      const Step at = stack.back();
      stack.pop_back();
      const Node& n = nodes_[static_cast<std::size_t>(at.node)];
      if (n.children.empty()) extra = std::min(extra, (width - at.x - n.width) / at.runs);
      for (int c : n.children) stack.push_back({c, at.x + n.run, at.runs + 1});
    }
    if (!(extra > 0) || std::isinf(extra)) return;
    for (Node& n : nodes_) n.run += extra;
    sum_up();
  }

  void label(SchemaSheet& s, double left, double top, std::string text, bool index) {
    const double w = schema_text_width(text.size());
    s.labels.push_back({{left, top, left + w, top + kLine}, std::move(text), index});
  }

  // One child to place: drawn whole, drawn with its children placed in turn, or a stub.
  struct Item {
    int node;
    double x;         // where its run starts
    int parent_row;   // the row of the run it drops from
    int row;          // -1: the next free row when it is placed
    long long cap;    // the rows it may take
    long long limit;  // the first row its parent's rows may not reach
    bool whole;       // its ancestor is drawn whole: no checks
  };

  // The y of the runs on `row`.
  double row_line(int row) const { return row * row_ + 1.5 * kLine; }

  // Whether a continued branch still finds the rows it needs on the sheet.
  bool room_for(const Start& start) const {
    const Node& n = nodes_[static_cast<std::size_t>(start.roots.front())];
    const long long need =
        std::min(n.rows, std::max<long long>(1, static_cast<long long>(n.children.size())));
    return next_row_ + need <= max_rows_;
  }

  void draw_start(SchemaSheet& s, const Start& start, int base) {
    next_row_ = base + 1;
    const double bw = box_width(start.box);
    const double y0 = row_line(base);
    s.boxes.push_back({{0, y0 - kLine - 2 * kGap, bw, y0 + kLine + 2 * kGap}, start.index});
    label(s, kPad, y0 - kLine - kGap, start.box[0], false);
    label(s, kPad, y0 + kGap, start.box[1], false);

    std::vector<Item> stack;
    push_children(stack, start.roots, bw, base, max_rows_, false);
    while (!stack.empty()) {
      Item it = stack.back();
      stack.pop_back();
      if (it.row < 0) {
        it.row = static_cast<int>(next_row_++);
        it.cap = it.limit - it.row - it.cap;  // cap held the siblings still to come
      }
      place(s, stack, it, start.continued ? start.roots.front() : -1);
    }
  }

  // The children of a run ending at x on `row`: the first on the same row, the others
  // each on the next free row when its turn comes (pushed so that they pop in order).
  void push_children(std::vector<Item>& stack, const std::vector<int>& children, double x, int row,
                     long long limit, bool whole) {
    const long long k = static_cast<long long>(children.size());
    for (long long i = k - 1; i >= 0; --i) {
      const int c = children[static_cast<std::size_t>(i)];
      if (i == 0)
        stack.push_back({c, x, row, row, limit - row - (k - 1), limit, whole});
      else
        stack.push_back({c, x, row, -1, k - 1 - i, limit, whole});
    }
  }

  void place(SchemaSheet& s, std::vector<Item>& stack, const Item& it, int sheet_root) {
    const Node& n = nodes_[static_cast<std::size_t>(it.node)];
    const bool index = on_chain_[static_cast<std::size_t>(it.node)];
    const double y = row_line(it.row);
    if (it.row != it.parent_row) s.lines.push_back({it.x, row_line(it.parent_row), it.x, y, index});
    bool whole = it.whole || (n.rows <= it.cap && it.x + n.width <= max_width_);
    const bool partial = !whole && !n.children.empty() &&
                         static_cast<long long>(n.children.size()) <= it.cap &&
                         it.x + n.run + stub_width() <= max_width_;
    if (!whole && !partial && it.node != sheet_root) {
      // A stub: the branch goes on at the left of a sheet of its own.
      pending_.push_back({sheet_, s.labels.size(), it.node, queue_.size()});
      queue_.push_back({true, from_texts(it.node, sheet_), index, {it.node}});
      s.lines.push_back({it.x, y, it.x + 2 * kPad, y, index});
      label(s, it.x + 3 * kPad, y - 0.5 * kLine, stub_text(it.node, kMostSheets), index);
      return;
    }
    if (!whole && !partial) whole = n.children.empty();  // a sheet's own root is drawn
    const double end = it.x + n.run;
    s.lines.push_back({it.x, y, end, y, index});
    s.sections.push_back(r_.sections[static_cast<std::size_t>(it.node)].number);
    label(s, it.x + kPad, y - kLine - kGap, run_above(it.node), index);
    label(s, it.x + kPad, y + kGap, run_below(it.node), index);
    if (n.children.empty()) {
      s.boxes.push_back({{end, y - 0.5 * kTerminal, end + kTerminal, y + 0.5 * kTerminal}, index});
      label(s, end + kTerminal + kPad, y - kLine - kGap, terminal_first(it.node), index);
      double left = end + kTerminal + kPad;
      for (std::string& f : terminal_figures(it.node)) {
        const double next = left + schema_text_width(f.size() + kApart.size());
        label(s, left, y + kGap, std::move(f), index);
        left = next;
      }
      return;
    }
    push_children(stack, n.children, end, it.row, it.row + it.cap, whole);
  }

  const Circuit& circuit_;
  const CircuitResult& r_;
  std::vector<Node> nodes_;
  std::vector<int> roots_;
  std::vector<int> order_;  // parents before their children
  std::vector<bool> on_chain_;
  std::deque<Start> queue_;
  int sheet_ = 1;  // the sheet being drawn
  // A stub's label, named once the sheet its branch goes to is known.
  struct Pending {
    int sheet;
    std::size_t label;
    int node;
    std::size_t start;
  };
  std::vector<Pending> pending_;
  std::vector<int> sheet_of_start_;
  long long next_row_ = 1;
  double row_ = kRow;  // from one row to the next
  double max_width_ = 0;
  long long max_rows_ = 0;
};

}  // namespace

double schema_text_width(std::size_t chars) {
  return kCharWidth * static_cast<double>(chars);
}

SchemaLayout schema_layout(const Circuit& circuit, const CircuitResult& result, double page_width,
                           double page_height, double largest_scale) {
  if (result.failure != CircuitFailure::none || result.sections.empty()) return {};
  return Builder(circuit, result).lay_out(page_width, page_height, largest_scale);
}

bool schema_wider_than_tall(const Circuit& circuit, const CircuitResult& result) {
  if (result.failure != CircuitFailure::none || result.sections.empty()) return false;
  const auto [width, height] = Builder(circuit, result).whole_size();
  return width > height;
}
