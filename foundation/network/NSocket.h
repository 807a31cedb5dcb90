#pragma once

#include <cstdint>
#include <string>

// The result codes of the networking layer.
constexpr std::int32_t kNetOk = 0;
constexpr std::int32_t kNetNoSocket = -3001;
constexpr std::int32_t kNetConnectFailed = -3003;
constexpr std::int32_t kNetNoAddress = -3004;

// What a wait on a socket waits for.
enum class ENetWait : std::int32_t
{
  kRead = 0,
  kWrite = 1,
  kException = 2
};

// An IPv4 address and port in host order, as a socket reports them.
struct NAddress
{
  std::uint32_t address = 0;
  std::uint16_t port = 0;
};

// One BSD socket. Sends never raise SIGPIPE: a peer that went away yields
// -1, never the end of the process.
class NSocket
{
public:
  NSocket() = default;
  explicit NSocket(bool nonBlocking) : m_nonBlocking(nonBlocking) {}
  NSocket(const NSocket&) = delete;
  NSocket& operator=(const NSocket&) = delete;
  ~NSocket();

  std::int32_t create(int family, int type, int protocol);
  // A dotted address as it is, otherwise the first IPv4 address of the name.
  std::int32_t connect(const char* host, std::uint16_t port);
  // 0 ms waits without limit, -1 only looks; true when the socket is ready.
  bool wait(ENetWait kind, std::int32_t milliseconds);
  // True also when the count cannot be read, so that a reader tries.
  bool bytesAvailable(std::int32_t& count);
  std::int32_t receive(void* buffer, std::int32_t length);
  std::int32_t send(const void* data, std::int32_t length);
  // Datagrams: the address to receive on (a dotted one), the sender of each
  // one received and the target of each one sent.
  std::int32_t bind(const char* address, std::uint16_t port);
  std::int32_t allowBroadcast();
  std::int32_t receiveFrom(void* buffer, std::int32_t length, NAddress& sender);
  std::int32_t sendTo(const void* data, std::int32_t length, const char* address, std::uint16_t port);
  std::int32_t localAddress(NAddress& address) const;
  std::int32_t peerAddress(NAddress& address) const;
  void close();
  // Any thread: ends the connection both ways, so that a read or a send
  // blocked on another thread returns at once. The descriptor stays open
  // until close(), on the owner's thread, after the others let go of it:
  // a descriptor closed under a blocked call could be reused meanwhile.
  void interrupt();
  bool isValid() const { return m_descriptor >= 0; }
  int descriptor() const { return m_descriptor; }
  std::int32_t protocol() const { return m_protocol; }

private:
  int m_descriptor = -1;
  std::int32_t m_protocol = 0;
  bool m_nonBlocking = false;
  bool m_closed = false;
};

// "%u.%u.%u.%u" of an address in host order.
std::string DottedAddress(std::uint32_t address);
