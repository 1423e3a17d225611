// A block of cells as clipboard text: written as spreadsheets write a copied block, and
// read from what they write and from rows as the circuit file separates them.
#include "base/clipboard_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ClipboardText, ABlockWrittenIsReadBackCellForCell) {
  const TextBlock block = {{"1", "0", "", "6", "CURVA90*4;SARAC*2"},
                           {"2", "1", "0,35", "a\tb", "zona \"giorno\"\nnord"},
                           {"", "", "", "", ""}};
  const std::string text = clipboard_text(block);
  EXPECT_EQ(text.substr(0, text.find('\n') + 1), "1\t0\t\t6\tCURVA90*4;SARAC*2\n");
  EXPECT_NE(text.find("\"a\tb\"\t\"zona \"\"giorno\"\"\nnord\""), std::string::npos) << text;
  EXPECT_EQ(clipboard_cells(text), block);
}

TEST(ClipboardText, TheSeparatorIsFoundAsASpreadsheetOrTheCircuitFileWritesIt) {
  const struct {
    const char* text;
    TextBlock cells;
  } cases[] = {
      // Tabs win; an empty line between tabbed rows is a row of one empty cell; CR LF
      // line ends.
      {"0.2\t15\r\n\r\n0.3\t16\r\n", {{"0.2", "15"}, {""}, {"0.3", "16"}}},
      // Semicolons with decimal commas, as a spreadsheet in Italian writes CSV.
      {"1;0;0,35;8\n2;1;0,25;10\n", {{"1", "0", "0,35", "8"}, {"2", "1", "0,25", "10"}}},
      // Commas, as the circuit file writes its rows; a quoted cell holds its commas and
      // the pezzi cell its semicolons.
      {"3,2,0.35,8,0,TDER*1;CURVA90*2,0,9000,\"radiatori, soggiorno\"\n",
       {{"3", "2", "0.35", "8", "0", "TDER*1;CURVA90*2", "0", "9000", "radiatori, soggiorno"}}},
      // One column of figures with decimal commas: no separator at all.
      {"0,5\n1,25\n", {{"0,5"}, {"1,25"}}},
      // One cell; short rows stay short.
      {"CURVA90*2", {{"CURVA90*2"}}},
      {"a\tb\tc\nd\n", {{"a", "b", "c"}, {"d"}}},
      // A quote left open is taken as it stands.
      {"\"aperto\tx\n", {{"\"aperto", "x"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(clipboard_cells(c.text), c.cells) << c.text;
}

}  // namespace
