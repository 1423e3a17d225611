// The schematic of a sized circuit: the pump or fan at the left, each section a
// horizontal run with a vertical drop to each branch it feeds, laid out so that no two
// runs, boxes or labels overlap, whatever the tree. Pure geometry: the schematic
// window draws what this unit places.
//
// Lengths are in layout units, points on paper at scale 1; y runs downward from the
// top of the drawing. Labels are set in a fixed-pitch face (each character 0.6 of the
// label size wide), so their boxes are exact.
#pragma once

#include <string>
#include <vector>

#include "circuit/circuit.h"
#include "circuit/circuit_sizing.h"

// Points of the labels at scale 1, and the smallest size they may take on paper.
inline constexpr double kSchemaLabelPoints = 8.0;
inline constexpr double kSchemaSmallestPoints = 6.0;
// The largest scale on screen: a small circuit is enlarged at most this much.
inline constexpr double kSchemaLargestScale = 1.5;

// The line at the foot of every sheet that says what the drawing shows.
inline constexpr const char* kSchemaLegend =
    "sotto ogni tratto: portata e perdita del tratto; in rosso: circuito piu sfavorito";

struct SchemaLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool index = false;  // part of the index circuit
};

struct SchemaRect {
  double left = 0, top = 0, right = 0, bottom = 0;
};

struct SchemaBox {
  SchemaRect rect;
  bool index = false;
};

// A label: its text (Windows-1252) with its box's top-left corner at (rect.left,
// rect.top), one line of kSchemaLabelPoints at scale 1.
struct SchemaLabel {
  SchemaRect rect;
  std::string text;
  bool index = false;
};

struct SchemaSheet {
  double width = 0, height = 0;  // the drawing's size, layout units
  std::vector<SchemaLine> lines;
  std::vector<SchemaBox> boxes;
  std::vector<SchemaLabel> labels;
  std::vector<int> sections;  // the numbers of the sections whose runs it draws
};

struct SchemaLayout {
  double scale = 1;  // paper points per layout unit, the same for every sheet
  std::vector<SchemaSheet> sheets;
};

// The width of a label of `chars` characters at scale 1.
double schema_text_width(std::size_t chars);

// The schematic on sheets whose drawing area is page_width x page_height points, each
// with the legend on its last line: one sheet, at the largest scale that fits (at most
// largest_scale), when its labels stay at least kSchemaSmallestPoints on paper, the
// room it leaves taken up by rows moved apart (up to four times their distance) and runs
// drawn longer; else several sheets at that size, each branch that does not fit ending
// in a label "-> foglio K" and going on at the left of sheet K from a box that names
// the section it comes from. Nothing for a result that failed.
SchemaLayout schema_layout(const Circuit& circuit, const CircuitResult& result, double page_width,
                           double page_height, double largest_scale = kSchemaLargestScale);

// Whether the whole schematic on one sheet, its rows at their closest, is wider than
// tall (and is best printed on a sheet turned sideways).
bool schema_wider_than_tall(const Circuit& circuit, const CircuitResult& result);
