#include "base/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace {

// The fault for a file that is there but is not a regular file.
InputFault kind_fault(const struct stat& st) {
  return S_ISDIR(st.st_mode) ? InputFault::Folder : InputFault::NotRegular;
}

// The fault in the program's words.
std::string fault_text(InputFault fault, int error) {
  switch (fault) {
    case InputFault::Missing:
      return "il file non esiste";
    case InputFault::Folder:
      return "e una cartella, non un file";
    case InputFault::NotRegular:
      return "non e un file regolare";
    case InputFault::Unreadable:
      return std::string("impossibile aprire il file in lettura (") + std::strerror(error) + ")";
    case InputFault::ReadError:
      break;
  }
  return std::string("errore di lettura (") + std::strerror(error) + ")";
}

}  // namespace

InputFileError::InputFileError(InputFault fault, int error)
    : std::runtime_error(fault_text(fault, error)), fault_(fault), error_(error) {}

InputFile::InputFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    const int err = errno;
    throw InputFileError(
        err == ENOENT || err == ENOTDIR ? InputFault::Missing : InputFault::Unreadable, err);
  }
  if (!S_ISREG(st.st_mode)) throw InputFileError(kind_fault(st), 0);
  // Without blocking: a FIFO put in the file's place since the check would otherwise
  // wait for a writer here.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) {
    const int err = errno;
    throw InputFileError(err == ENOENT ? InputFault::Missing : InputFault::Unreadable, err);
  }
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int err = errno;
    const InputFault fault = S_ISREG(st.st_mode) ? InputFault::Unreadable : kind_fault(st);
    ::close(fd_);
    throw InputFileError(fault, err);
  }
  size_ = static_cast<std::uint64_t>(st.st_size);
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

InputFile::InputFile(InputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

std::size_t InputFile::read_at(std::uint64_t offset, char* buffer, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    const ssize_t got = ::pread(fd_, buffer + done, n - done, static_cast<off_t>(offset + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      throw InputFileError(InputFault::ReadError, errno);
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

bool LineReader::fill() {
  if (begin_ < end_) return true;
  begin_ = 0;
  end_ = file_.read_at(offset_, buffer_.data(), buffer_.size());
  offset_ += end_;
  return end_ > 0;
}

bool LineReader::at_end() {
  return !fill();
}

bool LineReader::next(std::string& line, std::size_t keep, bool* cut) {
  line.clear();
  if (!fill()) {
    if (cut) *cut = false;
    return false;
  }
  std::uint64_t length = 0;  // bytes of the line, kept or not, before its line feed
  char last = '\0';
  while (fill()) {
    const char* from = buffer_.data() + begin_;
    const std::size_t held = end_ - begin_;
    const auto* lf = static_cast<const char*>(std::memchr(from, '\n', held));
    const std::size_t part = lf ? static_cast<std::size_t>(lf - from) : held;
    if (line.size() < keep) line.append(from, std::min(part, keep - line.size()));
    if (part > 0) last = from[part - 1];
    length += part;
    begin_ += part;
    if (lf) {
      ++begin_;
      break;
    }
  }
  if (last == '\r') {
    --length;
    if (line.size() > length) line.pop_back();
  }
  if (cut) *cut = length > keep;
  return true;
}
