// A print server that drips: a TCP server on 127.0.0.1 of the test's own that takes every
// connection, never reads it, and sends it an answer that never ends, one byte every
// few hundredths of a second.
#pragma once

#include <string>
#include <thread>
#include <vector>

class DripServer {
 public:
  DripServer();
  ~DripServer();
  DripServer(const DripServer&) = delete;
  DripServer& operator=(const DripServer&) = delete;

  // "127.0.0.1:PORT", as CUPS_SERVER names it.
  const std::string& address() const { return address_; }
  // Why the server could not listen; "" when it listens.
  const std::string& failure() const { return failure_; }

 private:
  void serve();

  std::string address_;
  std::string failure_;
  int listener_ = -1;
  int stop_[2] = {-1, -1};
  std::vector<int> clients_;
  std::thread thread_;
};
