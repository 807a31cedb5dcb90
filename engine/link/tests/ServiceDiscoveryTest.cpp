/*
 * Runs ServiceDiscovery on a folder of service files, through which programs of one user find each
 * other. Peers become known in two ways: startDiscovery reads the files already there, and a later
 * announcement comes in through a trigger whose job needs the running event loop, hence the waits
 * with qWaitFor. A peer's end is noticed by its withdrawal or, if it is killed, by the process
 * observer. TFakeSequencer plays the peer as a process of its own, so that a test can end it
 * either way.
 */
#include "LinkTestSupport.h"

#include "engine/link/ServiceDiscovery.h"
#include "engine/link/TriggerListener.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>

namespace {

using Zeltrano::Service;
using Zeltrano::ServiceDiscovery;

constexpr const char* kOwn = "com.vantorell.sonmira";
constexpr const char* kSequencer = "com.vantorell.sxex";

// The order of calls matters: SetUp initializes the discovery, then a test calls Listen, then
// startDiscovery. Peers found at the start are reported during startDiscovery itself, so a
// listener has to be there before it.
class Discovery : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_folder = NewPrivateFolder("discovery");
    ASSERT_TRUE(m_discovery.initialize(kOwn, m_folder));
  }
  void Listen()
  {
    // The callbacks capture the fixture and store each reported service, so a test can count the
    // reports.
    m_discovery.addServiceListener(
        kSequencer, ServiceDiscovery::kChannelName, [this](const Service& s) { m_available.push_back(s); },
        [this](const Service& s) { m_gone.push_back(s); });
  }
  QString PathOf(const char* name) const { return m_folder + '/' + name; }
  void Write(const char* name, const QByteArray& content)
  {
    ASSERT_TRUE(TTestEnvironment::WriteFile(PathOf(name), content));
  }
  // The first line of a service file has to match the display name of the process whose id is on
  // the second. Files built with this line pass that check and can be refused only for the defect
  // under test.
  static QByteArray OwnLine() { return ServiceDiscovery::DisplayNameOfProcess(::getpid()); }

  QString m_folder;
  ServiceDiscovery m_discovery;
  std::vector<Service> m_available;
  std::vector<Service> m_gone;
};

TEST_F(Discovery, AnnouncingWritesTheServiceFileAndWithdrawingRemovesIt)
{
  ASSERT_TRUE(m_discovery.announceService(kOwn, ServiceDiscovery::kChannelName));
  // A service file has three lines: display name, process id and channel name.
  const QByteArray expected = OwnLine() + '\n' + QByteArray::number(::getpid()) + "\nsxexcon_nanomsg\n";
  EXPECT_EQ(TTestEnvironment::ReadFile(PathOf(kOwn)), expected);
  // Neither the group nor others may read the file.
  EXPECT_EQ(QFile(PathOf(kOwn)).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
  EXPECT_TRUE(m_discovery.hasService(kOwn));
  m_discovery.withdrawService(kOwn, ServiceDiscovery::kChannelName);
  EXPECT_FALSE(QFile::exists(PathOf(kOwn)));
  EXPECT_FALSE(m_discovery.hasService(kOwn));
}

TEST_F(Discovery, StaleForeignAndBrokenServiceFilesAreIgnored)
{
  Listen();
  const QByteArray own = OwnLine();
  const QByteArray pid = QByteArray::number(::getpid());
  // No process has this id: it lies above the largest one Linux gives out.
  Write("com.vantorell.dead", "sleep\n999999999\nsxexcon_nanomsg\n");
  // The id is that of a running process but the name differs, as happens when the id of an ended
  // program is given to another.
  Write("com.vantorell.renamed", "another-program\n" + pid + "\nsxexcon_nanomsg\n");
  Write("com.vantorell.words", own + "\nnot-a-number\nsxexcon_nanomsg\n");
  Write("com.vantorell.empty", "");
  // The filler alone reaches the size limit, so the two lines before it push the file over.
  Write("com.vantorell.big",
        own + '\n' + pid + '\n' + QByteArray(ServiceDiscovery::kMaxServiceFileBytes, 'x'));
  Write("com.vantorell.open", own + '\n' + pid + "\nsxexcon_nanomsg\n");
  ASSERT_TRUE(QFile::setPermissions(PathOf("com.vantorell.open"), QFile::ReadOwner | QFile::WriteOwner |
                                                                      QFile::WriteOther | QFile::ReadOther));
  Write("com.vantorell.foreign", own + '\n' + pid + "\nsxexcon_nanomsg\n");
  // Giving a file to another user needs root, so the owner is changed only in such a run.
  if (::getuid() == 0)
    ASSERT_EQ(::chown(QFile::encodeName(PathOf("com.vantorell.foreign")).constData(), 65534, 65534), 0);
  // The target's content is valid, so it is the link itself that gets com.vantorell.link ignored.
  Write("target", own + '\n' + pid + "\nsxexcon_nanomsg\n");
  ASSERT_TRUE(QFile::link(PathOf("target"), PathOf("com.vantorell.link")));
  // The program's own file is never reported as discovered.
  Write(kOwn, own + '\n' + pid + "\nsxexcon_nanomsg\n");

  m_discovery.startDiscovery();
  EXPECT_TRUE(m_discovery.services().isEmpty());
  EXPECT_TRUE(m_available.empty());
}

TEST_F(Discovery, APeerRunningAtStartIsFoundAndItsDeathReported)
{
  Listen();
  TFakeSequencer peer(m_folder, NewEndpoint("running"));
  ASSERT_TRUE(peer.IsReady());
  m_discovery.startDiscovery();
  // No event loop runs between startDiscovery and this check, so the peer must have been reported
  // within the call.
  ASSERT_EQ(m_available.size(), 1u);
  EXPECT_EQ(m_available[0].processId, peer.ProcessId());
  EXPECT_EQ(m_available[0].serviceName, kSequencer);
  EXPECT_TRUE(m_discovery.hasService(kSequencer));
  peer.Kill(); // no withdrawal: the process observer tells
  ASSERT_TRUE(QTest::qWaitFor([&] { return !m_gone.empty(); }, 5000));
  EXPECT_EQ(m_gone[0].processId, m_available[0].processId);
  // A killed peer cannot withdraw its service, so the discovery has to drop the entry itself.
  EXPECT_FALSE(m_discovery.hasService(kSequencer));
}

TEST_F(Discovery, APeerAnnouncingLaterIsFoundByItsTriggerAndItsWithdrawalReported)
{
  Listen();
  // No peer has announced itself yet, so the report awaited below can come only from the trigger.
  m_discovery.startDiscovery();
  TFakeSequencer peer(m_folder, NewEndpoint("later"));
  ASSERT_TRUE(peer.IsReady());
  // The trigger's job runs on the next tick of the pump.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !m_available.empty(); }, 2000));
  EXPECT_EQ(m_available[0].processId, peer.ProcessId());
  ASSERT_TRUE(peer.Quit());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !m_gone.empty(); }, 2000));
  // One announcement gives one report, and the withdrawal adds none.
  EXPECT_EQ(m_available.size(), 1u);
}

