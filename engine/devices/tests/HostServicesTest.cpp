/*
 * Checks the host's service objects by calling them directly, without starting a device thread.
 * The small handlers and the receiver at the top record what reaches them, so that a test can
 * compare call order, results and lifetimes. Ownership runs through most of the tests: an object
 * made with new or by the class factory starts with one reference, which the test either releases
 * itself or hands over.
 */
#include "engine/devices/HostServices.h"
#include "engine/devices/TComponentFactory.h"
#include "engine/devices/THostApplication.h"
#include "engine/devices/THostClasses.h"
#include "engine/devices/TMessage2.h"
#include "engine/devices/TMessenger.h"
#include "engine/devices/TPlatform2.h"
#include "engine/devices/tests/DeviceTestApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vantorell::Quilo;

namespace {

// A counted object that tells when it goes.
class TWatched final : public TCounted<IIdleHandler>
{
public:
  explicit TWatched(int* alive) : m_alive(alive) { ++*m_alive; }
  ~TWatched() override { --*m_alive; }
  void onIdle() override { ++idles; }
  int idles = 0;

private:
  // Belongs to the test and must outlive the object, whose destructor still writes to it.
  int* m_alive;
};

// An idle handler that says when it needs its next chance.
class TPaced final : public TCounted<IIdleHandler, IIdlePace>
{
public:
  explicit TPaced(std::int32_t delay) : delay(delay) {}
  void onIdle() override {}
  std::int32_t getIdleDelay() override { return delay; }
  // Open to the test, which changes it while the handler is registered: -1 means no chance is
  // needed, 0 means one is due now.
  std::int32_t delay;
};

// Receives messages and records their ids.
class TReceiver final : public TUncounted<IMessageReceiver>
{
public:
  std::int32_t onMessage(IMessage2* message) override
  {
    // Copied into a string, since the message may be gone by the time the test looks at the ids.
    ids.emplace_back(message->getId());
    return 1;
  }
  std::vector<std::string> ids;
};

// Makes a message through the class factory and gives the caller its one reference. A test
// releases it or passes it on with post, after which the messenger answers for it.
IMessage2* NewMessage(const char* id)
{
  FUnknown* object = nullptr;
  EXPECT_EQ(HostClasses().createClassInstance(kMessage2Class.data(), &object), resultOk);
  // The address handed back is taken as that of the IMessage2 part, so it passes through void*
  // unchanged; the second cast then finds the TMessage2 around it.
  auto* message = static_cast<TMessage2*>(static_cast<IMessage2*>(static_cast<void*>(object)));
  message->setId(id);
  return message;
}

} // namespace

TEST(HostServices, HostClassesAnswerTheirInterfacesAndRefuseTheRest)
{
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(HostClasses().queryInterface(IHostApplicationW::iid.data(), &object), resultOk);
  EXPECT_EQ(object, static_cast<IHostApplicationW*>(&HostApplicationW()));
  EXPECT_EQ(HostClasses().queryInterface(IHostApplicationA::iid.data(), &object), resultOk);
  EXPECT_EQ(HostClasses().queryInterface(IHostClasses::iid.data(), &object), resultOk);
  EXPECT_EQ(HostClasses().addRef(), 1u) << "process-wide objects keep no count";
  EXPECT_EQ(HostClasses().queryInterface(IDeviceManager::iid.data(), &object), resultNoInterface);
  // The pointer still held the answer of the query before last, so null here shows that a refused
  // query clears it.
  EXPECT_EQ(object, nullptr);

  // A start value other than null, so that the null check below proves the failed call wrote to
  // it.
  FUnknown* instance = reinterpret_cast<FUnknown*>(1);
  EXPECT_EQ(HostClasses().createClassInstance(kDeviceManagerClass.data(), &instance), resultFalse);
  EXPECT_EQ(instance, nullptr);
  EXPECT_EQ(HostClasses().createClassInstance(kPlatformClass.data(), &instance), resultOk);
  void* platform = nullptr;
  EXPECT_EQ(instance->queryInterface(IPlatform::iid.data(), &platform), resultOk);
  // The factory hands out the one shared platform instead of a new object, which is why nothing is
  // released afterwards.
  EXPECT_EQ(platform, static_cast<IPlatform*>(&HostPlatform()));
  EXPECT_EQ(HostClasses().createClassInstance(kMessengerClass.data(), &instance), resultOk);
  EXPECT_EQ(instance, static_cast<FUnknown*>(&HostMessenger()));
}

