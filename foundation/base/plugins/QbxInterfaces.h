#pragma once

#include "foundation/base/FUnknown.h"
#include "foundation/base/IBStream.h"
#include "foundation/base/SpeakerArrangement.h"

#include <cstddef>
#include <cstdint>

// The interfaces and records of version 3 of the plug-in standard. The ids
// below are the standard's, fixed once here for every module that speaks it
// (our own plug-ins and the host side alike): never change one. The slot
// order of every interface and the layout of every record are binary
// contracts with code compiled elsewhere.
namespace Qbx {

using TChar = char16_t;
using String128 = TChar[128];
using ParamID = std::uint32_t;
using ParamValue = double;
using MediaType = std::int32_t;
using BusDirection = std::int32_t;
using BusType = std::int32_t;

enum : MediaType
{
  kAudio = 0,
  kEvent = 1
};
enum : BusDirection
{
  kInput = 0,
  kOutput = 1
};
enum : BusType
{
  kMain = 0,
  kAux = 1
};
enum : std::int32_t
{
  kSample32 = 0,
  kSample64 = 1
};

// Parameter flags of ParameterInfo.
enum : std::int32_t
{
  kCanAutomate = 0x1,
  kIsReadOnly = 0x2,
  kIsProgramChange = 0x8000,
  kIsBypass = 0x10000
};

struct BusInfo
{
  MediaType mediaType;
  BusDirection direction;
  std::int32_t channelCount;
  String128 name;
  BusType busType;
  std::uint32_t flags;
};
static_assert(sizeof(BusInfo) == 276);
static_assert(offsetof(BusInfo, channelCount) == 8);
static_assert(offsetof(BusInfo, name) == 12);
static_assert(offsetof(BusInfo, busType) == 268);
static_assert(offsetof(BusInfo, flags) == 272);

struct RoutingInfo
{
  MediaType mediaType;
  std::int32_t busIndex;
  std::int32_t channel;
};

struct ParameterInfo
{
  ParamID id;
  String128 title;
  String128 shortTitle;
  String128 units;
  std::int32_t stepCount; // 0: continuous
  ParamValue defaultNormalizedValue;
  std::int32_t unitId;
  std::int32_t flags;
};
static_assert(sizeof(ParameterInfo) == 792);
static_assert(offsetof(ParameterInfo, title) == 4);
static_assert(offsetof(ParameterInfo, shortTitle) == 260);
static_assert(offsetof(ParameterInfo, units) == 516);
static_assert(offsetof(ParameterInfo, stepCount) == 772);
static_assert(offsetof(ParameterInfo, defaultNormalizedValue) == 776);
static_assert(offsetof(ParameterInfo, unitId) == 784);
static_assert(offsetof(ParameterInfo, flags) == 788);

struct ProcessSetup
{
  std::int32_t processMode;
  std::int32_t symbolicSampleSize;
  std::int32_t maxSamplesPerBlock;
  double sampleRate;
};
static_assert(offsetof(ProcessSetup, sampleRate) == 16);

struct AudioBusBuffers
{
  std::int32_t channelCount;
  std::uint64_t silenceFlags;
  // float** for 32-bit samples, double** for 64-bit ones.
  void** channelBuffers;
};
static_assert(sizeof(AudioBusBuffers) == 24);

// Bits of ProcessContext::state.
enum : std::uint32_t
{
  kPlaying = 2
};

struct ProcessContext
{
  std::uint32_t state;
  double sampleRate;
  std::int64_t projectTimeSamples;
  std::int64_t systemTime;
  std::int64_t continuousTimeSamples;
  double projectTimeMusic;
  double barPositionMusic;
  double cycleStartMusic;
  double cycleEndMusic;
  double tempo;
  std::int32_t timeSigNumerator;
  std::int32_t timeSigDenominator;
  std::int32_t smpteOffsetSubframes;
  std::uint32_t frameRate;
  std::uint32_t frameRateFlags;
  std::int32_t samplesToNextClock;
};
static_assert(offsetof(ProcessContext, sampleRate) == 8);
static_assert(offsetof(ProcessContext, continuousTimeSamples) == 32);

class IParameterChanges;
class IEventList;

struct ProcessData
{
  std::int32_t processMode;
  std::int32_t symbolicSampleSize;
  std::int32_t sampleCount;
  std::int32_t inputCount;
  std::int32_t outputCount;
  AudioBusBuffers* inputs;
  AudioBusBuffers* outputs;
  IParameterChanges* inputParameterChanges;
  IParameterChanges* outputParameterChanges;
  IEventList* inputEvents;
  IEventList* outputEvents;
  ProcessContext* processContext;
};
static_assert(offsetof(ProcessData, inputs) == 24);
static_assert(sizeof(ProcessData) == 80);

struct ViewRect
{
  std::int32_t left;
  std::int32_t top;
  std::int32_t right;
  std::int32_t bottom;
};

class IAttributeList : public FUnknown
{
public:
  using AttrID = const char*;
  virtual ResultCode setInt(AttrID id, std::int64_t value) = 0;
  virtual ResultCode getInt(AttrID id, std::int64_t& value) = 0;
  virtual ResultCode setFloat(AttrID id, double value) = 0;
  virtual ResultCode getFloat(AttrID id, double& value) = 0;
  virtual ResultCode setString(AttrID id, const TChar* text) = 0;
  virtual ResultCode getString(AttrID id, TChar* text, std::uint32_t size) = 0;
  virtual ResultCode setBinary(AttrID id, const void* data, std::uint32_t size) = 0;
  virtual ResultCode getBinary(AttrID id, const void*& data, std::uint32_t& size) = 0;

