/*
 * Answers the opcodes sent to a queue element and turns them into calls of its virtual hooks.
 * Opened, processing and bypassed are separate states: a bypassed element can still be marked as
 * processing, and SetBypass uses that mark to decide whether leaving bypass starts it. A format
 * change may remove and open the element again while the mark stays set, after which the start
 * hook is called directly with the context fetched from the host. The recursive m_elementLock
 * guards the meters and bypass changes, and m_lastResult keeps hook results for a later
 * kOpGetLastResult.
 */
#include "engine/processing/TAbstractAudioQueueElement.h"

#include "engine/processing/ElementCodes.h"
#include "engine/processing/TOpcodes.h"
#include "engine/processing/TPluginUi.h"
#include "foundation/core/GuardedCall.h"
#include "foundation/core/Logging.h"

#include <QUuid>

#include <algorithm>
#include <new>

namespace {

const char kDispatcherSignature[] =
    "virtual int TAbstractAudioQueueElement::Dispatcher(int, void *, int, void *)";

using TLockGuard = std::lock_guard<std::recursive_mutex>;

} // namespace

TAbstractAudioQueueElement::TAbstractAudioQueueElement(CBQueueDispatcher callback, void* userData,
                                                       EChannelProcessing channelProcessing)
    : m_callback(callback), m_userData(userData), m_name(QUuid::createUuid().toString())
{
  // Host requests pass this handle to the callback, so it must lead back to the element from the
  // start.
  m_handle.element = this;
  m_settings.channelProcessing = channelProcessing;
  m_processChannels.store(channelProcessing);
}

TAbstractAudioQueueElement::~TAbstractAudioQueueElement()
{
  // The embedded handle must not release a set it does not own, nor point
  // at the element once it is gone; nor may its editor point at the handle.
  if (TPluginUi* editor = m_editor.data(); editor && editor->GetHandleLink() == &m_handle)
    editor->SetHandleLink(nullptr);
  m_handle.element = nullptr;
}

