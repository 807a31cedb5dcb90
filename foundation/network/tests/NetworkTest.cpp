/*
 * Exercises streams, URL handlers, the messenger and broadcast datagrams over real sockets on the
 * loopback address. The fixture turns the layer on and registers the message scheme before a test
 * and turns the layer off after it, while its listener plays the remote end. Tests that need the
 * layer off switch it off themselves. Where a second thread takes part, a short sleep sets the
 * order of events.
 */
#include "LoopbackListener.h"

#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/host/FMessage.h"
#include "foundation/network/NBroadcastStream.h"
#include "foundation/network/NMessenger.h"
#include "foundation/network/NServer.h"
#include "foundation/network/NStream.h"
#include "foundation/network/NUrlHandler.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

class Network : public ::testing::Test
{
protected:
  void SetUp() override
  {
    NStream::switchOn();
    // Runs again for each test of the fixture, which is harmless: a scheme already in the table
    // keeps its first entry.
    NUrlMsgHandler::registerScheme();
  }
  // The switch is static, so left on it would carry over into the next test.
  void TearDown() override { NStream::switchOff(); }

  // A stream connected to the listener, and the listener's end of it.
  int Connect(NStream& stream)
  {
    // An ASSERT macro needs a function returning void, so this only records the failure; callers
    // check the descriptor. The kernel completes the connection through the listen queue, so
    // opening first and accepting afterwards works on one thread.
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
  // The listener finding no connection within 100 ms shows that open failed before any connect,
  // not because of one.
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
  // The text with a zero byte is built with its size of 5, as a plain literal would end at "ab".
  // The last two cases differ only in the line feed: an empty line has length 0, while a peer that
  // closes without a byte gives -1.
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
    // The old text must be gone afterwards in every case, also when readLine returns -1.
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
  // The four bytes were sent before the abort, yet readLine must not deliver them: usable() fails
  // before the socket is asked.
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
  // Gives the reader time to block inside read. If the abort came first, read would return -1 at
  // once and the test would pass without a blocked call to release.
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
  // Fifty blocks of 64 KiB, about 3.3 MB, bound the loop below should no write ever fall short.
  const std::string block(64 * 1024, 'x');
  std::int32_t written = 0;
  // The first writes may still be taken by the kernel; a later one meets the reset.
  for (int attempt = 0; attempt < 50; ++attempt) {
    written = stream.write(block.data(), static_cast<std::int32_t>(block.size()));
    // A partial count, 0 and -1 all end the loop, since write reports an error after some bytes as
    // a short count.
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
  // The byte is sent only after 30 ms, so a wait of 0 that merely looked would most likely return
  // false here.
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
  // The second identical call adds nothing, while another port or another host text makes a new
  // peer. The list keeps the order of adding.
  EXPECT_EQ(messenger.peers(),
            (std::vector<NPeer>{{"10.0.0.2", 6991}, {"10.0.0.2", 7000}, {"host.local", 6991}}));
  messenger.removePeer("10.0.0.2", 6991);
  EXPECT_EQ(messenger.peers(), (std::vector<NPeer>{{"10.0.0.2", 7000}, {"host.local", 6991}}));
  EXPECT_EQ(NMessenger::instance(), &messenger);
}

TEST_F(Network, AnImportantMessageArrivesAsOneFrameTheListenerDecodes)
{
  // Created on the heap and given up with release(), which the test calls only after the
  // messenger's scope has ended.
  auto* message = new FMessage("kSomeNews");
  message->setIntAttribute("answer", 42);
  {
    NMessenger messenger;
    messenger.addPeer("127.0.0.1", m_listener.Port());
    messenger.sendImportantMessage({"stmp", "127.0.0.1", m_listener.Port()}, NetMessages::kMessengerName,
                                   message);
    const int connection = m_listener.Accept();
    ASSERT_GE(connection, 0);
    // Returns when the sender closes the connection, so the frame is whole even if it arrives in
    // several pieces.
    std::string bytes = LoopbackListener::ReadAll(connection);
    ::close(connection);
    FMemoryStream frame(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    std::string recipient;
    FMessage* decoded = ReadNetMessageFrame(frame, recipient);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(recipient, NetMessages::kMessengerName);
    EXPECT_TRUE(decoded->isMessage("kSomeNews"));
    EXPECT_EQ(decoded->getIntAttribute("answer"), 42);
    // The decoded message is a separate object that the test has to release as well.
    decoded->release();
    // A successful send leaves the peer in the list, in contrast to the failed one in the next
    // test.
    EXPECT_EQ(messenger.peers().size(), 1u);
  }
  message->release();
}

TEST_F(Network, APeerThatCannotBeReachedIsRemoved)
{
  std::uint16_t closedPort = 0;
  {
    // Creating and destroying a listener yields a port that was free a moment ago and has nobody
    // listening, so a connect to it is refused.
    LoopbackListener gone;
    closedPort = gone.Port();
  }
  auto* message = new FMessage("kSomeNews");
  NMessenger messenger;
  messenger.addPeer("127.0.0.1", closedPort);
  messenger.addPeer("127.0.0.1", m_listener.Port());
  messenger.sendImportantMessage({"stmp", "127.0.0.1", closedPort}, NetMessages::kMessengerName, message);
  message->release();
  // The send runs on its own thread; wait for it to give up, bounded.
  for (int i = 0; i < 500 && messenger.peers().size() == 2; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The wait above ends after about 5 seconds, 500 steps of 10 ms, so a peer that is never removed
  // fails here instead of hanging the test. The reachable peer must survive.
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
  // The hello carries its port under kHalloPort, where the other two messages use kRemotePort.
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

TEST_F(Network, OnlyARegisteredSchemeIsSentAndAMessageUrlWithoutAPortGoesTo6991)
{
  EXPECT_EQ(NUrlHandlers::DefaultPort("stmp"), 6991);
  auto* message = new FMessage("kSomeNews");
  NMessenger messenger;
  // "smtp" is not the registered "stmp", so no factory is found and the send reports false.
  EXPECT_FALSE(messenger.sendImportantMessage({"smtp", "127.0.0.1", m_listener.Port()},
                                              NetMessages::kMessengerName, message));
  EXPECT_EQ(m_listener.Accept(100), -1) << "no handler, no connection";
  message->release();

  const std::unique_ptr<NUrlHandler> handler = NUrlHandlers::Create({"stmp", "127.0.0.1", 0});
  ASSERT_NE(handler, nullptr);
  // The result does not matter: open fills in the port before it connects, so the next check holds
  // either way.
  handler->open(); // nothing need listen there
  EXPECT_EQ(handler->url().port, 6991);
  const std::unique_ptr<NUrlHandler> given = NUrlHandlers::Create({"stmp", "127.0.0.1", m_listener.Port()});
  ASSERT_TRUE(given->open());
  // stream() is null until open has made the stream, hence the ASSERT before it.
  EXPECT_EQ(given->stream()->remotePort(), m_listener.Port());
  const int connection = m_listener.Accept();
  EXPECT_GE(connection, 0);
  given->close();
  ::close(connection);
}

// Only on the loopback address: the tests send nothing to the network.
TEST_F(Network, ABroadcastIsOneDatagramThatNamesItsSender)
{
  // With port 0 the system chooses one. It is known only after open, so the sender is built
  // afterwards.
  NBroadcastStream receiver(0, NBroadcastStream::EDirection::kReceive, "127.0.0.1");
  ASSERT_TRUE(receiver.open());
  ASSERT_NE(receiver.port(), 0);
  NBroadcastStream sender(receiver.port(), NBroadcastStream::EDirection::kSend, "127.0.0.1");
  ASSERT_TRUE(sender.open());

  std::thread late([&] {
    // The delay lets the first read start before anything is sent, so it has to wait for the
    // datagram.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    sender.write("first", 5);
    sender.write("second", 6);
  });
  char buffer[64];
  // A read waits for the datagram, then takes that one alone.
  EXPECT_EQ(receiver.read(buffer, sizeof buffer), 5);
  EXPECT_EQ(std::string(buffer, 5), "first");
  // After the join both datagrams are sent, and the second must come whole and apart from the
  // first.
  late.join();
  EXPECT_EQ(receiver.read(buffer, sizeof buffer), 6);
  EXPECT_EQ(std::string(buffer, 6), "second");
  EXPECT_EQ(receiver.senderAddress(), "127.0.0.1");
  EXPECT_EQ(receiver.senderPort(), sender.localPort());
  // The sum of both datagrams, 5 and 6 bytes.
  EXPECT_EQ(receiver.bytesRead(), 11);

  // Each goes its own way only; closing keeps the stream.
  EXPECT_EQ(sender.read(buffer, sizeof buffer), -1);
  EXPECT_EQ(receiver.write("x", 1), -1);
  EXPECT_TRUE(receiver.close());
  // Sent after the receiver's close and still received, so close leaves its socket working; only
  // the abort further down ends reading.
  EXPECT_EQ(sender.write("third", 5), 5);
  EXPECT_EQ(receiver.read(buffer, sizeof buffer), 5);
  receiver.abort();
  EXPECT_EQ(receiver.read(buffer, sizeof buffer), -1);
}

TEST_F(Network, ABroadcastStreamOpensNothingBeforeTheLayerIsOn)
{
  NStream::switchOff();
  // No address is given here, unlike in the test above, so it is the switch that keeps this sender
  // off the network.
  NBroadcastStream sender(9, NBroadcastStream::EDirection::kSend);
  EXPECT_FALSE(sender.open());
  EXPECT_EQ(sender.write("x", 1), -1);
  EXPECT_EQ(sender.status(), NStream::EStatus::kNotConnected);
}

} // namespace
