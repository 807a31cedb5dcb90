/*
 * Drives a TQuiloDeviceManager through the calls a host makes, with devices named by id, and
 * checks what a recording processor and a message log saw. Ids with pace=free let tests count
 * blocks instead of timing them. Where recorded samples or positions are compared, the stream is
 * stopped first, since the device thread adds to them until then. Tests that need ALSA's null PCM,
 * a real-time priority or an environment variable skip themselves without it. The id parser and
 * the factory are tested on their own, without the fixture.
 */
#include "engine/audioio/TQuiloDeviceManager.h"
#include "engine/audioio/TQuiloFactory.h"
#include "engine/audioio/TSimulatedDevice.h"
#include "engine/audioio/tests/QuiloTestHost.h"

#include <gtest/gtest.h>

#include <alsa/asoundlib.h>
#include <sched.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace Vantorell::Quilo;
using namespace QuiloTest;

namespace {

// A manager set up as the host sets it up, with a recording processor.
struct TManagerFixture : ::testing::Test
{
  TManagerFixture()
  {
    manager->setMessageReceiver(messages);
    manager->setOptions(32);
    manager->initialize(classes);
    manager->setProcessor(processor);
  }
  ~TManagerFixture() override
  {
    // The manager goes before the objects it was given, so that no stream can call a processor
    // already released.
    manager->terminate();
    manager->release();
    processor->release();
    messages->release();
    classes->release();
  }
  // Waits (without a time assertion) until the processor saw the blocks.
  bool WaitForBlocks(int count)
  {
    // 20000 waits of at least 1 ms bound this to some twenty seconds or more, so a stream that
    // never runs fails the test instead of hanging it. The count may overshoot, as the device
    // thread goes on meanwhile.
    for (int i = 0; i < 20000 && processor->blocks.load() < count; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return processor->blocks.load() >= count;
  }
  void ActivateAll(IDevice* device)
  {
    for (int direction : {kInputPorts, kOutputPorts})
      for (int i = 0; i < device->countPorts(direction); ++i)
        device->getPort(direction, i)->setActive(true);
  }

  TQuiloDeviceManager* manager = new TQuiloDeviceManager;
  TRecordingProcessor* processor = new TRecordingProcessor;
  TMessageLog* messages = new TMessageLog;
  TPlainHostClasses* classes = new TPlainHostClasses;
};

// For ASCII names only, such as "Output 2": each unit is cut to one char.
std::string Utf8(const std::u16string& text)
{
  std::string result;
  for (char16_t c : text)
    result += char(c);
  return result;
}

} // namespace

TEST(SimulatedDeviceId, ParametersRideInTheId)
{
  // For an id that must be refused, only id and valid count; the other fields are filler that the
  // loop skips.
  struct TCase
  {
    const char* id;
    bool valid;
    TSimulatedDeviceId::EKind kind;
    int rate, block, channels;
    bool free;
  };
  // Among the refused ids, ch=0 and block=8 lie below the lowest values, 1 and 16, rate=-5 fails
  // on its sign, and "sim:out?" and a trailing '&' leave an empty pair.
  const TCase cases[] = {
      {"sim:out", true, TSimulatedDeviceId::kOutput, 44100, 512, 2, false},
      {"sim:loop", true, TSimulatedDeviceId::kLoopback, 44100, 512, 2, false},
      {"sim:loop?rate=48000&block=64&ch=6&pace=free", true, TSimulatedDeviceId::kLoopback, 48000, 64, 6,
       true},
      {"sim:out?ch=1", true, TSimulatedDeviceId::kOutput, 44100, 512, 1, false},
      {"sim:out?pace=real", true, TSimulatedDeviceId::kOutput, 44100, 512, 2, false},
      {"sim:", false, TSimulatedDeviceId::kOutput, 0, 0, 0, false},
      {"sim:mic", false, TSimulatedDeviceId::kOutput, 0, 0, 0, false},
      {"sim:out?", false, TSimulatedDeviceId::kOutput, 0, 0, 0, false},
      {"sim:out?ch=0", false, TSimulatedDeviceId::kOutput, 0, 0, 0, false},
      {"sim:out?block=8", false, TSimulatedDeviceId::kOutput, 0, 0, 0, false},
      {"sim:out?rate=-5", false, TSimulatedDeviceId::kOutput, 0, 0, 0, false},
      {"sim:out?rate=48000&", false, TSimulatedDeviceId::kOutput, 0, 0, 0, false},
      {"sim:out?colour=red", false, TSimulatedDeviceId::kOutput, 0, 0, 0, false},
      {"alsa:null", false, TSimulatedDeviceId::kOutput, 0, 0, 0, false},
      {"sim:out?block=64&file=/tmp/a&b=c.f32", true, TSimulatedDeviceId::kOutput, 44100, 64, 2, false},
      {"sim:out?file=", false, TSimulatedDeviceId::kOutput, 0, 0, 0, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.id);
    const auto parsed = TSimulatedDeviceId::Parse(c.id);
    // Fatal, since the lines below would read a value that is not there.
    ASSERT_EQ(parsed.has_value(), c.valid);
    if (!c.valid)
      continue;
    EXPECT_EQ(parsed->kind, c.kind);
    EXPECT_EQ(parsed->rate, c.rate);
    EXPECT_EQ(parsed->block, c.block);
    EXPECT_EQ(parsed->channels, c.channels);
    EXPECT_EQ(parsed->freePace, c.free);
  }
  // The file takes the rest of the id, whatever it holds.
  EXPECT_EQ(TSimulatedDeviceId::Parse("sim:out?block=64&file=/tmp/a&b=c.f32")->file, "/tmp/a&b=c.f32");
}

TEST_F(TManagerFixture, ListsTheSimulatedDevicesFirst)
{
  ASSERT_GE(manager->countRegisteredDevices(), 2);
  char16_t name[kDeviceTextSize];
  char id[kDeviceTextSize];
  ASSERT_EQ(manager->getDeviceId(0, id, kDeviceTextSize), resultOk);
  ASSERT_EQ(manager->getDeviceName(0, name, kDeviceTextSize), resultOk);
  EXPECT_STREQ(id, "sim:out");
  EXPECT_EQ(std::u16string(name), u"Simulated Output");
  ASSERT_EQ(manager->getDeviceId(1, id, kDeviceTextSize), resultOk);
  EXPECT_STREQ(id, "sim:loop");
  EXPECT_EQ(manager->getDeviceId(-1, id, kDeviceTextSize), resultInvalidArgument);
  EXPECT_EQ(manager->getDeviceId(manager->countRegisteredDevices(), id, kDeviceTextSize),
            resultInvalidArgument);
  // The null PCM is left out of the list, though loadDevice takes its id, as the ALSA test below
  // shows.
  for (const TRegisteredDevice& device : manager->RegisteredDevices())
    EXPECT_NE(device.id, "alsa:null");
  // A short buffer gets the text cut and ended.
  char small[4];
  // Four chars hold three letters of "sim:out" and the ending zero.
  ASSERT_EQ(manager->getDeviceId(0, small, 4), resultOk);
  EXPECT_STREQ(small, "sim");
}

TEST_F(TManagerFixture, LoadingByIdGivesPortsPerChannelAndRefusesUnknownIds)
{
  for (int channels : {1, 2, 6, 8}) {
    const std::string id = "sim:out?ch=" + std::to_string(channels);
    IDevice* device = manager->loadDevice(id.c_str(), nullptr);
    ASSERT_TRUE(device) << id;
    EXPECT_EQ(device->countPorts(kInputPorts), channels);
    EXPECT_EQ(device->countPorts(kOutputPorts), channels);
    EXPECT_EQ(Utf8(device->getPort(kOutputPorts, channels - 1)->getName()),
              "Output " + std::to_string(channels));
    EXPECT_EQ(device->getPort(kOutputPorts, channels), nullptr);
    EXPECT_FALSE(device->getPort(kInputPorts, 0)->isActive());
    // The device is loaded twice but unloaded once; the block size of 0 after the loop shows that
    // one unload is enough.
    EXPECT_EQ(manager->loadDevice(id.c_str(), nullptr), device) << "loading again answers the same device";
    EXPECT_EQ(manager->unloadDevice(device), resultOk);
  }
  EXPECT_EQ(manager->loadDevice("DirectSound:1", nullptr), nullptr);
  EXPECT_EQ(manager->loadDevice("sim:out?ch=none", nullptr), nullptr);
  EXPECT_EQ(manager->getBlockSize(), 0) << "no device, no block size";
  // The options cap the ports.
  manager->setOptions(4);
  IDevice* wide = manager->loadDevice("sim:out?ch=8", nullptr);
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->countPorts(kOutputPorts), 4);
}

