/*
 * Listens on a loopback TCP port from construction on, then hands out accepted connections and
 * drains them, with poll bounding each wait.
 */
#include "LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

LoopbackListener::LoopbackListener()
{
  m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port in the address is 0, so bind picks a free one and getsockname reads it back. If a
  // step fails, m_port stays 0.
  if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::listen(m_socket, 8) == 0 &&
      ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    m_port = ntohs(address.sin_port);
}

LoopbackListener::~LoopbackListener()
{
  ::close(m_socket);
}

int LoopbackListener::Accept(int timeoutMs)
{
  pollfd ready{m_socket, POLLIN, 0};
  if (::poll(&ready, 1, timeoutMs) != 1)
    return -1;
  // The caller owns the returned descriptor and must close it.
  return ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
}

std::string LoopbackListener::ReadAll(int connection, int timeoutMs)
{
  std::string received;
  char buffer[4096];
  pollfd ready{connection, POLLIN, 0};
  // The limit starts anew for each chunk, so it bounds the silence between chunks, not the whole
  // read.
  while (::poll(&ready, 1, timeoutMs) == 1) {
    const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0)
      break;
    received.append(buffer, static_cast<std::size_t>(got));
  }
  return received;
}
