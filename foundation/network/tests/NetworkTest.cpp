#include "LoopbackListener.h"

#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/host/FMessage.h"
#include "foundation/network/NMessenger.h"
#include "foundation/network/NServer.h"
#include "foundation/network/NStream.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

class Network : public ::testing::Test
{
protected:
  void SetUp() override { NStream::switchOn(); }
  void TearDown() override { NStream::switchOff(); }

  // A stream connected to the listener, and the listener's end of it.
  int Connect(NStream& stream)
  {
    EXPECT_TRUE(stream.open("127.0.0.1", m_listener.Port()));
    return m_listener.Accept();
  }

  LoopbackListener m_listener;
};

TEST_F(Network, BeforeTheLayerIsSwitchedOnNothingTouchesTheNetwork)
{
  NStream::switchOff();
  NStream stream;
  EXPECT_FALSE(stream.open("127.0.0.1", m_listener.Port()));
  EXPECT_EQ(m_listener.Accept(100), -1);
  char byte = 0;
  EXPECT_EQ(stream.read(&byte, 1), -1);
  EXPECT_EQ(stream.write("x", 1), -1);
  EXPECT_FALSE(stream.waitForData(-1));
  EXPECT_EQ(stream.status(), NStream::EStatus::kNotConnected);
}

TEST_F(Network, AnOpenStreamKnowsBothEnds)
{
  NStream stream;
  const int peer = Connect(stream);
  ASSERT_GE(peer, 0);
  EXPECT_EQ(stream.status(), NStream::EStatus::kOpen);
  EXPECT_EQ(stream.remoteAddress(), "127.0.0.1");
  EXPECT_EQ(stream.remotePort(), m_listener.Port());
  EXPECT_NE(stream.localPort(), 0);
  ::close(peer);
}

TEST_F(Network, ReadLineEndsAtALineFeedAZeroByteOrTheClosedPeer)
{
  const struct
  {
    std::string sent;
    std::string line;
    int length;
  } cases[] = {
      {"abc\r\n", "abc", 3}, {"abc", "abc", 3}, {std::string("ab\0cd", 5), "ab", 2},
      {"\n", "", 0},         {"", "", -1},
  };
  for (const auto& c : cases) {
    NStream stream;
    const int peer = Connect(stream);
    ASSERT_GE(peer, 0);
    ASSERT_EQ(::send(peer, c.sent.data(), c.sent.size(), 0), static_cast<ssize_t>(c.sent.size()));
    ::shutdown(peer, SHUT_WR);
    std::string line = "left over";
    EXPECT_EQ(stream.readLine(line), c.length) << c.sent;
    EXPECT_EQ(line, c.line) << c.sent;
    ::close(peer);
  }
}

TEST_F(Network, AnAbortedStreamReadsNothing)
{
  NStream stream;
  const int peer = Connect(stream);
  ASSERT_EQ(::send(peer, "abc\n", 4, 0), 4);
  stream.abort();
  std::string line;
  EXPECT_EQ(stream.readLine(line), -1);
  EXPECT_EQ(stream.status(), NStream::EStatus::kClosed);
  ::close(peer);
}

