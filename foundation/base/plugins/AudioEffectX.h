/*
 * Declares the extended effect, whose virtual operations run in two directions. Some are called by
 * dispatch for the host and are meant to be overridden; their defaults mostly decline with false
 * or 0. Others carry a request from the effect to the host. The class adds no data of its own:
 * flags, sample rate, block size and editor live in the base class, and the flag setters change
 * the descriptor that the host sees.
 */
#pragma once

#include "foundation/base/plugins/AudioEffect.h"

// The extended base class of a version 2 effect: the opcodes 25 to 79, the
// remaining host requests and the speaker-arrangement helpers. Operations
// marked "host" ask the host and answer its no-host value without one. The
// order of the virtual operations is fixed: derived effects rely on it.
class AudioEffectX : public AudioEffect
{
public:
  AudioEffectX(QbxHostCallback host, std::int32_t programCount, std::int32_t parameterCount);
  ~AudioEffectX() override;

  // The meaning of the four arguments depends on the opcode. An override should pass on what it
  // does not handle, or the operations below are no longer reached.
  QbxIntPtr dispatch(std::int32_t opcode, std::int32_t index, QbxIntPtr value, void* pointer,
                     float option) override;
  // Asks the host for events when the effect is an instrument or wants events.
  void resume() override;

  // Accepts whatever index it gets, even one beyond the parameter count; an effect with fixed
  // parameters must override it.
  virtual bool canAutomate(std::int32_t index) { return true; }
  virtual bool parameterFromText(std::int32_t index, char* text) { return false; }
  virtual bool getParameterProperties(std::int32_t index, void* properties) { return false; }
  // Neither of this pair sends a value; setParameterAndNotify does that.
  virtual bool beginParameterEdit(std::int32_t index); // host
  virtual bool endParameterEdit(std::int32_t index);   // host
  virtual bool getProgramNameIndexed(std::int32_t category, std::int32_t index, char* text) { return false; }
  // These two run on opcodes of their own. The base handling of kSetProgram calls neither, so
  // setProgram must not depend on them.
  virtual bool beginSetProgram() { return false; }
  virtual bool endSetProgram() { return false; }
  virtual std::int32_t beginLoadBank(void* bank) { return 0; }
  virtual std::int32_t beginLoadProgram(void* program) { return 0; }
  virtual bool notifyIoChanged(); // host
  // Host; a positive answer replaces the stored value, which is answered.
  virtual float updateSampleRate();
  virtual std::int32_t updateBlockSize();
  virtual std::int32_t getInputLatency();  // host
  virtual std::int32_t getOutputLatency(); // host
  virtual bool getInputProperties(std::int32_t index, void* properties) { return false; }
  virtual bool getOutputProperties(std::int32_t index, void* properties) { return false; }
  // The default refuses and leaves the descriptor's input and output counts alone.
  virtual bool setSpeakerArrangement(QbxSpeakerArrangement* input, QbxSpeakerArrangement* output)
  {
    return false;
  }
  virtual bool getSpeakerArrangement(QbxSpeakerArrangement** input, QbxSpeakerArrangement** output);
  virtual bool setBypass(bool state) { return false; }
  virtual bool setPanLaw(std::int32_t type, float value) { return false; }
  // Separate from the flag that announces double processing, which enableDoubleProcessing sets.
  virtual bool setProcessPrecision(std::int32_t precision) { return false; }
  virtual std::int32_t getMidiInputChannelCount() { return 0; }
  virtual std::int32_t getMidiOutputChannelCount() { return 0; }
  virtual void* getTimeInfo(std::int32_t filter); // host
  virtual std::int32_t getProcessLevel();         // host
  virtual std::int32_t getAutomationState();      // host
  // Events are dropped by default. Setting the instrument flag makes resume ask for them, but only
  // an override makes use of them.
  virtual std::int32_t processEvents(void* events) { return 0; }
  // Called on opcodes of their own, not as part of resume and suspend.
  virtual std::int32_t startProcess() { return 0; }
  virtual std::int32_t stopProcess() { return 0; }
  virtual bool processVariableIo(void* io) { return false; }
  // Hands the count back at full width and stores nothing; an effect that needs it must keep it.
  virtual QbxIntPtr setTotalSamples(QbxIntPtr samples) { return samples; }
  virtual bool getHostVendorText(char* text);  // host
  virtual bool getHostProductText(char* text); // host
  virtual std::int32_t getHostVendorVersion(); // host
  virtual QbxIntPtr hostVendorSpecific(std::int32_t index, QbxIntPtr value, void* pointer,
                                       float option); // host
  virtual bool hostSupportsFeature(char* text);       // host
  virtual std::int32_t getHostLanguage();             // host
  // Read by getCategory and by resume at the moment they run, so it should be set before the host
  // switches the effect on.
  virtual void setInstrumentFlag(bool state) { setFlag(QbxEffectFlag::kInstrument, state); }
  // Changes the flag alone; getTailSize still gives its own answer.
  virtual void setNoTailFlag(bool state) { setFlag(QbxEffectFlag::kNoTail, state); }
  virtual std::int32_t getTailSize() { return 0; }
  virtual void* getHostDirectory(); // host
  // An override writes into the caller's buffer and answers true. The buffer's size is not passed,
  // so the text must keep to the limit the standard sets; the same goes for the two texts below.
  virtual bool getEffectName(char* name) { return false; }
  virtual bool getVendorText(char* text) { return false; }
  virtual bool getProductText(char* text) { return false; }
  virtual std::int32_t getVendorVersion() { return 0; }
  // Receives the four arguments exactly as the host sent them, with no narrowing.
  virtual QbxIntPtr vendorSpecific(std::int32_t index, QbxIntPtr value, void* pointer, float option)
  {
    return 0;
  }
  // resume looks for exactly 1, so an override that wants events must answer 1 and not just some
  // nonzero number.
  virtual std::int32_t supportsFeature(char* text) { return 0; }
  virtual std::int32_t getStandardVersion() { return 2400; }
  // 2 for an instrument, else 0.
  virtual std::int32_t getCategory();
  virtual std::int32_t getMidiProgramName(std::int32_t channel, void* name) { return 0; }
  // Answers -1, unlike the 0 of the neighbouring MIDI queries, so the default cannot be taken for
  // program 0.
  virtual std::int32_t getCurrentMidiProgram(std::int32_t channel, void* name) { return -1; }
  virtual std::int32_t getMidiProgramCategory(std::int32_t channel, void* category) { return 0; }
  virtual bool midiProgramsChanged(std::int32_t channel) { return false; }
  virtual bool getMidiKeyName(std::int32_t channel, void* keyName) { return false; }
  virtual bool updateHostDisplay();                                       // host
  virtual bool resizeHostWindow(std::int32_t width, std::int32_t height); // host
  virtual bool openHostFileSelector(void* selector);                      // host
  virtual bool closeHostFileSelector(void* selector);                     // host
  virtual std::int32_t getNextShellPlugin(char* name) { return 0; }
  // Replaces the holder's arrangement by a zeroed one of `channels` speakers.
  virtual bool allocateArrangement(QbxSpeakerArrangement** holder, std::int32_t channels);
  // Pairs with allocateArrangement, which uses the C allocator; such a block must never be given
  // to delete.
  virtual bool freeArrangement(QbxSpeakerArrangement** holder);
  virtual bool copySpeaker(QbxSpeakerProperties* to, const QbxSpeakerProperties* from);
  // Makes a deep copy, so the holder owns its block and the source may be freed afterwards.
  // Copying an arrangement onto itself changes nothing and answers true.
  virtual bool copyArrangement(QbxSpeakerArrangement** holder, const QbxSpeakerArrangement* from);
  virtual bool offlineRead(void* task, std::int32_t option, bool readSource);                  // host
  virtual bool offlineWrite(void* task, std::int32_t option);                                  // host
  virtual bool offlineStart(void* files, std::int32_t audioFiles, std::int32_t newAudioFiles); // host
  virtual bool offlineGetCurrentPass();                                                        // host
  virtual bool offlineGetCurrentMetaPass();                                                    // host
  // The count comes from `value` and `start` from a nonzero `index`.
  virtual bool offlineNotify(void* files, std::int32_t count, bool start) { return false; }
  virtual bool offlinePrepare(void* tasks, std::int32_t count) { return false; }
  virtual bool offlineRun(void* tasks, std::int32_t count) { return false; }
  // The reserved operations hold a place in the virtual order; removing one would shift all that
  // follow.
  virtual std::int32_t reservedOperation1() { return 0; }
  virtual std::int32_t reservedOperation2() { return 0; }
  virtual QbxIntPtr requestEvents(std::int32_t filter);   // host
  virtual std::int32_t getTempoAt(std::int32_t position); // host
  virtual std::int32_t getAutomatableParameterCount();    // host
  virtual std::int32_t getParameterQuantization();        // host
  // Answers 1, where the other reserved operations that return a number answer 0.
  virtual std::int32_t reservedOperation3() { return 1; }
  virtual std::int32_t reservedOperation4() { return 0; }
  virtual bool hostNeedsIdle();         // host
  virtual AEffect* getPreviousPlugin(); // host
  virtual AEffect* getNextPlugin();     // host
  virtual void reservedOperation5() {}
  virtual void reservedOperation6() {}
  virtual std::int32_t getReplaceOrAccumulate(); // host
  virtual void setFlag400(bool state) { setFlag(QbxEffectFlag::kFlag400, state); }
  virtual void setFlag800(bool state) { setFlag(QbxEffectFlag::kFlag800, state); }
  virtual std::int32_t reservedOperation7() { return 0; }
  virtual std::int32_t reservedOperation8() { return 0; }
  virtual QbxIntPtr hostRequest30();          // host
  virtual QbxIntPtr hostRequest49();          // host
  virtual QbxIntPtr hostRequest31();          // host
  virtual void* openHostWindow(void* window); // host
  virtual bool closeHostWindow(void* window); // host
  virtual void setBlockSizeAndSampleRate(std::int32_t blockSize, float sampleRate);
  virtual std::int32_t reservedOperation9() { return 0; }
  virtual std::int32_t reservedOperation10() { return 0; }
  virtual std::int32_t reservedOperation11() { return 0; }
  virtual std::int32_t reservedOperation12() { return 0; }
  virtual std::int32_t reservedOperation13() { return 0; }
  // Answers false for a null pointer without asking the host.
  virtual bool hostRequest48(void* pointer); // host
};
