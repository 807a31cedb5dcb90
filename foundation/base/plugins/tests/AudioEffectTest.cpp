#include "foundation/base/plugins/AudioEffectX.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

struct THostCall
{
  std::int32_t request;
  std::int32_t index;
  QbxIntPtr value;
  void* pointer;
  float option;
};

// A host that records every request and answers a set value.
struct TFakeHost
{
  static inline std::vector<THostCall> calls;
  static inline QbxIntPtr answer = 0;

  static QbxIntPtr callback(AEffect*, std::int32_t request, std::int32_t index, QbxIntPtr value,
                            void* pointer, float option)
  {
    calls.push_back({request, index, value, pointer, option});
    return answer;
  }
  static void reset(QbxIntPtr newAnswer = 0)
  {
    calls.clear();
    answer = newAnswer;
  }
};

class TTestEffect : public AudioEffectX
{
public:
  explicit TTestEffect(QbxHostCallback host = &TFakeHost::callback, bool* deleted = nullptr)
      : AudioEffectX(host, 4, 2), m_deleted(deleted)
  {
  }
  ~TTestEffect() override
  {
    if (m_deleted)
      *m_deleted = true;
  }
  void processFloat(float**, float**, std::int32_t) override {}
  void suspend() override { log += "suspend "; }
  void resume() override
  {
    log += "resume ";
    AudioEffectX::resume();
  }
  std::int32_t getChunk(void** data, bool currentProgramOnly) override
  {
    *data = m_chunk;
    return currentProgramOnly ? 4 : 8;
  }
  std::int32_t supportsFeature(char* text) override
  {
    return wantsEvents && std::strcmp(text, "receiveQbxMidiEvent") == 0;
  }

  std::string log;
  bool wantsEvents = false;

private:
  bool* m_deleted;
  char m_chunk[8] = {};
};

class TFakeEditor : public QbxEditor
{
public:
  explicit TFakeEditor(std::string* log) : m_log(log) {}
  bool getRect(void**) override { return *m_log += "rect ", true; }
  bool open(void*) override { return *m_log += "open ", true; }
  void close() override { *m_log += "close "; }
  void idle() override { *m_log += "idle "; }
  std::int32_t keyDown(QbxKeyCode& key) override
  {
    *m_log += "down " + std::to_string(key.character) + "/" + std::to_string(key.virtualKey) + "/" +
              std::to_string(key.modifier) + " ";
    return 1;
  }
  std::int32_t keyUp(QbxKeyCode&) override { return *m_log += "up ", 1; }
  bool setKnobMode(std::int32_t mode) override
  {
    return *m_log += "knob " + std::to_string(mode) + " ", true;
  }

private:
  std::string* m_log;
};

std::string formatted(const std::function<void(char*, std::int32_t)>& format, std::int32_t maxLength = 16)
{
  char text[64];
  std::memset(text, 'x', sizeof(text));
  format(text, maxLength);
  return text;
}

} // namespace

TEST(AudioEffectTest, DescriptorStartsWithTheDocumentedValues)
{
  TTestEffect effect;
  AEffect* descriptor = effect.getDescriptor();
  const std::uint8_t magic[4] = {0x50, 0x78, 0x62, 0x51};
  EXPECT_EQ(std::memcmp(descriptor, magic, 4), 0);
  EXPECT_EQ(descriptor->programCount, 4);
  EXPECT_EQ(descriptor->parameterCount, 2);
  EXPECT_EQ(descriptor->inputCount, 1);
  EXPECT_EQ(descriptor->outputCount, 2);
  EXPECT_EQ(descriptor->flags, 16);
  EXPECT_EQ(descriptor->inputOutputRatio, 1.0f);
  EXPECT_EQ(descriptor->object, &effect);
  EXPECT_EQ(descriptor->user, nullptr);
  EXPECT_EQ(descriptor->pluginId, 0x4E6F4566);
  EXPECT_EQ(descriptor->version, 1);
  EXPECT_EQ(descriptor->reserved1, 0);
  for (std::uint8_t b : descriptor->reservedTail)
    ASSERT_EQ(b, 0);
  EXPECT_EQ(effect.getSampleRate(), 44100.0f);
  EXPECT_EQ(effect.getBlockSize(), 1024);

  effect.setPluginId(0x4B76504D);
  effect.setMonoFlag(true);
  effect.enableFloatProcessing(false);
  effect.setLatencyFrames(17);
  EXPECT_EQ(descriptor->pluginId, 0x4B76504D);
  EXPECT_EQ(descriptor->flags, QbxEffectFlag::kCanMono);
  EXPECT_EQ(descriptor->latencyFrames, 17);
}

