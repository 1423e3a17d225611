// Writing a file the user names: a regular file replaced whole keeping its mode, links
// followed to their target, FIFOs and devices written into, what may not be written
// refused with the system's reason, and nothing left beside the file.
#include "base/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The whole file as bytes, read in binary so nothing is translated.
std::string file_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Sorted names in a folder, used to show that no temporary file is left beside the target.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// lstat reports a link itself rather than its target, and the result includes the file-type bits.
mode_t mode_of(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st.st_mode;
}

// A FIFO in the folder, and a reader that waits on it (-1 for none).
struct Fifo {
  fs::path path;
  int reader = -1;
  Fifo(const TempDir& dir, bool with_reader) : path(dir.path() / "tubo") {
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // O_NONBLOCK lets the reader open at once instead of waiting for a writer.
    if (with_reader) reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    EXPECT_EQ(reader >= 0, with_reader);
  }
  ~Fifo() {
    if (reader >= 0) ::close(reader);
  }
  Fifo(const Fifo&) = delete;
  Fifo& operator=(const Fifo&) = delete;
};

// The error's text of writing `contents` to `path`, "" when it was written.
std::string write(const fs::path& path, const std::string& contents) {
  // write_output_file gives an optional error text; an empty string here means the file was
  // written.
  return write_output_file(path.string(), contents).value_or("");
}

TEST(OutputFile, ANewFileTakesThePermissionsTheUmaskLeaves) {
  TempDir dir;
  // umask 027 clears group write and every bit for others, so the new file is expected at 0640.
  // The old mask is restored at once.
  const mode_t before = ::umask(027);
  const std::string error = write(dir.path() / "nuovo.csv", "a,b\n");
  ::umask(before);
  ASSERT_EQ(error, "");
  EXPECT_EQ(file_text(dir.path() / "nuovo.csv"), "a,b\n");
  EXPECT_EQ(mode_of(dir.path() / "nuovo.csv") & 07777, 0640u);
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"nuovo.csv"});
}

TEST(OutputFile, ARegularFileIsReplacedWholeAndKeepsItsMode) {
  // An executable mode, 0755, is included to show that the replaced file carries the old mode
  // rather than a default.
  for (const mode_t mode : {0640, 0600, 0604, 0755}) {
    SCOPED_TRACE(mode);
    TempDir dir;
    const fs::path file = dir.write("tratti.csv", "vecchio contenuto, piu lungo del nuovo\n");
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    struct stat before {};
    ::stat(file.c_str(), &before);
    ASSERT_EQ(write(file, "nuovo\n"), "");
    EXPECT_EQ(file_text(file), "nuovo\n");
    EXPECT_EQ(mode_of(file), S_IFREG | mode);
    struct stat after {};
    ::stat(file.c_str(), &after);
    // Owner and group stay as they were.
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    // A single name remains in the folder, so nothing temporary survives the replacement.
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"tratti.csv"});
  }
}

TEST(OutputFile, AFileNoOneMayWriteIsRefusedWithTheSystemsReasonAndKept) {
  // Whoever runs the program, root included.
  TempDir dir;
  const fs::path file = dir.write("sola_lettura.csv", "da tenere\n");
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  // The system's reason follows the program's own text in parentheses.
  EXPECT_EQ(write(file, "x\n"), "impossibile scrivere il file (Permission denied)");
  EXPECT_EQ(file_text(file), "da tenere\n");
  EXPECT_EQ(mode_of(file), S_IFREG | 0444);
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"sola_lettura.csv"});
}

TEST(OutputFile, NamesOfEveryLegalLengthAreWrittenAndReplaced) {
  // The new file's name does not grow with the target's.
  TempDir dir;
  for (const std::size_t length : {254, 255}) {
    // Names of 254 and 255 characters: 250 or 251 'n' plus ".csv".
    const fs::path file = dir.path() / (std::string(length - 4, 'n') + ".csv");
    ASSERT_EQ(write(file, "primo\n"), "") << length;
    ASSERT_EQ(write(file, "secondo\n"), "") << length;
    EXPECT_EQ(file_text(file), "secondo\n");
  }
  // Only the two targets remain in the folder.
  EXPECT_EQ(names_in(dir.path()).size(), 2u);
}

