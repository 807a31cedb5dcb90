/*
 * Connects a descriptor of plain function pointers to a C++ effect object and turns numbers into
 * short display texts. The constructor fills the descriptor and stores the object's address in it;
 * a call from the host enters through a forwarding function, finds the object by that address and
 * ends in a virtual operation. Requests to the host go the other way through callHost, which
 * answers 0 when there is no callback. The formatting operations share one exit, copyDisplayText,
 * which bounds and terminates what they write.
 */
#include "foundation/base/plugins/AudioEffect.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// The five functions of the descriptor; each forwards to the owning effect.
QbxIntPtr dispatchEffect(AEffect* effect, std::int32_t opcode, std::int32_t index, QbxIntPtr value,
                         void* pointer, float option)
{
  AudioEffect* object = AudioEffect::fromDescriptor(effect);
  QbxIntPtr result = object->dispatch(opcode, index, value, pointer, option);
  // On a close, dispatch has already run close() on a whole object, so the delete must stay after
  // it. The descriptor is a member of the object and dies with it: nothing may touch `effect`
  // afterwards. The object must come from new, and the host gets 1 whatever dispatch answered.
  if (opcode == QbxOpcode::kClose) {
    delete object;
    return 1;
  }
  return result;
}

void processAccumulatingEffect(AEffect* effect, float** inputs, float** outputs, std::int32_t frames)
{
  AudioEffect::fromDescriptor(effect)->processAccumulating(inputs, outputs, frames);
}

void processFloatEffect(AEffect* effect, float** inputs, float** outputs, std::int32_t frames)
{
  AudioEffect::fromDescriptor(effect)->processFloat(inputs, outputs, frames);
}

void processDoubleEffect(AEffect* effect, double** inputs, double** outputs, std::int32_t frames)
{
  AudioEffect::fromDescriptor(effect)->processDouble(inputs, outputs, frames);
}

void setParameterEffect(AEffect* effect, std::int32_t index, float value)
{
  AudioEffect::fromDescriptor(effect)->setParameter(index, value);
}

float getParameterEffect(AEffect* effect, std::int32_t index)
{
  return AudioEffect::fromDescriptor(effect)->getParameter(index);
}

constexpr const char* kHuge = "Huge!";

} // namespace

AudioEffect::AudioEffect(QbxHostCallback host, std::int32_t programCount, std::int32_t parameterCount)
    : m_host(host), m_programCount(programCount), m_parameterCount(parameterCount)
{
  // Must come first: fields not assigned below stay zero, and a later clear would wipe the
  // function pointers.
  std::memset(&m_effect, 0, sizeof(m_effect));
  m_effect.magic = kQbxEffectMagic;
  m_effect.dispatch = &dispatchEffect;
  m_effect.processAccumulating = &processAccumulatingEffect;
  m_effect.setParameter = &setParameterEffect;
  m_effect.getParameter = &getParameterEffect;
  m_effect.programCount = programCount;
  m_effect.parameterCount = parameterCount;
  m_effect.inputCount = 1;
  m_effect.outputCount = 2;
  m_effect.flags = QbxEffectFlag::kFloatProcessing;
  m_effect.inputOutputRatio = 1.0f;
  // fromDescriptor casts this untyped address back to AudioEffect*, the type stored here, so the
  // round trip also holds for derived effects.
  m_effect.object = this;
  m_effect.pluginId = kQbxDefaultPluginId;
  m_effect.version = 1;
  m_effect.processFloat = &processFloatEffect;
  // Set although the flags announce float processing alone; enableDoubleProcessing adds the other
  // flag, and the base processDouble writes nothing.
  m_effect.processDouble = &processDoubleEffect;
}

AudioEffect::~AudioEffect() = default;