TEST_F(TManagerFixture, LoopbackFeedsEachOutputBlockBackOneBlockLater)
{
  for (int channels : {1, 2, 6, 8}) {
    SCOPED_TRACE(channels);
    // One processor serves all rounds, so what the last round recorded is cleared while nothing
    // streams.
    processor->blocks = 0;
    processor->positions.clear();
    processor->firstInputSamples.clear();
    const std::string id = "sim:loop?block=64&pace=free&ch=" + std::to_string(channels);
    IDevice* device = manager->loadDevice(id.c_str(), nullptr);
    ASSERT_TRUE(device);
    ActivateAll(device);
    EXPECT_EQ(manager->getBlockSize(), 64);
    ASSERT_EQ(manager->start(), resultOk);
    EXPECT_TRUE(manager->isStarted());
    ASSERT_TRUE(WaitForBlocks(10));
    ASSERT_EQ(manager->stop(kStopFull), resultOk);
    EXPECT_FALSE(manager->isStarted());
    ASSERT_GE(processor->positions.size(), 10u);
    // Block 0 hears silence, as nothing was played before it; block 3 must hear what was written
    // in block 2. Positions count frames, so block 3 starts at 3 * 64 = 192.
    for (size_t b = 0; b < 10; ++b) {
      EXPECT_EQ(processor->positions[b], std::int64_t(b) * 64);
      ASSERT_EQ(processor->firstInputSamples[b].size(), size_t(channels));
      for (int c = 0; c < channels; ++c) {
        const float expected = b == 0 ? 0.0f : TRecordingProcessor::OutputValue(int(b) - 1, c);
        EXPECT_EQ(processor->firstInputSamples[b][size_t(c)], expected) << "block " << b << " channel " << c;
      }
    }
    manager->unloadDevice(device);
  }
}

