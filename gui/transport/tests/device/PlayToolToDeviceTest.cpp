// The play tool pressed in a view of an audio file opened from disk: what
// the simulated device's outputs get, channel by channel, from the pressed
// sample on, until the release stops it.

#include "gui/transport/tests/device/DevicePlaybackFixture.h"
#include "gui/waveview/tests/WaveViewFixtures.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/tests/GeneratedWaveFiles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using WaveTestAudio::TChannels;

constexpr frame_t kFileFrames = 44100 * 10;
constexpr frame_t kCompared = 8192; // frames compared after the playback's first sound

// Never silent in any format, and no stretch repeats: where the samples
// start on an output shows which frame played first.
float Sample(int channel, frame_t frame)
{
  const double x = std::fmod(double(frame) * 0.6180339887 + channel * 0.37, 1.0);
  return float((0.1 + 0.6 * x) * (frame % 2 ? -1 : 1));
}

class PlayToolToDevice : public TDevicePlaybackFixture
{
protected:
  // The device gets one output port per channel of the file, and no fade
  // in, so that the first frames played are the file's own.
  void UseOutputs(int channels)
  {
    Config().m_fade = false;
    std::vector<int> ports;
    for (int c = 0; c < std::max(channels, 2); ++c)
      ports.push_back(c);
    Config().m_outputPorts = {ports};
    UseDevice("sim:out?block=256&ch=" + QByteArray::number(std::max(channels, 2)));
  }

  TTestWaveEditorPreferences m_preferences{NoZeroCrossings()};
};

} // namespace

