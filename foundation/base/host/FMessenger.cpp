#include "foundation/base/host/FMessenger.h"

#include "foundation/base/UpdateHandler.h"
#include "foundation/base/host/FMessage.h"
#include "foundation/base/host/FPostedMessage.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace {

FMessenger s_messenger;
std::atomic<FMessenger*> s_instance{&s_messenger};

MetaClass s_messengerById(
    nullptr,
    []() -> FObject* {
      FMessenger* messenger = FMessenger::instance();
      return messenger;
    },
    IMessenger::iid);

bool sameId(FMessage* a, const char* id)
{
  const char* mine = a ? a->getMessageID() : nullptr;
  return std::strcmp(mine ? mine : "", id ? id : "") == 0;
}

FMessage* asMessage(IMessage* message)
{
  FObject* object = FObject::unknownToObject(message);
  if (!object)
    return nullptr;
  FMessage* result = object->isKindOf(FMessage::kClassName) ? static_cast<FMessage*>(object) : nullptr;
  object->release();
  return result;
}

} // namespace

FPostedMessage::~FPostedMessage()
{
  if (m_message)
    m_message->release();
}

bool FPostedMessage::matches(FUnknown* receiver, const char* id) const
{
  return (!receiver || m_receiver == receiver) && (!id || sameId(m_message, id));
}

FMessenger::FMessenger() = default;

FMessenger::~FMessenger()
{
  s_instance.store(nullptr);
  for (FPostedMessage* entry : m_posted)
    entry->release();
  for (FPostedMessage* entry : m_ready)
    entry->release();
  m_posted.clear();
  m_ready.clear();
}

FMessenger* FMessenger::instance()
{
  return s_instance.load();
}

ResultCode FMessenger::queryInterface(const TUID iid, void** object)
{
  if (FUID::equals(iid, IMessenger::iid)) {
    *object = static_cast<IMessenger*>(this);
    return resultOk;
  }
  return CmObject::queryInterface(iid, object);
}

ResultCode FMessenger::post(FUnknown* receiver, IMessage* message)
{
  FMessage* posted = asMessage(message);
  if (!posted)
    return resultFalse;
  postMessage(receiver, posted);
  return resultOk;
}

ResultCode FMessenger::cancel(FUnknown* receiver, IMessage* message)
{
  cancelMessages(receiver, asMessage(message));
  return resultOk;
}

void FMessenger::postMessage(FUnknown* receiver, FMessage* message, bool unique, std::int32_t delay)
{
  if (!message)
    return;
  {
    std::lock_guard queueGuard(m_queueLock);
    if (unique) {
      const char* id = message->getMessageID();
      for (FPostedMessage* entry : m_posted)
        if (entry->receiver() == receiver && sameId(entry->message(), id)) {
          message->release();
          return;
        }
    }
    m_posted.push_back(new FPostedMessage(message, receiver, delay));
  }
  wakeUpdateTimer();
}

bool FMessenger::hasPosted()
{
  std::lock_guard queueGuard(m_queueLock);
  return !m_posted.empty();
}

void FMessenger::removeMatching(std::deque<FPostedMessage*>& queue, FUnknown* receiver, const char* id,
                                std::vector<FPostedMessage*>& removed)
{
  auto keep = std::stable_partition(queue.begin(), queue.end(), [&](FPostedMessage* entry) {
    return !(entry->receiver() == receiver && (!id || sameId(entry->message(), id)));
  });
  removed.insert(removed.end(), keep, queue.end());
  queue.erase(keep, queue.end());
}

void FMessenger::cancelMessages(FUnknown* receiver, FMessage* message)
{
  std::vector<FPostedMessage*> removed;
  {
    std::lock_guard dispatchGuard(m_dispatchLock);
    std::lock_guard queueGuard(m_queueLock);
    const char* id = message ? message->getMessageID() : nullptr;
    removeMatching(m_posted, receiver, id, removed);
    removeMatching(m_ready, receiver, id, removed);
  }
  // Released outside the locks: a message's destruction may post again.
  for (FPostedMessage* entry : removed)
    entry->release();
}