TEST_F(TManagerFixture, AnOutputDeviceWithAFileRecordsEveryOutputBlockInterleaved)
{
  for (int channels : {1, 2, 6}) {
    SCOPED_TRACE(channels);
    processor->blocks = 0;
    const std::string file = ::testing::TempDir() + "/played-" + std::to_string(channels) + ".f32";
    // The device appends, so samples left by an earlier run would be counted too.
    std::remove(file.c_str());
    const std::string id = "sim:out?block=32&pace=free&ch=" + std::to_string(channels) + "&file=" + file;
    IDevice* device = manager->loadDevice(id.c_str(), nullptr);
    ASSERT_TRUE(device);
    ActivateAll(device);
    ASSERT_EQ(manager->start(), resultOk);
    ASSERT_TRUE(WaitForBlocks(5));
    manager->stop(kStopFull);
    // Read after the stop: the stream may have run past 5 blocks, and the count must be final to
    // match the file.
    const int blocks = processor->blocks;
    manager->unloadDevice(device);

    std::FILE* played = std::fopen(file.c_str(), "rb");
    ASSERT_TRUE(played);
    // Room for one float more than expected, so that surplus samples show: 5 blocks of 2 channels
    // are 5 * 32 * 2 = 320, and a read of 321 would mean too many.
    std::vector<float> samples(size_t(blocks) * 32 * size_t(channels) + 1);
    const size_t got = std::fread(samples.data(), sizeof(float), samples.size(), played);
    std::fclose(played);
    ASSERT_EQ(got, size_t(blocks) * 32 * size_t(channels)) << "one block of every channel per block played";
    // Only the first frame of each block is compared. Block 2, channel 1 of 2 lies at 2 * 32 * 2 +
    // 1 = 129.
    for (int b = 0; b < blocks; ++b)
      for (int c = 0; c < channels; ++c)
        ASSERT_EQ(samples[size_t(b) * 32 * size_t(channels) + size_t(c)],
                  TRecordingProcessor::OutputValue(b, c))
            << "block " << b << " channel " << c;
  }
}

