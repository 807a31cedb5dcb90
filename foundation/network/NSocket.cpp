/*
 * Wraps one IPv4 socket descriptor: create() makes it, the other calls work on it, and close() or
 * the destructor ends it. A negative descriptor marks the absence of a socket. Sends and receives
 * start over when a signal interrupts them, and return the byte count or -1. Callers pass and get
 * ports and numeric addresses in host byte order; the conversion to network order happens next to
 * the system calls.
 */
#include "foundation/network/NSocket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

NSocket::~NSocket()
{
  close();
}

std::int32_t NSocket::create(int family, int type, int protocol)
{
  m_descriptor = ::socket(family, type | SOCK_CLOEXEC, protocol);
  if (m_descriptor < 0)
    return kNetNoSocket;
  m_protocol = protocol;
  m_closed = false;
  // The setting belongs to this object, not to a descriptor, so it has to be applied to each new
  // one.
  if (m_nonBlocking) {
    int on = 1;
    ::ioctl(m_descriptor, FIONBIO, &on);
  }
  return kNetOk;
}

std::int32_t NSocket::connect(const char* host, std::uint16_t port)
{
  if (m_descriptor < 0)
    return kNetNoSocket;
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(port);
  // A dotted address is used directly; anything else goes through the resolver, whose first result
  // is taken.
  if (::inet_pton(AF_INET, host, &target.sin_addr) != 1) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = m_protocol;
    addrinfo* found = nullptr;
    // The copy below replaces the whole target, so the port has to go through the lookup too.
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host, service.c_str(), &hints, &found) != 0 || !found)
      return kNetConnectFailed;
    std::memcpy(&target, found->ai_addr, sizeof target);
    ::freeaddrinfo(found);
  }
  int result;
  do
    result = ::connect(m_descriptor, reinterpret_cast<const sockaddr*>(&target), sizeof target);
  while (result != 0 && errno == EINTR);
  return result == 0 ? kNetOk : kNetConnectFailed;
}

bool NSocket::wait(ENetWait kind, std::int32_t milliseconds)
{
  // FD_SET on a descriptor of FD_SETSIZE or more would write outside the set.
  if (m_descriptor < 0 || m_descriptor >= FD_SETSIZE)
    return false;
  fd_set set;
  FD_ZERO(&set);
  FD_SET(m_descriptor, &set);
  timeval limit{};
  timeval* timeout = &limit;
  // 0 waits without limit. A positive value is split, so 2500 gives 2 s and 500000 microseconds. A
  // negative one leaves the limit at zero, which only polls.
  if (milliseconds == 0)
    timeout = nullptr;
  else if (milliseconds > 0) {
    limit.tv_sec = milliseconds / 1000;
    limit.tv_usec = (milliseconds % 1000) * 1000;
  }
  fd_set* read = kind == ENetWait::kRead ? &set : nullptr;
  fd_set* write = kind == ENetWait::kWrite ? &set : nullptr;
  fd_set* exception = kind == ENetWait::kException ? &set : nullptr;
  // A timeout (0) and a failure (-1), an interrupting signal included, both come back as false.
  return ::select(m_descriptor + 1, read, write, exception, timeout) > 0;
}

bool NSocket::bytesAvailable(std::int32_t& count)
{
  int pending = 0;
  // Without a descriptor, or when the query fails, the answer is true and count stays as it was.
  if (m_descriptor < 0 || ::ioctl(m_descriptor, FIONREAD, &pending) != 0)
    return true;
  count = pending;
  return pending > 0;
}

std::int32_t NSocket::receive(void* buffer, std::int32_t length)
{
  if (m_descriptor < 0 || length < 0)
    return -1;
  std::memset(buffer, 0, static_cast<std::size_t>(length));
  ssize_t got;
  do
    got = ::recv(m_descriptor, buffer, static_cast<std::size_t>(length), MSG_NOSIGNAL);
  while (got < 0 && errno == EINTR);
  // On a stream socket, 0 means that the peer has finished sending.
  return got < 0 ? -1 : static_cast<std::int32_t>(got);
}

std::int32_t NSocket::send(const void* data, std::int32_t length)
{
  if (m_descriptor < 0 || length < 0)
    return -1;
  // MSG_NOSIGNAL: Linux has no per-socket SO_NOSIGPIPE.
  ssize_t sent;
  do
    sent = ::send(m_descriptor, data, static_cast<std::size_t>(length), MSG_NOSIGNAL);
  while (sent < 0 && errno == EINTR);
  // This can be less than length; the rest is then left to the caller.
  return sent < 0 ? -1 : static_cast<std::int32_t>(sent);
}

