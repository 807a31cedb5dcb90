#pragma once

#include "engine/processing/ElementMeter.h"
#include "engine/processing/QueueRecords.h"
#include "engine/processing/TPlugin.h"
#include "foundation/core/TMultiTasker.h"
#include "foundation/core/TTimer.h"

#include <QPointer>
#include <QString>

#include <atomic>
#include <mutex>

class TAudioBlockBuffer;
class TOpcodes;
class TPluginUi;
class TRefOpcodes;

// A node of an audio queue. Every caller drives it through Dispatcher; the
// base implements the whole opcode table (open and processing state, format,
// bypass and settings, input and output metering with a meter delay, the
// editor link) and calls the element's own hooks at the right moments.
class TAbstractAudioQueueElement
{
public:
  TAbstractAudioQueueElement(CBQueueDispatcher callback, void* userData,
                             EChannelProcessing channelProcessing);
  TAbstractAudioQueueElement(const TAbstractAudioQueueElement&) = delete;
  TAbstractAudioQueueElement& operator=(const TAbstractAudioQueueElement&) = delete;

  // Every opcode the table does not know.
  virtual int DispatchOther(int opcode, void* data, int value, void* extra) { return 0; }
  virtual ~TAbstractAudioQueueElement();
  virtual int Dispatcher(int opcode, void* data, int value, void* extra);
  // On the queue's thread: processes the block in place and answers the
  // frames it leaves (0 from an input: its audio ended; negative answers
  // steer the queue).
  virtual int Process(TAudioBlockBuffer& block, int flags) = 0;
  // Elements without final processing answer -1011.
  virtual int ProcessFinal(TAudioBlockBuffer& block) = 0;
  virtual int Unreachable1() { return -1015; }
  virtual int Unreachable2() { return -1016; }
  // Applies the parameters that the set's NeedsApply selects.
  virtual void SetParameters(TRefOpcodes& parameters) = 0;
  // Writes current values for the parameters that NeedsReadBack selects.
  virtual void GetParameters(TRefOpcodes& parameters) = 0;
  virtual void SetPassInfo(const TQueuePassInfo* info) {}
  // Takes the input format and answers 0, 1006 (cannot take this channel
  // count here; still opened) or an error code; sets the output format.
  virtual int OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32& flags) = 0;
  virtual int OnRemoveElement() = 0;
  virtual int OnStartProcessing(const TAudioQueueContext* context, int value) = 0;
  virtual int OnStopProcessing(FnCollectFlushedSamples collect, void* data) = 0;
  virtual int OnPassEnd(int lastPass) { return 0; }
  // 0 when the element can follow the new input format by being re-opened.
  virtual int OnFormatChange(int inputChannels, qint32& outputChannels, qint32& sampleRate, qint32& reserved,
                             qint32& flags) = 0;
  virtual int OnOpcode32(void* data) { return 0; }
  virtual void OnOpcode69() {}
  virtual void OnMeterDelayChanged(int frames) {}
  // Frames, at the element's own rate.
  virtual int GetLatency() = 0;
  virtual int GetTailLatency() { return GetLatency(); }
  virtual int OnOpcode29(int value) { return 0; }
  // Output rate over input rate.
  virtual double GetRateFactor() { return 1.0; }
  virtual int OnOffChanged(int value) { return 0; }
  virtual int OnMuteChanged(int value) { return 0; }
  virtual int OnModeChanged(int value) { return 0; }
  virtual int OnChannelProcessingChanged(int value);
  virtual int OnOpcode35(void* data, void* dataPlus4) { return 0; }
  virtual int GetPassCount(int value) { return 1; }
  virtual bool CanSkipToNextPass() { return false; }
  virtual void OnQueueEnd(const TQueuePassRecord* record, int failed) {}

  TPlugin& Handle() { return m_handle; }
  const TPlugin& Handle() const { return m_handle; }
  const QString& GetElementName() const { return m_name; }
  int GetInputChannels() const { return m_inputChannels; }
  int GetOutputChannels() const { return m_outputChannels; }
  int GetSampleRate() const { return m_sampleRate; }
  bool IsOpened() const { return m_opened != 0; }
  bool IsProcessing() const { return m_processing != 0; }
  const TElementSettings& GetSettings() const { return m_settings; }
  // Queue thread: the channel processing the next block runs with.
  EChannelProcessing ProcessChannelProcessing() const { return m_processChannels.load(); }

protected:
  void Lock() { m_elementLock.lock(); }
  void Unlock() { m_elementLock.unlock(); }
  void SetPluginRef(const TPluginRef& ref) { m_handle.ref = ref; }
  // The set the element's creator owns; opcode 3 publishes it in the handle.
  void SetParameterSet(TOpcodes* set) { m_parameterSet = set; }
  // An element with a parameter set of its own: takes the set's identity,
  // starts from the initial values when given, and publishes the set.
  void AdoptOwnParameters(TOpcodes& own, const TRefOpcodes* initial);
  TOpcodes* GetParameterSet() const { return m_parameterSet; }
  qint64 CallHost(int code, void* data = nullptr, int value = 0, void* extra = nullptr);
  qint64 InjectSamples(float** samples, int frames, int channels, bool final);
  bool IsOfflineQueue();
  TPluginUi* GetEditor() const { return m_editor.data(); }
  void SetReopen(bool reopen) { m_reopen = reopen ? 1 : 0; }

  qint32 m_inputChannels = 0;
  qint32 m_outputChannels = 0;
  qint32 m_inputRate = 0;
  qint32 m_sampleRate = 0;
  TMultiTasker m_multiTasker{kDedicatedThreadPool};
  TTimer m_timer{1, true, 0, false};

private:
  friend class TPlugin;

  // Opcodes 15 to 26: the metering of either side.
  int MeterOpcode(int opcode, void* data, int value);
  int Open(TQueueFormat* format);
  int Remove();
  int FollowFormat(TQueueFormat* format);
  int StartProcessing(const TAudioQueueContext* context, int value);
  int StopProcessing();
  int SetBypass(int value);
  void SetMeterDelay(int frames);
  void ChangeSettings(const TElementSettings& settings);
  int SaveProgram(TRefOpcodes* parameters, int program);
  void AttachEditor(QObject* editor);
  void TellEditorStarted();
  void TellEditorStopped();
  const TAudioQueueContext* QueueContext();
  // Metering of one direction inside ProcessBlock.
  void Meter(TElementMeter& meter, float* const* buffers, int channels, int frames);

  TPlugin m_handle;
  CBQueueDispatcher m_callback;
  void* m_userData;
  std::recursive_mutex m_elementLock;
  int m_opened = 0;
  int m_newPeaks = 0;
  TElementMeter m_inputMeter;
  TElementMeter m_outputMeter;
  int m_processing = 0;
  QPointer<TPluginUi> m_editor;
  TElementSettings m_settings;
  // What the queue thread reads of the settings at each block; the main
  // thread changes them between blocks, so a change takes effect at a block
  // edge.
  std::atomic<bool> m_processOff{false};
  std::atomic<bool> m_processMuted{false};
  std::atomic<int> m_processChannels{0};
  int m_lastResult = 0;
  int m_reopen = 0;
  TOpcodes* m_parameterSet = nullptr;
  qint32 m_flags = 16;
  QString m_name;
};