TEST_F(TManagerFixture, OutputDeviceDeliversSilence)
{
  IDevice* device = manager->loadDevice("sim:out?block=32&pace=free", nullptr);
  ASSERT_TRUE(device);
  ActivateAll(device);
  ASSERT_EQ(manager->start(), resultOk);
  ASSERT_TRUE(WaitForBlocks(5));
  manager->stop(kStopFull);
  // The processor writes its outputs here too, but this device discards them and fills its inputs
  // with zeros.
  for (size_t b = 0; b < 5; ++b)
    for (float first : processor->firstInputSamples[b])
      EXPECT_EQ(first, 0.0f);
}

TEST_F(TManagerFixture, StartNeedsADeviceAndSuspendHoldsTheStream)
{
  EXPECT_EQ(manager->start(), resultFalse);
  IDevice* device = manager->loadDevice("sim:out?block=32&pace=free", nullptr);
  ASSERT_TRUE(device);
  ASSERT_EQ(manager->start(), resultOk);
  ASSERT_TRUE(WaitForBlocks(3));
  ASSERT_EQ(manager->suspend(true), resultOk);
  // Read after suspend has returned: a count that grew during the 5 ms would mean that the device
  // thread still ran.
  const int held = processor->blocks.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(processor->blocks.load(), held) << "a suspended manager streams nothing";
  // Suspending holds the stream but leaves the manager started, so suspend(false) takes it up
  // again without a new start.
  EXPECT_TRUE(manager->isStarted());
  ASSERT_EQ(manager->suspend(false), resultOk);
  EXPECT_TRUE(WaitForBlocks(held + 3));
  // Unloading the streamed device stops the stream.
  EXPECT_EQ(manager->unloadDevice(device), resultOk);
  EXPECT_FALSE(manager->isStarted());
  EXPECT_EQ(manager->unloadDevice(device), resultInvalidArgument);
}

TEST_F(TManagerFixture, SampleRatesAreCheckedAndChangesReported)
{
  EXPECT_FALSE(manager->isSampleRateSupported(48000)) << "no device";
  EXPECT_EQ(manager->setSampleRate(48000), resultFalse);
  IDevice* device = manager->loadDevice("sim:out?rate=44100&block=64&pace=free", nullptr);
  ASSERT_TRUE(device);
  EXPECT_EQ(manager->getSampleRate(), 44100);
  EXPECT_TRUE(manager->isSampleRateSupported(96000));
  EXPECT_FALSE(manager->isSampleRateSupported(12345));
  ASSERT_EQ(manager->setSampleRate(96000), resultOk);
  EXPECT_EQ(manager->getSampleRate(), 96000);
  EXPECT_EQ(manager->setSampleRate(12345), resultFalse);
  EXPECT_EQ(manager->getSampleRate(), 96000);
  // A change while streaming goes through and the stream goes on.
  ASSERT_EQ(manager->start(), resultOk);
  // The device itself refuses a new rate while it streams, so this passes only if the manager
  // stops the stream around the change.
  ASSERT_EQ(manager->setSampleRate(48000), resultOk);
  // Counted after the change, so that blocks from before it do not help the wait to succeed.
  const int before = processor->blocks.load();
  EXPECT_TRUE(WaitForBlocks(before + 3));
  // One message per setSampleRate call, in order: refused without a device, 96000 taken, 12345
  // refused, 48000 taken. Asking isSampleRateSupported adds none.
  EXPECT_EQ((std::vector<std::string>{"sampleRateChangeRejected", "sampleRateChanged",
                                      "sampleRateChangeRejected", "sampleRateChanged"}),
            messages->Ids());
}

TEST(QuiloFactory, OffersOneDeviceManagerClass)
{
  auto* factory = new TQuiloFactory;
  void* answer = nullptr;
  ASSERT_EQ(factory->queryInterface(Qbx::IPluginFactory3::iid.data(), &answer), resultOk);
  // Gives back the reference that queryInterface added; the count checked at the end depends on
  // it.
  static_cast<FUnknown*>(answer)->release();
  ASSERT_EQ(factory->countClasses(), 1);
  Qbx::ClassInfo info;
  ASSERT_EQ(factory->getClassInfo(0, &info), resultOk);
  EXPECT_STREQ(info.name, "Device Manager");
  EXPECT_EQ(factory->getClassInfo(1, &info), resultInvalidArgument);
  void* object = nullptr;
  ASSERT_EQ(factory->createInstance(info.classId, IDeviceManager::iid.data(), &object), resultOk);
  static_cast<IDeviceManager*>(object)->release();
  // The variable object still holds the old pointer here, so the null below shows that
  // createInstance clears it before refusing.
  const TUID other = {1};
  EXPECT_EQ(factory->createInstance(other, IDeviceManager::iid.data(), &object), resultFalse);
  EXPECT_EQ(object, nullptr);
  // The answer is the number of references left; 0 means that no call above kept one.
  EXPECT_EQ(factory->release(), 0u);
}

