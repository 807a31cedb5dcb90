#pragma once

#include <cstddef>
#include <cstdint>

// The plain-C side of version 2 of the plug-in standard: the effect
// descriptor shared with the host, the dispatcher opcodes, the host requests
// and the speaker-arrangement records. Every layout here is a binary contract
// with code compiled elsewhere (64-bit, little-endian).

using QbxIntPtr = std::intptr_t;

struct AEffect;

// Host callback and dispatcher: (descriptor, request or opcode, index, value, pointer, option).
using QbxHostCallback = QbxIntPtr (*)(AEffect* effect, std::int32_t request, std::int32_t index,
                                      QbxIntPtr value, void* pointer, float option);
using QbxDispatcher = QbxIntPtr (*)(AEffect* effect, std::int32_t opcode, std::int32_t index, QbxIntPtr value,
                                    void* pointer, float option);
using QbxProcessFloat = void (*)(AEffect* effect, float** inputs, float** outputs, std::int32_t frames);
using QbxProcessDouble = void (*)(AEffect* effect, double** inputs, double** outputs, std::int32_t frames);
using QbxSetParameter = void (*)(AEffect* effect, std::int32_t index, float value);
using QbxGetParameter = float (*)(AEffect* effect, std::int32_t index);

// 'QbxP' read as a big-endian character code.
inline constexpr std::int32_t kQbxEffectMagic = 0x51627850;

struct AEffect
{
  std::int32_t magic;
  std::int32_t padding0;
  QbxDispatcher dispatch;
  QbxProcessFloat processAccumulating;
  QbxSetParameter setParameter;
  QbxGetParameter getParameter;
  std::int32_t programCount;
  std::int32_t parameterCount;
  std::int32_t inputCount;
  std::int32_t outputCount;
  std::int32_t flags;
  std::int32_t padding1;
  QbxIntPtr reserved1;
  QbxIntPtr reserved2;
  std::int32_t latencyFrames;
  std::int32_t realtimeRating;
  std::int32_t offlineRating;
  float inputOutputRatio;
  void* object;
  void* user;
  std::int32_t pluginId;
  std::int32_t version;
  QbxProcessFloat processFloat;
  QbxProcessDouble processDouble;
  std::uint8_t reservedTail[56];
};

static_assert(sizeof(AEffect) == 192);
static_assert(offsetof(AEffect, dispatch) == 8);
static_assert(offsetof(AEffect, processAccumulating) == 16);
static_assert(offsetof(AEffect, setParameter) == 24);
static_assert(offsetof(AEffect, getParameter) == 32);
static_assert(offsetof(AEffect, programCount) == 40);
static_assert(offsetof(AEffect, parameterCount) == 44);
static_assert(offsetof(AEffect, inputCount) == 48);
static_assert(offsetof(AEffect, outputCount) == 52);
static_assert(offsetof(AEffect, flags) == 56);
static_assert(offsetof(AEffect, reserved1) == 64);
static_assert(offsetof(AEffect, reserved2) == 72);
static_assert(offsetof(AEffect, latencyFrames) == 80);
static_assert(offsetof(AEffect, realtimeRating) == 84);
static_assert(offsetof(AEffect, offlineRating) == 88);
static_assert(offsetof(AEffect, inputOutputRatio) == 92);
static_assert(offsetof(AEffect, object) == 96);
static_assert(offsetof(AEffect, user) == 104);
static_assert(offsetof(AEffect, pluginId) == 112);
static_assert(offsetof(AEffect, version) == 116);
static_assert(offsetof(AEffect, processFloat) == 120);
static_assert(offsetof(AEffect, processDouble) == 128);
static_assert(offsetof(AEffect, reservedTail) == 136);

// Capability bits of AEffect::flags.
namespace QbxEffectFlag {
inline constexpr std::int32_t kClipMeter = 0x2;
inline constexpr std::int32_t kLevelMeter = 0x4;
inline constexpr std::int32_t kCanMono = 0x8;
inline constexpr std::int32_t kFloatProcessing = 0x10;
inline constexpr std::int32_t kChunkPrograms = 0x20;
inline constexpr std::int32_t kInstrument = 0x100;
inline constexpr std::int32_t kNoTail = 0x200;
inline constexpr std::int32_t kFlag400 = 0x400;
inline constexpr std::int32_t kFlag800 = 0x800;
inline constexpr std::int32_t kDoubleProcessing = 0x1000;
} // namespace QbxEffectFlag

// Dispatcher opcodes that the host sends to the effect.
namespace QbxOpcode {
enum : std::int32_t
{
  kOpen = 0,
  kClose = 1,
  kSetProgram = 2,
  kGetProgram = 3,
  kSetProgramName = 4,
  kGetProgramName = 5,
  kGetParameterLabel = 6,
  kGetParameterText = 7,
  kGetParameterName = 8,
  kSetSampleRate = 10,
  kSetBlockSize = 11,
  kSwitch = 12, // value 0 suspends, anything else resumes
  kEditorGetRect = 13,
  kEditorOpen = 14,
  kEditorClose = 15,
  kEditorDraw = 16,
  kEditorMouse = 17,
  kEditorKey = 18,
  kEditorIdle = 19,
  kEditorToFront = 20,
  kEditorToBack = 21,
  kIdentify = 22,
  kGetChunk = 23,
  kSetChunk = 24,
  kProcessEvents = 25,
  kCanAutomate = 26,
  kParameterFromText = 27,
  kGetProgramNameIndexed = 29,
  kGetInputProperties = 33,
  kGetOutputProperties = 34,
  kGetCategory = 35,
  kOfflineNotify = 38,
  kOfflinePrepare = 39,
  kOfflineRun = 40,
  kProcessVariableIo = 41,
  kSetSpeakerArrangement = 42,
  kSetBypass = 44,
  kGetEffectName = 45,
  kGetVendorText = 47,
  kGetProductText = 48,
  kGetVendorVersion = 49,
  kVendorSpecific = 50,
  kSupportsFeature = 51,
  kGetTailSize = 52,
  kGetParameterProperties = 56,
  kGetStandardVersion = 58,
  kEditorKeyDown = 59,
  kEditorKeyUp = 60,
  kEditorSetKnobMode = 61,
  kGetMidiProgramName = 62,
  kGetCurrentMidiProgram = 63,
  kGetMidiProgramCategory = 64,
  kMidiProgramsChanged = 65,
  kGetMidiKeyName = 66,
  kBeginSetProgram = 67,
  kEndSetProgram = 68,
  kGetSpeakerArrangement = 69,
  kGetNextShellPlugin = 70,
  kStartProcess = 71,
  kStopProcess = 72,
  kSetTotalSamples = 73,
  kSetPanLaw = 74,
  kBeginLoadBank = 75,
  kBeginLoadProgram = 76,
  kSetProcessPrecision = 77,
  kGetMidiInputChannelCount = 78,
  kGetMidiOutputChannelCount = 79,
};
} // namespace QbxOpcode

