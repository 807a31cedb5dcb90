#include "engine/master/MasterSectionBuiltIns.h"
#include "engine/master/tests/MasterSectionFixture.h"
#include "engine/plugins/host/HostedPluginAnswers.h"
#include "engine/plugins/host/tests/ModuleCleanup.h"
#include "engine/plugins/qbx2/TQbxShell.h"
#include "engine/plugins/qbx3/TQbxModuleRef.h"
#include "engine/plugins/qbx3/gain/GainPlugin.h"
#include "engine/processing/ElementCodes.h"
#include "engine/processing/TAbstractAudioQueueElement.h"
#include "engine/processing/TAudioBlockBuffer.h"
#include "engine/processing/TOpcodes.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "model/file/EAudioFileType.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <set>
#include <thread>

namespace {

constexpr int kBlock = MasterSectionFixture::kBlock;

} // namespace

using MasterSectionPlayback = MasterSectionFixture;

class MasterSectionPlaybackChannels : public MasterSectionFixture, public ::testing::WithParamInterface<int>
{
};

// What reaches the device is the master section's chain applied to the
// file, sample for sample: the limiter in slot 0, the master gain and the
// dither with its fixed seed. The section passes the file's channels up to
// those the device plays: on a stereo device a wider file gives its first two.
TEST_P(MasterSectionPlaybackChannels, TheDeviceReceivesTheChainAppliedToTheFile)
{
  const int fileChannels = GetParam();
  m_device.m_playbackChannels = 2;
  const int channels = std::min(fileChannels, 2);
  ASSERT_TRUE(master->InsertPluginByKey(0, KeyOf("Vivu Dedozi")));
  master->ExecuteSlotCommand(kFinalSlot, "InternalDither");
  master->SetChannelGain(-1, 0.7f);
  Pump();
  // Whole blocks: the dither draws its noise channel by channel within a
  // block, so only the same blocks give the same noise.
  const frame_t length = 21 * kBlock;
  TToneSource source(length, fileChannels);
  TStopRecordingDocument document(&m_factory, length, fileChannels);
  TPlaybackRequest request = RampRequest(document, source);
  request.queueRoad = true;

  const std::vector<std::vector<float>> played = PlayToTheEnd(request);
  ASSERT_EQ(played.size(), 2u);
  const std::vector<std::vector<float>> expected = RenderOffline(length, channels, int(played.size()));
  ASSERT_GE(expected[0].size(), size_t(length));
  ASSERT_GE(played[0].size(), size_t(length));
  // The block in which the source ends is left out: the input node may hand
  // it on in pieces, and the dither's noise follows the pieces.
  const size_t compared = size_t(length - kBlock);
  // A mono file plays on both channels of the stereo device.
  if (channels == 1)
    EXPECT_EQ(played[1], played[0]);
  for (int c = 0; c < channels; ++c) {
    size_t differing = 0;
    for (size_t i = 0; i < compared; ++i)
      differing += played[size_t(c)][i] != expected[size_t(c)][i] ? 1 : 0;
    EXPECT_EQ(differing, 0u) << "channel " << c;
    if (differing) {
      size_t first = 0;
      while (played[size_t(c)][first] == expected[size_t(c)][first])
        ++first;
      size_t last = compared - 1;
      while (played[size_t(c)][last] == expected[size_t(c)][last])
        --last;
      ADD_FAILURE() << "first " << first << " last " << last << ": " << played[size_t(c)][first] << " vs "
                    << expected[size_t(c)][first];
    }
  }
  // The chain did something: the gain alone would leave 0.63 peaks.
  const float peak = *std::max_element(played[0].begin(), played[0].end());
  EXPECT_LT(peak, 0.9f);
  EXPECT_GT(peak, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Channels, MasterSectionPlaybackChannels, ::testing::Values(1, 2, 6));

// Bypassing a slot and reordering slots while playing take effect between
// two blocks: every block comes out whole, either with or without the
// effect, and the file's frames follow each other without a lost or a
// doubled block.
TEST_F(MasterSectionPlayback, BypassAndReorderWhilePlayingTakeEffectAtABlockEdge)
{
  const TPluginRef quarter = RegisterGain("Quarter", 0.25f);
  const TPluginRef half = RegisterGain("Half", 0.5f);
  ASSERT_TRUE(master->InsertPluginByKey(0, quarter.GetKey()));
  ASSERT_TRUE(master->InsertPluginByKey(1, half.GetKey()));
  Pump();
  const frame_t length = 80 * kBlock;
  TRampSource source(length, 2);
  TStopRecordingDocument document(&m_factory, length, 2);
  TPlaybackRequest request = RampRequest(document, source);
  request.queueRoad = true;

  std::atomic<int> step{0};
  std::thread changer([&] {
    // Waits until a few blocks were heard, then changes the chain twice.
    while (step.load() == 0)
      QThread::msleep(1);
    QMetaObject::invokeMethod(
        master, [this] { master->SetSlotValue(0, true, false, -1); }, Qt::BlockingQueuedConnection);
    QThread::msleep(20);
    QMetaObject::invokeMethod(
        master, [this] { master->MoveSlot(0, 3); }, Qt::BlockingQueuedConnection);
    QThread::msleep(20);
    QMetaObject::invokeMethod(
        master, [this] { master->SetSlotValue(3, false, false, -1); }, Qt::BlockingQueuedConnection);
    step.store(2);
  });
  const std::vector<std::vector<float>> played = PlayToTheEnd(request, [&](qint64 frames) {
    if (frames >= 6 * kBlock && step.load() == 0)
      step.store(1);
  });
  // The changes are the main thread's: it runs them until they are done.
  for (int i = 0; i < 5000 && step.load() != 2; ++i) {
    if (step.load() == 0)
      step.store(1); // the playback ended first: the test fails below, without hanging
    Pump();
    QThread::msleep(1);
  }
  changer.join();
  ASSERT_EQ(played.size(), 2u);
  ASSERT_GE(played[0].size(), size_t(length));
  std::set<float> gainsSeen;
  for (int c = 0; c < 2; ++c) {
    for (qint64 at = 0; at < length; at += kBlock) {
      // Each block carries one gain over the ramp of its own frames.
      const float first = float((c + 1) * 100000 + at);
      const float gain = played[size_t(c)][size_t(at)] / first;
      EXPECT_TRUE(gain == 0.5f || gain == 0.125f) << "block at " << at << " gain " << gain;
      gainsSeen.insert(gain);
      for (int i = 0; i < kBlock; ++i)
        ASSERT_EQ(played[size_t(c)][size_t(at + i)], float((c + 1) * 100000 + at + i) * gain)
            << "channel " << c << " frame " << at + i;
    }
  }
  EXPECT_EQ(gainsSeen.size(), 2u) << "the bypass was heard and undone";
  EXPECT_EQ(master->SlotAt(3)->GetName(), "Quarter");
}

// Switching a slot off and on while playing stops and starts its element
// between two blocks, never while the element processes one.
TEST_F(MasterSectionPlayback, ASlotSwitchedOffAndOnWhilePlayingIsNeverStoppedInsideABlock)
{
  std::atomic<bool> inBlock{false};
  std::atomic<int> stops{0}, stopsInsideABlock{0};
  TTestBehaviour behaviour;
  behaviour.onProcess = [&](TAudioBlockBuffer&) {
    inBlock.store(true);
    // A block that takes a while, so that a switch would fall inside one.
    QThread::usleep(200);
    inBlock.store(false);
  };
  behaviour.onStop = [&] {
    ++stops;
    if (inBlock.load())
      ++stopsInsideABlock;
  };
  ASSERT_TRUE(master->InsertPluginByKey(0, RegisterElement(QStringLiteral("Watched"), behaviour).GetKey()));
  Pump();
  const frame_t length = 200 * kBlock;
  TRampSource source(length, 2);
  TStopRecordingDocument document(&m_factory, length, 2);
  TPlaybackRequest request = RampRequest(document, source);
  request.queueRoad = true;

  std::atomic<bool> playing{true}, changerDone{false};
  std::atomic<int> switches{0};
  std::thread changer([&] {
    while (playing.load() && switches.load() < 40) {
      const bool on = switches.load() % 2 != 0;
      QMetaObject::invokeMethod(
          master, [this, on] { master->SetSlotProperty(0, on); }, Qt::BlockingQueuedConnection);
      ++switches;
      QThread::msleep(2);
    }
    changerDone.store(true);
  });
  const std::vector<std::vector<float>> played = PlayToTheEnd(request);
  playing.store(false);
  // The switches are the main thread's: it runs them until the last is done.
  while (!changerDone.load()) {
    Pump();
    QThread::msleep(1);
  }
  changer.join();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_GE(played[0].size(), size_t(length));
  EXPECT_GE(switches.load(), 4);
  EXPECT_GE(stops.load(), 2) << "the switches stopped the element";
  EXPECT_EQ(stopsInsideABlock.load(), 0);
}

namespace {

// The 16-bit samples of a WAVE file's data chunk, interleaved.
std::vector<qint16> WaveSamples(const QString& name)
{
  const QByteArray bytes = TTestEnvironment::ReadFile(name);
  const qsizetype data = bytes.indexOf("data");
  if (data < 0)
    return {};
  quint32 size = 0;
  std::memcpy(&size, bytes.constData() + data + 4, 4);
  std::vector<qint16> samples(size / 2);
  std::memcpy(samples.data(), bytes.constData() + data + 8,
              std::min<size_t>(size, size_t(bytes.size() - data - 8)));
  return samples;
}

} // namespace

// The recording of the playback output holds what the device got: with the
// dither at 16 bits, every sample the device got is one of the file's.
TEST_F(MasterSectionPlayback, TheRecordedPlaybackOutputIsWhatTheDeviceReceived)
{
  InstallAudioFormats();
  master->ExecuteSlotCommand(kFinalSlot, "InternalDither");
  master->SetChannelGain(-1, 0.5f);
  const frame_t length = 10 * kBlock;
  TToneSource source(length, 2);
  TStopRecordingDocument document(&m_factory, length, 2);
  TPlaybackRequest request = RampRequest(document, source);
  request.queueRoad = true;
  const QString name = TTestEnvironment::NewFolder("recording") + "/played.wav";
  TAudioFileFormatConfig format;
  format.ResetToType(kFileTypeWave);
  format.RefreshFormatInfo();
  request.recordFileName = std::make_unique<TFileName>(name);
  request.recordFormat = std::make_unique<TAudioFileFormatConfig>(format);
  const std::vector<std::vector<float>> played = PlayToTheEnd(request);
  for (int i = 0; i < 200; ++i)
    Pump();
  const std::vector<qint16> recorded = WaveSamples(name);
  ASSERT_EQ(played.size(), 2u);
  ASSERT_GE(played[0].size(), size_t(length));
  ASSERT_GE(recorded.size(), size_t(2 * length)) << qPrintable(name);
  size_t differing = 0;
  for (size_t i = 0; i < size_t(length); ++i)
    for (int c = 0; c < 2; ++c)
      differing += float(recorded[2 * i + size_t(c)]) / 32768.f != played[size_t(c)][i] ? 1 : 0;
  EXPECT_EQ(differing, 0u);
}

namespace {

// Rises from 0 to 0.9 over the source: its loudest frames are its last.
class TRisingSource : public TRampSource
{
public:
  TRisingSource(frame_t length, int channels) : TRampSource(length, channels) {}
  int ReadSamples(TReadAgent& reader, float** buffers, int offset, frame_t position, int count,
                  const TSampleReadFlags&, const TFileAccessOptions&, int) override
  {
    for (int c = 0; c < reader.GetChannels().GetChannelCount(); ++c)
      for (int i = 0; i < count; ++i)
        buffers[c][offset + i] = Sample(position + i);
    return count;
  }
  float Sample(frame_t frame) const { return float(0.9 * double(frame + 1) / double(m_length)); }
};

} // namespace

// The master level's meter shows each frame when the device plays it, the
// output latency later. A play that runs to its end still meters its last
// frames, which the device plays after the file's audio has ended: with a
// latency of many blocks the loudest frames of a rising file are its last.
TEST_F(MasterSectionPlayback, ThePlaysLastFramesReachTheMasterLevelsMeter)
{
  struct TCase
  {
    int deviceBlock;
    int buffers;
    int channels;
  };
  for (const TCase& test : {TCase{512, 16, 2}, TCase{2048, 4, 1}, TCase{64, 4, 2}, TCase{1024, 12, 6}}) {
    SCOPED_TRACE(testing::Message() << test.deviceBlock << " x " << test.buffers << ", " << test.channels
                                    << " channels");
    m_device.m_blockFrames = test.deviceBlock;
    m_device.m_bufferCount = test.buffers;
    const frame_t length = 9 * kBlock + 300;
    TRisingSource source(length, test.channels);
    TStopRecordingDocument document(&m_factory, length, test.channels);
    TPlaybackRequest request = RampRequest(document, source);
    request.queueRoad = true;
    TPlugin* meter = master->MonitoredElement();
    ASSERT_NE(meter, nullptr);
    float peaks[8] = {};
    // Whatever an earlier play left is taken before this one.
    meter->Dispatch(kOpGetOutputPeaks, peaks, 8);
    const std::vector<std::vector<float>> played = PlayToTheEnd(request);
    for (int i = 0; i < 100 && document.m_stops.empty(); ++i) {
      Pump();
      QThread::msleep(1);
    }
    ASSERT_FALSE(document.m_stops.empty());
    EXPECT_TRUE(document.m_stops.back().endReached);
    // The device got the file and nothing past its end but silence.
    ASSERT_FALSE(played.empty());
    ASSERT_GE(played[0].size(), size_t(length));
    EXPECT_FLOAT_EQ(played[0][size_t(length - 1)], source.Sample(length - 1));
    for (size_t i = size_t(length); i < played[0].size(); ++i)
      ASSERT_EQ(played[0][i], 0.f) << i;
    std::fill(std::begin(peaks), std::end(peaks), 0.f);
    ASSERT_NE(meter->Dispatch(kOpGetOutputPeaks, peaks, master->ChannelCount()), 0);
    for (int c = 0; c < std::min(master->ChannelCount(), 2); ++c)
      EXPECT_FLOAT_EQ(peaks[c], source.Sample(length - 1)) << "channel " << c;
  }
}

// A device that runs at another rate than the file: the input converts,
// the device gets the whole file at its own rate, and the playback ends
// where the file ends, in the file's frames (the stream counts the device's
// frames, which the position of the end has to be scaled from).
TEST_F(MasterSectionPlayback, AtAnotherDeviceRateThePlaybackEndsAtTheEndOfTheFile)
{
  for (const int deviceRate : {48000, 32000, 96000}) {
    SCOPED_TRACE(deviceRate);
    // Held there: a device that takes the file's rate plays it unconverted.
    m_device.m_preparedRate = deviceRate;
    m_device.m_fixedRate = true;
    const frame_t length = 12 * kBlock;
    TToneSource source(length, 2);
    TStopRecordingDocument document(&m_factory, length, 2);
    TPlaybackRequest request = RampRequest(document, source);
    request.queueRoad = true;
    const std::vector<std::vector<float>> played = PlayToTheEnd(request);
    for (int i = 0; i < 100 && document.m_stops.empty(); ++i) {
      Pump();
      QThread::msleep(1);
    }
    ASSERT_EQ(played.size(), 2u);
    const double converted = double(length) * deviceRate / 44100.0;
    // Everything the converter made came out, and the silence after it.
    EXPECT_GE(double(played[0].size()), converted - 2);
    ASSERT_FALSE(document.m_stops.empty());
    EXPECT_TRUE(document.m_stops.back().endReached);
    EXPECT_NEAR(double(document.m_stops.back().stop), double(length), 2.0);
  }
}

namespace {

struct THostedKind
{
  const char* name;
  const char* file;
  int type;
};

// The hosted plug-ins that ship with the program: the version 2 limiter
// module and the version 3 gain.
const THostedKind kHostedKinds[] = {
    {"Vivu Dedozi", "Qbx2InternalPlugin/Vivu Dedozi", kPluginTypeQbx2},
    {"Gain", "Qbx3InternalPlugin/PluginSet-1002", kPluginTypeQbx3},
};

class MasterSectionHostedPlayback : public MasterSectionFixture,
                                    public ::testing::WithParamInterface<THostedKind>
{
protected:
  MasterSectionHostedPlayback()
  {
    InstallHostedPluginAnswers();
    SetInternalPluginFolder(QStringLiteral(SONMIRA_BUILTIN_MODULE_DIR));
  }
  ~MasterSectionHostedPlayback() override
  {
    // The slot's element goes before the answers that made it.
    master->RemovePlugin(0);
    Pump();
  }

  QByteArray EnterHosted(const THostedKind& kind)
  {
    const QString name = QString::fromLatin1(kind.name);
    char classId[40] = {};
    Gain::kProcessorClassId.toRegistryString(classId);
    const TPluginRef ref = TPluginRef::Create(name, kind.type,
                                              kind.type == kPluginTypeQbx3 ? QByteArray(classId)
                                                                           : QByteArray::number(qHash(name)));
    m_engine.AddExternalPlugIn(ref, QString::fromLatin1(kind.file), QStringLiteral("Sonmira"), QString());
    return ref.GetKey();
  }
};

} // namespace

// A hosted plug-in in a slot plays in every playback, not only the first:
// stopping a playback leaves its element ready for the next start.
TEST_P(MasterSectionHostedPlayback, APluginThatPlayedInASlotPlaysAgainInTheNextPlayback)
{
  ASSERT_TRUE(master->InsertPluginByKey(0, EnterHosted(GetParam())));
  Pump();
  ASSERT_TRUE(master->GetSlotElement(0));
  const frame_t length = 16 * kBlock;
  TToneSource source(length, 2);
  TStopRecordingDocument document(&m_factory, length, 2);
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    TPlaybackRequest request = RampRequest(document, source);
    request.queueRoad = true;
    const std::vector<std::vector<float>> played = PlayToTheEnd(request);
    ASSERT_EQ(played.size(), 2u) << "the playback did not start";
    ASSERT_GE(played[0].size(), size_t(length / 2));
    float peak = 0;
    for (const float sample : played[0])
      peak = std::max(peak, std::fabs(sample));
    EXPECT_GT(peak, 0.1f) << "the device got silence";
  }
}

