/*
 * Tests the built-in gain without the host's plug-in wrapper: the parameter's texts, the factory's
 * listing, and a processor and controller driven directly through their interfaces. TGainPair
 * supplies an initialized pair that is not yet connected, and StateOf builds the byte layout the
 * processor reads and writes. The results are mostly read back through GainFactor, the
 * controller's normalized value or the output buffers.
 */
#include "engine/plugins/qbx3/gain/GainPlugin.h"
#include "engine/plugins/qbx3/TBinaryStream.h"
#include "engine/plugins/qbx3/TParameterChanges.h"
#include "engine/plugins/qbx3/TQbxHostApplication.h"
#include "engine/plugins/qbx3/gain/TDecibelParameter.h"
#include "engine/plugins/qbx3/gain/TGainController.h"
#include "engine/plugins/qbx3/gain/TGainProcessor.h"
#include "foundation/base/IPtr.h"

#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// A processor and a controller, initialized with the host application and terminated in the
// destructor. The destructor's body runs before the members are destroyed, so terminate still
// finds both objects alive.
struct TGainPair
{
  IPtr<Gain::TGainProcessor> processor = owned(new Gain::TGainProcessor);
  IPtr<Gain::TGainController> controller = owned(new Gain::TGainController);

  TGainPair()
  {
    processor->initialize(&TQbxHostApplication::Instance());
    controller->initialize(&TQbxHostApplication::Instance());
  }
  ~TGainPair()
  {
    processor->terminate();
    controller->terminate();
  }
};

// Lays out a state as the count followed by the doubles, in native byte order. The count is given
// apart from the values so that a test can announce a number that does not match them; one value
// makes 4 + 8 = 12 bytes.
QByteArray StateOf(std::int32_t count, const std::vector<double>& values)
{
  QByteArray bytes(reinterpret_cast<const char*>(&count), sizeof count);
  for (double v : values)
    bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
  return bytes;
}

} // namespace

TEST(DecibelParameter, ConvertsTextsWithinItsRange)
{
  IPtr<TDecibelParameter> gain = owned(Gain::NewGainParameter());
  // The default is 0 dB, which lies 24 of 36 dB above the minimum.
  EXPECT_NEAR(gain->info().defaultNormalizedValue, 24.0 / 36.0, 1e-12);
  EXPECT_EQ(gain->info().flags, 1);
  EXPECT_EQ(QString::fromUtf16(gain->info().units), QStringLiteral("dB"));
  struct TCase
  {
    const char16_t* text;
    bool accepted;
    double db;
  };
  // 40 and -100 are clamped to the ends of the range. "6 apples" begins with a number but is
  // refused for the text after it, and an empty text has no number at all. The db of a refused row
  // is not looked at.
  const TCase cases[] = {{u"40", true, 12.0},    {u"-100", true, -24.0}, {u"-6.5", true, -6.5},
                         {u"3 dB", true, 3.0},   {u"abc", false, 0},     {u"", false, 0},
                         {u"6 apples", false, 0}};
  for (const TCase& c : cases) {
    double normalized = -1;
    EXPECT_EQ(gain->fromText(c.text, normalized), c.accepted) << QString::fromUtf16(c.text).toStdString();
    // Compared in decibels, because the round trip through toPlain also shows that the normalized
    // value was scaled by the right range.
    if (c.accepted)
      EXPECT_NEAR(gain->toPlain(normalized), c.db, 1e-12);
  }
  Qbx::String128 text;
  gain->toText(gain->toNormalized(-3.0), text);
  EXPECT_EQ(QString::fromUtf16(text), QStringLiteral("-3.00"));
  gain->setPrecision(0);
  // Precision 0 truncates, so -3.7 gives -3; rounding would give -4.
  gain->toText(gain->toNormalized(-3.7), text);
  EXPECT_EQ(QString::fromUtf16(text), QStringLiteral("-3"));
}

