/*
 * Runs MIDI input and output against a fake backend. An incoming packet becomes one word, with the
 * status in the low byte and the data bytes above it; depending on the mode it is offered to the
 * router, posted to the target as an event, or both. Posted events wait in the queue until the
 * test drains it, which makes "nothing arrived" checkable without waiting. Output takes the other
 * direction through a thread of its own, so tests have to wait for it or join it before they look
 * at what was sent.
 */
#include "engine/remote/MidiPorts.h"
#include "engine/remote/TFakeMidiBackend.h"
#include "engine/remote/tests/TRemoteFixture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// Takes the words the input posts, and the words a router is offered.
class TListener : public QObject, public IMidiInputRouter
{
public:
  // Keeps the words of MIDI events and leaves other events to QObject.
  bool event(QEvent* event) override
  {
    if (event->type() != TMidiEvent::Type())
      return QObject::event(event);
    words.push_back(static_cast<TMidiEvent*>(event)->Word());
    return true;
  }
  // The answer decides what follows: true means that the word was taken and must not be posted to
  // the target any more.
  bool RouteIncomingMessage(const TMidiInputHandler&, std::uint32_t word, std::uint64_t) override
  {
    routed.push_back(word);
    return consume;
  }

  std::vector<std::uint32_t> words;
  std::vector<std::uint32_t> routed;
  bool consume = false;
};

class MidiPortsTest : public ::testing::Test
{
protected:
  MidiPortsTest()
  {
    auto backend = std::make_unique<TFakeMidiBackend>(QStringList{"Keys", "keys 2"}, QStringList{"Keys Out"});
    // Has to be fetched before the move below. The ports own the backend from then on, so the
    // pointer is good only while they live.
    fake = backend.get();
    ports = std::make_unique<TMidiPorts>(std::move(backend));
    ports->SetRouter(&listener);
  }
  std::vector<std::uint32_t> Posted()
  {
    // Delivers the waiting events at once in this thread; the exchange then empties the list, so
    // each call returns only what came since the last one.
    QCoreApplication::sendPostedEvents(&listener);
    return std::exchange(listener.words, {});
  }

  // Declared before the ports, so it is destroyed after them: they hold a pointer to it as their
  // router.
  TListener listener;
  TFakeMidiBackend* fake = nullptr;
  std::unique_ptr<TMidiPorts> ports;
};

using W = std::vector<std::uint32_t>;

} // namespace

TEST_F(MidiPortsTest, HandlersAreSharedByExactNameAndCloseWithTheirLastHolder)
{
  auto first = ports->AcquireMidiInputHandler("Keys");
  auto second = ports->AcquireMidiInputHandler("Keys");
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  EXPECT_FALSE(ports->AcquireMidiInputHandler("keys")) << "a name differing in case is another port";
  EXPECT_FALSE(ports->AcquireMidiInputHandler("")) << "no port chosen";
  EXPECT_FALSE(ports->AcquireMidiOutputHandler("Missing"));
  // The second holder keeps the port open; it closes when that one lets go too.
  first.reset();
  EXPECT_TRUE(fake->IsInputOpen("Keys"));
  second.reset();
  EXPECT_FALSE(fake->IsInputOpen("Keys"));
  EXPECT_EQ(ports->OpenInputCount(), 0);
}

TEST_F(MidiPortsTest, PacketsBecomeWordsAndReachTheTargetByMode)
{
  auto input = ports->AcquireMidiInputHandler("Keys");
  ASSERT_TRUE(input);
  input->SetTarget(&listener, EMidiInputMode::kEverything);
  struct TCase
  {
    const char* what;
    QByteArray packet;
    W routed;
    W posted;
  } const cases[] = {
      {"note on", Bytes({0x92, 60, 100}), {0x643C92}, {0x643C92}},
      {"only the first message of a packet", Bytes({0x90, 60, 100, 0x90, 61, 100}), {0x643C90}, {0x643C90}},
      {"a status byte alone", Bytes({0xF8}), {0xF8}, {}},
      {"a program change has no second byte", Bytes({0xC1, 5}), {0x05C1}, {0x05C1}},
      {"system exclusive is skipped", Bytes({0xF0, 1, 2, 0xF7}), {}, {}},
      {"running status is skipped", Bytes({60, 100}), {}, {}},
      {"note off never reaches a target", Bytes({0x80, 60, 0}), {0x003C80}, {}},
      {"a silent note on neither", Bytes({0x90, 60, 0}), {0x003C90}, {}},
      {"pitch bend in mode 2", Bytes({0xE0, 1, 64}), {0x4001E0}, {0x4001E0}},
  };
  // Note 60 with velocity 100 on channel 2 packs to 0x64, 0x3C, 0x92, read from the top. Even in
  // this widest mode a lone status byte and both forms of note release are not posted.
  for (const TCase& c : cases) {
    listener.routed.clear();
    ASSERT_TRUE(fake->Deliver("Keys", c.packet));
    EXPECT_EQ(listener.routed, W{}) << c.what << ": only mode 0 routes";
    EXPECT_EQ(Posted(), c.posted) << c.what;
  }

  // In normal mode the router hears a word first, and the target gets what is left after
  // filtering.
  input->SetTarget(&listener, EMidiInputMode::kNormal);
  ASSERT_TRUE(fake->Deliver("Keys", Bytes({0x90, 60, 0})));
  EXPECT_EQ(listener.routed, W{0x003C90}) << "the manager hears the silent note on";
  EXPECT_EQ(Posted(), W{});
  // Both words were handed in complete, so it is the mode and not the packet parsing that holds
  // them back.
  const W filtered{MidiWord::Make(0xE0, 1, 64), MidiWord::Make(0xB0, 15, 3)};
  for (std::uint32_t word : filtered)
    input->OnMidiIn(word, 1000);
  EXPECT_EQ(Posted(), W{}) << "pitch bend and controller 15 only in mode 2";
  // 0x643C90 loses its top byte and arrives as 0x3C90: the target learns which note, not how hard.
  input->OnMidiIn(MidiWord::Make(0x90, 60, 100), 1000);
  EXPECT_EQ(Posted(), W{0x3C90}) << "velocity cleared outside mode 2";
  listener.consume = true;
  input->OnMidiIn(MidiWord::Make(0x90, 60, 100), 1000);
  EXPECT_EQ(Posted(), W{}) << "a word a device took";
}

