/*
 * Extends the base dispatcher with further opcodes, wraps requests to the host and manages the
 * memory of speaker arrangements. An opcode is matched here first, its untyped arguments are
 * unpacked for one virtual operation, and what is not matched goes on to the base class. The host
 * wrappers do the reverse, packing their arguments into callHost; those that answer bool map a
 * nonzero answer to true, so they give false without a host. The arrangement helpers work on a
 * holder, a pointer to the pointer that owns the block, and build on each other from freeing to
 * deep copying.
 */
#include "foundation/base/plugins/AudioEffectX.h"

#include <cstdlib>
#include <cstring>

AudioEffectX::AudioEffectX(QbxHostCallback host, std::int32_t programCount, std::int32_t parameterCount)
    : AudioEffect(host, programCount, parameterCount)
{
}

AudioEffectX::~AudioEffectX() = default;

QbxIntPtr AudioEffectX::dispatch(std::int32_t opcode, std::int32_t index, QbxIntPtr value, void* pointer,
                                 float option)
{
  using namespace QbxOpcode;
  auto* text = static_cast<char*>(pointer);
  // Builds a key event from three separate arguments: `index` whole, then the low byte of `value`
  // and of `option` after its fraction is cut. A `value` of 0x141 gives 0x41. Called only once an
  // editor is known to exist.
  auto asKey = [&] {
    return QbxKeyCode{index, static_cast<std::uint8_t>(value & 0xFF),
                      static_cast<std::uint8_t>(static_cast<std::int32_t>(option) & 0xFF)};
  };
  // For operations that take 32 bits. Cases that carry an address or a full-width number, such as
  // kSetTotalSamples, must keep using `value` itself.
  auto value32 = static_cast<std::int32_t>(value);
  switch (opcode) {
  case kProcessEvents:
    return processEvents(pointer);
  case kCanAutomate:
    return canAutomate(index);
  case kParameterFromText:
    return parameterFromText(index, text);
  case kGetProgramNameIndexed:
    // The category travels in `value` and the program in `index`, so the order here differs from
    // the order in which they arrive.
    return getProgramNameIndexed(value32, index, text);
  case kGetInputProperties:
    return getInputProperties(index, pointer);
  case kGetOutputProperties:
    return getOutputProperties(index, pointer);
  case kGetCategory:
    return getCategory();
  case kOfflineNotify:
    return offlineNotify(pointer, value32, index != 0);
  case kOfflinePrepare:
    return offlinePrepare(pointer, value32);
  case kOfflineRun:
    return offlineRun(pointer, value32);
  case kProcessVariableIo:
    return processVariableIo(pointer);
  case kSetSpeakerArrangement:
    // Two addresses are needed but there is only one pointer argument, so the input arrangement
    // arrives as an integer in `value` and the output one in `pointer`.
    return setSpeakerArrangement(reinterpret_cast<QbxSpeakerArrangement*>(value),
                                 static_cast<QbxSpeakerArrangement*>(pointer));
  case kSetBypass:
    return setBypass(value != 0);
  case kGetEffectName:
    return getEffectName(text);
  case kGetVendorText:
    return getVendorText(text);
  case kGetProductText:
    return getProductText(text);
  case kGetVendorVersion:
    return getVendorVersion();
  case kVendorSpecific:
    return vendorSpecific(index, value, pointer, option);
  case kSupportsFeature:
    return supportsFeature(text);
  case kGetTailSize:
    return getTailSize();
  case kGetParameterProperties:
    return getParameterProperties(index, pointer);
  case kGetStandardVersion:
    return getStandardVersion();
  case kEditorKeyDown:
    // Asks the virtual getEditor, while the base dispatch reads m_editor directly; an override of
    // getEditor therefore reaches the key and knob cases but not opening, closing or idling.
    if (QbxEditor* editor = getEditor()) {
      QbxKeyCode key = asKey();
      return editor->keyDown(key);
    }
    return 0;
  case kEditorKeyUp:
    if (QbxEditor* editor = getEditor()) {
      QbxKeyCode key = asKey();
      return editor->keyUp(key);
    }
    return 0;
  case kEditorSetKnobMode:
    if (QbxEditor* editor = getEditor())
      return editor->setKnobMode(value32);
    return 0;
  case kGetMidiProgramName:
    return getMidiProgramName(index, pointer);
  case kGetCurrentMidiProgram:
    return getCurrentMidiProgram(index, pointer);
  case kGetMidiProgramCategory:
    return getMidiProgramCategory(index, pointer);
  case kMidiProgramsChanged:
    return midiProgramsChanged(index);
  case kGetMidiKeyName:
    return getMidiKeyName(index, pointer);
  case kBeginSetProgram:
    return beginSetProgram();
  case kEndSetProgram:
    return endSetProgram();
  case kGetSpeakerArrangement:
    // Both arguments are addresses to write to: the effect stores its own arrangement pointers
    // there instead of reading any.
    return getSpeakerArrangement(reinterpret_cast<QbxSpeakerArrangement**>(value),
                                 static_cast<QbxSpeakerArrangement**>(pointer));
  case kGetNextShellPlugin:
    return getNextShellPlugin(text);
  case kStartProcess:
    return startProcess();
  case kStopProcess:
    return stopProcess();
  case kSetTotalSamples:
    return setTotalSamples(value);
  case kSetPanLaw:
    return setPanLaw(value32, option);
  case kBeginLoadBank:
    return beginLoadBank(pointer);
  case kBeginLoadProgram:
    return beginLoadProgram(pointer);
  case kSetProcessPrecision:
    return setProcessPrecision(value32);
  case kGetMidiInputChannelCount:
    return getMidiInputChannelCount();
  case kGetMidiOutputChannelCount:
    return getMidiOutputChannelCount();
  default:
    // Opening, closing, programs, parameters and chunks are handled there. A case added above for
    // one of those opcodes would hide the base handling.
    return AudioEffect::dispatch(opcode, index, value, pointer, option);
  }
}

