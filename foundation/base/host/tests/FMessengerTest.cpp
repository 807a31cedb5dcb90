/*
 * Posts messages through the one FMessenger of the process and checks when, where and in which
 * order they arrive. A post only queues; dispatch then runs a pass on the calling thread and hands
 * each due message to handleMessage or, where the receiver offers it, to receiveMessage. Since the
 * messenger outlives every test, the fixture removes what is left for its receivers. Further tests
 * cover registered names and groups, the stored form of a message and the tick of UpdateTimer.
 */
#include "foundation/base/host/FMessenger.h"
#include "foundation/base/ClassFactory.h"
#include "foundation/base/IPtr.h"
#include "foundation/base/UpdateHandler.h"
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/files/FSimpleArchive.h"
#include "foundation/base/host/FMessage.h"
#include "foundation/base/host/UpdateTimer.h"
#include "foundation/base/objects/CmString.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Records the ids of the messages it handles; an optional hook runs inside
// each delivery.
class Recorder : public CmObject
{
public:
  std::intptr_t handleMessage(FMessage* message) override
  {
    // Noted before the hook runs, so a message whose hook cancels the rest still appears in the
    // list.
    received.push_back(message->getMessageID());
    if (onMessage)
      onMessage(message);
    return 1;
  }
  std::vector<std::string> received;
  std::function<void(FMessage*)> onMessage;
};

// Offers the receiver interface, which is preferred over handleMessage.
class InterfaceReceiver : public Recorder, public IMessageReceiver
{
public:
  ResultCode queryInterface(const TUID iid, void** object) override
  {
    if (FUID::equals(iid, IMessageReceiver::iid)) {
      // The caller receives a counted pointer and has to release it.
      addRef();
      *object = static_cast<IMessageReceiver*>(this);
      return resultOk;
    }
    return Recorder::queryInterface(iid, object);
  }
  // Both bases declare the counting methods; sending them to Recorder keeps one count, whichever
  // interface is held.
  std::uint32_t addRef() override { return Recorder::addRef(); }
  std::uint32_t release() override { return Recorder::release(); }
  ResultCode receiveMessage(IMessage2* message) override
  {
    // A list apart from received lets a test see which of the two routes a message took.
    viaInterface.push_back(message->getMessageID());
    return resultOk;
  }
  std::vector<std::string> viaInterface;
};

FMessenger& messenger()
{
  return *FMessenger::instance();
}

class Messenger : public ::testing::Test
{
protected:
  void TearDown() override
  {
    // The receivers die with the fixture, so messages that still point to them must be gone by
    // then.
    messenger().cancelMessages(&receiver);
    messenger().cancelMessages(&other);
    ASSERT_FALSE(messenger().hasMessages(nullptr, nullptr));
  }
  Recorder receiver;
  Recorder other;
};