QbxIntPtr AudioEffect::dispatch(std::int32_t opcode, std::int32_t index, QbxIntPtr value, void* pointer,
                                float option)
{
  using namespace QbxOpcode;
  QbxEditor* editor = m_editor.get();
  switch (opcode) {
  case kOpen:
    open();
    return 0;
  case kClose:
    close();
    return 0;
  case kSetProgram:
    // Compared before the cast to 32 bits, so a wider value cannot wrap into range. With 8
    // programs, 7 is the highest accepted and 8 is silently ignored.
    if (value < m_programCount)
      setProgram(static_cast<std::int32_t>(value));
    return 0;
  case kGetProgram:
    return getProgram();
  case kSetProgramName:
    setProgramName(static_cast<char*>(pointer));
    return 0;
  case kGetProgramName:
    getProgramName(static_cast<char*>(pointer));
    return 0;
  case kGetParameterLabel:
    getParameterLabel(index, static_cast<char*>(pointer));
    return 0;
  case kGetParameterText:
    getParameterText(index, static_cast<char*>(pointer));
    return 0;
  case kGetParameterName:
    getParameterName(index, static_cast<char*>(pointer));
    return 0;
  case kSetSampleRate:
    setSampleRate(option);
    return 0;
  case kSetBlockSize:
    setBlockSize(static_cast<std::int32_t>(value));
    return 0;
  case kSwitch:
    if (value == 0)
      suspend();
    else
      resume();
    return 0;
  case kEditorGetRect:
    return editor ? editor->getRect(static_cast<void**>(pointer)) : 0;
  case kEditorOpen:
    return editor ? editor->open(pointer) : 0;
  case kEditorClose:
    if (editor)
      editor->close();
    return 0;
  case kEditorIdle:
    if (editor)
      editor->idle();
    return 0;
  case kIdentify:
    return kQbxIdentifyAnswer;
  case kGetChunk:
    return getChunk(static_cast<void**>(pointer), index != 0);
  case kSetChunk:
    return setChunk(pointer, static_cast<std::int32_t>(value), index != 0);
  default:
    return 0;
  }
}

QbxIntPtr AudioEffect::callHost(std::int32_t request, std::int32_t index, QbxIntPtr value, void* pointer,
                                float option)
{
  return m_host ? m_host(&m_effect, request, index, value, pointer, option) : 0;
}

void AudioEffect::setParameterAndNotify(std::int32_t index, float value)
{
  // Stored first, so a host that reads the parameter back during the notification gets the new
  // value.
  setParameter(index, value);
  callHost(QbxHostRequest::kParameterChanged, index, 0, nullptr, value);
}

std::int32_t AudioEffect::getHostVersion()
{
  if (!hasHost())
    return 1;
  QbxIntPtr version = callHost(QbxHostRequest::kVersion);
  // An answer of 0 counts as version 1, the same as having no host.
  return version == 0 ? 1 : static_cast<std::int32_t>(version);
}

std::int32_t AudioEffect::getHostCurrentId()
{
  return static_cast<std::int32_t>(callHost(QbxHostRequest::kCurrentId));
}

QbxIntPtr AudioEffect::hostIdle()
{
  return callHost(QbxHostRequest::kIdle);
}

bool AudioEffect::isInputConnected(std::int32_t pin)
{
  // The host answers 0 for a connected pin. The last argument picks the side: 0 asks about inputs,
  // 1 about outputs.
  return !hasHost() || callHost(QbxHostRequest::kPinConnected, pin, 0) == 0;
}

bool AudioEffect::isOutputConnected(std::int32_t pin)
{
  return !hasHost() || callHost(QbxHostRequest::kPinConnected, pin, 1) == 0;
}

void AudioEffect::setFlag(std::int32_t flag, bool state)
{
  if (state)
    m_effect.flags |= flag;
  else
    m_effect.flags &= ~flag;
}

void AudioEffect::copyDisplayText(const char* source, char* text, std::int32_t maxLength)
{
  // The negative test must precede the cast to size_t, which would turn -1 into a huge limit.
  // `text` needs maxLength + 1 bytes: "Huge!" with a limit of 3 writes "Hug" and a terminator.
  if (!text || maxLength < 0)
    return;
  std::size_t length = std::min(std::strlen(source), static_cast<std::size_t>(maxLength));
  std::memcpy(text, source, length);
  text[length] = 0;
}

