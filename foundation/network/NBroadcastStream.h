#pragma once

#include "foundation/network/NStream.h"

#include <cstdint>
#include <string>

// Datagrams to every host of the local network on one port, or from any of
// them: a stream that sends, or one that receives, never both.
class NBroadcastStream : public NStream
{
public:
  enum class EDirection : std::int32_t
  {
    kSend = 0,
    kReceive = 1
  };
  static constexpr const char* kBroadcastAddress = "255.255.255.255";
  static constexpr const char* kAnyAddress = "0.0.0.0";

  // The address is where a sending stream sends and what a receiving one
  // listens on; the tests keep both on the loopback address.
  NBroadcastStream(std::uint16_t port, EDirection direction, std::string address = std::string());

  // A datagram socket that may broadcast, or one bound to the port (port 0:
  // one of the system's choice, then the local port). False before the
  // layer is switched on.
  bool open();
  // Success without action: the socket goes with the stream or its abort.
  bool close() { return true; }
  // Receiving only: waits until a datagram comes (or the stream is aborted)
  // and takes that one, remembering its sender. -1 when it cannot read.
  std::int32_t read(void* buffer, std::int32_t length);
  // Sending only: one datagram to the address on the port; -1 on failure.
  std::int32_t write(const void* data, std::int32_t length);

  std::uint16_t port() const { return m_port; }
  EDirection direction() const { return m_direction; }
  // The sender of the datagram read last.
  const std::string& senderAddress() const { return m_senderAddress; }
  std::uint16_t senderPort() const { return m_senderPort; }

  std::int32_t readRaw(void* buffer, std::int32_t count) override { return read(buffer, count); }
  std::int32_t writeRaw(const void* buffer, std::int32_t count) override { return write(buffer, count); }

private:
  std::uint16_t m_port;
  EDirection m_direction;
  std::string m_address;
  std::string m_senderAddress;
  std::uint16_t m_senderPort = 0;
};