// Another program of the user that listens for the same service (a second
// copy of the program) and then goes, killed or ending, leaves the
// discovery listening: a sequencer that starts after it is found by its
// trigger.
TEST_F(Discovery, AnotherListenerForTheServiceThatGoesLeavesTheDiscoveryListening)
{
  Listen();
  m_discovery.startDiscovery();
  // The listener goes once without a chance to tidy up and once in an orderly way; both passes use
  // the same m_discovery.
  for (const bool killed : {true, false}) {
    SCOPED_TRACE(killed ? "killed" : "ended");
    {
      TFakeSequencer other(m_folder, NewEndpoint("other"), {"--listen", kSequencer});
      ASSERT_TRUE(other.IsReady());
      // It hears the trigger too.
      TFakeSequencer peer(m_folder, NewEndpoint("peer"));
      ASSERT_TRUE(peer.IsReady());
      // Waiting for this line proves that the other program was really listening before it is made
      // to go.
      EXPECT_TRUE(other.WaitForLine("triggered com.vantorell.sxex"));
      if (killed)
        other.Kill();
      else
        ASSERT_TRUE(other.Quit());
    }
    // m_available also keeps the services of peer and of the earlier pass, so the new sequencer is
    // looked up by its process id and not by a count.
    const auto found = [&](qint64 id) {
      return std::any_of(m_available.begin(), m_available.end(),
                         [&](const Service& service) { return service.processId == id; });
    };
    TFakeSequencer sequencer(m_folder, NewEndpoint("after"));
    ASSERT_TRUE(sequencer.IsReady());
    EXPECT_TRUE(QTest::qWaitFor([&] { return found(sequencer.ProcessId()); }, 2000))
        << "the sequencer's trigger reaches the discovery";
  }
  // The single mark left is that of m_discovery, which still listens.
  EXPECT_EQ(TriggerListenersOf(kSequencer).size(), 1) << "the gone listeners' marks are taken away";
}

TEST_F(Discovery, EveryMatchingListenerIsToldInItsOrder)
{
  // Positive numbers record an available service, negative ones a service that is gone.
  std::vector<int> calls;
  m_discovery.addServiceListener(
      kOwn, ServiceDiscovery::kChannelName, [&](const Service&) { calls.push_back(1); },
      [&](const Service&) { calls.push_back(-1); });
  m_discovery.addServiceListener(
      kOwn, ServiceDiscovery::kChannelName, [&](const Service&) { calls.push_back(2); },
      [&](const Service&) { calls.push_back(-2); });
  // The service matches but the channel does not, so 3 must never show up in calls.
  m_discovery.addServiceListener(kOwn, "another channel", [&](const Service&) { calls.push_back(3); }, {});
  ASSERT_TRUE(m_discovery.announceService(kOwn, ServiceDiscovery::kChannelName));
  // Announcing again is not merged with the first time: both listeners are told once more.
  ASSERT_TRUE(m_discovery.announceService(kOwn, ServiceDiscovery::kChannelName));
  m_discovery.withdrawService(kOwn, ServiceDiscovery::kChannelName);
  // The two announcements give 1, 2, 1, 2. The single withdrawal removes both entries and reports
  // each to both listeners, giving -1, -2 twice.
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 1, 2, -1, -2, -1, -2}));
  EXPECT_TRUE(m_discovery.services().isEmpty());
}

TEST(DiscoveryFolder, AFolderOpenToOthersIsNotUsed)
{
  const QString open = TTestEnvironment::NewFolder("open-discovery");
  ::chmod(QFile::encodeName(open).constData(), 0777);
  ServiceDiscovery discovery;
  // A given folder is refused when its mode, here 0777, lets others write to it.
  EXPECT_FALSE(discovery.initialize(kOwn, open));
  ServiceDiscovery mine;
  // Without a folder argument initialize chooses the default one, of which only the ending is
  // checked because the start depends on the user.
  EXPECT_TRUE(mine.initialize(kOwn));
  EXPECT_TRUE(mine.serviceFolder().endsWith("/Vantorell/ServiceDiscovery"));
}

} // namespace
