#include "base/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace {

// Links followed from the name given before giving up, as the system does.
constexpr int kMaxLinks = 40;
// Hidden names tried before giving up on one.
constexpr int kMaxNameTries = 100;

std::string with_reason(const char* what, int error) {
  return std::string(what) + " (" + std::strerror(error) + ")";
}

[[noreturn]] void refuse(const std::string& message) {
  throw OutputFileError(message);
}

// The folder of a path ("." for a bare name) and its last part.
std::string folder_of(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  return folder.empty() ? "." : folder.string();
}

// The name at the end of a chain of symbolic links starting at `path`: a name where
// no link stands (a file of any kind, or nothing yet). A relative link is taken from
// the folder the link lies in.
std::string end_of_links(const std::string& path) {
  std::string at = path;
  for (int links = 0;; ++links) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    if (links == kMaxLinks) refuse(with_reason("impossibile seguire il collegamento", ELOOP));
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
    if (n < 0) refuse(with_reason("impossibile seguire il collegamento", errno));
    target.resize(static_cast<std::size_t>(n));
    const std::filesystem::path folder = std::filesystem::path(at).parent_path();
    at = target.empty() || target.front() == '/' || folder.empty() ? target
                                                                   : (folder / target).string();
  }
}

// Whether the file is where the program's standard output or error goes.
bool is_standard_output(const struct stat& file) {
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_dev == file.st_dev && st.st_ino == file.st_ino) return true;
  }
  return false;
}

// A hidden name of fixed length for a new file, whatever the target's name.
std::string hidden_name() {
  static std::random_device random;
  char name[32];
  std::snprintf(name, sizeof name, ".velnaro-%08x", static_cast<unsigned>(random()));
  return name;
}

// A nameless file can be given a name only through /proc/self/fd.
bool can_link_nameless_files() {
  return ::access("/proc/self/fd", X_OK) == 0;
}

// SIGPIPE held back while writing into a FIFO, so that a reader that goes away makes
// the write fail (EPIPE) instead of ending the program.
class PipeSignalHeld {
 public:
  PipeSignalHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &before_);
  }
  ~PipeSignalHeld() {
    if (!sigismember(&before_, SIGPIPE)) {
      sigset_t pending;
      sigpending(&pending);
      const timespec now{0, 0};
      if (sigismember(&pending, SIGPIPE)) sigtimedwait(&pipe_, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
  }
  PipeSignalHeld(const PipeSignalHeld&) = delete;
  PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

 private:
  sigset_t pipe_{};
  sigset_t before_{};
};

}  // namespace

OutputFile::OutputFile(const std::string& path) {
  // A FIFO or a device is written into wherever the name leads, through any links the
  // system follows (/dev/stdout included).
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))) {
    open_stream(path, S_ISFIFO(st.st_mode), 0);
    return;
  }
  const std::string target = end_of_links(path);
  if (::lstat(target.c_str(), &target_) == 0) {
    if (S_ISDIR(target_.st_mode)) refuse("e una cartella, non un file");
    if (S_ISFIFO(target_.st_mode) || S_ISCHR(target_.st_mode)) {
      open_stream(target, S_ISFIFO(target_.st_mode), 0);
      return;
    }
    if (!S_ISREG(target_.st_mode)) refuse("non e un file, una FIFO o un dispositivo a caratteri");
    // Refused when the user may not write it; and, whoever runs the program, when its
    // mode lets no one write it.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
      refuse(with_reason("impossibile scrivere il file", errno));
    if ((target_.st_mode & 0222) == 0) refuse(with_reason("impossibile scrivere il file", EACCES));
    // The file the program's output goes to (`--csv /dev/stdout > file`): written on
    // after what is there, as the output is, never replaced under it.
    if (is_standard_output(target_)) {
      open_stream(target, false, O_APPEND);
      return;
    }
    replaces_ = true;
  } else if (errno != ENOENT) {
    refuse(with_reason("impossibile scrivere il file", errno));
  }
  name_ = std::filesystem::path(target).filename().string();
  if (name_.empty() || name_ == "." || name_ == "..") refuse("e una cartella, non un file");
  dir_ = ::open(folder_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_ < 0) refuse(with_reason("impossibile creare il nuovo file", errno));
  create_beside();
}

OutputFile::~OutputFile() {
  discard();
}