int TAbstractAudioQueueElement::Dispatcher(int opcode, void* data, int value, void* extra)
{
  switch (opcode) {
  case kOpClose:
    // Closing marks the handle before the editor is destroyed, so code run by _DestroyUi already
    // sees the mark. The element itself is not deleted here.
    if (!m_handle.editorOwnedElsewhere) {
      m_handle.closing.exchange(1);
      if (TPluginUi* editor = m_editor.data())
        editor->_DestroyUi(true, true);
    }
    return 1;
  case kOpOpen:
    return Open(static_cast<TQueueFormat*>(data));
  case kOpRemove:
    return Remove();
  case kOpFormatChange:
    return FollowFormat(static_cast<TQueueFormat*>(data));
  case kOpStartProcessing:
    return StartProcessing(static_cast<const TAudioQueueContext*>(data), value);
  case kOpStopProcessing:
    return StopProcessing();
  // A bypassed element counts as no delay, whatever its own GetLatency would answer.
  case kOpGetLatency:
    return m_handle.IsBypassed() ? 0 : GetLatency();
  case kOpSetMeterDelay:
    if (!m_handle.IsBypassed())
      SetMeterDelay(value);
    return 1;
  case kOpGetInputChannels:
    return m_inputChannels;
  case kOpGetOutputChannels:
    return m_outputChannels;
  case kOpGetSampleRate:
    return m_sampleRate;
  case kOpGetParameters:
  case kOpSetParameters:
    if (TOpcodes* set = TOpcodes::From(static_cast<TRefOpcodes*>(data))) {
      // The selection must be set before the hook runs, because it decides which parameters the
      // hook reads or writes. Data that yields no set is skipped and still answered with 1.
      set->SetSelection(value);
      if (opcode == kOpGetParameters)
        GetParameters(set->GetRef());
      else
        SetParameters(set->GetRef());
    }
    return 1;
  case kOpGetInputPeaks:
  case kOpGetInputOvers:
  case kOpInputPeaksOn:
  case kOpInputPeaksOff:
  case kOpInputOversOn:
  case kOpInputOversOff:
  case kOpGetOutputPeaks:
  case kOpGetOutputOvers:
  case kOpOutputPeaksOn:
  case kOpOutputPeaksOff:
  case kOpOutputOversOn:
  case kOpOutputOversOff:
    return MeterOpcode(opcode, data, value);
  case kOpSetSettings:
    if (data)
      ChangeSettings(*static_cast<const TElementSettings*>(data));
    return 1;
  case kOpGetSettings:
    if (data) {
      TLockGuard guard(m_elementLock);
      *static_cast<TElementSettings*>(data) = m_settings;
    }
    return 1;
  case kOp29:
    return OnOpcode29(value);
  case kOpGetRateFactor:
    if (data)
      *static_cast<double*>(data) = GetRateFactor();
    return 1;
  case kOpSetBypass:
    return SetBypass(value);
  case kOp32:
    return OnOpcode32(data);
  case kOpGetLastResult:
    return m_lastResult;
  case kOp35:
    if (value != 8)
      return 0;
    OnOpcode35(data, static_cast<char*>(data) + 4);
    return 1;
  case kOpGetPassCount:
    return GetPassCount(value);
  case kOpCanSkipToNextPass:
    return CanSkipToNextPass() ? 1 : 0;
  case kOpSaveProgram:
    return SaveProgram(static_cast<TRefOpcodes*>(data), value);
  case kOpAttachEditor:
    AttachEditor(static_cast<QObject*>(data));
    return 1;
  case kOpQueueEnd:
    OnQueueEnd(static_cast<const TQueuePassRecord*>(data), value);
    return 1;
  case kOpSetPassInfo:
    SetPassInfo(static_cast<const TQueuePassInfo*>(data));
    return 1;
  case kOpGetFlags:
    return m_flags;
  case kOp69:
    OnOpcode69();
    return 0;
  case kOpGetTailLatency:
    return m_handle.IsBypassed() ? 0 : GetTailLatency();
  case kOpPassEnd:
    if (m_handle.IsBypassed())
      return 0;
    m_lastResult = OnPassEnd(value);
    return m_lastResult;
  default:
    return DispatchOther(opcode, data, value, extra);
  }
}

int TAbstractAudioQueueElement::MeterOpcode(int opcode, void* data, int value)
{
  // The output opcodes are the input ones moved by six.
  const bool output = opcode >= kOpGetOutputPeaks;
  TElementMeter& meter = output ? m_outputMeter : m_inputMeter;
  const int channels = output ? m_outputChannels : m_inputChannels;
  TLockGuard guard(m_elementLock);
  // Moving an output opcode back by the distance between the two groups lets one set of cases
  // serve both meters.
  switch (output ? opcode - (kOpGetOutputPeaks - kOpGetInputPeaks) : opcode) {
  case kOpGetInputPeaks: {
    const bool copied = meter.TakePeaks(static_cast<float*>(data), value, channels, IsOpened());
    if (!output || !copied)
      return 1;
    // Only a successful read of the output peaks uses up the new-peaks flag. A second read before
    // Meter has set it again answers 0, while input reads answer 1 and leave the flag alone.
    const int newPeaks = m_newPeaks;
    m_newPeaks = 0;
    return newPeaks;
  }
  case kOpGetInputOvers:
    meter.TakeOvers(static_cast<int*>(data), value, channels, IsOpened());
    return 1;
  case kOpInputPeaksOn:
    return meter.PeaksOn(value != 0, channels);
  case kOpInputPeaksOff:
    return meter.PeaksOff();
  case kOpInputOversOn:
    return meter.OversOn(value != 0);
  default:
    return meter.OversOff();
  }
}

