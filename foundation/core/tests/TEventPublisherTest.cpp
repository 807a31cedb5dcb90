/*
 * Checks who is called when a publisher sends an event, in which order and with what arguments.
 * Recording subscribers write each call to a log owned by the test and can then run a reaction,
 * which lets a test change subscriptions, destroy objects or block in the middle of a delivery.
 * The log is declared before its subscribers because they hold a reference to it.
 */
#include "foundation/core/TEventPublisher.h"
#include "foundation/core/TEventSubscriber.h"
#include "foundation/core/TSubscriptionGroup.h"
#include "foundation/core/TThreadEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The brace lists in the subscriber and the tests fill the fields by position, so their order must
// match.
struct TReceived
{
  QString m_who;
  int m_code;
  long m_value;
  double m_number;
  void* m_object;
  TEventPublisher* m_publisher;
  int m_flags;
  bool operator==(const TReceived&) const = default;
};

class TRecordingSubscriber : public TEventSubscriber
{
public:
  TRecordingSubscriber(const QString& name, std::vector<TReceived>& log) : TEventSubscriber(name), m_log(log)
  {
  }
  // Leaving here and not in the base class keeps this override, m_log and m_reaction alive until a
  // call on another thread has ended.
  ~TRecordingSubscriber() override { LeaveAllPublishers(); }
  void OnEvent(int code, long value, double number, void* object, TEventPublisher* publisher,
               int flags) override
  {
    // The call is logged before the reaction, which may destroy this subscriber; after it no
    // member is touched.
    m_log.push_back({GetSubscriberName(), code, value, number, object, publisher, flags});
    if (m_reaction)
      m_reaction();
  }
  std::function<void()> m_reaction;

private:
  std::vector<TReceived>& m_log;
};

std::vector<QString> Who(const std::vector<TReceived>& log)
{
  std::vector<QString> names;
  for (const TReceived& received : log)
    names.push_back(received.m_who);
  return names;
}

} // namespace

TEST(TEventPublisher, DeliversToSubscribersOfTheCodeInOrderExceptTheExcluded)
{
  std::vector<TReceived> log;
  TEventPublisher publisher("Playback", 5, false);
  TRecordingSubscriber a("A", log), b("B", log), all("All", log), other("Other", log);
  publisher.Subscribe(nullptr, 0, &a, true);
  publisher.Subscribe(nullptr, 0, &a); // the same subscription again
  publisher.Subscribe(nullptr, 0, &b);
  publisher.SubscribeAll(all);
  publisher.Subscribe(nullptr, 0, &all); // all codes and this one: still called once
  publisher.Subscribe(nullptr, 1, &other);

  int data = 0;
  // B is subscribed but passed as the one to leave out, and Other listens to code 1 alone.
  publisher.SendNotification(0, 7, 2.5, &data, &b, 3);
  EXPECT_EQ(log, (std::vector<TReceived>{{"A", 0, 7, 2.5, &data, &publisher, 3},
                                         {"All", 0, 7, 2.5, &data, &publisher, 3}}));
  log.clear();
  publisher.SendNotification(1);
  EXPECT_EQ(Who(log), (std::vector<QString>{"All", "Other"}));

  log.clear();
  // One call is enough although A subscribed twice, since the repeat added nothing.
  publisher.Unsubscribe(0, &a);
  // Also takes away the separate subscription to code 0, as the last check shows.
  publisher.UnsubscribeAll(all);
  publisher.SendNotification(0);
  EXPECT_EQ(Who(log), std::vector<QString>{"B"});
  EXPECT_TRUE(publisher.IsSubscribed(0, &b));
  EXPECT_FALSE(publisher.IsSubscribed(0, &all));
}