TEST(OutputFile, AChainOfLinksIsFollowedAndItsTargetReplacedInItsOwnFolder) {
  TempDir dir;
  for (const char* folder : {"a", "b", "c"}) fs::create_directory(dir.path() / folder);
  const fs::path target = dir.write("c/rete.csv", "vecchio\n");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  // a/uno -> ../b/due (relative, from the link's folder) -> DIR/c/rete.csv (absolute)
  fs::create_symlink("../b/due", dir.path() / "a/uno");
  fs::create_symlink(target, dir.path() / "b/due");
  // A link to nothing makes its target; a loop is refused.
  fs::create_symlink("nuovo.csv", dir.path() / "c/verso_niente");
  fs::create_symlink("giro2", dir.path() / "a/giro1");
  fs::create_symlink("giro1", dir.path() / "a/giro2");

  // Writing through a/uno follows both links and replaces c/rete.csv, keeping its 0640 mode, while
  // the links themselves stay links.
  ASSERT_EQ(write(dir.path() / "a/uno", "nuovo\n"), "");
  EXPECT_EQ(file_text(target), "nuovo\n");
  EXPECT_EQ(mode_of(target), S_IFREG | 0640);
  EXPECT_TRUE(fs::is_symlink(dir.path() / "a/uno"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "b/due"));
  // A link to a missing name creates that name relative to the link's own folder, c.
  ASSERT_EQ(write(dir.path() / "c/verso_niente", "creato\n"), "");
  EXPECT_EQ(file_text(dir.path() / "c/nuovo.csv"), "creato\n");
  EXPECT_TRUE(fs::is_symlink(dir.path() / "c/verso_niente"));
  // The loop between a/giro1 and a/giro2 is refused with the system's text for too many link
  // levels.
  EXPECT_EQ(write(dir.path() / "a/giro1", "x"),
            "impossibile seguire il collegamento (Too many levels of symbolic links)");

  // No file was added in any of the three folders.
  EXPECT_EQ(names_in(dir.path() / "a"), (std::vector<std::string>{"giro1", "giro2", "uno"}));
  EXPECT_EQ(names_in(dir.path() / "b"), std::vector<std::string>{"due"});
  EXPECT_EQ(names_in(dir.path() / "c"),
            (std::vector<std::string>{"nuovo.csv", "rete.csv", "verso_niente"}));
}

TEST(OutputFile, AFifoIsWrittenIntoAndItsReaderGetsTheBytes) {
  TempDir dir;
  const Fifo fifo(dir, true);
  // A FIFO with a reader is written into, not replaced.
  ASSERT_EQ(write(fifo.path, "tratto,monte\n1,0\n"), "");
  char got[64] = {};
  // All 17 bytes arrive in one read on the reader's side.
  EXPECT_EQ(::read(fifo.reader, got, sizeof got), 17);
  EXPECT_EQ(std::string(got), "tratto,monte\n1,0\n");
  EXPECT_TRUE(S_ISFIFO(mode_of(fifo.path)));
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"tubo"});
}

TEST(OutputFile, AFifoThatNoOneReadsIsRefusedAtOnce) {
  TempDir dir;
  const Fifo fifo(dir, false);
  const auto start = std::chrono::steady_clock::now();
  // With no reader the write is refused rather than left waiting for one.
  EXPECT_EQ(write(fifo.path, "x\n"), "nessun processo legge dalla FIFO");
  // The five-second bound catches a write that waited for a reader instead of failing at once.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_TRUE(S_ISFIFO(mode_of(fifo.path)));
}

TEST(OutputFile, AReaderThatGoesAwayFailsTheWriteNotTheProgram) {
  TempDir dir;
  Fifo fifo(dir, true);
  // The file is opened while the reader exists and the reader is closed afterwards, so the write
  // meets a FIFO with no reader.
  OutputFile out(fifo.path.string());
  ::close(fifo.reader);
  fifo.reader = -1;
  try {
    // Writing to a pipe with no reader normally raises SIGPIPE, whose default action ends the
    // process. Here it must surface as an OutputFileError carrying the broken-pipe text.
    out.write("x\n");
    ADD_FAILURE() << "written with no reader";
  } catch (const OutputFileError& e) {
    EXPECT_STREQ(e.what(), "impossibile scrivere il file (Broken pipe)");
  }
}

TEST(OutputFile, ACharacterDeviceIsWrittenIntoNeverReplaced) {
  // Only root may create a device node with mknod.
  if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root (a FIFO stands for it)";
  TempDir dir;
  // A null device of our own, so that a fault cannot replace the machine's.
  const fs::path device = dir.path() / "nulla";
  ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  const fs::path link = dir.path() / "verso_nulla";
  fs::create_symlink(device, link);
  // Both the device and a link to it are written into directly.
  for (const fs::path& name : {device, link}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(write(name, std::string(100000, 'x')), "");
    struct stat st {};
    // After each write the node is still a character device with the same numbers, so it was not
    // replaced by a regular file.
    ASSERT_EQ(::stat(device.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(st.st_rdev, makedev(1, 3));
  }
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"nulla", "verso_nulla"}));
}

