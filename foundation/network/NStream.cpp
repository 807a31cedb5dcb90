/*
 * Runs one socket on behalf of a stream, behind a process-wide switch. open or adoptSocket fills
 * m_socket, and the transfers then pass through usable(), which wants the switch on, a valid
 * descriptor and no abort. An abort sets a flag and interrupts the socket, so another thread may
 * call it while a read is blocked. Nothing here clears that flag, so an aborted stream cannot be
 * opened again.
 */
#include "foundation/network/NStream.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

std::atomic<bool> NStream::s_switchedOn{false};

NStream::~NStream()
{
  close();
}

void NStream::switchOn()
{
  s_switchedOn = true;
}

void NStream::switchOff()
{
  s_switchedOn = false;
}

bool NStream::isSwitchedOn()
{
  return s_switchedOn;
}

int NStream::socketType() const
{
  return SOCK_STREAM;
}

int NUDPStream::socketType() const
{
  return SOCK_DGRAM;
}

bool NStream::open(const char* host, std::uint16_t port, std::int32_t protocol)
{
  if (!isSwitchedOn() || m_closed)
    return false;
  m_socket = std::make_unique<NSocket>();
  const int type = socketType();
  // The default protocol 6 is TCP and does not fit a datagram socket, so that kind passes 0 and
  // lets the system choose.
  if (m_socket->create(AF_INET, type, type == SOCK_STREAM ? protocol : 0) != kNetOk ||
      m_socket->connect(host, port) != kNetOk) {
    m_socket.reset();
    return false;
  }
  NAddress local;
  m_socket->localAddress(local);
  m_localPort = local.port;
  // The local address text only when the address is known by a name.
  sockaddr_in name{};
  name.sin_family = AF_INET;
  name.sin_addr.s_addr = htonl(local.address);
  char reverse[NI_MAXHOST];
  // NI_NAMEREQD turns a missing name into an error instead of returning the digits. The lookup may
  // wait for the resolver, which adds to the time open takes.
  m_localAddress = ::getnameinfo(reinterpret_cast<sockaddr*>(&name), sizeof name, reverse, sizeof reverse,
                                 nullptr, 0, NI_NAMEREQD) == 0
                       ? DottedAddress(local.address)
                       : std::string();
  m_remoteAddress = " ";
  NAddress peer;
  if (m_socket->peerAddress(peer) == kNetOk) {
    m_remoteAddress = DottedAddress(peer.address);
    m_remotePort = peer.port;
  }
  m_connected = true;
  return true;
}

void NStream::adoptSocket(std::unique_ptr<NSocket> socket)
{
  m_socket = std::move(socket);
  NAddress local;
  m_socket->localAddress(local);
  m_localPort = local.port;
  m_localAddress = DottedAddress(local.address);
  m_connected = true;
}

void NStream::close()
{
  if (m_socket)
    m_socket->close();
  // The status falls back to kNotConnected, unless an abort came first: that keeps it at kClosed.
  m_connected = false;
}

std::int32_t NStream::read(void* buffer, std::int32_t length)
{
  if (!usable() || length <= 0)
    return usable() ? 0 : -1;
  auto* bytes = static_cast<char*>(buffer);
  std::int32_t total = 0;
  while (total < length) {
    const std::int32_t got = m_socket->receive(bytes + total, length - total);
    // An end or error after some bytes still returns those: 10 asked for and 4 received before the
    // close gives 4. Callers must compare the result with the length.
    if (got <= 0)
      break;
    total += got;
  }
  m_bytesRead += total;
  return total;
}

std::int32_t NStream::write(const void* data, std::int32_t length)
{
  if (!usable() || length < 0)
    return -1;
  const auto* bytes = static_cast<const char*>(data);
  std::int32_t total = 0;
  while (total < length) {
    const std::int32_t sent = m_socket->send(bytes + total, length - total);
    if (sent <= 0)
      break;
    total += sent;
  }
  return total;
}

std::int32_t NStream::readLine(std::string& line)
{
  line.clear();
  if (!usable())
    return -1;
  bool any = false;
  // The limit counts stored bytes, not the terminator: after exactly 65536 bytes the line feed
  // stays unread and the next call returns it as an empty line.
  while (line.size() < static_cast<std::size_t>(kMaxLineLength) && !m_closed) {
    char byte = 0;
    if (m_socket->receive(&byte, 1) != 1)
      break;
    ++m_bytesRead;
    // Tells an empty line, which returns 0, from an end before the first byte, which returns -1.
    any = true;
    if (byte == '\n' || byte == '\0')
      break;
    line.push_back(byte);
  }
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  if (!any)
    return -1;
  return static_cast<std::int32_t>(line.size());
}

bool NStream::waitForData(std::int32_t milliseconds)
{
  return usable() && m_socket->wait(ENetWait::kRead, milliseconds);
}

bool NStream::bytesAvailable(std::int32_t& count)
{
  count = 0;
  return usable() && m_socket->bytesAvailable(count);
}

void NStream::abort()
{
  if (m_closed)
    return;
  // Set before the interrupt, so that a reader woken by it already finds the stream closed.
  m_closed = true;
  if (m_socket)
    m_socket->interrupt();
}

NStream::EStatus NStream::status() const
{
  if (m_closed)
    return EStatus::kClosed;
  return m_connected ? EStatus::kOpen : EStatus::kNotConnected;
}
