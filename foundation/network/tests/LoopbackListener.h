#pragma once

#include <cstdint>
#include <string>

// A listening socket on 127.0.0.1 with a port of the system's choice, for
// the tests: it accepts one connection at a time, each step bounded in time.
class LoopbackListener
{
public:
  LoopbackListener();
  ~LoopbackListener();
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  std::uint16_t Port() const { return m_port; }
  // The descriptor of the next connection, or -1 after the time limit.
  int Accept(int timeoutMs = 5000);
  // Everything the connection sends until it closes (or the time limit).
  static std::string ReadAll(int connection, int timeoutMs = 5000);

private:
  int m_socket = -1;
  std::uint16_t m_port = 0;
};