  static inline const FUID iid{0x43363F6F, 0x809D4AAA, 0x95D50678, 0xB39CC16A};

protected:
  ~IAttributeList() = default;
};

class IMessage : public FUnknown
{
public:
  virtual const char* getMessageID() = 0;
  virtual void setMessageID(const char* id) = 0;
  virtual IAttributeList* getAttributes() = 0;

  static inline const FUID iid{0x164A6CE2, 0xCAC04B6D, 0xA548F956, 0xB21DB78B};

protected:
  ~IMessage() = default;
};

class IHostApplication : public FUnknown
{
public:
  virtual ResultCode getName(String128 name) = 0;
  virtual ResultCode createInstance(const TUID classId, const TUID interfaceId, void** object) = 0;

  static inline const FUID iid{0x631F083D, 0x1C734BBD, 0x9B449324, 0xD58D5D95};

protected:
  ~IHostApplication() = default;
};

class IPluginBase : public FUnknown
{
public:
  virtual ResultCode initialize(FUnknown* context) = 0;
  virtual ResultCode terminate() = 0;

  static inline const FUID iid{0xDAA9C189, 0x9D714ED3, 0xB2A72257, 0xA57A541B};

protected:
  ~IPluginBase() = default;
};

class IConnectionPoint : public FUnknown
{
public:
  virtual ResultCode connect(IConnectionPoint* other) = 0;
  virtual ResultCode disconnect(IConnectionPoint* other) = 0;
  virtual ResultCode notify(IMessage* message) = 0;

  static inline const FUID iid{0x551414BA, 0x8F08435F, 0x8F8D542A, 0x6DDC5502};

protected:
  ~IConnectionPoint() = default;
};

class IComponent : public IPluginBase
{
public:
  virtual ResultCode getControllerClassId(TUID classId) = 0;
  virtual ResultCode setIoMode(std::int32_t mode) = 0;
  virtual std::int32_t getBusCount(MediaType type, BusDirection direction) = 0;
  virtual ResultCode getBusInfo(MediaType type, BusDirection direction, std::int32_t index, BusInfo& bus) = 0;
  virtual ResultCode getRoutingInfo(RoutingInfo& input, RoutingInfo& output) = 0;
  virtual ResultCode activateBus(MediaType type, BusDirection direction, std::int32_t index, bool state) = 0;
  virtual ResultCode setActive(bool state) = 0;
  virtual ResultCode setState(IBStream* state) = 0;
  virtual ResultCode getState(IBStream* state) = 0;

  static inline const FUID iid{0x20BEF020, 0xEFA542FC, 0x9E00E7BF, 0x9BD7D479};

protected:
  ~IComponent() = default;
};

class IAudioProcessor : public FUnknown
{
public:
  virtual ResultCode setBusArrangements(SpeakerArrangement* inputs, std::int32_t inputCount,
                                        SpeakerArrangement* outputs, std::int32_t outputCount) = 0;
  virtual ResultCode getBusArrangement(BusDirection direction, std::int32_t index,
                                       SpeakerArrangement& arrangement) = 0;
  virtual ResultCode canProcessSampleSize(std::int32_t symbolicSampleSize) = 0;
  virtual std::uint32_t getLatencySamples() = 0;
  virtual ResultCode setupProcessing(ProcessSetup& setup) = 0;
  virtual ResultCode setProcessing(bool state) = 0;
  // On the audio thread.
  virtual ResultCode process(ProcessData& data) = 0;
  virtual std::uint32_t getTailSamples() = 0;