TEST_F(Messenger, DeliversInPostingOrderAndOnlyOnDispatch)
{
  messenger().postMessage(&receiver, new FMessage("a"));
  messenger().postMessage(&other, new FMessage("x"));
  messenger().postMessage(&receiver, new FMessage("b"));
  EXPECT_TRUE(receiver.received.empty());
  EXPECT_TRUE(messenger().hasMessages(&receiver, "b"));
  // "x" is waiting, but for the other receiver: a query matches receiver and id together.
  EXPECT_FALSE(messenger().hasMessages(&receiver, "x"));
  messenger().dispatch();
  EXPECT_EQ(receiver.received, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(other.received, (std::vector<std::string>{"x"}));
}

TEST_F(Messenger, APostWakesTheUpdateTimerUntilEverythingIsDelivered)
{
  // The update timer sleeps while nothing waits; a post wakes it, and a
  // delayed message keeps it awake until its pass comes.
  static std::atomic<int> wakes{0};
  // The counter is static because the waker lambda captures nothing; it is set back in case the
  // test runs more than once in a process.
  wakes = 0;
  setUpdateWaker([] { ++wakes; });
  EXPECT_FALSE(messenger().hasPosted());
  // With a delay of 1 the first pass only counts down and the second delivers.
  messenger().postMessage(&receiver, new FMessage("a"), false, 1);
  EXPECT_EQ(wakes, 1);
  EXPECT_TRUE(messenger().hasPosted());
  messenger().dispatch();
  EXPECT_TRUE(messenger().hasPosted()) << "the delayed message waits for the next pass";
  messenger().dispatch();
  EXPECT_EQ(receiver.received, (std::vector<std::string>{"a"}));
  EXPECT_FALSE(messenger().hasPosted());
  // Removes the waker so that posts of later tests do not reach this counter.
  setUpdateWaker(nullptr);
}

TEST_F(Messenger, UniquePostDropsASecondCopy)
{
  auto* second = new FMessage("refresh");
  // A post takes over the reference of new. The extra one keeps the dropped copy alive, so the
  // count of 1 below shows that the messenger gave its own back.
  second->addRef();
  messenger().postMessage(&receiver, new FMessage("refresh"), true);
  messenger().postMessage(&receiver, second, true);
  EXPECT_EQ(second->refCount(), 1);
  second->release();
  // The same id for another receiver is no duplicate and is delivered.
  messenger().postMessage(&other, new FMessage("refresh"), true);
  messenger().dispatch();
  EXPECT_EQ(receiver.received.size(), 1u);
  EXPECT_EQ(other.received.size(), 1u);
}

TEST_F(Messenger, DelayedMessageComesOnThePassAfterItsDelay)
{
  messenger().postMessage(&receiver, new FMessage("late"), false, 100);
  // A delay of 100 lets 100 passes go by without delivery; pass 101 brings the message.
  for (int pass = 0; pass < 100; ++pass)
    messenger().dispatch();
  EXPECT_TRUE(receiver.received.empty());
  messenger().dispatch();
  EXPECT_EQ(receiver.received.size(), 1u);

  // Never posted itself: cancelMessages matches the waiting message by its id, not by its address.
  FMessage probe("late");
  messenger().postMessage(&receiver, new FMessage("late"), false, 3);
  messenger().dispatch();
  messenger().cancelMessages(&receiver, &probe);
  // A delay of 3 would deliver on the fourth pass. One pass ran before the cancel, so five more
  // are ample to expose a message that survived.
  for (int pass = 0; pass < 5; ++pass)
    messenger().dispatch();
  EXPECT_EQ(receiver.received.size(), 1u);
}

TEST_F(Messenger, CancelInsideADeliveryRemovesTheRestOfThePass)
{
  receiver.onMessage = [this](FMessage* message) {
    if (message->isMessage("first")) {
      // Runs on the thread that is dispatching, so this cancel must not wait for the pass to end
      // as one from another thread does. It takes "second" out although the pass had already
      // picked it up.
      messenger().cancelMessages(&receiver);
      // Only the ready queue holds entries now: the plain test looks at
      // the posted queue alone.
      EXPECT_FALSE(messenger().hasMessages(nullptr, nullptr));
      EXPECT_TRUE(messenger().hasMessages(&other, nullptr));
    }
  };
  messenger().postMessage(&receiver, new FMessage("first"));
  messenger().postMessage(&receiver, new FMessage("second"));
  messenger().postMessage(&other, new FMessage("kept"));
  messenger().dispatch();
  EXPECT_EQ(receiver.received, (std::vector<std::string>{"first"}));
  EXPECT_EQ(other.received, (std::vector<std::string>{"kept"}));
}

TEST_F(Messenger, ReceiverInterfaceIsPreferredAndForeignMessagesIgnored)
{
  IPtr<InterfaceReceiver> target = owned(new InterfaceReceiver);
  IPtr<FMessage> message = owned(new FMessage("via"));
  // The post uses up one reference; this one replaces it, so that message stays valid and is back
  // at 1 after delivery.
  message->addRef();
  EXPECT_EQ(messenger().post(static_cast<CmObject*>(target.get()), static_cast<IMessage2*>(message.get())),
            resultOk);
  EXPECT_EQ(messenger().post(&receiver, nullptr), resultFalse);
  messenger().dispatch();
  EXPECT_EQ(target->viaInterface, (std::vector<std::string>{"via"}));
  EXPECT_TRUE(target->received.empty());
  EXPECT_EQ(message->refCount(), 1);
  // A message without a receiver must not upset the pass, and TearDown confirms that nothing stays
  // posted.
  messenger().postMessage(nullptr, new FMessage("nobody"));
  messenger().dispatch();
}

TEST_F(Messenger, PostingFromAnotherThreadWhileDispatching)
{
  constexpr int kMessages = 2000;
  std::atomic<bool> done{false};
  std::thread poster([&] {
    for (int i = 0; i < kMessages; ++i)
      messenger().postMessage(&receiver, new FMessage(std::to_string(i).c_str()));
    done = true;
  });
  // The flag is read before the queue. Once done is true every post has been made, so an empty
  // queue then means that all are delivered; in the other order a late post could be missed.
  while (!done || messenger().hasMessages(&receiver, nullptr))
    messenger().dispatch();
  poster.join();
  ASSERT_EQ(receiver.received.size(), std::size_t(kMessages));
  // Posts from one thread keep their order even while passes run in between.
  for (int i = 0; i < kMessages; ++i)
    ASSERT_EQ(receiver.received[i], std::to_string(i));
}

TEST_F(Messenger, CancelFromAnotherThreadDuringAPass)
{
  std::atomic<bool> inDelivery{false};
  std::atomic<bool> release{false};
  receiver.onMessage = [&](FMessage* message) {
    if (message->isMessage("block")) {
      inDelivery = true;
      while (!release)
        std::this_thread::yield();
    }
  };
  messenger().postMessage(&receiver, new FMessage("block"));
  messenger().postMessage(&receiver, new FMessage("pending"));
  std::thread canceller([&] {
    while (!inDelivery)
      std::this_thread::yield();
    // Has to come before the cancel. The cancel waits for the pass, and the pass waits in the hook
    // for this flag, so the opposite order would hang both threads.
    release = true;
    // Waits for the running pass, then finds nothing left of it.
    messenger().cancelMessages(&receiver);
  });
  messenger().dispatch();
  canceller.join();
  // Both messages belonged to the running pass, and the cancel waited for it, so "pending" was
  // still delivered.
  EXPECT_EQ(receiver.received.size(), 2u);
}

TEST(MessengerRegistry, NamesAndGroups)
{
  Recorder first, second;
  FMessenger& m = messenger();
  EXPECT_TRUE(m.registerObject("remote", &first));
  EXPECT_FALSE(m.registerObject("remote", &second));
  EXPECT_EQ(m.registeredObject("remote"), &first);
  // Unregistering also cancels what waits for the object, which matters here because first is a
  // local variable.
  m.postMessage(&first, new FMessage("pending"));
  EXPECT_TRUE(m.unregisterObject("remote"));
  EXPECT_FALSE(m.hasMessages(&first, nullptr));
  EXPECT_FALSE(m.unregisterObject("remote"));

  const std::int32_t a = m.createGroup();
  const std::int32_t b = m.createGroup();
  EXPECT_EQ(b, a + 1);
  EXPECT_TRUE(m.addToGroup(b, &second));
  EXPECT_FALSE(m.addToGroup(b + 1, &second));
  // Group numbers are positions, so removing one moves the later ones down. If a is 4 and b is 5,
  // second is found under 4 afterwards, and the old value of b no longer names its group.
  EXPECT_TRUE(m.removeGroup(a));
  EXPECT_EQ(m.groupMembers(a), (std::vector<CmObject*>{&second}));
  EXPECT_TRUE(m.removeFromGroup(a, &second));
  EXPECT_FALSE(m.removeFromGroup(a, &second));
  EXPECT_TRUE(m.removeGroup(a));
  EXPECT_FALSE(m.removeGroup(a));
}

TEST(MessengerRegistry, CreatedByIdIsTheOneMessengerAndMessagesAreNew)
{
  TUID id;
  IMessenger::iid.copyTo(id);
  // The id of the messenger yields the shared object, so nothing is released here; a message made
  // by id is new and is released below.
  EXPECT_EQ(ClassFactory::instance()->createInstanceById(id), static_cast<FObject*>(&messenger()));
  IMessage2::iid.copyTo(id);
  FObject* made = ClassFactory::instance()->createInstanceById(id);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->isKindOf(FMessage::kClassName));
  made->release();
}