TEST(GainPlugin, FactoryListsProcessorAndController)
{
  // Each call hands out a reference of its own, so each result is adopted and released separately,
  // although both point to the same factory.
  IPtr<Qbx::IPluginFactory> factory = IPtr<Qbx::IPluginFactory>::adopt(Gain::GetGainPluginFactory());
  IPtr<Qbx::IPluginFactory> again = IPtr<Qbx::IPluginFactory>::adopt(Gain::GetGainPluginFactory());
  EXPECT_EQ(factory.get(), again.get());
  Qbx::FactoryInfo info{};
  factory->getFactoryInfo(&info);
  EXPECT_STREQ(info.vendor, "Vantorell");
  EXPECT_EQ(info.flags, 16);
  ASSERT_EQ(factory->countClasses(), 2);
  void* view = nullptr;
  ASSERT_EQ(factory->queryInterface(Qbx::IPluginFactory2::iid, &view), resultOk);
  // The successful query added a reference, which the adopting pointer gives back.
  auto factory2 = IPtr<Qbx::IPluginFactory2>::adopt(static_cast<Qbx::IPluginFactory2*>(view));
  Qbx::ClassInfo2 processor{}, controller{};
  factory2->getClassInfo2(0, &processor);
  factory2->getClassInfo2(1, &controller);
  EXPECT_STREQ(processor.category, "Audio Module Class");
  EXPECT_STREQ(processor.name, "Gain");
  EXPECT_STREQ(processor.subCategories, "Fx|Tools");
  EXPECT_STREQ(processor.standardVersion, "QBX 3.6.5");
  EXPECT_EQ(processor.classFlags, 2u);
  EXPECT_STREQ(controller.category, "Component Controller Class");
  EXPECT_TRUE(Gain::kProcessorClassId == processor.classId);

  void* made = nullptr;
  // Made from the id that the listing gave, so a listing and a creation that disagree would show
  // here. The processor must then name the controller class that belongs to it.
  ASSERT_EQ(factory->createInstance(processor.classId, Qbx::IComponent::iid, &made), resultOk);
  auto component = IPtr<Qbx::IComponent>::adopt(static_cast<Qbx::IComponent*>(made));
  TUID controllerId{};
  EXPECT_EQ(component->getControllerClassId(controllerId), resultOk);
  EXPECT_TRUE(Gain::kControllerClassId == controllerId);
}

TEST(GainPlugin, ProcessorIdentityAndRefusals)
{
  TGainPair gain;
  // The class answers under the name given in its base's class macro, not under its C++ name. With
  // false, isKindOf compares that one name; with true it also accepts the names of the bases.
  EXPECT_STREQ(gain.processor->className(), "AudioEffect");
  EXPECT_TRUE(gain.processor->isKindOf("AudioEffect", false));
  EXPECT_FALSE(gain.processor->isKindOf("Component", false));
  for (const char* base : {"Component", "ComponentBase", "FObject"})
    EXPECT_TRUE(gain.processor->isKindOf(base, true)) << base;

  struct TArrangementCase
  {
    SpeakerArrangement in;
    SpeakerArrangement out;
    ResultCode expected;
  };
  // One speaker on each side, then six on each side, then two against six, then two on each side.
  // Only the unequal pair is refused.
  const TArrangementCase cases[] = {
      {0x80000, 0x80000, resultOk}, {0x3F, 0x3F, resultOk}, {0x3, 0x3F, resultFalse}, {0x3, 0x3, resultOk}};
  for (const TArrangementCase& c : cases) {
    // Copied because the call takes pointers to non-const values and the table is const.
    SpeakerArrangement in = c.in, out = c.out;
    EXPECT_EQ(gain.processor->setBusArrangements(&in, 1, &out, 1), c.expected) << std::hex << c.in << c.out;
  }
  SpeakerArrangement stereo = 3;
  // A count of 0 is refused even though the pointer is valid.
  EXPECT_EQ(gain.processor->setBusArrangements(&stereo, 0, &stereo, 1), resultFalse);

  Qbx::ProcessSetup wide{0, Qbx::kSample64, 512, 96000.0};
  // 64-bit samples are refused, and the setup from before must survive the refusal: the rate stays
  // 44100 and does not become 96000.
  EXPECT_EQ(gain.processor->setupProcessing(wide), resultFalse);
  EXPECT_EQ(gain.processor->Setup().sampleRate, 44100.0);
  Qbx::BusInfo bus{};
  EXPECT_EQ(gain.processor->getBusInfo(Qbx::kAudio, Qbx::kInput, 1, bus), resultFalse);
  EXPECT_EQ(gain.processor->getBusInfo(Qbx::kEvent, Qbx::kInput, 0, bus), resultFalse);
  ASSERT_EQ(gain.processor->getBusInfo(Qbx::kAudio, Qbx::kOutput, 0, bus), resultOk);
  EXPECT_EQ(QString::fromUtf16(bus.name), QStringLiteral("Audio outputs"));
  EXPECT_EQ(bus.flags, 1u);
  EXPECT_EQ(gain.processor->setProcessing(true), resultNotImplemented);
  EXPECT_EQ(gain.processor->getLatencySamples(), 0u);
}

