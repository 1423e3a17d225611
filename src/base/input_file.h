// The files the program reads (the archives, informo.txt, a script): opened only when
// they are regular files, so that a FIFO, a device or a folder in their place is refused
// at once instead of blocking the program or feeding it endless bytes; and read line by
// line keeping only what the reader uses of each line, so that memory stays bounded
// whatever the file holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Why a file could not be opened or read.
enum class InputFault {
  Missing,     // no such file
  Folder,      // a folder
  NotRegular,  // a FIFO, a device, a socket
  Unreadable,  // the system refused to open it (permissions and the like)
  ReadError,   // reading it failed
};

// what() is the fault in the program's words, e.g. "il file non esiste".
class InputFileError : public std::runtime_error {
 public:
  InputFileError(InputFault fault, int error);
  InputFault fault() const { return fault_; }
  int error() const { return error_; }  // errno, 0 when none

 private:
  InputFault fault_;
  int error_;
};

// A regular file open for reading. The path is checked before opening (so that opening
// cannot block on a FIFO or act on a device), opened without blocking, and checked
// again on the open descriptor, so a file swapped in between is refused as well.
class InputFile {
 public:
  // Raises InputFileError.
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&&) = delete;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // The size of the file when it was opened, in bytes.
  std::uint64_t size() const { return size_; }
  // Reads up to n bytes from `offset`; fewer only at the end of the file. Raises
  // InputFileError (ReadError).
  std::size_t read_at(std::uint64_t offset, char* buffer, std::size_t n);

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

// The lines of a file read one after the other, each kept up to a given number of bytes
// and the rest of it skipped unread into memory. A line ends at a line feed; a carriage
// return just before it is dropped; the last line may lack its line feed.
class LineReader {
 public:
  explicit LineReader(InputFile& file) : file_(file), buffer_(kBufferSize) {}

  // Reads the next line into `line`, at most `keep` bytes of it. Returns false, with
  // `line` empty, when the file has no more bytes. `cut` (when given) tells whether the
  // line was longer than `keep`. Raises InputFileError (ReadError).
  bool next(std::string& line, std::size_t keep, bool* cut = nullptr);
  // True when every byte of the file has been read.
  bool at_end();

 private:
  static constexpr std::size_t kBufferSize = 64 * 1024;
  bool fill();

  InputFile& file_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;     // next unread byte in buffer_
  std::size_t end_ = 0;       // end of the bytes held in buffer_
  std::uint64_t offset_ = 0;  // file offset of the byte after buffer_'s bytes
};