TEST(HostServices, ApplicationTextsAndNoMainWindow)
{
  TDeviceTestApplication app;
  char16_t buffer[64];
  ASSERT_EQ(HostApplicationW().getCode(buffer, 64), resultOk);
  EXPECT_EQ(std::u16string(buffer), u"1002");
  EXPECT_STREQ(HostApplicationA().getCode(), "1002");
  // The size includes the terminating null: 3 units leave room for 2 characters of the name.
  ASSERT_EQ(HostApplicationW().getName(buffer, 3), resultOk);
  EXPECT_EQ(std::u16string(buffer).size(), 2u) << "cut to the buffer";
  const char* path = nullptr;
  EXPECT_EQ(HostApplicationA().getPath(&path), resultOk);
  EXPECT_STRNE(path, "");
  void* window = reinterpret_cast<void*>(1);
  EXPECT_EQ(HostApplicationA().getMainWindow(&window), resultFalse);
  EXPECT_EQ(window, nullptr);
}

TEST(HostServices, IdleHandlersInOrderAndRemovalOfAStranger)
{
  TLogCapture log;
  int alive = 0;
  auto* first = new TWatched(&alive);
  auto* second = new TWatched(&alive);
  TPlatform2 platform;
  EXPECT_EQ(platform.addIdleHandler(first), resultOk);
  EXPECT_EQ(platform.addIdleHandler(second), resultOk);
  // A null handler is answered with resultOk but not stored, so the count stays at 2.
  EXPECT_EQ(platform.addIdleHandler(nullptr), resultOk);
  EXPECT_EQ(platform.IdleHandlerCount(), 2);
  platform.RunIdleHandlers();
  EXPECT_EQ(first->idles, 1);
  EXPECT_EQ(second->idles, 1);
  EXPECT_EQ(platform.removeIdleHandler(first), resultOk);
  // The test's own reference keeps the handler alive after its removal, so it can be offered
  // again; this time it is a stranger, and the refusal is logged with the one handler left.
  EXPECT_EQ(platform.removeIdleHandler(first), resultFalse);
  EXPECT_EQ(log.Matching("-> FALSE Remaining handlers: 1").size(), 1);
  EXPECT_EQ(platform.removeIdleHandler(second), resultOk);
  first->release();
  second->release();
  EXPECT_EQ(alive, 0);
  // Which keys are held during the run is unknown, so only the bits above the lowest four are
  // checked.
  EXPECT_EQ(platform.getModifiers() & ~0xFu, 0u);
}

// The device thread sleeps until the handler that needs it soonest; one
// that does not pace itself gets the plain interval.
TEST(HostServices, TheNextIdleChanceComesWhenTheSoonestHandlerNeedsIt)
{
  TLogCapture log;
  int alive = 0;
  auto* plain = new TWatched(&alive);
  auto* never = new TPaced(-1);
  auto* later = new TPaced(2000);
  TPlatform2 platform;
  EXPECT_EQ(platform.NextIdleDelay(100), -1) << "no handler";
  platform.addIdleHandler(never);
  EXPECT_EQ(platform.NextIdleDelay(100), -1);
  platform.addIdleHandler(later);
  // The -1 of the first handler must not win as the smallest number: of -1 and 2000 the answer is
  // 2000.
  EXPECT_EQ(platform.NextIdleDelay(100), 2000);
  later->delay = 0;
  EXPECT_EQ(platform.NextIdleDelay(100), 0) << "due now";
  later->delay = 2000;
  platform.addIdleHandler(plain);
  // The unpaced handler counts with the interval passed in, so the soonest of 100, 2000 and never
  // is 100.
  EXPECT_EQ(platform.NextIdleDelay(100), 100);
  for (IIdleHandler* handler : {static_cast<IIdleHandler*>(plain), static_cast<IIdleHandler*>(never),
                                static_cast<IIdleHandler*>(later)}) {
    EXPECT_EQ(platform.removeIdleHandler(handler), resultOk);
    handler->release();
  }
  EXPECT_EQ(alive, 0);
}