  static inline const FUID iid{0xAD10A9D9, 0xAAED4749, 0xBD0DD9CB, 0xFDAC5A69};

protected:
  ~IAudioProcessor() = default;
};

class IComponentHandler : public FUnknown
{
public:
  virtual ResultCode beginEdit(ParamID id) = 0;
  virtual ResultCode performEdit(ParamID id, ParamValue normalized) = 0;
  virtual ResultCode endEdit(ParamID id) = 0;
  virtual ResultCode restartComponent(std::int32_t flags) = 0;

  static inline const FUID iid{0x7A8F08D8, 0x5A7641CA, 0x83BD0709, 0xC6C036EB};

protected:
  ~IComponentHandler() = default;
};

class IComponentHandler2 : public FUnknown
{
public:
  virtual ResultCode setDirty(bool state) = 0;
  virtual ResultCode requestOpenEditor(const char* name) = 0;
  virtual ResultCode startGroupEdit() = 0;
  virtual ResultCode finishGroupEdit() = 0;

  static inline const FUID iid{0x7F5180B6, 0x15F34847, 0xB0C0F71F, 0x63600F26};

protected:
  ~IComponentHandler2() = default;
};

class IPlugFrame;

class IPlugView : public FUnknown
{
public:
  virtual ResultCode isPlatformTypeSupported(const char* type) = 0;
  virtual ResultCode attached(void* parent, const char* type) = 0;
  virtual ResultCode removed() = 0;
  virtual ResultCode onWheel(float distance) = 0;
  virtual ResultCode onKeyDown(TChar key, std::int16_t keyCode, std::int16_t modifiers) = 0;
  virtual ResultCode onKeyUp(TChar key, std::int16_t keyCode, std::int16_t modifiers) = 0;
  virtual ResultCode getSize(ViewRect* size) = 0;
  virtual ResultCode onSize(ViewRect* newSize) = 0;
  virtual ResultCode onFocus(bool state) = 0;
  virtual ResultCode setFrame(IPlugFrame* frame) = 0;
  virtual ResultCode canResize() = 0;
  virtual ResultCode checkSizeConstraint(ViewRect* rect) = 0;

  static inline const FUID iid{0x9FC76441, 0x470C48FA, 0x8A091E47, 0x5CBBF263};

protected:
  ~IPlugView() = default;
};

class IPlugFrame : public FUnknown
{
public:
  virtual ResultCode resizeView(IPlugView* view, ViewRect* newSize) = 0;

  static inline const FUID iid{0xEA56E33C, 0xFD264B3F, 0xAB035927, 0xE42F21D5};

protected:
  ~IPlugFrame() = default;
};

class IEditController : public IPluginBase
{
public:
  virtual ResultCode setComponentState(IBStream* state) = 0;
  virtual ResultCode setState(IBStream* state) = 0;
  virtual ResultCode getState(IBStream* state) = 0;
  virtual std::int32_t getParameterCount() = 0;
  virtual ResultCode getParameterInfo(std::int32_t index, ParameterInfo& info) = 0;
  virtual ResultCode parameterValueToText(ParamID id, ParamValue normalized, String128 text) = 0;
  virtual ResultCode parameterTextToValue(ParamID id, const TChar* text, ParamValue& normalized) = 0;
  virtual ParamValue normalizedToPlain(ParamID id, ParamValue normalized) = 0;
  virtual ParamValue plainToNormalized(ParamID id, ParamValue plain) = 0;
  virtual ParamValue getParameterNormalized(ParamID id) = 0;
  virtual ResultCode setParameterNormalized(ParamID id, ParamValue value) = 0;
  virtual ResultCode setComponentHandler(IComponentHandler* handler) = 0;
  virtual IPlugView* createView(const char* name) = 0;

  static inline const FUID iid{0x9D056282, 0x78F14A95, 0x912B1A9D, 0x21407D25};

protected:
  ~IEditController() = default;
};

class IEditController2 : public FUnknown
{
public:
  virtual ResultCode setKnobMode(std::int32_t mode) = 0;
  virtual ResultCode openHelp(bool onlyCheck) = 0;
  virtual ResultCode openAboutBox(bool onlyCheck) = 0;

  static inline const FUID iid{0x6A3E4872, 0x11094E93, 0x9A02FB5B, 0x416D58C6};

protected:
  ~IEditController2() = default;
};

class IParamValueQueue : public FUnknown
{
public:
  virtual ParamID getParameterId() = 0;
  virtual std::int32_t getPointCount() = 0;
  virtual ResultCode getPoint(std::int32_t index, std::int32_t& sampleOffset, ParamValue& value) = 0;
  virtual ResultCode addPoint(std::int32_t sampleOffset, ParamValue value, std::int32_t& index) = 0;