TEST(AudioEffectTest, BaseDispatcherOpcodes)
{
  TTestEffect effect;
  AEffect* d = effect.getDescriptor();
  auto send = [d](std::int32_t opcode, std::int32_t index = 0, QbxIntPtr value = 0, void* pointer = nullptr,
                  float option = 0) { return d->dispatch(d, opcode, index, value, pointer, option); };

  EXPECT_EQ(send(QbxOpcode::kSetProgram, 0, 3), 0);
  EXPECT_EQ(send(QbxOpcode::kGetProgram), 3);
  send(QbxOpcode::kSetProgram, 0, 4); // equal to the program count: ignored
  EXPECT_EQ(send(QbxOpcode::kGetProgram), 3);

  send(QbxOpcode::kSetSampleRate, 0, 0, nullptr, 48000.0f);
  send(QbxOpcode::kSetBlockSize, 0, 256);
  EXPECT_EQ(effect.getSampleRate(), 48000.0f);
  EXPECT_EQ(effect.getBlockSize(), 256);
  send(QbxOpcode::kSwitch, 0, 0);
  send(QbxOpcode::kSwitch, 0, 1);
  EXPECT_EQ(effect.log, "suspend resume ");

  EXPECT_EQ(send(QbxOpcode::kIdentify), 0x4E764566);
  void* chunk = nullptr;
  EXPECT_EQ(send(QbxOpcode::kGetChunk, 1, 0, &chunk), 4);
  EXPECT_NE(chunk, nullptr);
  EXPECT_EQ(send(QbxOpcode::kGetChunk, 0, 0, &chunk), 8);

  char name[32] = "junk";
  send(QbxOpcode::kGetParameterName, 0, 0, name);
  EXPECT_STREQ(name, "");

  for (std::int32_t opcode :
       {9, 16, 17, 18, 20, 21, 28, 30, 31, 32, 36, 37, 43, 46, 53, 54, 55, 57, 80, 1000})
    EXPECT_EQ(send(opcode), 0) << opcode;
  for (std::int32_t opcode : {13, 14, 15, 19, 59, 60, 61})
    EXPECT_EQ(send(opcode), 0) << "no editor, opcode " << opcode;
}

TEST(AudioEffectTest, EditorOpcodesReachTheEditor)
{
  TTestEffect effect;
  std::string log;
  effect.setEditor(std::make_unique<TFakeEditor>(&log));
  AEffect* d = effect.getDescriptor();
  void* rect = nullptr;
  EXPECT_EQ(d->dispatch(d, QbxOpcode::kEditorGetRect, 0, 0, &rect, 0), 1);
  EXPECT_EQ(d->dispatch(d, QbxOpcode::kEditorOpen, 0, 0, nullptr, 0), 1);
  d->dispatch(d, QbxOpcode::kEditorIdle, 0, 0, nullptr, 0);
  d->dispatch(d, QbxOpcode::kEditorKeyDown, 65, 0x1234, nullptr, 3.0f);
  d->dispatch(d, QbxOpcode::kEditorKeyUp, 65, 0, nullptr, 0);
  d->dispatch(d, QbxOpcode::kEditorSetKnobMode, 0, 2, nullptr, 0);
  d->dispatch(d, QbxOpcode::kEditorClose, 0, 0, nullptr, 0);
  EXPECT_EQ(log, "rect open idle down 65/52/3 up knob 2 close ");
}

