/*
 * Exercises NanomsgChannel over real endpoints: one side binds, the other connects, and messages
 * are sent without waiting and then taken by polling. BoundPair builds both sides on one fresh
 * endpoint and waits until each is attached, so a test that uses it starts with a working link.
 * The other tests need no peer: they open a single channel, or check the text that
 * MakeLinkEndpoint builds.
 */
#include "LinkTestSupport.h"

#include "engine/link/NanomsgChannel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>

namespace {

using ::testing::HasSubstr;

// The sequencer's side: binds the endpoint.
struct BoundPair
{
  explicit BoundPair(const char* name) : endpoint(NewEndpoint(name)), sequencer(endpoint), program(endpoint)
  {
    EXPECT_TRUE(sequencer.open(false));
    EXPECT_TRUE(program.open(true));
    // A connect completes in the background; until then sends are dropped.
    EXPECT_TRUE(QTest::qWaitFor([&] { return program.isAttached() && sequencer.isAttached(); }, 5000));
  }
  // A message from one side, taken on the other with the channel's wait.
  static QByteArray Pass(NanomsgChannel& from, NanomsgChannel& to, const QByteArray& message)
  {
    from.send(message, false);
    QByteArray got;
    // receive(false) gives an empty array while nothing has arrived, so the lambda polls and keeps
    // the latest result in got. After 5 seconds Pass returns an empty array, and the caller's
    // comparison fails.
    QTest::qWaitFor([&] { return !(got = to.receive(false)).isEmpty(); }, 5000);
    return got;
  }
  // Must stay declared before the channels: members are initialised in declaration order, and both
  // channels are built from it.
  QByteArray endpoint;
  NanomsgChannel sequencer;
  NanomsgChannel program;
};

TEST(NanomsgChannel, WholeMessagesPassBothWays)
{
  BoundPair pair("both-ways");
  EXPECT_EQ(BoundPair::Pass(pair.program, pair.sequencer, "2;finishedFileEdit;/a.wav;"),
            "2;finishedFileEdit;/a.wav;");
  EXPECT_EQ(BoundPair::Pass(pair.sequencer, pair.program, "ACK"), "ACK");
}

TEST(NanomsgChannel, OpenAndCloseTellTheirStateAndPrintOnlyFailures)
{
  testing::internal::CaptureStdout();
  NanomsgChannel never(NewEndpoint("never"));
  // Closing a channel that was never opened counts as success and prints nothing.
  EXPECT_TRUE(never.close());
  NanomsgChannel channel(NewEndpoint("twice"));
  EXPECT_TRUE(channel.open(true)); // a connect waits for a peer in the background
  // A second open of an open channel succeeds as well.
  EXPECT_TRUE(channel.open(true));
  EXPECT_TRUE(channel.receive(false).isEmpty());
  channel.send("dropped", false);
  EXPECT_TRUE(channel.close());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(NanomsgChannel, AnEndpointTooLongForASocketPathIsRefusedAndTheSocketKept)
{
  // The path after the scheme is one byte longer than kMaxUnixPath.
  NanomsgChannel channel("ipc://" + QByteArray(NanomsgChannel::kMaxUnixPath + 1, 'a'));
  testing::internal::CaptureStdout();
  EXPECT_FALSE(channel.open(true));
  EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("nn_bind/nn_connect failed with error code"));
  EXPECT_FALSE(channel.isOpen());
  // The next open uses the socket made before, now with an address that fits.
  channel.setEndpoint(NewEndpoint("after-refusal"));
  EXPECT_TRUE(channel.open(true));
}

TEST(NanomsgChannel, ACopyNeverClosesTheChannelOfItsOpener)
{
  BoundPair pair("copy");
  {
    NanomsgChannel copy(pair.program);
    EXPECT_TRUE(copy.isOpen());
    // The copy sees the open state, but neither this close nor its destructor at the end of the
    // block may end the original's link.
    EXPECT_TRUE(copy.close());
  }
  EXPECT_TRUE(pair.program.isOpen());
  EXPECT_EQ(BoundPair::Pass(pair.program, pair.sequencer, "still"), "still");
}

TEST(NanomsgChannel, ARequestWithoutReplyEndsAfterTheTimeout)
{
  BoundPair pair("no-reply");
  testing::internal::CaptureStdout();
  QElapsedTimer waited;
  waited.start();
  EXPECT_TRUE(pair.program.request("2;requestKeduDriver;Device;").isEmpty());
  // The 100 ms of slack keep a slightly early timer from failing the test.
  EXPECT_GE(waited.elapsed(), NanomsgChannel::kTimeoutMs - 100);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "nn_recv timed out!\n");
  // The timeout ends only the wait for a reply: the request itself was delivered and is still
  // there to be read.
  EXPECT_EQ(pair.sequencer.receive(false), "2;requestKeduDriver;Device;");
}

TEST(NanomsgChannel, TheEndpointOfAUserLiesInHisPrivateFolder)
{
  EXPECT_EQ(MakeLinkEndpoint("/run/user/7", "Ann Lee"), "ipc:///run/user/7/tavo_sxexcon_Ann Lee.ipc");
  // Each slash of the user name becomes an underscore, so the name cannot add a folder level:
  // "a/../b" gives "a_.._b".
  EXPECT_EQ(MakeLinkEndpoint("/run/user/7", "a/../b"), "ipc:///run/user/7/tavo_sxexcon_a_.._b.ipc");
  // Without a runtime folder the result is empty; there is no fallback folder.
  EXPECT_EQ(MakeLinkEndpoint(QString(), "Ann"), QByteArray());
}

} // namespace