TEST_F(Network, AnAbortReleasesAReadBlockedOnAnotherThread)
{
  NStream stream;
  const int peer = Connect(stream);
  std::thread reader([&] {
    char buffer[16];
    (void)stream.read(buffer, sizeof buffer);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  stream.abort();
  reader.join(); // would hang without the abort's shutdown
  ::close(peer);
}

TEST_F(Network, WritingToAClosedPeerFailsWithoutEndingTheProcess)
{
  NStream stream;
  const int peer = Connect(stream);
  ::close(peer);
  const std::string block(64 * 1024, 'x');
  std::int32_t written = 0;
  // The first writes may still be taken by the kernel; a later one meets the reset.
  for (int attempt = 0; attempt < 50; ++attempt) {
    written = stream.write(block.data(), static_cast<std::int32_t>(block.size()));
    if (written < static_cast<std::int32_t>(block.size()))
      break;
  }
  EXPECT_LT(written, static_cast<std::int32_t>(block.size()));
}

TEST_F(Network, AWaitOfMinusOnePollsAndAWaitOfZeroBlocksUntilData)
{
  NStream stream;
  const int peer = Connect(stream);
  EXPECT_FALSE(stream.waitForData(-1));
  std::thread sender([peer] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    (void)::send(peer, "z", 1, 0);
  });
  EXPECT_TRUE(stream.waitForData(0));
  std::int32_t count = 0;
  EXPECT_TRUE(stream.bytesAvailable(count));
  EXPECT_EQ(count, 1);
  sender.join();
  ::close(peer);
}

TEST_F(Network, AServerHoldsItsSocketUntilClosed)
{
  NServer server;
  EXPECT_TRUE(server.socket().isValid());
  server.close();
  EXPECT_FALSE(server.socket().isValid());
  EXPECT_EQ(server.state(), NServer::EState::kClosed);
}

TEST(NetMessenger, PeersAreKeptOncePerHostTextAndPort)
{
  NMessenger messenger;
  messenger.addPeer("10.0.0.2", 6991);
  messenger.addPeer("10.0.0.2", 6991);
  messenger.addPeer("10.0.0.2", 7000);
  messenger.addPeer("host.local", 6991);
  EXPECT_EQ(messenger.peers(),
            (std::vector<NPeer>{{"10.0.0.2", 6991}, {"10.0.0.2", 7000}, {"host.local", 6991}}));
  messenger.removePeer("10.0.0.2", 6991);
  EXPECT_EQ(messenger.peers(), (std::vector<NPeer>{{"10.0.0.2", 7000}, {"host.local", 6991}}));
  EXPECT_EQ(NMessenger::instance(), &messenger);
}

TEST_F(Network, AnImportantMessageArrivesAsOneFrameTheListenerDecodes)
{
  auto* message = new FMessage("kSomeNews");
  message->setIntAttribute("answer", 42);
  {
    NMessenger messenger;
    messenger.addPeer("127.0.0.1", m_listener.Port());
    messenger.sendImportantMessage({"127.0.0.1", m_listener.Port()}, NetMessages::kMessengerName, message);
    const int connection = m_listener.Accept();
    ASSERT_GE(connection, 0);
    std::string bytes = LoopbackListener::ReadAll(connection);
    ::close(connection);
    FMemoryStream frame(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    std::string recipient;
    FMessage* decoded = ReadNetMessageFrame(frame, recipient);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(recipient, NetMessages::kMessengerName);
    EXPECT_TRUE(decoded->isMessage("kSomeNews"));
    EXPECT_EQ(decoded->getIntAttribute("answer"), 42);
    decoded->release();
    EXPECT_EQ(messenger.peers().size(), 1u);
  }
  message->release();
}

TEST_F(Network, APeerThatCannotBeReachedIsRemoved)
{
  std::uint16_t closedPort = 0;
  {
    LoopbackListener gone;
    closedPort = gone.Port();
  }
  auto* message = new FMessage("kSomeNews");
  NMessenger messenger;
  messenger.addPeer("127.0.0.1", closedPort);
  messenger.addPeer("127.0.0.1", m_listener.Port());
  messenger.sendImportantMessage({"127.0.0.1", closedPort}, NetMessages::kMessengerName, message);
  message->release();
  // The send runs on its own thread; wait for it to give up, bounded.
  for (int i = 0; i < 500 && messenger.peers().size() == 2; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(messenger.peers(), (std::vector<NPeer>{{"127.0.0.1", m_listener.Port()}}));
}

TEST(NetMessenger, AppearingLeavingAndHelloMessagesChangeThePeers)
{
  NStream::switchOff(); // the hello back must not go out
  NMessenger messenger;
  FMessage available(NetMessages::kAvailable);
  available.setString8(NetMessages::kRemoteAddress, "10.1.1.1");
  available.setIntAttribute(NetMessages::kRemotePort, 7001);
  EXPECT_EQ(messenger.handleMessage(&available), 1);
  FMessage hallo(NetMessages::kHallo);
  hallo.setString8(NetMessages::kRemoteAddress, "10.1.1.2");
  hallo.setIntAttribute(NetMessages::kHalloPort, 7002);
  EXPECT_EQ(messenger.handleMessage(&hallo), 1);
  FMessage bye(NetMessages::kByeBye);
  bye.setString8(NetMessages::kRemoteAddress, "10.1.1.1");
  bye.setIntAttribute(NetMessages::kRemotePort, 7001);
  EXPECT_EQ(messenger.handleMessage(&bye), 1);
  FMessage other("kOther");
  EXPECT_EQ(messenger.handleMessage(&other), 0);
  EXPECT_EQ(messenger.peers(), (std::vector<NPeer>{{"10.1.1.2", 7002}}));
}

} // namespace
