#pragma once

#include "foundation/network/NSocket.h"

// The socket of a server, made at once; what listens on it is its owner's.
class NServer
{
public:
  enum class EState : std::int32_t
  {
    kOpen = 0,
    kClosed = 3
  };

  explicit NServer(std::uint16_t port = 0, std::int32_t protocol = 6);
  NServer(const NServer&) = delete;
  NServer& operator=(const NServer&) = delete;
  ~NServer();

  void close();
  EState state() const { return m_state; }
  std::uint16_t port() const { return m_port; }
  NSocket& socket() { return m_socket; }

private:
  std::uint16_t m_port;
  std::int32_t m_protocol;
  NSocket m_socket;
  EState m_state = EState::kOpen;
};