void AudioEffectX::resume()
{
  // A writable array, because supportsFeature takes a non-const char*.
  char feature[] = "receiveQbxMidiEvent";
  // Only an answer of exactly 1 counts as a yes; the instrument flag skips the question. An
  // override of resume must call this one, or the host is no longer asked for events.
  if (hasFlag(QbxEffectFlag::kInstrument) || supportsFeature(feature) == 1)
    requestEvents(1);
}

bool AudioEffectX::beginParameterEdit(std::int32_t index)
{
  return callHost(QbxHostRequest::kBeginEdit, index) != 0;
}

bool AudioEffectX::endParameterEdit(std::int32_t index)
{
  return callHost(QbxHostRequest::kEndEdit, index) != 0;
}

bool AudioEffectX::notifyIoChanged()
{
  return callHost(QbxHostRequest::kIoChanged) != 0;
}

float AudioEffectX::updateSampleRate()
{
  QbxIntPtr rate = callHost(QbxHostRequest::kGetSampleRate);
  // An answer of 0, which is also what a missing host gives, keeps the stored rate, 44100 at
  // first. The field is written directly, so an override of setSampleRate does not run.
  if (rate > 0)
    m_sampleRate = static_cast<float>(rate);
  return m_sampleRate;
}

std::int32_t AudioEffectX::updateBlockSize()
{
  QbxIntPtr size = callHost(QbxHostRequest::kGetBlockSize);
  // Follows the same rule as the sample rate: only a positive answer replaces the field, and
  // setBlockSize is not called.
  if (size > 0)
    m_blockSize = static_cast<std::int32_t>(size);
  return m_blockSize;
}

std::int32_t AudioEffectX::getInputLatency()
{
  return static_cast<std::int32_t>(callHost(QbxHostRequest::kGetInputLatency));
}

std::int32_t AudioEffectX::getOutputLatency()
{
  return static_cast<std::int32_t>(callHost(QbxHostRequest::kGetOutputLatency));
}

bool AudioEffectX::getSpeakerArrangement(QbxSpeakerArrangement** input, QbxSpeakerArrangement** output)
{
  // Either address may be null. Clearing the others keeps a caller that ignores the false answer
  // from using an uninitialised pointer.
  if (input)
    *input = nullptr;
  if (output)
    *output = nullptr;
  return false;
}

void* AudioEffectX::getTimeInfo(std::int32_t filter)
{
  // The host's integer answer is read as an address, so 0 becomes a null pointer that the caller
  // must check for.
  return reinterpret_cast<void*>(callHost(QbxHostRequest::kGetTimeInfo, 0, filter));
}

std::int32_t AudioEffectX::getProcessLevel()
{
  return static_cast<std::int32_t>(callHost(QbxHostRequest::kGetProcessLevel));
}

