#pragma once

#include "foundation/base/objects/CmObject.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FMessage;
class FStreamer;
struct NUrl;

// The wire names of the network messenger.
namespace NetMessages {
constexpr const char* kScheme = "stmp";
constexpr std::uint16_t kDefaultPort = 6991;
constexpr const char* kMessengerName = "kNetMessengerName";
constexpr const char* kAvailable = "kNetAvailableMessage";
constexpr const char* kByeBye = "kNetByeByeMessage";
constexpr const char* kHallo = "kSendHalloMsg";
constexpr const char* kRemoteAddress = "kMsgRemoteIPAddr";
constexpr const char* kRemotePort = "kMsgRemotePort";
constexpr const char* kHalloPort = "msgPort";
} // namespace NetMessages

// A peer of the messenger: an "stmp" URL's host and port.
struct NPeer
{
  std::string host;
  std::uint16_t port = NetMessages::kDefaultPort;
  bool operator==(const NPeer&) const = default;
};

// One message on a connection: the recipient name, an int32 0 and the
// message's own archive, all in a simple archive.
bool WriteNetMessageFrame(FStreamer& stream, const char* recipient, FMessage& message);
// The message of a frame (a new reference), or null when the frame is broken.
FMessage* ReadNetMessageFrame(FStreamer& stream, std::string& recipient);

// Delivers messages to other hosts, one TCP connection per message. The
// layer is not wired to any feature; nothing listens for the peers it is
// told about unless its owner does.
class NMessenger : public CmObject
{
public:
  NMessenger();
  ~NMessenger() override;

  // The first messenger made and not yet destroyed; null when none.
  static NMessenger* instance();

  void setOwnPort(std::uint16_t port) { m_ownPort = port; }
  std::uint16_t ownPort() const { return m_ownPort; }
  // Any thread.
  void addPeer(const std::string& host, std::uint16_t port);
  void removePeer(const std::string& host, std::uint16_t port);
  std::vector<NPeer> peers() const;

  // The peer appeared, left or said hello; false for other messages.
  std::intptr_t handleMessage(FMessage* message) override;

  // Sends through the handler of the URL's scheme, on a thread of its own;
  // a peer that cannot be reached is removed. False, and nothing sent, when
  // no handler is registered for the scheme. Messages still under way are
  // waited for when the messenger goes.
  bool sendImportantMessage(const NUrl& url, const char* recipient, FMessage* message);

private:
  // The sending thread's work.
  void sendNow(const NUrl& url, const std::string& recipient, FMessage* message);

  mutable std::mutex m_peerLock;
  std::vector<NPeer> m_peers;
  std::uint16_t m_ownPort = 0;
  std::mutex m_senderLock;
  std::vector<std::thread> m_senders;
};