int TAbstractAudioQueueElement::Open(TQueueFormat* format)
{
  if (!format)
    return kErrorCannotConnect;
  // Opening twice is allowed: the first opening is undone in full, including the read-back of
  // parameters, before the new one begins.
  if (m_opened)
    Remove();
  {
    TLockGuard guard(m_elementLock);
    m_inputMeter.Clear();
    m_outputMeter.Clear();
  }
  m_reopen = 0;
  m_inputRate = format->sampleRate;
  // The hook works on copies, so a refused open leaves the caller's format as it was. The flags
  // are the exception in part: the hook changes m_flags itself, but the caller's flags stay.
  qint32 rate = format->sampleRate;
  qint32 channels = format->channels;
  qint32 reserved = format->reserved;
  m_flags = format->flags;
  if (!GuardedCall(kDispatcherSignature,
                   [&] { m_lastResult = OnInsertElement(rate, channels, reserved, m_flags); }))
    m_lastResult = kErrorException;
  // kErrorChannelsHere does not stop the opening: the element ends up opened and the code is
  // returned at the end, so callers must not treat every nonzero answer as a failure.
  if (m_lastResult != 0 && m_lastResult != kErrorChannelsHere)
    return m_lastResult;
  if (!ResultOf(QString(), [this] {
        TLockGuard guard(m_elementLock);
        m_inputMeter.SizeArrays();
        m_outputMeter.SizeArrays();
      }))
    return kErrorOutOfMemory;
  format->sampleRate = rate;
  format->channels = channels;
  format->reserved = reserved;
  format->flags = m_flags;
  // Published only once the opening has succeeded; an element without a set publishes null.
  m_handle.parameters = m_parameterSet ? &m_parameterSet->GetRef() : nullptr;
  m_opened = 1;
  return m_lastResult;
}

int TAbstractAudioQueueElement::Remove()
{
  if (!m_opened)
    return 0;
  // Current values are read back while the element is still open, before OnRemoveElement can drop
  // them, so the set holds them for a later opening.
  if (m_parameterSet) {
    m_parameterSet->SetSelection(TOpcodes::kSelectDefault);
    GetParameters(m_parameterSet->GetRef());
  }
  m_opened = 0;
  if (m_processing) {
    // The flag stays set, so that a following re-open can start again.
    OnStopProcessing(nullptr, nullptr);
    TellEditorStopped();
  }
  m_lastResult = OnRemoveElement();
  TLockGuard guard(m_elementLock);
  m_inputMeter.Clear();
  m_outputMeter.Clear();
  return m_lastResult;
}

// Passes a changed input format through the element. The hook's answer picks the path: 0 re-opens
// the element, a refusal leaves a queue node as it is, re-opens the one type meant for that, and
// bypasses the others. A bypassed element leaves the format untouched for its successor.
int TAbstractAudioQueueElement::FollowFormat(TQueueFormat* format)
{
  if (!format || m_handle.IsBypassed())
    return 0;
  m_flags = format->flags;
  // Nothing to rebuild, so the known output format is handed on. For example, an element opened
  // from 44100 to 48000 that gets 44100 again with the same channels writes 48000 and stays open.
  if (format->sampleRate == m_inputRate && format->channels == m_inputChannels && !m_reopen) {
    format->sampleRate = m_sampleRate;
    format->channels = m_outputChannels;
    format->reserved = 0;
    return m_lastResult;
  }
  // The hook may change these copies, but they are dropped afterwards; Open must start from the
  // incoming format, which is still untouched.
  qint32 outputChannels = m_outputChannels;
  qint32 rate = format->sampleRate;
  qint32 reserved = format->reserved;
  qint32 flags = format->flags;
  m_lastResult = OnFormatChange(format->channels, outputChannels, rate, reserved, flags);
  const int type = m_handle.ref.GetType();
  if (m_lastResult == 0) {
    if (m_opened)
      Remove();
    const int result = Open(format);
    if (result != 0 && result != kErrorChannelsHere) {
      if (type != kPluginTypeQueueNode)
        m_handle.bypass.store(1);
      return result;
    }
    // Channel processing works on a stereo pair only.
    if (m_inputChannels != 2) {
      m_settings.channelProcessing = 0;
      m_processChannels.store(0);
    }
    if (TPluginUi* editor = m_editor.data())
      editor->SetStreamFormat(m_sampleRate, m_outputChannels, m_flags);
    // OnStartProcessing is called directly because StartProcessing would return at once:
    // m_processing is still set from before the re-opening.
    if (m_processing && !m_handle.IsBypassed() && OnStartProcessing(QueueContext(), 0) == 0)
      TellEditorStarted();
    return m_lastResult;
  }
  if (type == kPluginTypeQueueNode)
    return m_lastResult;
  const int refused = m_lastResult;
  if (type == kPluginTypeReopenedWhenRefused) {
    if (m_opened)
      Remove();
    // The refusal is overridden here by opening again, so the answer is m_lastResult as the
    // re-opening left it, no longer the refusal.
    const int result = Open(format);
    if (result != 0 && result != kErrorChannelsHere)
      m_handle.bypass.store(1);
    else if (m_processing && !m_handle.IsBypassed() && OnStartProcessing(QueueContext(), 0) == 0)
      TellEditorStarted();
    return m_lastResult;
  }
  // Once bypassed, the element lets later formats through unchanged, as the check at the top
  // answers 0 before reaching the hook.
  m_handle.bypass.store(1);
  return refused;
}