namespace {

// Does no name lookup: null or anything but a dotted address gives false.
bool DottedTarget(const char* address, std::uint16_t port, sockaddr_in& target)
{
  target = {};
  target.sin_family = AF_INET;
  target.sin_port = htons(port);
  return address && ::inet_pton(AF_INET, address, &target.sin_addr) == 1;
}

} // namespace

std::int32_t NSocket::bind(const char* address, std::uint16_t port)
{
  sockaddr_in local;
  if (m_descriptor < 0)
    return kNetNoSocket;
  if (!DottedTarget(address, port, local) ||
      ::bind(m_descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
    return kNetNoAddress;
  return kNetOk;
}

// Linux refuses to send a datagram to a broadcast address unless this option is set.
std::int32_t NSocket::allowBroadcast()
{
  int on = 1;
  if (m_descriptor < 0)
    return kNetNoSocket;
  return ::setsockopt(m_descriptor, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) == 0 ? kNetOk : kNetNoSocket;
}

std::int32_t NSocket::receiveFrom(void* buffer, std::int32_t length, NAddress& sender)
{
  // Cleared first, so that a failed call does not leave the sender of an earlier datagram.
  sender = {};
  if (m_descriptor < 0 || length < 0)
    return -1;
  std::memset(buffer, 0, static_cast<std::size_t>(length));
  sockaddr_in from{};
  socklen_t size = sizeof from;
  ssize_t got;
  do
    got = ::recvfrom(m_descriptor, buffer, static_cast<std::size_t>(length), MSG_NOSIGNAL,
                     reinterpret_cast<sockaddr*>(&from), &size);
  while (got < 0 && errno == EINTR);
  if (got < 0)
    return -1;
  if (from.sin_family == AF_INET)
    sender = {ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)};
  return static_cast<std::int32_t>(got);
}

std::int32_t NSocket::sendTo(const void* data, std::int32_t length, const char* address, std::uint16_t port)
{
  sockaddr_in target;
  if (m_descriptor < 0 || length < 0 || !DottedTarget(address, port, target))
    return -1;
  ssize_t sent;
  do
    sent = ::sendto(m_descriptor, data, static_cast<std::size_t>(length), MSG_NOSIGNAL,
                    reinterpret_cast<const sockaddr*>(&target), sizeof target);
  while (sent < 0 && errno == EINTR);
  return sent < 0 ? -1 : static_cast<std::int32_t>(sent);
}

namespace {

std::int32_t AddressOf(int descriptor, bool peer, NAddress& address)
{
  sockaddr_in name{};
  socklen_t length = sizeof name;
  const int result = peer ? ::getpeername(descriptor, reinterpret_cast<sockaddr*>(&name), &length)
                          : ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&name), &length);
  if (descriptor < 0 || result != 0 || name.sin_family != AF_INET) {
    address = {};
    return kNetNoAddress;
  }
  address.address = ntohl(name.sin_addr.s_addr);
  address.port = ntohs(name.sin_port);
  return kNetOk;
}

} // namespace

std::int32_t NSocket::localAddress(NAddress& address) const
{
  return AddressOf(m_descriptor, false, address);
}

std::int32_t NSocket::peerAddress(NAddress& address) const
{
  return AddressOf(m_descriptor, true, address);
}

void NSocket::close()
{
  if (m_descriptor < 0 || m_closed)
    return;
  // The shutdown comes before the close because it wakes a thread blocked on the socket, which
  // closing the descriptor alone does not do on Linux.
  m_closed = true;
  ::shutdown(m_descriptor, SHUT_RDWR);
  ::close(m_descriptor);
  m_descriptor = -1;
}

// Ends the traffic but keeps the descriptor, so its number cannot be reused while another thread
// is still in a call on it. close() is still needed afterwards.
void NSocket::interrupt()
{
  if (m_descriptor >= 0)
    ::shutdown(m_descriptor, SHUT_RDWR);
}

std::string DottedAddress(std::uint32_t address)
{
  // Four numbers of up to three digits, three dots and the terminator: 12 + 3 + 1 = 16.
  char text[16];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", (address >> 24) & 0xFF, (address >> 16) & 0xFF,
                (address >> 8) & 0xFF, address & 0xFF);
  return text;
}