std::int32_t AudioEffectX::getAutomationState()
{
  return static_cast<std::int32_t>(callHost(QbxHostRequest::kGetAutomationState));
}

bool AudioEffectX::getHostVendorText(char* text)
{
  return callHost(QbxHostRequest::kGetVendorText, 0, 0, text) != 0;
}

bool AudioEffectX::getHostProductText(char* text)
{
  return callHost(QbxHostRequest::kGetProductText, 0, 0, text) != 0;
}

std::int32_t AudioEffectX::getHostVendorVersion()
{
  return static_cast<std::int32_t>(callHost(QbxHostRequest::kGetVendorVersion));
}

QbxIntPtr AudioEffectX::hostVendorSpecific(std::int32_t index, QbxIntPtr value, void* pointer, float option)
{
  return callHost(QbxHostRequest::kVendorSpecific, index, value, pointer, option);
}

bool AudioEffectX::hostSupportsFeature(char* text)
{
  return callHost(QbxHostRequest::kCanDo, 0, 0, text) != 0;
}

std::int32_t AudioEffectX::getHostLanguage()
{
  return static_cast<std::int32_t>(callHost(QbxHostRequest::kGetLanguage));
}

void* AudioEffectX::getHostDirectory()
{
  return reinterpret_cast<void*>(callHost(QbxHostRequest::kGetDirectory));
}

std::int32_t AudioEffectX::getCategory()
{
  return hasFlag(QbxEffectFlag::kInstrument) ? 2 : 0;
}

bool AudioEffectX::updateHostDisplay()
{
  return callHost(QbxHostRequest::kUpdateDisplay) != 0;
}

bool AudioEffectX::resizeHostWindow(std::int32_t width, std::int32_t height)
{
  // The width travels in `index` and the height in `value`.
  return callHost(QbxHostRequest::kResizeWindow, width, height) != 0;
}

bool AudioEffectX::openHostFileSelector(void* selector)
{
  // A null selector answers false without asking the host.
  return selector && callHost(QbxHostRequest::kOpenFileSelector, 0, 0, selector) != 0;
}

bool AudioEffectX::closeHostFileSelector(void* selector)
{
  return selector && callHost(QbxHostRequest::kCloseFileSelector, 0, 0, selector) != 0;
}

bool AudioEffectX::allocateArrangement(QbxSpeakerArrangement** holder, std::int32_t channels)
{
  // Tested before anything is freed, so a refused call leaves the holder's arrangement as it was.
  if (!holder || channels < 0)
    return false;
  // The holder must contain null or a block from the C allocator; an uninitialised pointer would
  // be freed here. Freeing null does nothing.
  std::free(*holder);
  *holder = static_cast<QbxSpeakerArrangement*>(std::calloc(1, QbxSpeakerArrangement::byteSize(channels)));
  // When memory runs out the old arrangement is already gone and the holder contains null.
  if (!*holder)
    return false;
  (*holder)->channelCount = channels;
  return true;
}

bool AudioEffectX::freeArrangement(QbxSpeakerArrangement** holder)
{
  if (!holder)
    return false;
  // Resetting the holder afterwards makes a second call harmless: it frees null and still answers
  // true.
  std::free(*holder);
  *holder = nullptr;
  return true;
}

bool AudioEffectX::copySpeaker(QbxSpeakerProperties* to, const QbxSpeakerProperties* from)
{
  if (!to || !from)
    return false;
  to->azimuth = from->azimuth;
  to->elevation = from->elevation;
  to->radius = from->radius;
  to->reserved = from->reserved;
  to->type = from->type;
  std::memcpy(to->future, from->future, sizeof(to->future));
  // Clearing the whole name leaves zeros behind the copied text, so it always ends in a
  // terminator. The source must be a different record, since its name is read only after this.
  std::memset(to->name, 0, sizeof(to->name));
  // Stops one byte short of the field, so a source name that fills it without a terminator is cut
  // by one character.
  std::size_t length = strnlen(from->name, sizeof(from->name) - 1);
  std::memcpy(to->name, from->name, length);
  return true;
}

