#include "LinkTestSupport.h"

#include "engine/link/SequencerDriverAnswer.h"
#include "engine/link/SequencerRemote.h"
#include "engine/link/ServiceDiscovery.h"

#include <QDir>
#include <QSignalSpy>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace {

// A sequencer program that writes each argument it gets on a line of a file.
class Link : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_folder = NewPrivateFolder("installed");
    m_program = m_folder + "/sequencer";
    m_arguments = m_folder + "/arguments";
    ASSERT_TRUE(WriteArgumentRecorder(m_program, m_arguments));
  }
  void Install(const char* file, const QByteArray& name, const QByteArray& version)
  {
    ASSERT_TRUE(TTestEnvironment::WriteFile(m_folder + '/' + file,
                                            AeppDescription(name, version, QFile::encodeName(m_program))));
  }
  // The link, connected to a sequencer side bound in the test.
  std::unique_ptr<SequencerRemote> Connected()
  {
    auto remote = std::make_unique<SequencerRemote>(m_folder);
    m_sequencer = std::make_unique<NanomsgChannel>(NewEndpoint("remote"));
    EXPECT_TRUE(m_sequencer->open(false));
    remote->channel().setEndpoint(m_sequencer->endpoint());
    EXPECT_TRUE(remote->connect());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return remote->channel().isAttached() && m_sequencer->isAttached(); }, 5000));
    return remote;
  }
  QByteArray Received()
  {
    QByteArray got;
    QTest::qWaitFor([&] { return !(got = m_sequencer->receive(false)).isEmpty(); }, 5000);
    return got;
  }
  void Send(const QByteArray& bytes) { m_sequencer->send(bytes, false); }
  // The arguments the sequencer program was started with.
  QStringList StartedWith()
  {
    QTest::qWaitFor([&] { return QFile::exists(m_arguments); }, 10000);
    const QByteArray lines = TTestEnvironment::ReadFile(m_arguments);
    QFile::remove(m_arguments);
    QStringList arguments = QString::fromUtf8(lines).split('\n');
    arguments.removeLast();
    return arguments;
  }

  QString m_folder;
  QString m_program;
  QString m_arguments;
  std::unique_ptr<NanomsgChannel> m_sequencer;
};

TEST_F(Link, FinishingAnEditSendsThePathAndBringsTheSequencerToTheFront)
{
  Install("a.aepp", "Hexmor", "12.0");
  auto remote = Connected();
  remote->finishedFileEdit("/a/b.wav");
  EXPECT_EQ(Received(), "2;finishedFileEdit;/a/b.wav;");
  EXPECT_EQ(StartedWith(), (QStringList{"-open", ""}));
  remote->cancelFileEdit("/a/b.wav");
  EXPECT_EQ(Received(), "2;cancelFileEdit;/a/b.wav;");
  // A path the peer would split is not sent; the sequencer still comes to
  // the front, and that start is awaited here so that it cannot land in the
  // next test's folder.
  remote->finishedFileEdit("/a;b.wav");
  EXPECT_EQ(StartedWith(), (QStringList{"-open", ""}));
  remote->cancelFileEdit("/c.wav");
  EXPECT_EQ(Received(), "2;cancelFileEdit;/c.wav;");
}

TEST_F(Link, OpeningAProjectStartsTheSequencerUnlessConnected)
{
  Install("a.aepp", "Hexmor", "12.0");
  SequencerRemote alone(m_folder);
  EXPECT_TRUE(alone.isAvailable());
  alone.openProject("/p/song.prj", 12.5, 3);
  EXPECT_EQ(StartedWith(), (QStringList{"-open", "/p/song.prj"}));

  auto remote = Connected();
  remote->openProject("/p/song.prj", 12.5, 3);
  EXPECT_EQ(Received(), "2;openProject;/p/song.prj;12.500000;3.000000;");
  EXPECT_EQ(StartedWith(), (QStringList{"-open", ""}));
}

TEST_F(Link, WithoutAnInstalledSequencerNothingIsAvailableUntilOneConnects)
{
  SequencerRemote alone(m_folder);
  EXPECT_FALSE(alone.isAvailable());
  EXPECT_EQ(alone.openApplication("/p.prj"), SequencerRemote::EStart::kNoApplication);
  auto remote = Connected();
  EXPECT_TRUE(remote->isAvailable());
}

TEST_F(Link, TheStartArgumentsReplaceTheFirstPlaceholderOnly)
{
  EXPECT_EQ(SequencerRemote::StartArguments({"\"$PATH\"", "$PATH and $PATH", "-x", "--file=$PATH"}, "/f.wav"),
            (QStringList{"/f.wav", "/f.wav and $PATH", "-x", "--file=/f.wav"}));
}

