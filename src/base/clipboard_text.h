// A block of cells as text on the desktop's clipboard, both ways: written as the
// spreadsheets write a copied block (cells separated by tabs, each row ended by a line
// end), and read from what they write as well as from rows separated by semicolons or
// commas, as a CSV file holds them. Texts are UTF-8. Nothing here needs windows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Rows of cells, each as long as the text makes it: a cell missing at the end of a row
// shorter than another is empty.
using TextBlock = std::vector<std::vector<std::string>>;

// The block as tab-separated text, a line end after each row. A cell that holds a tab or
// a line end, or starts with a double quote, is quoted, its quotes doubled.
std::string clipboard_text(const TextBlock& block);

// The separator of the cells of a clipboard text:
// - a tab when the text holds one (a spreadsheet's copy);
// - otherwise a semicolon when every line has as many semicolon-separated cells as the
//   first, two or more, and the commas inside those cells are decimal commas of numbers
//   ("0,5") or comma-separated cells would be no more;
// - otherwise a comma when the text holds one, unless every line is a number with a
//   decimal comma (a spreadsheet's copy of one column of figures);
// - otherwise none (one cell a line).
// Quoted cells are read as the CSV files quote them.
char clipboard_separator(std::string_view text);

// The cells of a clipboard text, split by clipboard_separator. A line end (LF, CR LF or
// CR) outside quotes ends a row, and the last line end of the text starts no row; a
// quoted cell ("..." with "" for a quote) may hold separators and line ends; a quote in
// an unquoted cell, or one left open, is taken as it stands. Without a tab, empty lines
// are skipped as the circuit file skips them; with tabs an empty line is a row of one
// empty cell, as a spreadsheet's empty row. Short rows stay short: the block takes
// memory in proportion to the text, never rows times the longest row.
TextBlock clipboard_cells(std::string_view text);