void AudioEffect::formatDecibels(float value, char* text, std::int32_t maxLength)
{
  // Zero and negative values have no logarithm. A value of 10 goes on as 20 and shows as
  // "20.00000".
  if (value <= 0) {
    copyDisplayText("-oo", text, maxLength);
    return;
  }
  formatFloat(static_cast<float>(20.0 * std::log10(static_cast<double>(value))), text, maxLength);
}

void AudioEffect::formatHertz(float samples, char* text, std::int32_t maxLength)
{
  // Treats `samples` as the length of one period: 100 samples at 44100 give 441. The test avoids a
  // division by zero.
  float hertz = samples == 0 ? 0.0f : m_sampleRate / samples;
  formatFloat(hertz, text, maxLength);
}

void AudioEffect::formatMilliseconds(float samples, char* text, std::int32_t maxLength)
{
  formatFloat(static_cast<float>(samples * 1000.0 / m_sampleRate), text, maxLength);
}

// Eight significant places: every integer digit, then as many decimals as
// are left. Up to 99999999 (-9999999) all integer digits are shown.
void AudioEffect::formatFloat(float value, char* text, std::int32_t maxLength)
{
  // Compared in double precision: 99999999 is not a float.
  if (!(double(value) >= -9999999.0 && double(value) <= 99999999.0)) {
    // NaN ends here too, because its comparisons are false and the condition is negated.
    copyDisplayText(kHuge, text, maxLength);
    return;
  }
  bool negative = value < 0;
  double magnitude = std::fabs(static_cast<double>(value));
  // Counts characters already spent: the first digit and the point, plus the sign of a negative
  // value. Each further integer digit adds one.
  int counter = negative ? 3 : 2;

  std::string integer;
  double remaining = std::floor(magnitude);
  integer.insert(integer.begin(), static_cast<char>('0' + static_cast<int>(std::fmod(remaining, 10.0))));
  while (remaining / 10.0 >= 1.0) {
    remaining = std::floor(remaining / 10.0);
    integer.insert(integer.begin(), static_cast<char>('0' + static_cast<int>(std::fmod(remaining, 10.0))));
    ++counter;
  }
  std::string result = (negative ? "-" : "") + integer + ".";

  // Fills the text up to eight characters. From a count of 8 no decimals fit, but the point stays:
  // 1234567 shows as "1234567.".
  if (counter <= 7) {
    int decimals = 8 - counter;
    // Moves the wanted decimals before the point, then peels them off from the right, cutting
    // instead of rounding. For 3.75 there are 6 decimals, so 750000 fills "750000" and the result
    // is "3.750000".
    double running = std::fmod(magnitude, 1.0) * std::pow(10.0, decimals);
    std::string fraction(decimals, '0');
    for (int i = decimals - 1; i >= 0; --i) {
      if (running > 0) {
        fraction[i] = static_cast<char>('0' + static_cast<int>(std::fmod(running, 10.0)));
        running /= 10.0;
      }
    }
    result += fraction;
  }
  copyDisplayText(result.c_str(), text, maxLength);
}

void AudioEffect::formatInteger(float value, char* text, std::int32_t maxLength)
{
  if (!(double(value) > -100000000.0 && double(value) < 100000000.0)) {
    copyDisplayText(kHuge, text, maxLength);
    return;
  }
  // The cast drops the fraction before the sign is tested, so -0.5 shows as "0", not "-0".
  auto number = static_cast<std::int64_t>(value);
  std::string result = number < 0 ? "-" : "";
  std::int64_t magnitude = number < 0 ? -number : number;
  bool seen = false;
  for (std::int64_t divisor = 100000000; divisor >= 1; divisor /= 10) {
    int digit = static_cast<int>((magnitude / divisor) % 10);
    // Skips leading zeros but keeps inner ones: 1205 yields nothing for five divisors, then 1, 2,
    // 0, 5.
    seen = seen || digit != 0;
    if (seen)
      result += static_cast<char>('0' + digit);
  }
  if (!seen)
    result += '0';
  copyDisplayText(result.c_str(), text, maxLength);
}