// The answer to kIdentify: 'NvEf'.
inline constexpr QbxIntPtr kQbxIdentifyAnswer = 0x4E764566;
// The plug-in id of an effect that sets none: 'NoEf'.
inline constexpr std::int32_t kQbxDefaultPluginId = 0x4E6F4566;

// Requests that the effect sends to the host callback.
namespace QbxHostRequest {
enum : std::int32_t
{
  kParameterChanged = 0,
  kVersion = 1,
  kCurrentId = 2,
  kIdle = 3,
  kPinConnected = 4,
  kWantEvents = 6,
  kGetTimeInfo = 7,
  kGetTempoAt = 10,
  kGetAutomatableParameterCount = 11,
  kGetParameterQuantization = 12,
  kIoChanged = 13,
  kNeedIdle = 14,
  kResizeWindow = 15,
  kGetSampleRate = 16,
  kGetBlockSize = 17,
  kGetInputLatency = 18,
  kGetOutputLatency = 19,
  kGetPreviousPlugin = 20,
  kGetNextPlugin = 21,
  kWillReplaceOrAccumulate = 22,
  kGetProcessLevel = 23,
  kGetAutomationState = 24,
  kOfflineStart = 25,
  kOfflineRead = 26,
  kOfflineWrite = 27,
  kOfflineGetCurrentPass = 28,
  kOfflineGetCurrentMetaPass = 29,
  kRequest30 = 30,
  kRequest31 = 31,
  kGetVendorText = 32,
  kGetProductText = 33,
  kGetVendorVersion = 34,
  kVendorSpecific = 35,
  kCanDo = 37,
  kGetLanguage = 38,
  kOpenWindow = 39,
  kCloseWindow = 40,
  kGetDirectory = 41,
  kUpdateDisplay = 42,
  kBeginEdit = 43,
  kEndEdit = 44,
  kOpenFileSelector = 45,
  kCloseFileSelector = 46,
  kRequest48 = 48,
  kRequest49 = 49,
};
} // namespace QbxHostRequest

// One speaker of an arrangement (112 bytes).
struct QbxSpeakerProperties
{
  float azimuth;
  float elevation;
  float radius;
  float reserved;
  char name[64];
  std::int32_t type;
  std::uint8_t future[28];
};
static_assert(sizeof(QbxSpeakerProperties) == 112);
static_assert(offsetof(QbxSpeakerProperties, name) == 16);
static_assert(offsetof(QbxSpeakerProperties, type) == 80);

// A speaker arrangement: its type and channel count, followed in the same
// block by that many speaker records.
struct QbxSpeakerArrangement
{
  std::int32_t type;
  std::int32_t channelCount;

  static constexpr std::size_t kHeaderSize = 8;
  static constexpr std::size_t byteSize(std::int32_t channels)
  {
    return kHeaderSize + sizeof(QbxSpeakerProperties) * static_cast<std::size_t>(channels);
  }
  QbxSpeakerProperties* speaker(std::int32_t index)
  {
    return reinterpret_cast<QbxSpeakerProperties*>(reinterpret_cast<std::uint8_t*>(this) + byteSize(index));
  }
  const QbxSpeakerProperties* speaker(std::int32_t index) const
  {
    return reinterpret_cast<const QbxSpeakerProperties*>(reinterpret_cast<const std::uint8_t*>(this) +
                                                         byteSize(index));
  }
};
static_assert(sizeof(QbxSpeakerArrangement) == QbxSpeakerArrangement::kHeaderSize);

// The editor's rectangle, as the effect answers opcode 13 with a pointer to it.
struct QbxEditorRect
{
  std::int16_t top;
  std::int16_t left;
  std::int16_t bottom;
  std::int16_t right;
};
static_assert(sizeof(QbxEditorRect) == 8);

// The key record of the editor's key operations.
struct QbxKeyCode
{
  std::int32_t character;
  std::uint8_t virtualKey;
  std::uint8_t modifier;
};

// A plug-in's own editor window, as the base class drives it.
class QbxEditor
{
public:
  virtual ~QbxEditor() = default;
  virtual bool getRect(void** rectangle) = 0;
  virtual bool open(void* parentWindow) = 0;
  virtual void close() = 0;
  virtual void idle() = 0;
  virtual std::int32_t keyDown(QbxKeyCode& key) = 0;
  virtual std::int32_t keyUp(QbxKeyCode& key) = 0;
  virtual bool setKnobMode(std::int32_t mode) = 0;
};