TEST(AudioEffectTest, CloseThroughTheDescriptorDeletesTheEffect)
{
  bool deleted = false;
  auto* effect = new TTestEffect(&TFakeHost::callback, &deleted);
  AEffect* d = effect->getDescriptor();
  EXPECT_EQ(d->dispatch(d, QbxOpcode::kClose, 0, 0, nullptr, 0), 1);
  EXPECT_TRUE(deleted);
}

TEST(AudioEffectTest, ExtendedDispatcherOpcodes)
{
  TTestEffect effect;
  AEffect* d = effect.getDescriptor();
  auto send = [d](std::int32_t opcode, std::int32_t index = 0, QbxIntPtr value = 0, void* pointer = nullptr) {
    return d->dispatch(d, opcode, index, value, pointer, 0);
  };
  EXPECT_EQ(send(QbxOpcode::kCanAutomate), 1);
  EXPECT_EQ(send(QbxOpcode::kGetStandardVersion), 2400);
  EXPECT_EQ(send(QbxOpcode::kGetCurrentMidiProgram), -1);
  EXPECT_EQ(send(QbxOpcode::kSetTotalSamples, 0, 123456), 123456);
  EXPECT_EQ(send(QbxOpcode::kGetCategory), 0);
  effect.setInstrumentFlag(true);
  EXPECT_EQ(send(QbxOpcode::kGetCategory), 2);
  effect.setInstrumentFlag(false);
  EXPECT_EQ(send(QbxOpcode::kGetCategory), 0);

  QbxSpeakerArrangement dummy{};
  QbxSpeakerArrangement* input = &dummy;
  QbxSpeakerArrangement* output = &dummy;
  EXPECT_EQ(send(QbxOpcode::kGetSpeakerArrangement, 0, reinterpret_cast<QbxIntPtr>(&input), &output), 0);
  EXPECT_EQ(input, nullptr);
  EXPECT_EQ(output, nullptr);
}