TEST(TEventPublisher, FindsTheFirstLivingPublisherByName)
{
  EXPECT_EQ(TEventPublisher::Find("GlobalNotifier"), nullptr);
  auto first = std::make_unique<TEventPublisher>("GlobalNotifier");
  TEventPublisher second("GlobalNotifier");
  EXPECT_EQ(TEventPublisher::Find("GlobalNotifier"), first.get());
  first.reset();
  EXPECT_EQ(TEventPublisher::Find("GlobalNotifier"), &second);
}

TEST(TEventPublisher, GroupRemovesItsSubscriptionsOnEveryPublisher)
{
  std::vector<TReceived> log;
  TEventPublisher one("One"), two("Two");
  TRecordingSubscriber section("Section", log);
  {
    TSubscriptionGroup group;
    one.Subscribe(&group, 41, &section, true);
    two.Subscribe(&group, 41, &section, true);
    two.Subscribe(nullptr, 42, &section);
    // The group stays usable after this: a later Subscribe can join it again.
    group.Unsubscribe();
    one.SendNotification(41);
    two.SendNotification(41);
    EXPECT_TRUE(log.empty());
    one.Subscribe(&group, 41, &section);
  } // the group's end removes what was added since
  one.SendNotification(41);
  two.SendNotification(42);
  EXPECT_EQ(Who(log), std::vector<QString>{"Section"}) << "the subscription outside the group stays";
}

TEST(TEventPublisher, ChangesDuringADeliveryAreSafe)
{
  std::vector<TReceived> log;
  auto publisher = std::make_unique<TEventPublisher>("AudioFile");
  TRecordingSubscriber first("First", log);
  auto second = std::make_unique<TRecordingSubscriber>("Second", log);
  auto third = std::make_unique<TRecordingSubscriber>("Third", log);
  TRecordingSubscriber fourth("Fourth", log);
  for (TEventSubscriber* subscriber :
       std::vector<TEventSubscriber*>{&first, second.get(), third.get(), &fourth})
    publisher->Subscribe(nullptr, 0, subscriber);

  // The first removes the third and destroys the second before they are called.
  first.m_reaction = [&] {
    publisher->Unsubscribe(0, third.get());
    second.reset();
  };
  publisher->SendNotification(0);
  EXPECT_EQ(Who(log), (std::vector<QString>{"First", "Fourth"}));

  // A subscriber that destroys itself and then the publisher ends the delivery.
  log.clear();
  // Left in place, it would unsubscribe the third again before its turn.
  first.m_reaction = nullptr;
  third->m_reaction = [&] {
    // Copied first: destroying the subscriber destroys this closure too.
    auto* ownSubscriber = &third;
    auto* ownPublisher = &publisher;
    ownSubscriber->reset();
    ownPublisher->reset();
  };
  // Subscribing again puts the third at the end, behind the fourth.
  publisher->Subscribe(nullptr, 0, third.get());
  // The publisher is gone when the third returns, so the delivery may not touch it after that
  // call.
  publisher->SendNotification(0);
  EXPECT_EQ(Who(log), (std::vector<QString>{"First", "Fourth", "Third"}));
  EXPECT_EQ(publisher, nullptr);
}

TEST(TEventPublisher, DestroyedSubscriberWaitsForACallOnAnotherThread)
{
  std::vector<TReceived> log;
  TEventPublisher publisher("Playback");
  auto subscriber = std::make_unique<TRecordingSubscriber>("Slow", log);
  TThreadEvent inside, release;
  std::atomic<bool> callFinished{false};
  subscriber->m_reaction = [&] {
    inside.Set();
    release.Wait(10000);
    callFinished = true;
  };
  publisher.Subscribe(nullptr, 0, subscriber.get());
  std::thread sender([&] { publisher.SendNotification(0); });
  // The call must be running before the reset, or the subscriber could leave before it is ever
  // called.
  ASSERT_TRUE(inside.Wait(10000));
  // Another thread has to release the call, because this one is held in the reset until the call
  // ends.
  std::thread releaser([&] { release.Set(); });
  subscriber.reset(); // must not return while the call runs
  EXPECT_TRUE(callFinished.load());
  sender.join();
  releaser.join();
}