void OutputFile::open_stream(const std::string& path, bool fifo, int flags) {
  // Without waiting: a FIFO that no process reads gives ENXIO at once, a device that
  // waits for a line is not waited for.
  fd_ = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags);
  if (fd_ < 0) {
    if (fifo && errno == ENXIO) refuse("nessun processo legge dalla FIFO");
    refuse(with_reason("impossibile aprire il file in scrittura", errno));
  }
  // What was found there still (a file swapped in since is not written).
  const bool appending = (flags & O_APPEND) != 0;
  if (::fstat(fd_, &target_) != 0 ||
      !(appending ? S_ISREG(target_.st_mode)
                  : S_ISFIFO(target_.st_mode) || S_ISCHR(target_.st_mode)))
    fail("il file e cambiato mentre veniva aperto", 0);
  // Written as any program writes into it: each write waits for the reader.
  const int now = ::fcntl(fd_, F_GETFL);
  if (now < 0 || ::fcntl(fd_, F_SETFL, now & ~O_NONBLOCK) != 0)
    fail("impossibile aprire il file in scrittura", errno);
  stream_ = true;
}

void OutputFile::create_beside() {
  if (can_link_nameless_files()) fd_ = ::openat(dir_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  // A file system without nameless files: a hidden name of our own, made exclusively.
  for (int tries = 0; fd_ < 0 && tries < kMaxNameTries; ++tries) {
    const std::string name = hidden_name();
    fd_ = ::openat(dir_, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0)
      hidden_ = name;
    else if (errno != EEXIST)
      break;
  }
  if (fd_ < 0) fail("impossibile creare il nuovo file", errno);
}

// Gives the nameless new file a hidden name in the folder, for the rename.
void OutputFile::name_hidden() {
  const std::string nameless = "/proc/self/fd/" + std::to_string(fd_);
  for (int tries = 0; hidden_.empty() && tries < kMaxNameTries; ++tries) {
    const std::string name = hidden_name();
    if (::linkat(AT_FDCWD, nameless.c_str(), dir_, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
      hidden_ = name;
    else if (errno != EEXIST)
      fail("impossibile creare il nuovo file", errno);
  }
  if (hidden_.empty()) fail("impossibile creare il nuovo file", EEXIST);
}

void OutputFile::write(std::string_view bytes) {
  if (fd_ < 0) fail("impossibile scrivere il file", EBADF);
  std::optional<PipeSignalHeld> held;
  if (stream_) held.emplace();
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail("impossibile scrivere il file", n < 0 ? errno : ENOSPC);
    done += static_cast<std::size_t>(n);
  }
}

void OutputFile::commit() {
  if (fd_ < 0) fail("impossibile scrivere il file", EBADF);
  if (stream_) {
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) fail("impossibile scrivere il file", errno);
    return;
  }
  if (replaces_) {
    // The owner first (where the system allows it, else the group alone), since a
    // change of owner drops the set-id bits; then the old file's mode.
    if (::fchown(fd_, target_.st_uid, target_.st_gid) != 0)
      (void)::fchown(fd_, static_cast<uid_t>(-1), target_.st_gid);
    if (::fchmod(fd_, target_.st_mode & 07777) != 0)
      fail("impossibile dare al nuovo file i permessi del vecchio", errno);
  }
  if (::fsync(fd_) != 0) fail("impossibile scrivere il file", errno);
  if (hidden_.empty()) name_hidden();
  const int closed = ::close(fd_);
  const int close_error = errno;
  fd_ = -1;
  if (closed != 0) fail("impossibile scrivere il file", close_error);
  if (::renameat(dir_, hidden_.c_str(), dir_, name_.c_str()) != 0)
    fail("impossibile scrivere il file", errno);
  hidden_.clear();
  ::fsync(dir_);  // the new name on disk too, where the file system allows it
  discard();
}

void OutputFile::discard() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!hidden_.empty() && dir_ >= 0) ::unlinkat(dir_, hidden_.c_str(), 0);
  hidden_.clear();
  if (dir_ >= 0) ::close(dir_);
  dir_ = -1;
}

void OutputFile::fail(const char* what, int error) {
  discard();
  refuse(error != 0 ? with_reason(what, error) : std::string(what));
}

bool same_file(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

namespace {

// Where OutputFile would make a new file for `path`: the end of its links, in the real
// path of its folder; nothing when the folder or the links cannot be followed.
std::optional<std::string> new_file_place(const std::string& path) {
  try {
    const std::string target = end_of_links(path);
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::canonical(folder_of(target), error);
    if (error) return std::nullopt;
    return (folder / std::filesystem::path(target).filename()).string();
  } catch (const OutputFileError&) {
    return std::nullopt;
  }
}

}  // namespace

bool same_output(const std::string& a, const std::string& b) {
  if (same_file(a, b)) return true;
  const std::optional<std::string> first = new_file_place(a);
  return first && first == new_file_place(b);
}

std::optional<std::string> write_output_file(const std::string& path, std::string_view contents) {
  try {
    OutputFile file(path);
    file.write(contents);
    file.commit();
    return std::nullopt;
  } catch (const OutputFileError& e) {
    return std::string(e.what());
  }
}
