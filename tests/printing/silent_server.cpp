#include "silent_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

SilentServer::SilentServer(const std::filesystem::path& socket) : socket_(socket.string()) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (socket_.size() >= sizeof address.sun_path) {
    failure_ = "socket path too long: " + socket_;
    return;
  }
  std::memcpy(address.sun_path, socket_.c_str(), socket_.size() + 1);
  listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0 ||
      bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 16) != 0 || pipe2(stop_, O_CLOEXEC) != 0) {
    failure_ = std::string("cannot listen on ") + socket_ + ": " + std::strerror(errno);
    return;
  }
  thread_ = std::thread([this] { serve(); });
}

SilentServer::~SilentServer() {
  if (thread_.joinable()) {
    const char stop = 0;
    [[maybe_unused]] const ssize_t n = write(stop_[1], &stop, 1);
    thread_.join();
  }
  for (int fd : held_) close(fd);
  for (int fd : {listener_, stop_[0], stop_[1]})
    if (fd >= 0) close(fd);
  std::filesystem::remove(socket_);
}

void SilentServer::serve() {
  while (true) {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0 && errno != EINTR) return;
    if (fds[1].revents != 0) return;
    if (fds[0].revents & POLLIN) {
      const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client >= 0) held_.push_back(client);
    }
  }
}