// A file of the user's home folder, made for the test.
QString HomeFile(const QString& name)
{
  const QString folder = QDir::homePath() + "/Sessions";
  QDir().mkpath(folder);
  const QString path = folder + '/' + name;
  EXPECT_TRUE(TTestEnvironment::WriteFile(path, "RIFF"));
  return path;
}

TEST_F(Link, ReceivedMessagesReachTheApplicationOnlyWhenWholeAndNamingTheUsersFiles)
{
  auto remote = Connected();
  QSignalSpy opened(remote.get(), &SequencerRemote::SignalOpenFile);
  QSignalSpy cancelled(remote.get(), &SequencerRemote::SignalCancelFileEdit);
  QSignalSpy rendered(remote.get(), &SequencerRemote::SignalRenderedFile);
  const QByteArray x = HomeFile("x.wav").toUtf8();
  const QByteArray y = HomeFile("y.wav").toUtf8();
  const QByteArray semicolon = HomeFile("a;b.wav").toUtf8();
  const QString escape = QDir::homePath() + "/Sessions/passwd";
  ASSERT_TRUE(QFile::link("/etc/passwd", escape));
  const struct
  {
    QByteArray bytes;
    QString opened;
  } cases[] = {
      {"2;openFile;" + x + ";", x},
      {"2;openFile;" + y, y},                       // no final ";"
      {"2;openFile;" + semicolon + ";", semicolon}, // a ";" in the path
      {"2;openFile;", ""},                          // no path
      {"2", ""},                                    // only the version
      {"3;openFile;" + x + ";", ""},                // another version
      {"2;deleteEverything;/;", ""},                // an unknown name
      {"2;openFile;" + QByteArray(Remote::kMaxMessageBytes, 'a'), ""},
      {"2;openFile;/etc/passwd;", ""},             // outside the user's folders
      {"2;openFile;" + escape.toUtf8() + ";", ""}, // a link out of them
      {"2;openFile;Sessions/x.wav;", ""},          // relative
      {"2;openFile;" + QDir::homePath().toUtf8() + "/Sessions/gone.wav;", ""},
  };
  for (const auto& c : cases) {
    opened.clear();
    Send(c.bytes);
    if (c.opened.isEmpty()) {
      QTest::qWait(60); // three polls
      EXPECT_TRUE(opened.isEmpty()) << c.bytes.left(80).constData();
    } else {
      ASSERT_TRUE(opened.wait(5000)) << c.bytes.constData();
      EXPECT_EQ(opened.at(0).at(0).toString(), c.opened);
    }
  }
  Send("2;cancelFileEdit;/x.wav;"); // the path is not used
  EXPECT_TRUE(cancelled.wait(5000));
  Send("2;renderedFile;/etc/passwd;");
  Send("2;renderedFile;" + y + ";");
  ASSERT_TRUE(rendered.wait(5000));
  EXPECT_EQ(rendered.at(0).at(0).toString(), y);
  EXPECT_EQ(rendered.size(), 1);
}

TEST_F(Link, ConnectionInfoChoosesTheInstalledProductOfTheSameMajorAndMinorVersion)
{
  Install("a.aepp", "Hexmor", "10.0.30");
  Install("b.aepp", "Hexmor", "11.0.0");
  auto remote = Connected();
  EXPECT_EQ(remote->chosenApplication().version, (VersionNumber{11, 0, 0, 0}));
  std::vector<bool> reports;
  remote->setConnectionChangedCallback([&](const QString& text, bool connected) {
    EXPECT_TRUE(text.isEmpty());
    reports.push_back(connected);
  });
  for (const QByteArray flag : {"true", "false", "TRUE"}) {
    Send("2;sendConnectionInfo;Hexmor Pro;10.0.5;" + flag + ";");
    EXPECT_EQ(Received(), "ACK");
  }
  EXPECT_EQ(remote->chosenApplication().version, (VersionNumber{10, 0, 30, 0}));
  EXPECT_EQ(reports, (std::vector<bool>{true, false, false}));
  Send("2;sendConnectionInfo;Hexmor;10.0;"); // a field short: no answer
  QTest::qWait(60);
  EXPECT_TRUE(m_sequencer->receive(false).isEmpty());
}

TEST_F(Link, ADriverRequestWithoutAnswerIsNotTakenForSuccess)
{
  SequencerRemote alone(m_folder);
  EXPECT_EQ(alone.requestKeduDriver("Device"), 0); // no sequencer: the driver is free

  const QByteArray endpoint = NewEndpoint("driver");
  TFakeSequencer answering(NewPrivateFolder("driver-services"), endpoint);
  ASSERT_TRUE(answering.IsReady());
  SequencerRemote remote(m_folder);
  remote.channel().setEndpoint(endpoint);
  ASSERT_TRUE(remote.connect());
  ASSERT_TRUE(QTest::qWaitFor([&] { return remote.channel().isAttached(); }, 5000));
  EXPECT_EQ(remote.requestKeduDriver("Device"), 0);
  ASSERT_TRUE(answering.Quit());

  TFakeSequencer silent(NewPrivateFolder("silent-services"), endpoint, {"--silent", "1"});
  ASSERT_TRUE(silent.IsReady());
  ASSERT_TRUE(QTest::qWaitFor([&] { return remote.channel().isAttached(); }, 5000));
  testing::internal::CaptureStdout();
  EXPECT_EQ(remote.requestKeduDriver("Device"), 1);
  testing::internal::GetCapturedStdout();
}