TEST(FMessage, AttributesCopyAndStoredForm)
{
  FMessage message("PathChanged");
  std::int64_t integer = 7;
  EXPECT_EQ(message.getInt("missing", &integer), resultFalse);
  // A missing attribute overwrites the 7 with 0, so a default placed in the variable beforehand is
  // lost.
  EXPECT_EQ(integer, 0);
  message.setInt("flags", 3);
  message.setString16("path", u"/a/b");
  message.setFloat("gain", 0.5);
  IPtr<CmString> object = owned(new CmString("o"));
  message.setUnknown("object", static_cast<FObject*>(object.get()));
  // The message holds a reference of its own, which it gives back when the attribute is set to
  // null.
  EXPECT_EQ(object->refCount(), 2);
  EXPECT_EQ(message.getObject("object"), object.get());
  message.setUnknown("object", nullptr);
  EXPECT_EQ(object->refCount(), 1);

  FMessage copy(message);
  EXPECT_TRUE(copy.isMessage("PathChanged"));
  EXPECT_FALSE(copy.isMessage("pathchanged"));
  EXPECT_EQ(copy.getIntAttribute("flags"), 3);
  // The copy has its own attribute objects and does not share those of the original.
  EXPECT_NE(AttributeHolder::find(copy.attributes(), "path"),
            AttributeHolder::find(message.attributes(), "path"));

  FMemoryStream stream;
  {
    FSimpleArchive writer(&stream, 1);
    ASSERT_TRUE(message.writeArchive(writer));
  }
  stream.rewind();
  FSimpleArchive reader(&stream, 0);
  FMessage read;
  ASSERT_TRUE(read.readArchive(reader));
  EXPECT_STREQ(read.getMessageID(), "PathChanged");
  EXPECT_EQ(std::u16string(read.getString("path")), u"/a/b");
  double gain = 0;
  EXPECT_EQ(read.getFloat("gain", &gain), resultOk);
  EXPECT_DOUBLE_EQ(gain, 0.5);
}

TEST(UpdateTimer, EachTickDispatchesFirst)
{
  // Static because the timer's work lambda captures nothing and must reach the receiver and the
  // result this way.
  static Recorder* s_receiver = nullptr;
  static std::size_t s_seenAtWork = 0;
  Recorder receiver;
  s_receiver = &receiver;
  UpdateTimer timer([] { s_seenAtWork = s_receiver->received.size(); });
  messenger().postMessage(&receiver, new FMessage("tick"));
  // Called directly, so no real clock is involved. The work sees 1 message received; had it run
  // ahead of the dispatch it would see 0.
  timer.onTimer(nullptr);
  EXPECT_EQ(s_seenAtWork, 1u);
}

} // namespace