TEST(HostServices, MessageAttributesAndEveryObjectReleased)
{
  int alive = 0;
  auto* message = static_cast<TMessage2*>(NewMessage("deviceWasReset"));
  EXPECT_TRUE(message->idEquals("deviceWasReset"));
  EXPECT_FALSE(message->idEquals(nullptr));
  message->setInt("deviceIndex", -3);
  std::int64_t index = 0;
  EXPECT_EQ(message->getInt("deviceIndex", &index), resultOk);
  EXPECT_EQ(index, -3);
  EXPECT_EQ(message->getInt("missing", &index), resultFalse);
  double value = 0;
  EXPECT_EQ(message->getFloat("deviceIndex", &value), resultFalse) << "an integer is no float";
  message->setText8("name", "card");
  EXPECT_STREQ(message->getText8("name"), "card");
  message->setText16("wide", u"Kärtchen");
  EXPECT_EQ(std::u16string(message->getText16("wide")), u"Kärtchen");
  // The attribute was stored as 8-bit text, and asking for it as wide text gives null instead of a
  // conversion.
  EXPECT_EQ(message->getText16("name"), nullptr);
  auto* named = new TWatched(&alive);
  auto* other = new TWatched(&alive);
  auto* replaced = new TWatched(&alive);
  message->setObject("deviceWasReset", named);
  message->setObject("other", replaced);
  message->setObject("other", other);
  // Setting the second object under the same name made the message drop its reference to this one,
  // so the test's release is the last and the count falls from 3 to 2.
  replaced->release();
  EXPECT_EQ(alive, 2) << "a replaced object attribute is released";
  named->release();
  other->release();
  // The test has given up its references by now; the pointer is still valid only because the
  // message holds the object.
  EXPECT_EQ(message->getObject("other"), static_cast<FUnknown*>(static_cast<IIdleHandler*>(other)));
  EXPECT_EQ(alive, 2) << "the message holds both";
  message->release();
  EXPECT_EQ(alive, 0) << "every object attribute is released with the message";
}

TEST(HostServices, MessengerDeliversInOrderOutsideItsLock)
{
  // Messages alive elsewhere in the process do not matter, as the end is compared with this count
  // and not with zero.
  const int before = TMessage2::LiveCount();
  TMessenger messenger;
  TReceiver one, two;
  IMessage2* withdrawn = NewMessage("b");
  messenger.post(&one, NewMessage("a"));
  messenger.post(&one, withdrawn);
  messenger.post(&two, NewMessage("c"));
  EXPECT_TRUE(messenger.pending(&two));
  EXPECT_EQ(messenger.withdraw(&one, withdrawn), resultOk);
  EXPECT_EQ(messenger.withdraw(&one, withdrawn), resultFalse);
  messenger.post(nullptr, NewMessage("stop"));
  messenger.post(&one, NewMessage("d"));
  // The queue is now a, c, the pair without receiver, d. This call hands out a and c and stops at
  // the empty pair, leaving d for the next call.
  messenger.Deliver();
  EXPECT_EQ(one.ids, std::vector<std::string>{"a"});
  EXPECT_EQ(two.ids, std::vector<std::string>{"c"});
  EXPECT_TRUE(messenger.pending(&one)) << "a pair without receiver ends the tick";
  messenger.Deliver();
  EXPECT_EQ(one.ids, (std::vector<std::string>{"a", "d"}));
  EXPECT_FALSE(messenger.pending(&one));
  EXPECT_EQ(TMessage2::LiveCount(), before);
}

TEST(HostServices, ComponentFactoryWithoutABundleHasNoClasses)
{
  TComponentFactory factory;
  // Without a bundle the factory answers with plain empty values: no classes, an empty name that
  // is not null, and no object.
  EXPECT_EQ(factory.countClasses("Audio Device Manager"), 0);
  EXPECT_STREQ(factory.getClassName("Audio Device Manager", 0), "");
  EXPECT_EQ(factory.createClassInstance("Audio Device Manager", "Device Manager"), nullptr);
}