bool FMessenger::hasMessages(FUnknown* receiver, const char* id)
{
  std::lock_guard dispatchGuard(m_dispatchLock);
  std::lock_guard queueGuard(m_queueLock);
  if (!receiver && !id)
    return !m_posted.empty();
  for (const auto* queue : {&m_posted, &m_ready})
    for (FPostedMessage* entry : *queue)
      if (entry->matches(receiver, id))
        return true;
  return false;
}

void FMessenger::dispatch()
{
  {
    // A quick look without the dispatch lock: nothing posted, nothing to do.
    std::lock_guard queueGuard(m_queueLock);
    if (m_posted.empty())
      return;
  }
  std::lock_guard dispatchGuard(m_dispatchLock);
  {
    std::lock_guard queueGuard(m_queueLock);
    std::deque<FPostedMessage*> waiting;
    for (FPostedMessage* entry : m_posted) {
      if (entry->delay() < 1) {
        m_ready.push_back(entry);
      } else {
        entry->countDown();
        waiting.push_back(entry);
      }
    }
    m_posted.swap(waiting);
  }
  for (;;) {
    FPostedMessage* entry = nullptr;
    {
      std::lock_guard queueGuard(m_queueLock);
      if (m_ready.empty())
        break;
      entry = m_ready.front();
      m_ready.pop_front();
    }
    deliver(*entry);
    entry->release();
  }
}

void FMessenger::deliver(FPostedMessage& entry)
{
  FUnknown* receiver = entry.receiver();
  FMessage* message = entry.message();
  if (!receiver || !message)
    return;
  void* answer = nullptr;
  if (receiver->queryInterface(IMessageReceiver::iid, &answer) == resultOk && answer) {
    auto* messageReceiver = static_cast<IMessageReceiver*>(answer);
    messageReceiver->receiveMessage(static_cast<IMessage2*>(message));
    messageReceiver->release();
    return;
  }
  if (FObject* object = FObject::unknownToObject(receiver)) {
    if (object->isKindOf(CmObject::kClassName))
      static_cast<CmObject*>(object)->handleMessage(message);
    object->release();
  }
}

bool FMessenger::registerObject(const char* name, CmObject* object)
{
  std::lock_guard registryGuard(m_registryLock);
  return m_registry.emplace(name ? name : "", object).second;
}

bool FMessenger::unregisterObject(const char* name)
{
  std::lock_guard registryGuard(m_registryLock);
  const auto found = m_registry.find(name ? name : "");
  if (found == m_registry.end())
    return false;
  CmObject* object = found->second;
  m_registry.erase(found);
  cancelMessages(object);
  return true;
}

CmObject* FMessenger::registeredObject(const char* name)
{
  std::lock_guard registryGuard(m_registryLock);
  const auto found = m_registry.find(name ? name : "");
  return found == m_registry.end() ? nullptr : found->second;
}

std::int32_t FMessenger::createGroup()
{
  std::lock_guard registryGuard(m_registryLock);
  m_groups.emplace_back();
  return static_cast<std::int32_t>(m_groups.size());
}

bool FMessenger::addToGroup(std::int32_t group, CmObject* object)
{
  std::lock_guard registryGuard(m_registryLock);
  if (group < 1 || group > static_cast<std::int32_t>(m_groups.size()))
    return false;
  m_groups[group - 1].push_back(object);
  return true;
}

bool FMessenger::removeFromGroup(std::int32_t group, CmObject* object)
{
  std::lock_guard registryGuard(m_registryLock);
  if (group < 1 || group > static_cast<std::int32_t>(m_groups.size()))
    return false;
  auto& members = m_groups[group - 1];
  const auto found = std::find(members.begin(), members.end(), object);
  if (found == members.end())
    return false;
  members.erase(found);
  return true;
}

bool FMessenger::removeGroup(std::int32_t group)
{
  std::lock_guard registryGuard(m_registryLock);
  if (group < 1 || group > static_cast<std::int32_t>(m_groups.size()))
    return false;
  m_groups.erase(m_groups.begin() + (group - 1));
  return true;
}

std::vector<CmObject*> FMessenger::groupMembers(std::int32_t group)
{
  std::lock_guard registryGuard(m_registryLock);
  if (group < 1 || group > static_cast<std::int32_t>(m_groups.size()))
    return {};
  return m_groups[group - 1];
}
