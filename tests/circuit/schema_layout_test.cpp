// The schematic's layout over random trees: nothing overlaps, everything inside its
// sheet, every section drawn once, the index circuit exactly the report's.
#include "circuit/schema_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <set>
#include <string>

namespace {

// A landscape A4 sheet less 10 mm all round, in points.
constexpr double kPageWidth = 785, kPageHeight = 538;
constexpr double kTiny = 1e-6;

// A sized circuit of n sections made up: each fed by one before it (at most
// `fan` branches from a section), the index circuit ending at the last terminal.
struct Tree {
  Circuit circuit;
  CircuitResult result;
};

Tree random_tree(int n, unsigned draw, int fan) {
  std::mt19937 random(draw);
  Tree t;
  std::vector<int> children(static_cast<std::size_t>(n) + 1, 0);
  for (int i = 1; i <= n; ++i) {
    SectionResult s;
    s.number = i * 3;  // numbers need not follow one another
    if (i > 1) {
      int up;
      do up = 1 + static_cast<int>(random() % static_cast<unsigned>(i - 1));
      while (children[static_cast<std::size_t>(up)] >= fan);
      ++children[static_cast<std::size_t>(up)];
      s.upstream = up * 3;
    }
    s.flow = 0.001 * static_cast<double>(random() % 100000);
    s.name = random() % 2 ? "DN 20" : "400x250";
    s.total = static_cast<double>(random() % 30000);
    t.result.sections.push_back(s);
  }
  for (int i = 1; i <= n; ++i) {
    SectionResult& s = t.result.sections[static_cast<std::size_t>(i - 1)];
    s.terminal = children[static_cast<std::size_t>(i)] == 0;
    if (s.terminal) {
      t.result.terminals.push_back(i - 1);
      s.description = std::string(random() % 41, 'x');
      s.surplus = static_cast<double>(random() % 5000);
    }
  }
  t.result.index_section = t.result.terminals.back();
  for (int i = t.result.index_section; i >= 0;) {
    t.result.index_chain.insert(t.result.index_chain.begin(), i);
    const int up = t.result.sections[static_cast<std::size_t>(i)].upstream;
    i = up == 0 ? -1 : up / 3 - 1;
  }
  t.result.head = 12345;
  return t;
}

bool overlap(const SchemaRect& a, const SchemaRect& b) {
  return a.left < b.right - kTiny && b.left < a.right - kTiny && a.top < b.bottom - kTiny &&
         b.top < a.bottom - kTiny;
}
bool inside(const SchemaRect& inner, const SchemaRect& outer) {
  return inner.left >= outer.left - kTiny && inner.right <= outer.right + kTiny &&
         inner.top >= outer.top - kTiny && inner.bottom <= outer.bottom + kTiny;
}
// Whether an axis-parallel line passes through the rectangle's inside.
bool crosses(const SchemaLine& l, const SchemaRect& r) {
  const SchemaRect span{std::min(l.x1, l.x2), std::min(l.y1, l.y2), std::max(l.x1, l.x2),
                        std::max(l.y1, l.y2)};
  return span.left < r.right - kTiny && r.left + kTiny < span.right + (span.left == span.right) &&
         span.top < r.bottom - kTiny && r.top + kTiny < span.bottom + (span.top == span.bottom) &&
         (span.left == span.right ? span.left > r.left + kTiny && span.left < r.right - kTiny
                                  : span.top > r.top + kTiny && span.top < r.bottom - kTiny);
}

void expect_sound(const Tree& t, const SchemaLayout& layout, const std::string& what,
                  double page_width = kPageWidth, double page_height = kPageHeight) {
  ASSERT_FALSE(layout.sheets.empty()) << what;
  std::multiset<int> drawn;
  std::set<int> index_drawn;
  for (std::size_t k = 0; k < layout.sheets.size(); ++k) {
    const SchemaSheet& s = layout.sheets[k];
    const std::string where = what + " sheet " + std::to_string(k + 1);
    EXPECT_LE(s.width * layout.scale, page_width + kTiny) << where;
    EXPECT_LE(s.height * layout.scale, page_height + kTiny) << where;
    const SchemaRect sheet{0, 0, s.width, s.height};
    for (int n : s.sections) drawn.insert(n);
    for (std::size_t i = 0; i < s.labels.size(); ++i) {
      const SchemaLabel& a = s.labels[i];
      ASSERT_TRUE(inside(a.rect, sheet)) << where << " " << a.text;
      EXPECT_NEAR(a.rect.right - a.rect.left, schema_text_width(a.text.size()), kTiny);
      for (std::size_t j = i + 1; j < s.labels.size(); ++j)
        ASSERT_FALSE(overlap(a.rect, s.labels[j].rect))
            << where << " " << a.text << " / " << s.labels[j].text;
      for (const SchemaBox& b : s.boxes)
        ASSERT_TRUE(!overlap(a.rect, b.rect) || inside(a.rect, b.rect)) << where << " " << a.text;
      for (const SchemaLine& l : s.lines)
        ASSERT_FALSE(crosses(l, a.rect)) << where << " " << a.text;
      const std::size_t dash = a.text.find(" - ");
      if (a.index && dash != std::string::npos)
        index_drawn.insert(std::stoi(a.text.substr(0, dash)));
    }
    for (std::size_t i = 0; i < s.boxes.size(); ++i) {
      ASSERT_TRUE(inside(s.boxes[i].rect, sheet)) << where;
      for (std::size_t j = i + 1; j < s.boxes.size(); ++j)
        ASSERT_FALSE(overlap(s.boxes[i].rect, s.boxes[j].rect)) << where;
      for (const SchemaLine& l : s.lines) ASSERT_FALSE(crosses(l, s.boxes[i].rect)) << where;
    }
    for (const SchemaLine& l : s.lines)
      ASSERT_TRUE(inside(
          {std::min(l.x1, l.x2), std::min(l.y1, l.y2), std::max(l.x1, l.x2), std::max(l.y1, l.y2)},
          sheet))
          << where;
  }
  // Every section's run drawn once; the index circuit's runs exactly its chain.
  std::multiset<int> all;
  for (const SectionResult& r : t.result.sections) all.insert(r.number);
  EXPECT_EQ(drawn, all) << what;
  std::set<int> chain;
  for (int i : t.result.index_chain)
    chain.insert(t.result.sections[static_cast<std::size_t>(i)].number);
  EXPECT_EQ(index_drawn, chain) << what;
  // Labels legible on paper whenever the drawing takes more than one sheet.
  if (layout.sheets.size() > 1) {
    std::string sizes;
    for (const SchemaSheet& s : layout.sheets)
      sizes += " " + std::to_string(s.width) + "x" + std::to_string(s.height);
    EXPECT_GE(layout.scale * kSchemaLabelPoints, kSchemaSmallestPoints - kTiny) << what << sizes;
  }
}

TEST(SchemaLayout, RandomTreesLieOnTheirSheetsWithoutOverlaps) {
  for (unsigned draw = 1; draw <= 40; ++draw) {
    const int n = 1 + static_cast<int>((draw * 7919u) % 500u);
    const Tree t = random_tree(n, draw, 1 + static_cast<int>(draw % 6));
    expect_sound(t, schema_layout(t.circuit, t.result, kPageWidth, kPageHeight),
                 "tree " + std::to_string(draw) + " n " + std::to_string(n));
  }
}

TEST(SchemaLayout, ASmallCircuitFitsOneSheetAndALargeOneIsSplitWithContinuations) {
  const Tree small = random_tree(7, 3, 2);
  const SchemaLayout one = schema_layout(small.circuit, small.result, kPageWidth, kPageHeight);
  ASSERT_EQ(one.sheets.size(), 1u);
  EXPECT_GE(one.scale * kSchemaLabelPoints, kSchemaLabelPoints);
  EXPECT_EQ(one.sheets[0].labels[0].text, "POMPA");

  const Tree chain = random_tree(200, 5, 1);  // one long chain
  const SchemaLayout split = schema_layout(chain.circuit, chain.result, kPageWidth, kPageHeight);
  ASSERT_GT(split.sheets.size(), 1u);
  expect_sound(chain, split, "chain");
  // Each sheet after the first starts from a box naming the section it goes on from,
  // and a sheet before it sends that branch there.
  for (std::size_t k = 1; k < split.sheets.size(); ++k) {
    const std::string& from = split.sheets[k].labels[0].text;
    EXPECT_EQ(from.rfind("dal tratto ", 0), 0u) << from;
    bool sent = false;
    for (const SchemaSheet& s : split.sheets)
      for (const SchemaLabel& l : s.labels)
        sent = sent || l.text.find("-> foglio " + std::to_string(k + 1)) != std::string::npos;
    EXPECT_TRUE(sent) << k + 1;
  }
}

// One main feeding `k` terminals side by side: a drawing taller than wide.
Tree fan_tree(int k) {
  Tree t;
  SectionResult main;
  main.number = 1;
  main.name = "DN 40";
  main.flow = 12.5;
  main.total = 3000;
  t.result.sections.push_back(main);
  for (int i = 2; i <= k + 1; ++i) {
    SectionResult s;
    s.number = i;
    s.upstream = 1;
    s.name = "DN 15";
    s.flow = 0.25;
    s.total = 1500;
    s.terminal = true;
    s.surplus = 100.0 * i;
    t.result.terminals.push_back(i - 1);
    t.result.sections.push_back(s);
  }
  t.result.index_section = 1;
  t.result.index_chain = {0, 1};
  t.result.head = 5000;
  return t;
}

// The drawing fills the sheet across and down: the largest scale that fits, then the
// rows moved apart and the runs drawn longer in the room the other way.
TEST(SchemaLayout, ALongAndATallCircuitFillTheirSheet) {
  // A4 less 10 mm all round, upright and sideways.
  constexpr double kUpright = 538, kUprightHeight = 785;
  struct Case {
    const char* what;
    Tree tree;
    bool wider;
    double width, height;
    bool fills_down;  // else the rows stop at four times their distance
  };
  const Case cases[] = {
      {"long", random_tree(6, 7, 1), true, kPageWidth, kPageHeight, false},
      {"tall", fan_tree(30), false, kUpright, kUprightHeight, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(schema_wider_than_tall(c.tree.circuit, c.tree.result), c.wider) << c.what;
    const SchemaLayout layout = schema_layout(c.tree.circuit, c.tree.result, c.width, c.height,
                                              std::numeric_limits<double>::infinity());
    expect_sound(c.tree, layout, c.what, c.width, c.height);
    ASSERT_EQ(layout.sheets.size(), 1u) << c.what;
    const SchemaSheet& sheet = layout.sheets[0];
    EXPECT_NEAR(sheet.width * layout.scale, c.width, 1e-6 * c.width) << c.what;
    if (c.fills_down)
      EXPECT_NEAR(sheet.height * layout.scale, c.height, 1e-6 * c.height) << c.what;
    else
      EXPECT_LT(sheet.height * layout.scale, c.height) << c.what;
    // The rows at least as far apart as at their closest, at most four times.
    std::set<double> runs;
    for (const SchemaLine& l : sheet.lines)
      if (l.y1 == l.y2) runs.insert(l.y1);
    ASSERT_FALSE(runs.empty()) << c.what;
    const double rows = static_cast<double>(runs.size());
    const double apart = rows > 1 ? (*runs.rbegin() - *runs.begin()) / (rows - 1) : 0;
    if (rows > 1) {
      EXPECT_GE(apart, 3.75 * kSchemaLabelPoints - kTiny) << c.what;
      EXPECT_LE(apart, 15 * kSchemaLabelPoints + kTiny) << c.what;
    }
  }
  // The long one on a sheet upright would be smaller: laid out sideways it is larger.
  const Tree long_one = random_tree(6, 7, 1);
  const double upright = schema_layout(long_one.circuit, long_one.result, kUpright, kUprightHeight,
                                       std::numeric_limits<double>::infinity())
                             .scale;
  const double sideways = schema_layout(long_one.circuit, long_one.result, kPageWidth, kPageHeight,
                                        std::numeric_limits<double>::infinity())
                              .scale;
  EXPECT_GT(sideways, upright);
  // The window's drawing of a small circuit is enlarged at most kSchemaLargestScale.
  const Tree small = random_tree(2, 1, 1);
  EXPECT_LE(schema_layout(small.circuit, small.result, 4000, 3000).scale, kSchemaLargestScale);
}

std::vector<std::string> texts_of(const SchemaSheet& sheet) {
  std::vector<std::string> texts;
  for (const SchemaLabel& l : sheet.labels) texts.push_back(l.text);
  return texts;
}

// Each terminal's heat output given (else its flow), its surplus, its Kv when it has
// one and its valve with the position set; each main's description; the legend under
// the drawing on every sheet.
TEST(SchemaLayout, TerminalsMainsAndTheLegendSayWhatTheDrawingShows) {
  Tree t = fan_tree(3);
  SectionResult& main = t.result.sections[0];
  main.description = "dorsale piano terra";
  SectionResult& given = t.result.sections[1];
  given.power = 2300;
  given.kv = 0.456;
  given.description = "radiatori";
  t.result.sections[3].flow = 0.123;
  const SchemaLayout layout = schema_layout(t.circuit, t.result, kPageWidth, kPageHeight);
  ASSERT_EQ(layout.sheets.size(), 1u);
  const std::vector<std::string> texts = texts_of(layout.sheets[0]);
  for (const char* text : {"1 - DN 40  dorsale piano terra", "radiatori", "2300 W",
                           "eccesso 200 Pa", "Kv 0.46", "terminale 3", "0.250 mc/h",
                           "eccesso 300 Pa", "terminale 4", "0.123 mc/h", "eccesso 400 Pa"})
    EXPECT_EQ(std::count(texts.begin(), texts.end(), text), 1) << text;
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                          [](const std::string& s) { return s.rfind("Kv ", 0) == 0; }),
            1);
  // A terminal's valve and its position, one more of its figures; none on the others.
  SectionResult& valved = t.result.sections[3];
  valved.valve = "VK8_DN15";
  valved.position = "4";
  const std::vector<std::string> with_valve =
      texts_of(schema_layout(t.circuit, t.result, kPageWidth, kPageHeight).sheets.at(0));
  EXPECT_EQ(std::count(with_valve.begin(), with_valve.end(), "VK8_DN15 pos. 4"), 1);
  EXPECT_EQ(std::count_if(with_valve.begin(), with_valve.end(),
                          [](const std::string& s) { return s.find(" pos. ") != s.npos; }),
            1);
  for (const char* text : {"terminale 4", "0.123 mc/h", "eccesso 400 Pa"})
    EXPECT_EQ(std::count(with_valve.begin(), with_valve.end(), text), 1) << text;
  // A terminal's description stays on its own line: no main's description on it.
  main.description.clear();
  const std::vector<std::string> plain =
      texts_of(schema_layout(t.circuit, t.result, kPageWidth, kPageHeight).sheets.at(0));
  EXPECT_EQ(std::count(plain.begin(), plain.end(), "1 - DN 40"), 1);

  // The legend ends every sheet, below all that is drawn, of a small and a large one.
  const Tree chain = random_tree(200, 5, 1);
  for (const SchemaLayout& l :
       {layout, schema_layout(chain.circuit, chain.result, kPageWidth, kPageHeight)})
    for (const SchemaSheet& s : l.sheets) {
      const SchemaLabel& legend = s.labels.back();
      EXPECT_EQ(legend.text, kSchemaLegend);
      for (const SchemaLine& line : s.lines) EXPECT_LT(std::max(line.y1, line.y2), legend.rect.top);
      for (std::size_t i = 0; i + 1 < s.labels.size(); ++i)
        EXPECT_LE(s.labels[i].rect.bottom, legend.rect.top) << s.labels[i].text;
    }
}

}  // namespace