bool AudioEffectX::copyArrangement(QbxSpeakerArrangement** holder, const QbxSpeakerArrangement* from)
{
  if (holder && from && *holder == from)
    return true; // freeing first would destroy the source
  // The tests run from left to right: a null source leaves the holder untouched, a null holder
  // fails in freeArrangement, and a negative count or lack of memory fails in allocateArrangement
  // with the holder already emptied.
  if (!from || !freeArrangement(holder) || !allocateArrangement(holder, from->channelCount))
    return false;
  (*holder)->type = from->type;
  // allocateArrangement has set the same channel count, so each index exists on both sides. With 0
  // channels only the type is copied.
  for (std::int32_t i = 0; i < from->channelCount; ++i)
    if (!copySpeaker((*holder)->speaker(i), from->speaker(i)))
      return false;
  return true;
}

bool AudioEffectX::offlineRead(void* task, std::int32_t option, bool readSource)
{
  // `readSource` travels as 0 or 1 in `index`.
  return callHost(QbxHostRequest::kOfflineRead, readSource, option, task) != 0;
}

bool AudioEffectX::offlineWrite(void* task, std::int32_t option)
{
  return callHost(QbxHostRequest::kOfflineWrite, 0, option, task) != 0;
}

bool AudioEffectX::offlineStart(void* files, std::int32_t audioFiles, std::int32_t newAudioFiles)
{
  // The two counts swap places: a call with 3 audio files and 1 new one sends 1 in `index` and 3
  // in `value`.
  return callHost(QbxHostRequest::kOfflineStart, newAudioFiles, audioFiles, files) != 0;
}

bool AudioEffectX::offlineGetCurrentPass()
{
  return callHost(QbxHostRequest::kOfflineGetCurrentPass) != 0;
}

bool AudioEffectX::offlineGetCurrentMetaPass()
{
  return callHost(QbxHostRequest::kOfflineGetCurrentMetaPass) != 0;
}

QbxIntPtr AudioEffectX::requestEvents(std::int32_t filter)
{
  return callHost(QbxHostRequest::kWantEvents, 0, filter);
}

std::int32_t AudioEffectX::getTempoAt(std::int32_t position)
{
  return static_cast<std::int32_t>(callHost(QbxHostRequest::kGetTempoAt, 0, position));
}

std::int32_t AudioEffectX::getAutomatableParameterCount()
{
  return static_cast<std::int32_t>(callHost(QbxHostRequest::kGetAutomatableParameterCount));
}

std::int32_t AudioEffectX::getParameterQuantization()
{
  return static_cast<std::int32_t>(callHost(QbxHostRequest::kGetParameterQuantization));
}

bool AudioEffectX::hostNeedsIdle()
{
  return callHost(QbxHostRequest::kNeedIdle) != 0;
}

AEffect* AudioEffectX::getPreviousPlugin()
{
  // As with the other address answers, 0 becomes null, so a caller must test the descriptor before
  // using it.
  return reinterpret_cast<AEffect*>(callHost(QbxHostRequest::kGetPreviousPlugin));
}

AEffect* AudioEffectX::getNextPlugin()
{
  return reinterpret_cast<AEffect*>(callHost(QbxHostRequest::kGetNextPlugin));
}

std::int32_t AudioEffectX::getReplaceOrAccumulate()
{
  return static_cast<std::int32_t>(callHost(QbxHostRequest::kWillReplaceOrAccumulate));
}

QbxIntPtr AudioEffectX::hostRequest30()
{
  return callHost(QbxHostRequest::kRequest30);
}

QbxIntPtr AudioEffectX::hostRequest49()
{
  return callHost(QbxHostRequest::kRequest49);
}

QbxIntPtr AudioEffectX::hostRequest31()
{
  return callHost(QbxHostRequest::kRequest31);
}

void* AudioEffectX::openHostWindow(void* window)
{
  return reinterpret_cast<void*>(callHost(QbxHostRequest::kOpenWindow, 0, 0, window));
}

bool AudioEffectX::closeHostWindow(void* window)
{
  return callHost(QbxHostRequest::kCloseWindow, 0, 0, window) != 0;
}

void AudioEffectX::setBlockSizeAndSampleRate(std::int32_t blockSize, float sampleRate)
{
  // Writes the two fields only: neither the virtual setters nor the host hear of the change.
  m_blockSize = blockSize;
  m_sampleRate = sampleRate;
}

bool AudioEffectX::hostRequest48(void* pointer)
{
  return pointer && callHost(QbxHostRequest::kRequest48, 0, 0, pointer) != 0;
}