// A one-channel playback is heard on both outputs of a stereo device, as a
// mono file is; every other channel of the file stays unheard.
TEST_F(PlayToolToDevice, APressSoundsThePressedChannelsFromThePressedSample)
{
  struct TCase
  {
    const char* name;
    int channels;
    qint32 format;
    int band;
    int dy;                 // from the band's centre line
    std::vector<int> heard; // per output, the file channel it carries
  };
  const TCase cases[] = {
      {"stereo, upper half of the first band: the left alone", 2, kFormatInt16LE, 0, -10, {0, 0}},
      {"stereo, lower half of the second band: the right alone", 2, kFormatInt24LE, 1, 10, {1, 1}},
      {"stereo, lower half of the first band: both", 2, kFormatFloat32LE, 0, 10, {0, 1}},
      {"stereo, upper half of the second band: both", 2, kFormatUnsigned8, 1, -10, {0, 1}},
      {"mono", 1, kFormatInt32LE, 0, 10, {0, 0}},
      {"six channels, upper half: every channel", 6, kFormatInt24LE, 0, -10, {0, 1, 2, 3, 4, 5}},
      {"six channels, lower half: every channel", 6, kFormatInt16LE, 0, 10, {0, 1, 2, 3, 4, 5}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    UseOutputs(c.channels);
    ASSERT_TRUE(ExistingStreamingEngine());
    TViewHarness h(WaveTestAudio::OpenGeneratedWave(WaveTestAudio::NewGeneratedWavePath(), c.channels,
                                                    c.format, kFileFrames, Sample));
    h.view->SetTool(TWaveView::kToolPlay);
    const TChannels file = WaveTestAudio::ReadChannels(h.Doc());
    const QPoint press(300, h.Scene().GetLayout().centreLine[c.band] + c.dy);
    const frame_t pressed = h.At(press.x());
    ASSERT_GT(pressed, 0);

    m_tap.TapOutputs();
    h.Press(press);
    ASSERT_TRUE(RunMainThreadUntil([&] {
      return h.Doc().IsBeingPlayed() && TAudioObject::GetPlaybackPosition(&h.Doc()) > pressed + 3 * kCompared;
    })) << "the press plays";
    h.Release(press);
    ASSERT_TRUE(RunMainThreadUntil([&] { return !IsPlaybackRunning() && !h.Doc().IsBeingPlayed(); }))
        << "the release stops";
    m_tap.StopTap();
    EXPECT_EQ(h.Doc().GetCursor(), pressed) << "the cursor goes where playing began";

    // Each output carries its channel from the pressed sample on, all of
    // them from the same device frame.
    std::optional<qint64> onset;
    for (int port = 0; port < int(c.heard.size()); ++port) {
      SCOPED_TRACE(testing::Message() << "output " << port);
      const std::vector<float> out = m_tap.TappedPort(port);
      const auto first = std::find_if(out.begin(), out.end(), [](float v) { return v != 0.0f; });
      ASSERT_TRUE(first != out.end()) << "sounds";
      const qint64 at = first - out.begin();
      if (!onset)
        onset = at;
      EXPECT_EQ(at, *onset) << "in step with the other outputs";
      ASSERT_GE(qint64(out.size()), at + kCompared);
      const std::vector<float>& channel = file[size_t(c.heard[size_t(port)])];
      const std::vector<float> expected(channel.begin() + pressed, channel.begin() + pressed + kCompared);
      const std::vector<float> got(out.begin() + at, out.begin() + at + kCompared);
      ASSERT_EQ(got, expected) << "channel " << c.heard[size_t(port)] << " from the pressed sample";
    }
    EXPECT_FALSE(ExistingStreamingEngine()->IsFaulted());
  }
}

// On the time ruler the play tool plays every channel from the pressed
// sample, once: the scrubbing that follows waits for the pointer to move.
// Past the file's end a press plays nothing.
TEST_F(PlayToolToDevice, TheRulerPlaysEveryChannelOnceAndAPressPastTheEndNothing)
{
  UseOutputs(2);
  ASSERT_TRUE(ExistingStreamingEngine());
  TViewHarness h(WaveTestAudio::OpenGeneratedWave(WaveTestAudio::NewGeneratedWavePath(), 2, kFormatInt16LE,
                                                  kFileFrames, Sample));
  h.view->SetTool(TWaveView::kToolPlay);
  const TChannels file = WaveTestAudio::ReadChannels(h.Doc());
  const QPoint press(200, h.Scene().GetLayout().rulerHeight - 2);
  const frame_t pressed = h.At(press.x());

  // Held past the scrubbing delay: playback runs on from the pressed sample
  // without a jump back to it.
  m_tap.TapOutputs();
  h.Press(press);
  constexpr frame_t kHeld = 44100; // a second, three times the default delay
  ASSERT_TRUE(RunMainThreadUntil([&] {
    return h.Doc().IsBeingPlayed() && TAudioObject::GetPlaybackPosition(&h.Doc()) > pressed + kHeld;
  })) << "the press plays";
  h.Release(press);
  StopPlayback();
  ASSERT_TRUE(RunMainThreadUntil([&] { return !IsPlaybackRunning() && !h.Doc().IsBeingPlayed(); }));
  m_tap.StopTap();
  for (int port = 0; port < 2; ++port) {
    SCOPED_TRACE(testing::Message() << "output " << port);
    const std::vector<float> out = m_tap.TappedPort(port);
    const auto first = std::find_if(out.begin(), out.end(), [](float v) { return v != 0.0f; });
    ASSERT_GE(out.end() - first, kHeld);
    const std::vector<float>& channel = file[size_t(port)];
    ASSERT_EQ(std::vector<float>(first, first + kHeld),
              std::vector<float>(channel.begin() + pressed, channel.begin() + pressed + kHeld));
  }

  // Zoomed out, the file ends inside the pane: a press past it, in the
  // band or on the ruler, plays nothing.
  h.Scene().SetZoom(0, 0, false, double(kFileFrames) / 200);
  const int end = h.Column(kFileFrames);
  ASSERT_LT(end + 100, h.Scene().width());
  for (const int y : {h.Scene().GetLayout().centreLine[0] + 10, h.Scene().GetLayout().rulerHeight - 2}) {
    SCOPED_TRACE(testing::Message() << "y " << y);
    m_tap.TapOutputs();
    const QPoint past(end + 50, y);
    h.Press(past);
    for (int i = 0; i < 100; ++i) {
      TMainThreadVitalMessageManager::ExecutePendingMessages();
      QCoreApplication::processEvents();
      QThread::msleep(2);
    }
    EXPECT_FALSE(h.Doc().IsBeingPlayed());
    h.Release(past);
    m_tap.StopTap();
    ASSERT_GT(m_tap.TappedFrames(), 0);
    for (int port = 0; port < 2; ++port) {
      const std::vector<float> out = m_tap.TappedPort(port);
      EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }))
          << "output " << port;
    }
    EXPECT_GE(h.Doc().GetCursor(), kFileFrames) << "the cursor goes where the press was, past the end";
  }
  EXPECT_FALSE(ExistingStreamingEngine()->IsFaulted());
}