TEST(OutputFile, WhatCannotHoldTheBytesIsRefused) {
  TempDir dir;
  fs::create_directory(dir.path() / "cartella");
  const fs::path socket_path = dir.path() / "presa";
  // A bound UNIX socket gives a file-system entry that is neither a regular file, a FIFO nor a
  // character device.
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  socket_path.string().copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  struct Case {
    fs::path path;
    std::string error;
  } cases[] = {
      {dir.path() / "cartella", "e una cartella, non un file"},
      {dir.path() / "cartella/", "e una cartella, non un file"},
      {socket_path, "non e un file, una FIFO o un dispositivo a caratteri"},
      {dir.path() / "manca/t.csv", "impossibile creare il nuovo file (No such file or directory)"},
      {dir.path() / "cartella/../presa/t.csv", "impossibile scrivere il file (Not a directory)"},
  };
  // A trailing slash still names the folder. A missing folder fails when the new file is created,
  // and a path through the socket as if it were a folder fails with "Not a directory".
  for (const Case& c : cases) EXPECT_EQ(write(c.path, "x"), c.error) << c.path;
  ::close(sock);
  // None of the refused writes created anything.
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"cartella", "presa"}));
  EXPECT_TRUE(fs::is_empty(dir.path() / "cartella"));
}

TEST(OutputFile, AFileNotCommittedIsLeftAsItWasWithNothingBesideIt) {
  TempDir dir;
  const fs::path file = dir.write("rete.csv", "vecchio\n");
  {
    // The OutputFile is destroyed after a write but without being committed. The original contents
    // must remain and nothing may stay beside the file.
    OutputFile out(file.string());
    out.write("a meta");
  }
  EXPECT_EQ(file_text(file), "vecchio\n");
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"rete.csv"});
}

TEST(SameFile, NamesLeadingToOneFileThroughLinksOrHardLinks) {
  TempDir dir;
  const fs::path file = dir.write("rete.csv", "x");
  const fs::path other = dir.write("altro.csv", "x");
  fs::create_symlink("rete.csv", dir.path() / "collegamento");
  fs::create_hard_link(file, dir.path() / "stesso.csv");
  // A symbolic link, a hard link and a path through "." all reach rete.csv.
  EXPECT_TRUE(same_file(file.string(), (dir.path() / "collegamento").string()));
  EXPECT_TRUE(same_file((dir.path() / "stesso.csv").string(), file.string()));
  EXPECT_TRUE(same_file((dir.path() / "./rete.csv").string(), file.string()));
  EXPECT_FALSE(same_file(file.string(), other.string()));
  // Names that lead to no existing file never count as one file, even when they are identical.
  EXPECT_FALSE(same_file((dir.path() / "manca").string(), (dir.path() / "manca").string()));
}

// Names where nothing stands yet are one output when a new file made at either would
// be the same: through `.`, `..`, a linked folder or a link to nothing.
TEST(SameOutput, NamesThatWouldMakeOneNewFile) {
  TempDir dir;
  const fs::path made = dir.write("rete.csv", "x");
  fs::create_directory(dir.path() / "sotto");
  fs::create_directory_symlink(dir.path() / "sotto", dir.path() / "via");
  // appeso is a link to nothing whose target would be sotto/nuovo.pdf, so it matches that name
  // directly and through the linked folder via. It does not match nuovo.pdf in the top folder.
  fs::create_symlink("sotto/nuovo.pdf", dir.path() / "appeso");
  const std::string in = dir.path().string() + "/";
  struct Case {
    std::string a, b;
    bool same;
  } cases[] = {
      {in + "nuovo.pdf", in + "nuovo.pdf", true},
      {in + "nuovo.pdf", in + "sotto/../nuovo.pdf", true},
      {in + "sotto/nuovo.pdf", in + "via/nuovo.pdf", true},
      {in + "appeso", in + "sotto/nuovo.pdf", true},
      {in + "appeso", in + "via/./nuovo.pdf", true},
      {in + "rete.csv", in + "sotto/../rete.csv", true},
      {in + "nuovo.pdf", in + "nuovo.csv", false},
      {in + "appeso", in + "nuovo.pdf", false},
      {in + "rete.csv", in + "sotto/rete.csv", false},
      {in + "manca/nuovo.pdf", in + "manca/nuovo.pdf", false},  // no folder to make it in
  };
  // Each pair is checked in both orders, so same_output must give the same answer either way.
  for (const Case& c : cases) {
    EXPECT_EQ(same_output(c.a, c.b), c.same) << c.a << " " << c.b;
    EXPECT_EQ(same_output(c.b, c.a), c.same) << c.b << " " << c.a;
  }
}

}  // namespace
