#pragma once

#include "foundation/base/FLock.h"
#include "foundation/base/host/IMessage.h"
#include "foundation/base/objects/CmObject.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

class FMessage;
class FPostedMessage;

// The process-wide messenger: it queues messages for receivers and delivers
// them, in posting order, on the thread that drives dispatch (the
// application's update timer), optionally after a number of dispatch passes
// and optionally dropping a second copy of a message still waiting. Any
// thread may post. Locks are taken in the order registry, dispatch, queue;
// all three are recursive, so a receiver may post, cancel or ask from
// inside its delivery.
class FMessenger : public CmObject, public IMessenger
{
  FOBJECT_CLASS(FMessenger, CmObject)

public:
  FMessenger();
  ~FMessenger() override;

  // The one messenger; null once it is destroyed at exit.
  static FMessenger* instance();

  ResultCode queryInterface(const TUID iid, void** object) override;
  std::uint32_t addRef() override { return 1; }
  std::uint32_t release() override { return 1; }
  ResultCode post(FUnknown* receiver, IMessage* message) override;
  ResultCode cancel(FUnknown* receiver, IMessage* message) override;
  bool hasMessages(FUnknown* receiver) override { return hasMessages(receiver, nullptr); }

  // Any thread. Takes over the caller's reference of `message`.
  void postMessage(FUnknown* receiver, FMessage* message, bool unique = false, std::int32_t delay = 0);
  // Every entry for the receiver whose id equals the message's, or every
  // entry for the receiver without a message; waiting ones of the running
  // pass too.
  void cancelMessages(FUnknown* receiver, FMessage* message = nullptr);
  bool hasMessages(FUnknown* receiver, const char* id);
  // Whether anything waits for a dispatch pass (also a delayed message).
  bool hasPosted();
  // One dispatch pass; runs on the update timer's thread.
  void dispatch();

  bool registerObject(const char* name, CmObject* object);
  bool unregisterObject(const char* name);
  CmObject* registeredObject(const char* name);
  // Group ids are positions counted from 1: removing a group moves every
  // later group one id down.
  std::int32_t createGroup();
  bool addToGroup(std::int32_t group, CmObject* object);
  bool removeFromGroup(std::int32_t group, CmObject* object);
  bool removeGroup(std::int32_t group);
  std::vector<CmObject*> groupMembers(std::int32_t group);

private:
  static void deliver(FPostedMessage& entry);
  static void removeMatching(std::deque<FPostedMessage*>& queue, FUnknown* receiver, const char* id,
                             std::vector<FPostedMessage*>& removed);

  FLock m_queueLock;
  FLock m_dispatchLock;
  FLock m_registryLock;
  std::deque<FPostedMessage*> m_posted;
  std::deque<FPostedMessage*> m_ready;
  std::map<std::string, CmObject*> m_registry;
  std::vector<std::vector<CmObject*>> m_groups;
};
