#include "drip_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// A byte every 50 ms: far more often than any wait for the next byte lasts.
constexpr int kDripMs = 50;
// The answer: a status line, then one header line that never ends.
constexpr char kAnswer[] = "HTTP/1.1 200 OK\r\nX-Goccia: ";
constexpr std::size_t kAnswerBytes = sizeof kAnswer - 1;

}  // namespace

DripServer::DripServer() {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(listener_, 16) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      pipe2(stop_, O_CLOEXEC) != 0) {
    failure_ = std::string("cannot listen on 127.0.0.1: ") + std::strerror(errno);
    return;
  }
  address_ = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  thread_ = std::thread([this] { serve(); });
}

DripServer::~DripServer() {
  if (thread_.joinable()) {
    const char stop = 0;
    [[maybe_unused]] const ssize_t n = write(stop_[1], &stop, 1);
    thread_.join();
  }
  for (int fd : clients_) close(fd);
  for (int fd : {listener_, stop_[0], stop_[1]})
    if (fd >= 0) close(fd);
}

void DripServer::serve() {
  std::vector<std::size_t> sent;  // bytes sent to each client
  while (true) {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    if (poll(fds, 2, kDripMs) < 0 && errno != EINTR) return;
    if (fds[1].revents != 0) return;
    if (fds[0].revents & POLLIN) {
      const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client >= 0) {
        clients_.push_back(client);
        sent.push_back(0);
      }
    }
    for (std::size_t i = 0; i < clients_.size(); ++i) {
      const char byte = sent[i] < kAnswerBytes ? kAnswer[sent[i]] : 'x';
      if (send(clients_[i], &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1) ++sent[i];
    }
  }
}