int TAbstractAudioQueueElement::StartProcessing(const TAudioQueueContext* context, int value)
{
  if (m_processing)
    return 0;
  // A bypassed element skips the hook but is still marked as processing below, so that
  // SetBypass(0) knows to start it.
  if (!m_handle.IsBypassed()) {
    m_lastResult = OnStartProcessing(context, value);
    // A failed start leaves m_processing clear, so the same opcode can be tried again.
    if (m_lastResult != 0)
      return m_lastResult;
    TellEditorStarted();
  }
  {
    TLockGuard guard(m_elementLock);
    m_inputMeter.ZeroLevels();
    m_outputMeter.ZeroLevels();
  }
  m_processing = 1;
  return 0;
}

int TAbstractAudioQueueElement::StopProcessing()
{
  if (!m_processing)
    return 0;
  TellEditorStopped();
  m_processing = 0;
  // Under bypass only the mark and the editor change; the stop hook is not called.
  if (m_handle.IsBypassed())
    return 0;
  m_lastResult = OnStopProcessing(nullptr, nullptr);
  return m_lastResult;
}

// Answers the previous value and leaves m_processing alone, since that records what the queue
// asked for. The lock is held through the hooks, which may take it again on the same thread
// because it is recursive.
int TAbstractAudioQueueElement::SetBypass(int value)
{
  TLockGuard guard(m_elementLock);
  const int previous = m_handle.bypass.exchange(value);
  if (previous == 0 && m_processing) {
    OnStopProcessing(nullptr, nullptr);
    TellEditorStopped();
  }
  // Setting 0 on a running element that was not bypassed runs both blocks: it is stopped above and
  // started again here. If it is not processing, the stop hook runs instead.
  if (value == 0) {
    if (m_processing) {
      OnStartProcessing(QueueContext(), 0);
      TellEditorStarted();
    } else {
      OnStopProcessing(nullptr, nullptr);
      TellEditorStopped();
    }
  }
  return previous;
}

void TAbstractAudioQueueElement::SetMeterDelay(int frames)
{
  {
    TLockGuard guard(m_elementLock);
    m_inputMeter.SetDelay(frames, m_inputChannels);
    m_outputMeter.SetDelay(frames, m_outputChannels);
    m_newPeaks = 0;
  }
  // Called after the lock is released, so the hook does not run under it on account of this
  // method.
  OnMeterDelayChanged(frames);
}

// Compares field by field, so sending the same settings twice calls no hook. Each new value is
// stored, with its atomic copy where there is one, before its hook runs, so the hook already sees
// it.
void TAbstractAudioQueueElement::ChangeSettings(const TElementSettings& settings)
{
  if (settings.off != m_settings.off) {
    m_settings.off = settings.off;
    m_processOff.store(settings.off != 0);
    OnOffChanged(settings.off);
  }
  if (settings.muted != m_settings.muted) {
    m_settings.muted = settings.muted;
    m_processMuted.store(settings.muted != 0);
    OnMuteChanged(settings.muted);
  }
  if (settings.mode != m_settings.mode) {
    m_settings.mode = settings.mode;
    OnModeChanged(settings.mode);
  }
  if (settings.channelProcessing != m_settings.channelProcessing) {
    m_settings.channelProcessing = settings.channelProcessing;
    m_processChannels.store(settings.channelProcessing);
    OnChannelProcessingChanged(settings.channelProcessing);
  }
}

