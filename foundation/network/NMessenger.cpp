/*
 * Sends framed messages to peers, each on a thread of its own, and keeps the list of known peers.
 * Incoming messages reach handleMessage(), which edits that list and answers an arrival through
 * sendImportantMessage(); a failed send drops the peer again. m_peerLock guards the peers and
 * m_senderLock the threads, and no thread holds both at once.
 */
#include "foundation/network/NMessenger.h"

#include "foundation/base/files/FSimpleArchive.h"
#include "foundation/base/host/FMessage.h"
#include "foundation/base/host/FMessenger.h"
#include "foundation/network/NStream.h"
#include "foundation/network/NUrlHandler.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<NMessenger*> s_instance{nullptr};

constexpr std::int32_t kWriteMode = 1;
constexpr std::int32_t kReadMode = 0;

} // namespace

bool WriteNetMessageFrame(FStreamer& stream, const char* recipient, FMessage& message)
{
  FSimpleArchive archive(&stream, kWriteMode);
  return FSimpleArchive::writeString(String(recipient), archive) && stream.writeInt32(0) &&
         message.writeArchive(archive);
}

FMessage* ReadNetMessageFrame(FStreamer& stream, std::string& recipient)
{
  FSimpleArchive archive(&stream, kReadMode);
  String name;
  // Starts nonzero so that a read leaving it untouched cannot pass for the expected 0.
  std::int32_t zero = -1;
  if (!FSimpleArchive::readString(name, archive) || !stream.readInt32(zero) || zero != 0)
    return nullptr;
  name.makeNarrow(0);
  recipient = name.text8() ? name.text8() : "";
  auto* message = new FMessage;
  if (!message->readArchive(archive)) {
    // The caller gets null and could not release the message, so its reference is given up here.
    message->release();
    return nullptr;
  }
  return message;
}

NMessenger::NMessenger()
{
  if (FMessenger* messenger = FMessenger::instance())
    messenger->registerObject(NetMessages::kMessengerName, this);
  NMessenger* none = nullptr;
  // Takes the slot only while it is empty, so a second messenger does not displace the first.
  s_instance.compare_exchange_strong(none, this);
}

NMessenger::~NMessenger()
{
  std::vector<std::thread> senders;
  {
    std::lock_guard lock(m_senderLock);
    // Swapped out so that the joins run without m_senderLock. They come before the peers are
    // cleared because a sending thread still uses this object and may call removePeer().
    senders.swap(m_senders);
  }
  for (std::thread& sender : senders)
    sender.join();
  if (FMessenger* messenger = FMessenger::instance())
    messenger->unregisterObject(NetMessages::kMessengerName);
  NMessenger* self = this;
  // Clears the slot only if this messenger holds it.
  s_instance.compare_exchange_strong(self, nullptr);
  std::lock_guard lock(m_peerLock);
  m_peers.clear();
}

NMessenger* NMessenger::instance()
{
  return s_instance;
}

void NMessenger::addPeer(const std::string& host, std::uint16_t port)
{
  std::lock_guard lock(m_peerLock);
  const NPeer peer{host, port};
  if (std::find(m_peers.begin(), m_peers.end(), peer) == m_peers.end())
    m_peers.push_back(peer);
}

void NMessenger::removePeer(const std::string& host, std::uint16_t port)
{
  std::lock_guard lock(m_peerLock);
  const auto found = std::find(m_peers.begin(), m_peers.end(), NPeer{host, port});
  if (found != m_peers.end())
    m_peers.erase(found);
}

std::vector<NPeer> NMessenger::peers() const
{
  std::lock_guard lock(m_peerLock);
  return m_peers;
}

std::intptr_t NMessenger::handleMessage(FMessage* received)
{
  if (!received)
    return 0;
  FMessage& message = *received;
  const char* address = message.getString8(NetMessages::kRemoteAddress);
  const std::string host = address ? address : "";
  if (message.isMessage(NetMessages::kAvailable)) {
    const auto port = static_cast<std::uint16_t>(message.getIntAttribute(NetMessages::kRemotePort));
    addPeer(host, port);
    auto* hallo = new FMessage(NetMessages::kHallo);
    // The receiver of the answer builds its own peer entry from this port.
    hallo->setIntAttribute(NetMessages::kHalloPort, m_ownPort);
    sendImportantMessage(NUrl{NetMessages::kScheme, host, port}, NetMessages::kMessengerName, hallo);
    // The sending thread holds its own reference, so this one can go while the message is still
    // under way.
    hallo->release();
    return 1;
  }
  if (message.isMessage(NetMessages::kByeBye)) {
    removePeer(host, static_cast<std::uint16_t>(message.getIntAttribute(NetMessages::kRemotePort)));
    return 1;
  }
  if (message.isMessage(NetMessages::kHallo)) {
    addPeer(host, static_cast<std::uint16_t>(message.getIntAttribute(NetMessages::kHalloPort)));
    return 1;
  }
  return 0;
}

bool NMessenger::sendImportantMessage(const NUrl& url, const char* recipient, FMessage* message)
{
  if (!NUrlHandlers::IsRegistered(url.scheme))
    return false;
  // Taken before the thread starts, because the caller may release its reference as soon as this
  // returns. The URL and the name are copied into the thread for the same reason.
  message->addRef();
  std::lock_guard lock(m_senderLock);
  m_senders.emplace_back([this, url, name = std::string(recipient), message] {
    sendNow(url, name, message);
    message->release();
  });
  return true;
}

// On the sending thread.
void NMessenger::sendNow(const NUrl& url, const std::string& recipient, FMessage* message)
{
  const std::unique_ptr<NUrlHandler> handler = NUrlHandlers::Create(url);
  if (!handler)
    return;
  // A failure shows only as the missing peer, since sendImportantMessage() does not wait for this
  // outcome.
  if (!handler->open() || !WriteNetMessageFrame(*handler->stream(), recipient.c_str(), *message)) {
    removePeer(url.host, url.port);
    return;
  }
  handler->close();
}
