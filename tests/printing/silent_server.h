// A print server that takes every connection and never answers: a Unix socket of the
// test's own, whose connections are held open, unread, until the server is destroyed.
#pragma once

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

class SilentServer {
 public:
  explicit SilentServer(const std::filesystem::path& socket);
  ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  const std::string& socket() const { return socket_; }
  // Why the socket could not be made; "" when it listens.
  const std::string& failure() const { return failure_; }

 private:
  void serve();

  std::string socket_;
  std::string failure_;
  int listener_ = -1;
  int stop_[2] = {-1, -1};
  std::vector<int> held_;
  std::thread thread_;
};
