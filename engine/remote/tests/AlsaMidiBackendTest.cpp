/*
 * Runs the ALSA MIDI backend against a real sequencer, with a second client in the same process
 * playing the controller. Control changes go from that client through an input the backend opens,
 * and arrive as raw MIDI bytes in a callback; a note then goes the other way through an opened
 * output. A machine without an accessible sequencer device skips this round trip, and one without
 * the device node checks instead that no backend is made.
 */
#include "engine/remote/AlsaMidiBackend.h"

#include <alsa/asoundlib.h>

#include <QByteArray>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// A sequencer client of the test's own with one port that both sends and
// receives, as a controller on the other end of a cable would.
class TVirtualController
{
public:
  TVirtualController()
  {
    if (snd_seq_open(&m_seq, "default", SND_SEQ_OPEN_DUPLEX, 0) < 0) {
      m_seq = nullptr;
      return;
    }
    snd_seq_set_client_name(m_seq, "remote-test");
    // The SUBS capabilities let another client subscribe to this port in both directions. Client
    // and port name together give "remote-test keys", the name looked up in the backend's port
    // lists.
    m_port = snd_seq_create_simple_port(m_seq, "keys",
                                        SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ |
                                            SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
                                        SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
  }
  ~TVirtualController()
  {
    if (m_seq)
      snd_seq_close(m_seq);
  }
  bool IsOpen() const { return m_seq && m_port >= 0; }

  void SendControlChange(int channel, int controller, int value)
  {
    // The event goes to whoever has subscribed to the port, bypassing queue and output buffer, so
    // no drain call is needed. The channel counts from 0: 4 arrives as status byte 0xB4.
    snd_seq_event_t event;
    snd_seq_ev_clear(&event);
    snd_seq_ev_set_source(&event, m_port);
    snd_seq_ev_set_subs(&event);
    snd_seq_ev_set_direct(&event);
    snd_seq_ev_set_controller(&event, channel, controller, value);
    snd_seq_event_output_direct(m_seq, &event);
  }

  // The next event that reaches the port, within a second.
  bool ReceiveNoteOn(int& channel, int& note, int& velocity)
  {
    for (int tries = 0; tries < 100; ++tries) {
      // The client is opened in blocking mode, so input is read after this check has found an
      // event. An event of another type is dropped and uses up a try without the 10 ms sleep.
      if (snd_seq_event_input_pending(m_seq, 1) > 0) {
        snd_seq_event_t* event = nullptr;
        if (snd_seq_event_input(m_seq, &event) >= 0 && event && event->type == SND_SEQ_EVENT_NOTEON) {
          channel = event->data.note.channel;
          note = event->data.note.note;
          velocity = event->data.note.velocity;
          return true;
        }
        continue;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

private:
  snd_seq_t* m_seq = nullptr;
  int m_port = -1;
};

} // namespace

TEST(AlsaMidiBackend, AVirtualControllerSendsAndReceivesRealEvents)
{
  if (access("/dev/snd/seq", R_OK | W_OK) != 0)
    GTEST_SKIP()
        << "no ALSA sequencer here: /dev/snd/seq is missing (load snd-seq or snd-seq-dummy to run it)";
  std::unique_ptr<IMidiBackend> backend = MakeAlsaMidiBackend();
  ASSERT_TRUE(backend) << "/dev/snd/seq exists but the sequencer does not open";
  TVirtualController controller;
  ASSERT_TRUE(controller.IsOpen());
  const QString name = "remote-test keys";
  ASSERT_TRUE(backend->InputPorts().contains(name)) << backend->InputPorts().join(", ").toStdString();
  ASSERT_TRUE(backend->OutputPorts().contains(name));

  // The callback holds references to these three, so they are declared before the input and
  // outlive it even when an assertion leaves the test early.
  std::mutex lock;
  std::condition_variable arrived;
  std::vector<QByteArray> packets;
  auto input = backend->OpenInput(name, [&](const std::uint8_t* bytes, std::size_t size) {
    std::lock_guard guard(lock);
    packets.emplace_back(reinterpret_cast<const char*>(bytes), int(size));
    arrived.notify_all();
  });
  ASSERT_TRUE(input);
  controller.SendControlChange(4, 7, 100);
  controller.SendControlChange(4, 7, 101);
  {
    // The scope ends before the input is closed, so a callback waiting for the lock can still
    // finish.
    std::unique_lock wait(lock);
    ASSERT_TRUE(arrived.wait_for(wait, std::chrono::seconds(5), [&] { return packets.size() >= 2; }));
    EXPECT_EQ(packets[0], QByteArray("\xB4\x07\x64", 3));
    EXPECT_EQ(packets[1], QByteArray("\xB4\x07\x65", 3)) << "in their order";
  }
  input.reset();

  auto output = backend->OpenOutput(name);
  ASSERT_TRUE(output);
  // Status 0x92 is a note-on for channel index 2, followed by note 60 and velocity 99.
  const std::uint8_t noteOn[] = {0x92, 60, 99};
  output->Send(noteOn, 3);
  int channel = -1, note = -1, velocity = -1;
  ASSERT_TRUE(controller.ReceiveNoteOn(channel, note, velocity));
  EXPECT_EQ(channel, 2);
  EXPECT_EQ(note, 60);
  EXPECT_EQ(velocity, 99);
}

TEST(AlsaMidiBackend, WithoutTheSequencerTheProgramHasNoPorts)
{
  if (access("/dev/snd/seq", F_OK) == 0)
    GTEST_SKIP() << "a sequencer is here; the test of its absence does not apply";
  EXPECT_FALSE(MakeAlsaMidiBackend());
}
