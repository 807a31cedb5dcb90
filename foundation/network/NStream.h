#pragma once

#include "foundation/base/objects/FStreamer.h"
#include "foundation/network/NSocket.h"

#include <atomic>
#include <memory>
#include <string>

// A stream over one TCP connection. Until the layer is switched on every
// operation fails without touching the network.
class NStream : public FStreamer
{
public:
  // Status of a stream.
  enum class EStatus : std::int32_t
  {
    kOpen = 0,
    kClosed = 1,
    kNotConnected = 2
  };

  NStream() = default;
  NStream(const NStream&) = delete;
  NStream& operator=(const NStream&) = delete;
  ~NStream() override;

  // The layer's init procedure "NStream"; switchOff undoes it for tests.
  static void switchOn();
  static void switchOff();
  static bool isSwitchedOn();

  bool open(const char* host, std::uint16_t port, std::int32_t protocol = 6);
  void close();
  // Until the length is reached, the peer closes or an error occurs.
  std::int32_t read(void* buffer, std::int32_t length);
  // Until everything is sent or an error occurs.
  std::int32_t write(const void* data, std::int32_t length);
  // Reads up to a line feed, a zero byte or the end of the connection; the
  // line has no final line feed nor the carriage return before it. At most
  // kMaxLineLength bytes are taken. The length, or -1 when closed or empty.
  static constexpr std::int32_t kMaxLineLength = 64 * 1024;
  std::int32_t readLine(std::string& line);
  bool waitForData(std::int32_t milliseconds);
  bool bytesAvailable(std::int32_t& count);
  // Once, from any thread: ends the connection so that a blocked read
  // returns; the socket is closed with the stream, or by close().
  void abort();

  EStatus status() const;
  const std::string& remoteAddress() const { return m_remoteAddress; }
  const std::string& localAddress() const { return m_localAddress; }
  std::uint16_t remotePort() const { return m_remotePort; }
  std::uint16_t localPort() const { return m_localPort; }
  std::int64_t bytesRead() const { return m_bytesRead; }
  void resetCounter() { m_bytesRead = 0; }

  std::int32_t readRaw(void* buffer, std::int32_t count) override { return read(buffer, count); }
  std::int32_t writeRaw(const void* buffer, std::int32_t count) override { return write(buffer, count); }
  std::int64_t seek(std::int64_t, std::int32_t) override { return -1; }
  std::int64_t tell() override { return m_bytesRead; }
  bool isValid() override { return m_connected && !m_closed; }

protected:
  // The kind of socket the stream connects: a stream or datagrams.
  virtual int socketType() const;
  bool usable() const { return isSwitchedOn() && m_socket && m_socket->isValid() && !m_closed; }
  bool isAborted() const { return m_closed; }
  NSocket* socket() const { return m_socket.get(); }
  // A socket set up by a derived stream, which the stream then owns as its own.
  void adoptSocket(std::unique_ptr<NSocket> socket);
  void countRead(std::int32_t bytes) { m_bytesRead += bytes; }

private:
  std::unique_ptr<NSocket> m_socket;
  // Set by abort, possibly from another thread than the reader's.
  std::atomic<bool> m_closed{false};
  bool m_connected = false;
  std::string m_remoteAddress;
  std::uint16_t m_remotePort = 0;
  std::string m_localAddress;
  std::uint16_t m_localPort = 0;
  std::int64_t m_bytesRead = 0;
  static std::atomic<bool> s_switchedOn;
};

// The same over UDP: connect fixes the default peer.
class NUDPStream : public NStream
{
protected:
  int socketType() const override;
};