// ALSA's "null" PCM needs no sound card; where ALSA cannot open even that,
// there is nothing to test.
TEST_F(TManagerFixture, AlsaNullPcmStreamsAsADevice)
{
  // Opened without blocking, and closed again before the manager opens the same PCM.
  snd_pcm_t* probe = nullptr;
  if (snd_pcm_open(&probe, "null", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
    GTEST_SKIP() << "ALSA cannot open its null PCM here";
  snd_pcm_close(probe);
  IDevice* device = manager->loadDevice("alsa:null", nullptr);
  ASSERT_TRUE(device);
  EXPECT_GT(device->countPorts(kOutputPorts), 0);
  EXPECT_GT(manager->getBlockSize(), 0);
  EXPECT_TRUE(manager->isSampleRateSupported(manager->getSampleRate()));
  ActivateAll(device);
  ASSERT_EQ(manager->start(), resultOk);
  ASSERT_TRUE(WaitForBlocks(4));
  manager->stop(kStopFull);
  for (size_t b = 1; b < 4; ++b)
    EXPECT_EQ(processor->positions[b] - processor->positions[b - 1], manager->getBlockSize());
  EXPECT_EQ(manager->loadDevice("alsa:no-such-pcm", nullptr), nullptr);
}

// A device at the real pace streams on a real-time thread, as a sound card's
// driver does, where the system grants it (root, or the right given): time-
// shared threads then cannot delay it. Back to back it never sleeps, and
// stays time-shared so as not to hold a processor for good.
TEST_F(TManagerFixture, ARealPacedDeviceStreamsAtRealTimePriorityAFreeOneDoesNot)
{
  const struct
  {
    const char* id;
    int policy;
  } cases[] = {{"sim:out?block=64", SCHED_FIFO},
               {"sim:loop?block=64", SCHED_FIFO},
               {"sim:out?block=64&pace=free", SCHED_OTHER}};
  sched_param probe{};
  probe.sched_priority = sched_get_priority_min(SCHED_FIFO);
  const bool granted = sched_setscheduler(0, SCHED_FIFO, &probe) == 0;
  // Back to time-sharing, whose priority must be 0: a thread inherits the policy of the one that
  // creates it, so the free-paced device would otherwise stream under SCHED_FIFO and fail its
  // case.
  probe.sched_priority = 0;
  sched_setscheduler(0, SCHED_OTHER, &probe);
  if (!granted)
    GTEST_SKIP() << "this process may not take a real-time priority";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    processor->blocks = 0;
    IDevice* device = manager->loadDevice(c.id, nullptr);
    ASSERT_TRUE(device);
    ASSERT_EQ(manager->start(), resultOk);
    ASSERT_TRUE(WaitForBlocks(3));
    manager->stop(kStopFull);
    EXPECT_EQ(processor->policy.load(), c.policy);
    manager->unloadDevice(device);
  }
}

// The real-time pace: 20 blocks of 512 frames at 48 kHz take about 213 ms.
TEST_F(TManagerFixture, PacedCadenceSlow)
{
  if (!std::getenv("SONMIRA_SLOW_TESTS"))
    GTEST_SKIP() << "runs under the slow label";
  IDevice* device = manager->loadDevice("sim:out?rate=48000&block=512", nullptr);
  ASSERT_TRUE(device);
  const auto begin = std::chrono::steady_clock::now();
  ASSERT_EQ(manager->start(), resultOk);
  // The first block comes at once, so 21 blocks span 20 periods of 512 / 48000 s, about 10.7 ms
  // each.
  ASSERT_TRUE(WaitForBlocks(21));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  manager->stop(kStopFull);
  // The bounds are wide, about 0.107 s to 0.852 s, so a busy machine can still pass; the lower one
  // shows that the device waits between blocks.
  EXPECT_GT(seconds, 0.213 * 0.5);
  EXPECT_LT(seconds, 0.213 * 4);
}