// The rendering's warning about an adaptive plug-in reads a version 3
// plug-in's parameter by its title, only in a slot that is switched on; a
// version 2 plug-in has no such parameter.
TEST_P(MasterSectionHostedPlayback, AParameterIsReadByItsTitleOnlyInASlotThatIsOn)
{
  const QByteArray key = EnterHosted(GetParam());
  ASSERT_TRUE(master->InsertPluginByKey(0, key));
  Pump();
  const bool qbx3 = GetParam().type == kPluginTypeQbx3;
  EXPECT_EQ(master->HasActiveEffectWithParameterAtMost(key, QStringLiteral("Gain"), 1.0), qbx3);
  EXPECT_FALSE(master->HasActiveEffectWithParameterAtMost(key, QStringLiteral("Gain"), -0.01))
      << "a normalized value is never below 0";
  EXPECT_FALSE(master->HasActiveEffectWithParameterAtMost(key, QStringLiteral("Freeze"), 1.0))
      << "the plug-in has no parameter of that title";
  EXPECT_FALSE(master->HasActiveEffectWithParameterAtMost("{other}", QStringLiteral("Gain"), 1.0));
  EXPECT_FALSE(master->NeedsFreezeWarning());
  master->SetSlotProperty(0, false);
  Pump();
  EXPECT_FALSE(master->HasActiveEffectWithParameterAtMost(key, QStringLiteral("Gain"), 1.0));
}

INSTANTIATE_TEST_SUITE_P(Kinds, MasterSectionHostedPlayback, ::testing::ValuesIn(kHostedKinds),
                         [](const ::testing::TestParamInfo<THostedKind>& info) {
                           return info.param.type == kPluginTypeQbx2 ? std::string("Qbx2")
                                                                     : std::string("Qbx3");
                         });
