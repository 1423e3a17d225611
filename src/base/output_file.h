// A file the user names for the program to write (a table, a saved circuit). What
// stands at the name decides how it is written:
// - a symbolic link is followed, through a chain of links, to its target, which is
//   written in its own folder; the links stay links;
// - a FIFO or a character device is opened and written into, never replaced; a FIFO
//   that no process reads is refused at once rather than waited for;
// - a regular file is replaced whole: the bytes go to a new file in its folder (a
//   file with no name, else a short hidden name, whatever the length of the file's
//   own name), are made durable, take the old file's mode (and owner, where the
//   system allows), and only then is the new file renamed over the old one; a
//   failure leaves the old file as it was and nothing new beside it. A file the user
//   may not write, or that no one may write, is refused;
// - the regular file that the program's standard output or error goes to is written
//   on after what it holds, never replaced under the output;
// - a name where nothing stands yet becomes a new file, as above;
// - a folder, a socket or a block device is refused.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <sys/stat.h>

// what() is the reason in the program's words, with the system's reason after it in
// brackets where there is one, e.g. "impossibile scrivere il file (Permission denied)".
class OutputFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class OutputFile {
 public:
  // Finds what `path` names and gets it ready to be written. Raises OutputFileError.
  explicit OutputFile(const std::string& path);
  // A file not committed is dropped: a regular file stays as it was.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Writes the bytes. Raises OutputFileError.
  void write(std::string_view bytes);
  // Puts what was written in place; afterwards nothing more can be written. Raises
  // OutputFileError, leaving a regular file as it was.
  void commit();

 private:
  void open_stream(const std::string& path, bool fifo, int flags);
  void create_beside();
  void name_hidden();
  void discard() noexcept;
  [[noreturn]] void fail(const char* what, int error);

  int fd_ = -1;
  int dir_ = -1;           // the target's folder, for a file renamed into place
  std::string name_;       // the target's name in that folder
  std::string hidden_;     // the new file's temporary name; empty while it has none
  bool stream_ = false;    // written into: a FIFO, a device, the program's output
  bool replaces_ = false;  // a regular file stands at the target
  struct stat target_ {};  // the file found at the target
};

// Whether two names lead to one file (the same device and inode, through links);
// false when either leads nowhere.
bool same_file(const std::string& a, const std::string& b);

// Whether two names would be written as one file: they lead to one file (as
// same_file), or a new file made at either would be the same one (the end of its
// links, in the real path of that folder).
bool same_output(const std::string& a, const std::string& b);

// Writes `contents` to `path` as OutputFile does; the error's text when it could not.
std::optional<std::string> write_output_file(const std::string& path, std::string_view contents);