TEST_F(MidiPortsTest, ThrottledModeAcceptsOneWordPerHundredMilliseconds)
{
  auto input = ports->AcquireMidiInputHandler("Keys");
  input->SetTarget(&listener, EMidiInputMode::kThrottled);
  const std::uint32_t word = MidiWord::Make(0xB0, 7, 1);
  // The wait runs from the last accepted word. 1050 is 50 after 1000 and is refused; 1249 is 99
  // after 1150 and is refused; 1250 is exactly 100 after it and passes. Had the refused 1249
  // restarted the wait, 1250 would fail.
  input->OnMidiIn(word, 1000);
  input->OnMidiIn(word, 1050);
  input->OnMidiIn(word, 1150);
  input->OnMidiIn(word, 1249);
  input->OnMidiIn(word, 1250);
  EXPECT_EQ(Posted(), (W{word, word, word})) << "at 1000, 1150 and 1250";
}

TEST_F(MidiPortsTest, ATargetThatWentReceivesNothing)
{
  auto input = ports->AcquireMidiInputHandler("Keys");
  auto target = std::make_unique<TListener>();
  input->SetTarget(target.get(), EMidiInputMode::kEverything);
  // The handler still has its mode but no target, so the next word reaches neither the dead
  // listener nor the router.
  target.reset();
  input->OnMidiIn(MidiWord::Make(0x90, 60, 100), 0);
  input->RemoveTarget(nullptr);
  input->OnMidiIn(MidiWord::Make(0x90, 60, 100), 0);
  EXPECT_EQ(listener.routed.size(), 1u) << "mode 0 again after the removal";
}

TEST_F(MidiPortsTest, OutputWordsLeaveInOrderAndABatchBeyondTheQueueIsCut)
{
  auto output = ports->AcquireMidiOutputHandler("Keys Out");
  ASSERT_TRUE(output);
  const std::uint32_t words[] = {MidiWord::Make(0xB4, 7, 100), MidiWord::Make(0xC0, 5, 0),
                                 MidiWord::Make(0xF8, 0, 0), MidiWord::Make(0xE1, 1, 2)};
  output->Send(words, 4);
  // 0xF8 is not sent, so three of the four words arrive. Sending happens on another thread, hence
  // the wait.
  ASSERT_TRUE(fake->WaitForSent("Keys Out", 3));
  EXPECT_EQ(fake->Sent("Keys Out"),
            (std::vector<QByteArray>{Bytes({0xB4, 7, 100}), Bytes({0xC0, 5}), Bytes({0xE1, 1, 2})}));
  fake->ClearSent("Keys Out");
  std::vector<std::uint32_t> batch;
  // Note and velocity together make the first 3000 words all different, which lets the order be
  // checked; k / 128 + 1 keeps the velocity from ever being 0.
  for (int k = 0; k < 3000; ++k)
    batch.push_back(MidiWord::Make(0x90, k % 128, k / 128 + 1));
  output->Send(batch.data(), int(batch.size()));
  ASSERT_TRUE(fake->WaitForSent("Keys Out", TMidiOutputHandler::kPoolSize));
  // Only after the join is the list final and free of concurrent writes.
  output.reset(); // joins the output thread
  const auto sent = fake->Sent("Keys Out");
  // More than the pool size may get through, as the thread can free places while the batch is
  // still being queued.
  ASSERT_GE(sent.size(), TMidiOutputHandler::kPoolSize);
  for (size_t k = 0; k < sent.size(); ++k) {
    std::uint8_t bytes[3];
    // Comparing with batch[k] from the start shows that the cut falls on the tail, with no gap
    // inside what was sent.
    TMidiOutputHandler::BytesOfWord(batch[k], bytes);
    ASSERT_EQ(sent[k], QByteArray(reinterpret_cast<const char*>(bytes), 3)) << "word " << k << " in order";
  }
}