TEST(AudioEffectTest, HostRequestsAndTheirNoHostAnswers)
{
  struct Case
  {
    const char* name;
    std::function<QbxIntPtr(AudioEffectX&)> call;
    std::int32_t request;
    std::int32_t index;
    QbxIntPtr value;
    QbxIntPtr noHost;
  };
  static char text[] = "text";
  const Case cases[] = {
      {"getHostVersion", [](AudioEffectX& e) { return e.getHostVersion(); }, 1, 0, 0, 1},
      {"getHostCurrentId", [](AudioEffectX& e) { return e.getHostCurrentId(); }, 2, 0, 0, 0},
      {"isInputConnected", [](AudioEffectX& e) { return e.isInputConnected(3); }, 4, 3, 0, 1},
      {"isOutputConnected", [](AudioEffectX& e) { return e.isOutputConnected(1); }, 4, 1, 1, 1},
      {"requestEvents", [](AudioEffectX& e) { return e.requestEvents(5); }, 6, 0, 5, 0},
      {"getTempoAt", [](AudioEffectX& e) { return e.getTempoAt(99); }, 10, 0, 99, 0},
      {"notifyIoChanged", [](AudioEffectX& e) { return e.notifyIoChanged(); }, 13, 0, 0, 0},
      {"resizeHostWindow", [](AudioEffectX& e) { return e.resizeHostWindow(300, 200); }, 15, 300, 200, 0},
      {"getInputLatency", [](AudioEffectX& e) { return e.getInputLatency(); }, 18, 0, 0, 0},
      {"getAutomationState", [](AudioEffectX& e) { return e.getAutomationState(); }, 24, 0, 0, 0},
      {"offlineStart", [](AudioEffectX& e) { return e.offlineStart(text, 2, 3); }, 25, 3, 2, 0},
      {"offlineRead", [](AudioEffectX& e) { return e.offlineRead(text, 7, true); }, 26, 1, 7, 0},
      {"hostSupportsFeature", [](AudioEffectX& e) { return e.hostSupportsFeature(text); }, 37, 0, 0, 0},
      {"beginParameterEdit", [](AudioEffectX& e) { return e.beginParameterEdit(4); }, 43, 4, 0, 0},
      {"endParameterEdit", [](AudioEffectX& e) { return e.endParameterEdit(4); }, 44, 4, 0, 0},
      {"openHostFileSelector", [](AudioEffectX& e) { return e.openHostFileSelector(text); }, 45, 0, 0, 0},
      {"hostRequest48", [](AudioEffectX& e) { return e.hostRequest48(text); }, 48, 0, 0, 0},
      {"hostRequest49", [](AudioEffectX& e) { return e.hostRequest49(); }, 49, 0, 0, 0},
  };
  for (const Case& c : cases) {
    TTestEffect withHost;
    TFakeHost::reset(7);
    c.call(withHost);
    ASSERT_EQ(TFakeHost::calls.size(), 1u) << c.name;
    EXPECT_EQ(TFakeHost::calls[0].request, c.request) << c.name;
    EXPECT_EQ(TFakeHost::calls[0].index, c.index) << c.name;
    EXPECT_EQ(TFakeHost::calls[0].value, c.value) << c.name;

    TTestEffect withoutHost(nullptr);
    EXPECT_EQ(c.call(withoutHost), c.noHost) << c.name;
  }

  TTestEffect effect;
  TFakeHost::reset(0);
  EXPECT_EQ(effect.getHostVersion(), 1) << "a host answering 0 counts as version 1";
  EXPECT_TRUE(effect.isInputConnected(0)) << "connected when the host answers 0";
  TFakeHost::reset(1);
  EXPECT_FALSE(effect.isInputConnected(0));
  TFakeHost::reset(1);
  EXPECT_FALSE(effect.openHostFileSelector(nullptr));
  EXPECT_TRUE(TFakeHost::calls.empty()) << "a null selector is not sent";

  TFakeHost::reset(0);
  effect.setParameterAndNotify(1, 0.25f);
  ASSERT_EQ(TFakeHost::calls.size(), 1u);
  EXPECT_EQ(TFakeHost::calls[0].request, 0);
  EXPECT_EQ(TFakeHost::calls[0].index, 1);
  EXPECT_EQ(TFakeHost::calls[0].option, 0.25f);

  TFakeHost::reset(96000);
  EXPECT_EQ(effect.updateSampleRate(), 96000.0f);
  TFakeHost::reset(-1);
  EXPECT_EQ(effect.updateSampleRate(), 96000.0f) << "only a positive answer replaces the rate";
  TFakeHost::reset(512);
  EXPECT_EQ(effect.updateBlockSize(), 512);
}

TEST(AudioEffectTest, ResumeAsksForEventsOnlyWhenWanted)
{
  TTestEffect effect;
  TFakeHost::reset(0);
  effect.resume();
  EXPECT_TRUE(TFakeHost::calls.empty());
  effect.wantsEvents = true;
  effect.resume();
  ASSERT_EQ(TFakeHost::calls.size(), 1u);
  EXPECT_EQ(TFakeHost::calls[0].request, QbxHostRequest::kWantEvents);
  EXPECT_EQ(TFakeHost::calls[0].value, 1);
  effect.wantsEvents = false;
  effect.setInstrumentFlag(true);
  TFakeHost::reset(0);
  effect.resume();
  EXPECT_EQ(TFakeHost::calls.size(), 1u);
}

