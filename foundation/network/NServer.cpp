/*
 * Creates an IPv4 stream socket on construction and closes it on close() or destruction, whichever
 * comes first.
 */
#include "foundation/network/NServer.h"

#include <sys/socket.h>

NServer::NServer(std::uint16_t port, std::int32_t protocol) : m_port(port), m_protocol(protocol)
{
  (void)m_socket.create(AF_INET, SOCK_STREAM, protocol);
}

NServer::~NServer()
{
  m_socket.close();
}

void NServer::close()
{
  m_socket.close();
  m_state = EState::kClosed;
}