// The device thread asks while the link lives on the main thread: the
// request goes through the main thread's loop, and when that loop does not
// run (the main thread waits for the device thread) the device thread gives
// up in time and the dropped request is never sent afterwards.
TEST_F(Link, TheDeviceThreadsDriverRequestIsAnsweredOnTheMainThreadOrDroppedInTime)
{
  const QByteArray endpoint = NewEndpoint("device-driver");
  TFakeSequencer answering(NewPrivateFolder("device-driver-services"), endpoint);
  ASSERT_TRUE(answering.IsReady());
  SequencerRemote remote(m_folder);
  remote.channel().setEndpoint(endpoint);
  ASSERT_TRUE(remote.connect());
  ASSERT_TRUE(QTest::qWaitFor([&] { return remote.channel().isAttached(); }, 5000));
  TSequencerDriverAnswer answer(&remote);
  std::atomic<int> result{-1};
  std::thread device([&] { result = answer.RequestKeduDriver("Device"); });
  EXPECT_TRUE(QTest::qWaitFor([&] { return result != -1; }, 10000));
  device.join();
  EXPECT_EQ(result, 0) << "the sequencer's reply reached the device thread";
  EXPECT_TRUE(answering.WaitForLine("received 2;requestKeduDriver;Device;"));
  ASSERT_TRUE(answering.Quit());

  const std::unique_ptr<SequencerRemote> connected = Connected();
  TSequencerDriverAnswer impatient(connected.get(), 50);
  result = -1;
  std::thread blocked([&] { result = impatient.RequestKeduDriver("Device"); });
  blocked.join(); // the main thread's loop does not run meanwhile
  EXPECT_EQ(result, 1) << "a request not taken up is no success";
  QCoreApplication::processEvents();
  QTest::qWait(60);
  EXPECT_TRUE(m_sequencer->receive(false).isEmpty()) << "the dropped request stays unsent";
}

// The whole road: the sequencer announces itself, the link connects, a file
// is handed over, its edit finished and taken back; the sequencer's end is
// seen, and the one started next is connected in its turn.
TEST_F(Link, AFileIsHandedOverEditedAndTakenBackOverTheDiscoveredLink)
{
  InitZeltranoService();
  SequencerRemote& remote = SequencerRemote::instance();
  Zeltrano::ServiceDiscovery& discovery = Zeltrano::ServiceDiscovery::instance();
  const QString ownFile = discovery.serviceFolder() + "/com.vantorell.sonmira";
  EXPECT_TRUE(QFile::exists(ownFile));
  EXPECT_FALSE(remote.isConnected());
  {
    TFakeSequencer peer({}, {}); // the user's own folder and endpoint, as the program's
    ASSERT_TRUE(peer.IsReady());
    ASSERT_TRUE(QTest::qWaitFor([&] { return remote.isConnected(); }, 2000));
    QSignalSpy opened(&remote, &SequencerRemote::SignalOpenFile);
    const QString take = HomeFile("take.wav");
    peer.Tell("send 2;openFile;" + take.toUtf8() + ";");
    ASSERT_TRUE(opened.wait(5000));
    EXPECT_EQ(opened.at(0).at(0).toString(), take);
    remote.finishedFileEdit(take);
    ASSERT_TRUE(peer.WaitForLine("received"));
    EXPECT_EQ(peer.LastLine(), "received 2;finishedFileEdit;" + take.toUtf8() + ";");
    peer.Kill();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !remote.isConnected(); }, 2000));
  }
  {
    // The next sequencer gets a channel of its own.
    TFakeSequencer next({}, {});
    ASSERT_TRUE(next.IsReady());
    ASSERT_TRUE(QTest::qWaitFor([&] { return remote.isConnected() && remote.channel().isAttached(); }, 2000));
    remote.cancelFileEdit(HomeFile("next.wav"));
    ASSERT_TRUE(next.WaitForLine("received"));
    EXPECT_EQ(next.LastLine(), "received 2;cancelFileEdit;" + HomeFile("next.wav").toUtf8() + ";");
  }
  TerminateZeltranoService();
  EXPECT_FALSE(QFile::exists(ownFile));
}

} // namespace