  static inline const FUID iid{0x63767EED, 0x69564BF2, 0x921EADAB, 0x33786A74};

protected:
  ~IParamValueQueue() = default;
};

class IParameterChanges : public FUnknown
{
public:
  virtual std::int32_t getParameterCount() = 0;
  virtual IParamValueQueue* getParameterData(std::int32_t index) = 0;
  virtual IParamValueQueue* addParameterData(const ParamID& id, std::int32_t& index) = 0;

  static inline const FUID iid{0x934D295F, 0x403E47D7, 0xA7D775D0, 0x77E4C96D};

protected:
  ~IParameterChanges() = default;
};

// Event lists are passed through untouched (the host leaves them null).
class IEventList : public FUnknown
{
public:
  virtual std::int32_t getEventCount() = 0;

  static inline const FUID iid{0xE5BBC779, 0xF90D4BAB, 0x88AAB144, 0x54174E99};

protected:
  ~IEventList() = default;
};

// Factory records: 8-bit texts are zero-filled, 16-bit texts zero-terminated.
struct FactoryInfo
{
  enum : std::int32_t
  {
    kUnicode = 16 // the class texts are offered in UTF-16 too
  };
  char vendor[64];
  char url[256];
  char email[128];
  std::int32_t flags;
};
static_assert(sizeof(FactoryInfo) == 452);

inline constexpr std::int32_t kManyInstances = 0x7FFFFFFF;

struct ClassInfo
{
  TUID classId;
  std::int32_t cardinality;
  char category[32];
  char name[64];
};
static_assert(sizeof(ClassInfo) == 116);
static_assert(offsetof(ClassInfo, category) == 20);
static_assert(offsetof(ClassInfo, name) == 52);

struct ClassInfo2
{
  TUID classId;
  std::int32_t cardinality;
  char category[32];
  char name[64];
  std::uint32_t classFlags;
  char subCategories[128];
  char vendor[64];
  char version[64];
  char standardVersion[64];
};
static_assert(sizeof(ClassInfo2) == 440);
static_assert(offsetof(ClassInfo2, classFlags) == 116);
static_assert(offsetof(ClassInfo2, subCategories) == 120);
static_assert(offsetof(ClassInfo2, vendor) == 248);
static_assert(offsetof(ClassInfo2, standardVersion) == 376);

struct ClassInfoUnicode
{
  TUID classId;
  std::int32_t cardinality;
  char category[32];
  TChar name[64];
  std::uint32_t classFlags;
  char subCategories[128];
  TChar vendor[64];
  TChar version[64];
  TChar standardVersion[64];
};
static_assert(sizeof(ClassInfoUnicode) == 696);
static_assert(offsetof(ClassInfoUnicode, name) == 52);
static_assert(offsetof(ClassInfoUnicode, classFlags) == 180);
static_assert(offsetof(ClassInfoUnicode, subCategories) == 184);
static_assert(offsetof(ClassInfoUnicode, vendor) == 312);
static_assert(offsetof(ClassInfoUnicode, standardVersion) == 568);

class IPluginFactory : public FUnknown
{
public:
  virtual ResultCode getFactoryInfo(FactoryInfo* info) = 0;
  virtual std::int32_t countClasses() = 0;
  virtual ResultCode getClassInfo(std::int32_t index, ClassInfo* info) = 0;
  virtual ResultCode createInstance(const TUID classId, const TUID interfaceId, void** object) = 0;

  static inline const FUID iid{0xF71C972F, 0x0CE9490F, 0xA461BEAA, 0x1414C5BE};

protected:
  ~IPluginFactory() = default;
};

class IPluginFactory2 : public IPluginFactory
{
public:
  virtual ResultCode getClassInfo2(std::int32_t index, ClassInfo2* info) = 0;

  static inline const FUID iid{0xCDCAD3CF, 0x8F5148C2, 0xADE9DD32, 0x32112C4C};

protected:
  ~IPluginFactory2() = default;
};

class IPluginFactory3 : public IPluginFactory2
{
public:
  virtual ResultCode getClassInfoUnicode(std::int32_t index, ClassInfoUnicode* info) = 0;
  virtual ResultCode setHostContext(FUnknown* context) = 0;

  static inline const FUID iid{0xFBC92A56, 0x6F794657, 0xB809298F, 0x3588ADD8};

protected:
  ~IPluginFactory3() = default;
};

} // namespace Qbx