int TAbstractAudioQueueElement::OnChannelProcessingChanged(int value)
{
  if (TPluginUi* editor = m_editor.data())
    editor->NotifyChannelRoutingChanged();
  return 0;
}

int TAbstractAudioQueueElement::SaveProgram(TRefOpcodes* parameters, int program)
{
  TOpcodes* set = TOpcodes::From(parameters);
  if (!set)
    return 0;
  // An attached editor captures the state itself; without one the set's selection is pointed at
  // the program and the element fills it in.
  if (TPluginUi* editor = m_editor.data()) {
    editor->CaptureState(parameters, program);
  } else {
    set->SetSelection(program);
    GetParameters(*parameters);
  }
  return 0;
}

void TAbstractAudioQueueElement::AttachEditor(QObject* object)
{
  // Null, or an object that is no TPluginUi, gives null here and so detaches the current editor.
  TPluginUi* editor = qobject_cast<TPluginUi*>(object);
  // The editor that is replaced keeps no link to a handle that may go
  // before it does.
  if (TPluginUi* previous = m_editor.data();
      previous && previous != editor && previous->GetHandleLink() == &m_handle)
    previous->SetHandleLink(nullptr);
  m_editor = editor;
  m_handle.SetEditor(editor);
  if (editor)
    editor->SetHandleLink(&m_handle);
}

void TAbstractAudioQueueElement::TellEditorStarted()
{
  if (TPluginUi* editor = m_editor.data())
    editor->OnProcessingStarted();
}

void TAbstractAudioQueueElement::TellEditorStopped()
{
  if (TPluginUi* editor = m_editor.data())
    editor->OnProcessingStopped();
}

const TAudioQueueContext* TAbstractAudioQueueElement::QueueContext()
{
  // Stays null when there is no callback, so OnStartProcessing must cope with a null context.
  TAudioQueueContext* context = nullptr;
  CallHost(kHostGetContext, &context);
  return context;
}

void TAbstractAudioQueueElement::AdoptOwnParameters(TOpcodes& own, const TRefOpcodes* initial)
{
  SetPluginRef(own.GetRef().ref);
  if (initial)
    own.CopyFrom(*initial);
  // Only the pointer is kept, so the set must stay alive at least until Remove has read the values
  // back into it.
  SetParameterSet(&own);
}

qint64 TAbstractAudioQueueElement::CallHost(int code, void* data, int value, void* extra)
{
  return m_callback ? m_callback(m_userData, &m_handle, code, data, value, extra) : 0;
}

qint64 TAbstractAudioQueueElement::InjectSamples(float** samples, int frames, int channels, bool final)
{
  // The request lives on this stack frame, so the callback must not keep its address after
  // returning.
  TInjectRequest request{samples, frames, channels, &m_handle, final};
  return CallHost(kHostInject, &request);
}

bool TAbstractAudioQueueElement::IsOfflineQueue()
{
  // Without a callback CallHost answers 0, which is not the background kind, so the element counts
  // as not offline.
  return CallHost(kHostGetQueueKind) == kQueueKindBackground;
}

void TAbstractAudioQueueElement::Meter(TElementMeter& meter, float* const* buffers, int channels, int frames)
{
  // Tested before locking, so a block with no active meter costs no lock.
  if (!buffers || frames <= 0 || !meter.IsActive())
    return;
  TLockGuard guard(m_elementLock);
  // Channels beyond the meter's limit are left unmeasured instead of running past its arrays.
  channels = std::min(channels, TElementMeter::kMaxChannels);
  for (int c = 0; c < channels; ++c)
    meter.Measure(c, buffers[c], frames);
  if (meter.PeaksActive())
    m_newPeaks = 1;
}
