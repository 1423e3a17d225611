// Reading the program's input files: only regular files are opened, and lines are kept
// up to a width with the rest skipped.
#include "base/input_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

// Lines read and, at the same index, whether each one was cut.
struct Read {
  std::vector<std::string> lines;
  std::vector<bool> cut;
};

// Writes content to a temporary file and reads it line by line, keeping at most keep characters of
// each. The reader must report its end once next returns false.
Read read_lines(const std::string& content, std::size_t keep) {
  TempDir dir;
  InputFile file(dir.write("f.txt", content).string());
  LineReader reader(file);
  Read r;
  bool cut = false;
  // next sets cut for each line it returns, so the flag is pushed alongside every line.
  for (std::string line; reader.next(line, keep, &cut);) {
    r.lines.push_back(line);
    r.cut.push_back(cut);
  }
  EXPECT_TRUE(reader.at_end());
  return r;
}

TEST(LineReader, KeepsEachLineUpToItsWidth) {
  const std::string big(200000, 'x');  // over several reads of the buffer
  struct Case {
    const char* what;
    std::string content;
    std::size_t keep;
    std::vector<std::string> lines;
    std::vector<bool> cut;
  } cases[] = {
      {"empty file", "", 5, {}, {}},
      {"one empty line", "\n", 5, {""}, {false}},
      {"last line without a line feed", "ab\ncd", 5, {"ab", "cd"}, {false, false}},
      {"CR LF", "ab\r\n\r\ncd\r", 5, {"ab", "", "cd"}, {false, false, false}},
      {"a lone CR inside a line stays", "a\rb\n", 5, {"a\rb"}, {false}},
      {"cut, the rest skipped", "123456789\nab\n", 4, {"1234", "ab"}, {true, false}},
      {"exactly the width", "1234\n", 4, {"1234"}, {false}},
      {"the width then CR LF", "1234\r\n", 4, {"1234"}, {false}},
      {"one over the width then CR LF", "12345\r\n", 4, {"1234"}, {true}},
      {"NUL bytes are characters", std::string("a\0b\n", 4), 5, {std::string("a\0b", 3)}, {false}},
      {"a long line across reads", big + "\nend", 3, {"xxx", "end"}, {true, false}},
      {"a long line kept whole", big + "\r\n", big.size(), {big}, {false}},
  };
  // With keep 4, "1234\r\n" is not cut because the CR before the LF is not counted. "12345\r\n"
  // keeps "1234" and is cut, and a CR not followed by LF stays in the line.
  for (const Case& c : cases) {
    const Read r = read_lines(c.content, c.keep);
    EXPECT_EQ(r.lines, c.lines) << c.what;
    EXPECT_EQ(r.cut, c.cut) << c.what;
  }
}

TEST(InputFile, OnlyRegularFilesAreOpened) {
  TempDir dir;
  const std::string regular = dir.write("regular.txt", "abc").string();
  std::filesystem::create_directory(dir.path() / "folder");
  const std::string fifo = (dir.path() / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Links are followed: one to the regular file opens, while one to the FIFO is refused like the
  // FIFO itself.
  std::filesystem::create_symlink(regular, dir.path() / "link");
  std::filesystem::create_symlink(fifo, dir.path() / "link-to-fifo");
  struct Case {
    std::string path;
    const char* refused;  // the fault's text, or nullptr when the file opens
  } cases[] = {
      {regular, nullptr},
      {(dir.path() / "link").string(), nullptr},
      {(dir.path() / "missing").string(), "il file non esiste"},
      {(dir.path() / "folder").string(), "e una cartella, non un file"},
      // A FIFO without a writer: refused at once, never waited on.
      {fifo, "non e un file regolare"},
      {(dir.path() / "link-to-fifo").string(), "non e un file regolare"},
      {"/dev/zero", "non e un file regolare"},
      {regular + "/below", "il file non esiste"},
  };
  for (const Case& c : cases) {
    try {
      // Every case that opens leads to the three-byte file "abc".
      InputFile f(c.path);
      EXPECT_EQ(c.refused, nullptr) << c.path << " was opened";
      EXPECT_EQ(f.size(), 3u);
      char bytes[8];
      // Asking for 8 bytes from offset 1 returns only the 2 left, so read_at gives a short count
      // at the end of the file.
      EXPECT_EQ(f.read_at(1, bytes, sizeof bytes), 2u);
      EXPECT_EQ(std::string(bytes, 2), "bc");
    } catch (const InputFileError& e) {
      // Reaching here for a path that should have opened fails the test and stops the loop.
      ASSERT_NE(c.refused, nullptr) << c.path << ": " << e.what();
      EXPECT_EQ(std::string(e.what()), c.refused) << c.path;
    }
  }
}

}  // namespace
