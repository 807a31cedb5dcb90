/*
 * Sends or receives single datagrams over a socket that open() prepares and hands to the base
 * stream. read() waits on that socket in short slices so that an abort is noticed, then records
 * the sender; write() goes to the address and port fixed at construction.
 */
#include "foundation/network/NBroadcastStream.h"

#include <netinet/in.h>
#include <sys/socket.h>

namespace {

// A blocked read looks this often whether the stream was aborted.
constexpr std::int32_t kAbortCheckMs = 100;

} // namespace

NBroadcastStream::NBroadcastStream(std::uint16_t port, EDirection direction, std::string address)
    : m_port(port), m_direction(direction), m_address(std::move(address))
{
  if (m_address.empty())
    m_address = direction == EDirection::kSend ? kBroadcastAddress : kAnyAddress;
}

bool NBroadcastStream::open()
{
  if (!isSwitchedOn() || isAborted())
    return false;
  auto socket = std::make_unique<NSocket>();
  if (socket->create(AF_INET, SOCK_DGRAM, 0) != kNetOk)
    return false;
  // A sender takes its port at once, so that the stream knows its local end.
  const bool ready = m_direction == EDirection::kSend
                         ? socket->allowBroadcast() == kNetOk && socket->bind(kAnyAddress, 0) == kNetOk
                         : socket->bind(m_address.c_str(), m_port) == kNetOk;
  // Returning here destroys the unique_ptr, which closes the half-prepared socket; only a ready
  // one is adopted.
  if (!ready)
    return false;
  adoptSocket(std::move(socket));
  if (m_direction == EDirection::kReceive)
    m_port = localPort();
  return true;
}

std::int32_t NBroadcastStream::read(void* buffer, std::int32_t length)
{
  if (m_direction != EDirection::kReceive || length < 0)
    return -1;
  // A wait that times out returns false and usable() is tested again, so an abort is seen after
  // about 100 ms at most.
  while (usable() && !socket()->wait(ENetWait::kRead, kAbortCheckMs))
    ;
  if (!usable())
    return -1;
  NAddress sender;
  const std::int32_t got = socket()->receiveFrom(buffer, length, sender);
  if (got < 0)
    return -1;
  m_senderAddress = DottedAddress(sender.address);
  m_senderPort = sender.port;
  countRead(got);
  return got;
}

std::int32_t NBroadcastStream::write(const void* data, std::int32_t length)
{
  if (m_direction != EDirection::kSend || !usable())
    return -1;
  return socket()->sendTo(data, length, m_address.c_str(), m_port);
}