TEST(AudioEffectTest, DisplayTexts)
{
  TTestEffect effect;
  struct Case
  {
    float value;
    const char* expected;
  };
  const Case floats[] = {
      {0.0f, "0.000000"},         {1.5f, "1.500000"},         {12.5f, "12.50000"},
      {-1.5f, "-1.50000"},        {1234567.25f, "1234567."},  {12345678.0f, "12345678."},
      {99999992.0f, "99999992."}, {-9999999.0f, "-9999999."}, {100000000.0f, "Huge!"},
      {-10000000.0f, "Huge!"},    {0.25f, "0.250000"},
  };
  for (const Case& c : floats)
    EXPECT_EQ(formatted([&](char* t, std::int32_t n) { effect.formatFloat(c.value, t, n); }), c.expected)
        << c.value;

  const Case integers[] = {
      {0.0f, "0"},
      {42.0f, "42"},
      {-7.0f, "-7"},
      {99999992.0f, "99999992"},
      {100000000.0f, "Huge!"},
      {-100000000.0f, "Huge!"},
      {3.9f, "3"},
  };
  for (const Case& c : integers)
    EXPECT_EQ(formatted([&](char* t, std::int32_t n) { effect.formatInteger(c.value, t, n); }), c.expected)
        << c.value;

  EXPECT_EQ(formatted([&](char* t, std::int32_t n) { effect.formatDecibels(0, t, n); }), "-oo");
  EXPECT_EQ(formatted([&](char* t, std::int32_t n) { effect.formatDecibels(1, t, n); }), "0.000000");
  EXPECT_EQ(formatted([&](char* t, std::int32_t n) { effect.formatDecibels(0.1f, t, n); }), "-20.0000");
  EXPECT_EQ(formatted([&](char* t, std::int32_t n) { effect.formatHertz(0, t, n); }), "0.000000");
  EXPECT_EQ(formatted([&](char* t, std::int32_t n) { effect.formatHertz(441, t, n); }), "100.0000");
  EXPECT_EQ(formatted([&](char* t, std::int32_t n) { effect.formatMilliseconds(44100, t, n); }), "1000.000");
  EXPECT_EQ(formatted([&](char* t, std::int32_t n) { effect.formatFloat(1.5f, t, n); }, 3), "1.5")
      << "cut to the maximum length";
}

TEST(AudioEffectTest, SpeakerArrangementCopies)
{
  TTestEffect effect;
  QbxSpeakerArrangement* source = nullptr;
  ASSERT_TRUE(effect.allocateArrangement(&source, 2));
  source->type = 5;
  source->speaker(1)->azimuth = 0.5f;
  source->speaker(1)->type = 9;
  std::memset(source->speaker(1)->name, 'n', sizeof(source->speaker(1)->name)); // no terminator

  QbxSpeakerArrangement* copy = nullptr;
  ASSERT_TRUE(effect.copyArrangement(&copy, source));
  EXPECT_EQ(copy->type, 5);
  EXPECT_EQ(copy->channelCount, 2);
  EXPECT_EQ(copy->speaker(1)->azimuth, 0.5f);
  EXPECT_EQ(copy->speaker(1)->type, 9);
  EXPECT_EQ(std::strlen(copy->speaker(1)->name), 63u);
  EXPECT_TRUE(effect.copyArrangement(&copy, copy)) << "copying onto itself keeps it";
  EXPECT_EQ(copy->channelCount, 2);

  EXPECT_FALSE(effect.copyArrangement(&copy, nullptr));
  EXPECT_FALSE(effect.copySpeaker(nullptr, source->speaker(0)));
  ASSERT_TRUE(effect.allocateArrangement(&source, 0));
  EXPECT_TRUE(effect.copyArrangement(&copy, source));
  EXPECT_EQ(copy->channelCount, 0);

  effect.freeArrangement(&source);
  effect.freeArrangement(&copy);
  EXPECT_EQ(source, nullptr);
}