TEST(GainPlugin, StateReadsNoMoreThanItsValues)
{
  TGainPair gain;
  EXPECT_FLOAT_EQ(gain.processor->GainFactor(), 1.0f);
  // A state without values is accepted and leaves the default, a factor of 1.
  auto* none = new TBinaryStream(StateOf(0, {}));
  EXPECT_EQ(gain.processor->setState(none), resultOk);
  EXPECT_FLOAT_EQ(gain.processor->GainFactor(), 1.0f);
  none->release();

  // Two values announced: only the first is read, and the stream stops after it.
  const double minus6 = (-6.0 + 24.0) / 36.0;
  auto* two = new TBinaryStream(StateOf(2, {minus6, 0.9}));
  EXPECT_EQ(gain.processor->setState(two), resultOk);
  std::int64_t at = 0;
  two->tell(&at);
  // Four bytes of count and eight of the first value; the 0.9 after them stays unread.
  EXPECT_EQ(at, 12);
  two->release();
  EXPECT_NEAR(gain.processor->GainFactor(), std::pow(10.0, -6.0 / 20.0), 1e-6);

  auto* written = new TBinaryStream;
  ASSERT_EQ(gain.processor->getState(written), resultOk);
  // The count written is the processor's own number of values, 1, and not the 2 announced by the
  // state it read.
  EXPECT_EQ(written->Bytes(), StateOf(1, {minus6}));
  written->release();

  // Until the controller receives a state its parameter reads 0 (-24 dB).
  EXPECT_EQ(gain.controller->getParameterNormalized(0), 0.0);
  auto* forController = new TBinaryStream(StateOf(1, {minus6}));
  EXPECT_EQ(gain.controller->setComponentState(forController), resultOk);
  forController->release();
  EXPECT_EQ(gain.controller->getParameterNormalized(0), minus6);
}

TEST(GainPlugin, ActivationTellsTheConnectedControllerTheRate)
{
  TGainPair gain;
  // Each side is told of the other, since connect sets up one direction only.
  gain.processor->connect(gain.controller.get());
  gain.controller->connect(gain.processor.get());
  Qbx::ProcessSetup setup{0, Qbx::kSample32, 512, 96000.0};
  ASSERT_EQ(gain.processor->setupProcessing(setup), resultOk);
  // Setting up does not send the rate yet: the controller keeps its 44100 until the processor is
  // activated.
  EXPECT_EQ(gain.controller->SampleRate(), 44100.0);
  EXPECT_EQ(gain.processor->setActive(true), resultOk);
  EXPECT_EQ(gain.controller->SampleRate(), 96000.0);
  // Both directions are undone before the pair's destructor terminates the objects.
  gain.processor->disconnect(gain.controller.get());
  gain.controller->disconnect(gain.processor.get());
}

TEST(GainPlugin, ProcessAppliesTheLastValueOfABlock)
{
  TGainPair gain;
  std::vector<float> left{1, -1, 0.5f}, right{2, 0, -0.25f}, outL(3), outR(3);
  float* ins[] = {left.data(), right.data()};
  float* outs[] = {outL.data(), outR.data()};
  Qbx::AudioBusBuffers in{2, 0, reinterpret_cast<void**>(ins)};
  Qbx::AudioBusBuffers out{2, 0, reinterpret_cast<void**>(outs)};
  auto* changes = new TParameterChanges;
  std::int32_t index = 0;
  Qbx::IParamValueQueue* queue = changes->addParameterData(0, index);
  queue->addPoint(0, 0.0, index);              // -24 dB at the start,
  queue->addPoint(2, (12.0 + 24) / 36, index); // +12 dB at the end counts.
  Qbx::ProcessData data{};
  data.sampleCount = 3;
  data.inputCount = data.outputCount = 1;
  data.inputs = &in;
  data.outputs = &out;
  data.inputParameterChanges = changes;
  EXPECT_EQ(gain.processor->process(data), resultOk);
  // Computed and cast just as the processor does it, so the samples can be compared for equality
  // and not only for nearness.
  const float g = static_cast<float>(std::pow(10.0, 12.0 / 20.0));
  for (int i = 0; i < 3; ++i) {
    // The first sample has the factor of the last point too: the change is not spread over the
    // block.
    EXPECT_EQ(outL[static_cast<std::size_t>(i)], left[static_cast<std::size_t>(i)] * g);
    EXPECT_EQ(outR[static_cast<std::size_t>(i)], right[static_cast<std::size_t>(i)] * g);
  }
  // No queues and no samples: nothing moves.
  changes->Clear();
  // A value that no sample here would give, so any write to the buffer would show.
  std::fill(outL.begin(), outL.end(), 7.0f);
  data.sampleCount = 0;
  EXPECT_EQ(gain.processor->process(data), resultOk);
  EXPECT_EQ(outL, std::vector<float>(3, 7.0f));
  EXPECT_EQ(gain.processor->GainFactor(), g);
  changes->release();
}
