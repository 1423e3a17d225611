// The program's Italian texts are written in plain letters, "velocita" and "piu", never
// with an apostrophe in place of an accent ("piu'"); an elision ("dell'acqua") stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Literal {
  int line;
  std::string text;
};

// The contents of the string literals of a C++ source, escapes left as written;
// comments and character literals are skipped.
std::vector<Literal> string_literals(const std::string& code) {
  std::vector<Literal> found;
  int line = 1;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '\n') {
      ++line;
    } else if (code.compare(i, 2, "//") == 0) {
      i = code.find('\n', i) - 1;
    } else if (code.compare(i, 2, "/*") == 0) {
      const std::size_t end = code.find("*/", i + 2);
      for (; i < end; ++i) line += code[i] == '\n';
      ++i;
    } else if (c == '\'' || c == '"') {
      Literal literal{line, {}};
      for (++i; i < code.size() && code[i] != c; ++i) {
        if (code[i] == '\\') literal.text += code[i++];
        literal.text += code[i];
      }
      if (c == '"') found.push_back(literal);
    }
  }
  return found;
}

TEST(ItalianTexts, NoApostropheInPlaceOfAnAccent) {
  const std::regex accent("[aeiouAEIOU]'(?![A-Za-z])");
  // The script driver's English messages quote words ('answer annulla'): a quote that
  // opens after a blank or at the start is no accent, nor is the one that closes it.
  const std::regex quoted("(^|[^A-Za-z])'[^']*'");
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(VELNARO_SOURCE_DIR) / "src")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    ++files;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream code;
    code << in.rdbuf();
    for (const Literal& l : string_literals(code.str()))
      EXPECT_FALSE(std::regex_search(std::regex_replace(l.text, quoted, "$1"), accent))
          << entry.path().string() << ":" << l.line << ": \"" << l.text << "\"";
  }
  EXPECT_GT(files, 0);
}

}  // namespace
