#include "engine/plugins/host/QBXWrapper.h"

#include "engine/plugins/host/SpeakerArrangements.h"
#include "engine/plugins/host/TQbx2HostedInstance.h"
#include "engine/plugins/organize/AudioChainErrors.h"
#include "engine/plugins/qbx2/TQbxInstance.h"
#include "engine/processing/AudioEngineHooks.h"
#include "engine/processing/AudioQueueReports.h"
#include "engine/processing/ElementCodes.h"
#include "engine/processing/QueueRecords.h"
#include "engine/processing/TAudioBlockBuffer.h"
#include "engine/processing/TPluginUi.h"
#include "foundation/core/GuardedCall.h"
#include "foundation/core/Logging.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kMaxChannels = QBXWrapper::kScratchChannels;
constexpr int kErrorPluginFailed = 1017;
constexpr int kErrorTooManyInputs = 1002;
constexpr int kErrorCannotAcceptInputs = 1006;
constexpr int kOpcodeShell = 256;
constexpr int kDifferenceListening = 1; // the element mode that listens to what the plug-in removes

// The two built-in plug-ins work on one stereo pair (the ducker's second
// pair is its side chain): more channels are refused.
bool IsStereoOnlyPlugin(const QString& name)
{
  return name.compare(QLatin1String("Vivu Dedozi"), Qt::CaseInsensitive) == 0 ||
         name.compare(QLatin1String("Zizuzi"), Qt::CaseInsensitive) == 0;
}

// A plug-in that refuses every mono arrangement but runs a mono input
// duplicated onto its stereo pair: offering it one channel is left out.
bool SkipsMonoNegotiation(const QString& name)
{
  return name.compare(QLatin1String("StereoTool"), Qt::CaseInsensitive) == 0;
}

// The guard word's pattern: a quiet NaN no plug-in computes by chance.
constexpr std::uint32_t kGuardPattern = 0x7FC0DEADu;

void SetGuard(float* word)
{
  std::memcpy(word, &kGuardPattern, sizeof kGuardPattern);
}

// A scratch channel's floats: the guard word before the samples, the
// samples from the first cache line after it, the guard word after them.
constexpr std::uintptr_t kCacheLine = 64;
constexpr int kScratchSlack = 2 + int(kCacheLine / sizeof(float));

float* LineAlignedAfterGuard(std::vector<float>& channel)
{
  const auto first = reinterpret_cast<std::uintptr_t>(channel.data() + 1);
  return channel.data() + (1 + ((kCacheLine - first % kCacheLine) % kCacheLine) / sizeof(float));
}

bool GuardHolds(const float* word)
{
  std::uint32_t value;
  std::memcpy(&value, word, sizeof value);
  return value == kGuardPattern;
}

} // namespace

TResult<std::unique_ptr<QBXWrapper>> QBXWrapper::Create(const TRequest& request)
{
  TQbxShell shell;
  if (request.shell && request.shell->HasInstance()) {
    shell.Assign(*request.shell);
  } else {
    TStatus created =
        InitHostedPlugin(shell, request.ref, request.path, request.blockSize, request.uiContext);
    if (!created)
      return std::move(created).Error();
  }
  return std::unique_ptr<QBXWrapper>(new QBXWrapper(request, shell));
}

QBXWrapper::QBXWrapper(const TRequest& request, const TQbxShell& shell)
    : TAbstractAudioQueueElement(request.callback, request.userData, request.channelProcessing),
      m_shell(shell), m_instance(MakeHostedInstance(shell)), m_blockSize(std::max(request.blockSize, 1))
{
  SetPluginRef(request.ref);
  SetQbx2HostOwner(m_shell.Instance()->Effect(), this);
  m_own = std::make_unique<TQbxOpcodes>(request.ref, &m_shell);
  AdoptOwnParameters(*m_own, nullptr);
  // A plug-in whose state does not read stays in place as a failed one.
  (void)CallPlugin("QBXWrapper::QBXWrapper", [&] {
    ReadState(*m_own);
    if (request.initial) {
      m_own->CopyFrom(*request.initial);
      m_own->SetSelection(TOpcodes::kSelectAll);
      SetParameters(m_own->GetRef());
    }
  });
}

QBXWrapper::~QBXWrapper()
{
  if (m_shell.Instance())
    ClearQbx2HostOwner(m_shell.Instance()->Effect(), this);
  m_instance.reset();
  m_own.reset();
}

void QBXWrapper::Fail(const char* operation)
{
  Trace(kTraceError, "%s (line %d) %s", __FILE__, __LINE__, operation);
  if (!m_failed)
    ReportAudioEngineError(0, Handle().ref.GetName(), kErrorPluginFailed, 0, 0);
  m_failed = true;
}

template <class Call> bool QBXWrapper::CallPlugin(const char* operation, Call&& call)
{
  if (GuardedCall(operation, std::forward<Call>(call)))
    return true;
  Fail(operation);
  return false;
}

bool QBXWrapper::IsParameterAtMost(const QString& title, double threshold) const
{
  // A plug-in that throws here answers no.
  bool atMost = false;
  // Logged by the guard; atMost stays false.
  (void)GuardedCall("QBXWrapper::IsParameterAtMost",
                    [&] { atMost = !m_failed && m_instance->IsParameterAtMost(title, threshold); });
  return atMost;
}

bool QBXWrapper::Negotiate(int channels, int layout, bool& refused)
{
  int outputs = channels;
  refused = false;
  if (!m_instance->NegotiateChannels(channels, layout, outputs, refused))
    return false;
  m_pluginInputs = channels;
  m_pluginOutputs = std::clamp(outputs, 1, kMaxChannels);
  return true;
}

int QBXWrapper::OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32& flags)
{
  const int n = std::clamp(int(channels), 1, kMaxChannels);
  const QString name = Handle().ref.GetName();
  reserved = 0;
  if (IsStereoOnlyPlugin(name) && n > 2)
    return kErrorTooManyInputs;
  m_sampleRate = m_inputRate = sampleRate;
  bool refused = false;
  bool accepted = true;
  if (!CallPlugin("QBXWrapper::OnInsertElement", [&] {
        if (!m_failed && !(SkipsMonoNegotiation(name) && n == 1))
          accepted = Negotiate(n, flags, refused);
        if (accepted && !m_failed)
          m_instance->SetupProcessing(sampleRate, m_blockSize, IsOfflineQueue());
      })) {
    m_inputChannels = m_outputChannels = n;
    return -1;
  }
  if (!accepted)
    return kErrorCannotAcceptInputs;
  m_inputChannels = n;
  m_outputChannels = m_pluginOutputs;
  if (!m_instance->IsVersion3() && !refused && n == 1 && m_instance->CanMono())
    m_outputChannels = 1;
  channels = m_outputChannels;
  return 0;
}

int QBXWrapper::OnFormatChange(int inputChannels, qint32& outputChannels, qint32&, qint32&, qint32& flags)
{
  // Only the plug-in follows: the element's own counts stay as the
  // insertion set them.
  const int n = std::clamp(inputChannels, 1, kMaxChannels);
  if (m_failed) {
    outputChannels = m_outputChannels;
    return 0;
  }
  bool refused = false;
  bool accepted = true;
  if (!CallPlugin("QBXWrapper::OnFormatChange", [&] {
        if (m_instance->IsVersion3())
          accepted = Negotiate(n, flags, refused) || n != 1 || Negotiate(2, flags, refused);
        else
          accepted = (SkipsMonoNegotiation(Handle().ref.GetName()) && n == 1) || Negotiate(n, flags, refused);
      })) {
    outputChannels = m_outputChannels;
    return 0;
  }
  if (!accepted)
    return kErrorCannotAcceptInputs;
  if (m_instance->IsVersion3())
    outputChannels = m_pluginOutputs;
  else
    outputChannels = !refused && n == 1 && m_instance->CanMono() ? 1 : m_pluginOutputs;
  return 0;
}

void QBXWrapper::EnsureBuffers()
{
  // Only ever grows, so that no block allocates after the first.
  auto grow = [](std::vector<std::vector<float>>& buffers, int channels, int frames) {
    buffers.resize(size_t(std::max(int(buffers.size()), channels)));
    for (auto& channel : buffers)
      if (int(channel.size()) < frames)
        channel.resize(size_t(frames), 0.0f);
  };
  grow(m_scratchIn, kMaxChannels, m_blockSize + kScratchSlack);
  grow(m_scratchOut, kMaxChannels, m_blockSize + kScratchSlack);
  for (int k = 0; k < kMaxChannels; ++k) {
    m_scratchInAt[k] = LineAlignedAfterGuard(m_scratchIn[size_t(k)]);
    m_scratchOutAt[k] = LineAlignedAfterGuard(m_scratchOut[size_t(k)]);
  }
  grow(m_pending, kMaxChannels, 2 * m_blockSize);
  m_splitter.Prepare(m_blockSize, m_latency);
  grow(m_dry, kMaxChannels, m_latency);
  m_dryLength = m_latency;
  m_dryPosition = 0;
  for (auto& channel : m_dry)
    std::fill(channel.begin(), channel.end(), 0.0f);
}

int QBXWrapper::OnStartProcessing(const TAudioQueueContext*, int)
{
  m_latency = 0;
  int answer = 0;
  // The buffers are still made when the start fails: a queue that goes on
  // passes the input by.
  if (!m_failed && !CallPlugin("QBXWrapper::OnStartProcessing", [&] {
        m_instance->Start(m_sampleRate, !IsOfflineQueue());
        m_latency = std::max(m_instance->Latency(), 0);
      }))
    answer = -1;
  m_skip = m_latency;
  m_fed = 0;
  m_compensating = m_latency > 0;
  m_pendingFrames = 0;
  m_channels = std::max({m_inputChannels, m_outputChannels, 2});
  EnsureBuffers();
  return answer;
}

void QBXWrapper::RunPlugin(float** inputs, int frames)
{
  float* outputs[kMaxChannels];
  for (int k = 0; k < kMaxChannels; ++k)
    outputs[k] = m_scratchOutAt[k];
  for (int k = 0; k < m_pluginOutputs; ++k) {
    SetGuard(outputs[k] - 1);
    SetGuard(outputs[k] + frames);
  }
  if (CallPlugin("QBXWrapper::Process", [&] { m_instance->Process(inputs, outputs, frames); }) &&
      m_instance->Latency() != m_latency)
    Fail("QBXWrapper::Process (latency changed while running)");
  for (int k = 0; k < m_pluginOutputs && !m_overrunReported; ++k)
    if (!GuardHolds(outputs[k] - 1) || !GuardHolds(outputs[k] + frames)) {
      m_overrunReported = true;
      ReportPluginMemoryOverrun(Handle().ref);
    }
}

int QBXWrapper::Core(float* const* channels, int inputs, int frames)
{
  const bool bypassed = GetSettings().off != 0;
  const bool difference = GetSettings().mode == kDifferenceListening;
  const int ringChannels = std::max(m_pluginInputs, inputs);
  // The plug-in never reads the buffers it writes: it writes its own
  // outputs, which are copied to the block after it ran, and reads the
  // block's channels (channels beyond the element's taken from the ones it
  // has). Its inputs are copied only when the delayed input is to stand in
  // for it, which needs them apart. The outputs start with the input for
  // plug-ins that add to them (and where the element has more outputs than
  // the plug-in). Only the buffers the plug-in and the element use are
  // filled, as this runs for every block.
  const bool readsBlock = !bypassed && !m_failed;
  const int outputCount = std::max(m_pluginOutputs, m_outputChannels);
  const int inputCount = std::max(ringChannels, m_instance->InputCount());
  const int firstUnwritten = m_instance->AddsToOutputs() ? 0 : m_pluginOutputs;
  float* pluginInputs[kMaxChannels];
  for (int k = 0; k < kMaxChannels; ++k)
    pluginInputs[k] = m_scratchInAt[k];
  for (int k = 0; k < std::max(inputCount, outputCount); ++k) {
    float* source = channels[k < inputs ? k : k % inputs];
    if (k < inputCount && readsBlock)
      pluginInputs[k] = source;
    else if (k < inputCount)
      std::copy(source, source + frames, pluginInputs[k]);
    if (k >= firstUnwritten && k < outputCount)
      std::copy(source, source + frames, m_scratchOutAt[k]);
  }
  if (m_dryLength > 0 && readsBlock)
    for (int k = 0; k < ringChannels; ++k) {
      const float* in = pluginInputs[k];
      float* ring = m_dry[size_t(k)].data();
      for (int i = 0, p = m_dryPosition; i < frames; ++i, p = p + 1 == m_dryLength ? 0 : p + 1)
        ring[p] = in[i];
    }
  // The split works on the block's own pair, which the output overwrites;
  // the copies kept for the delayed input stay as the input came.
  const int split = m_inputChannels == 2 && !m_failed ? ProcessChannelProcessing() : 0;
  if (split != 0) {
    m_splitter.SplitChannels(channels, frames, m_blockSize, split);
    for (int k = 0; k < 2; ++k) {
      pluginInputs[k] = channels[k];
      if (firstUnwritten == 0)
        std::copy(channels[k], channels[k] + frames, m_scratchOutAt[k]);
    }
  }
  if (!m_failed)
    RunPlugin(pluginInputs, frames);
  if (split != 0)
    m_splitter.MergeChannels(m_scratchOutAt, frames);
  if (bypassed || m_failed) {
    // The input delayed by the latency stands in for the plug-in, so that
    // the signal keeps its place in time.
    if (m_dryLength > 0)
      for (int k = 0; k < ringChannels; ++k) {
        float* in = m_scratchInAt[k];
        float* ring = m_dry[size_t(k)].data();
        for (int i = 0, p = m_dryPosition; i < frames; ++i, p = p + 1 == m_dryLength ? 0 : p + 1)
          std::swap(in[i], ring[p]);
      }
    for (int k = 0; k < m_outputChannels; ++k) {
      const float* delayed = m_scratchInAt[k % ringChannels];
      if (difference && !m_failed) {
        const float* wet = m_scratchOutAt[k];
        for (int i = 0; i < frames; ++i)
          channels[k][i] = delayed[i] - wet[i];
      } else {
        std::copy(delayed, delayed + frames, channels[k]);
      }
    }
  } else {
    for (int k = 0; k < m_outputChannels; ++k)
      std::copy(m_scratchOutAt[k], m_scratchOutAt[k] + frames, channels[k]);
  }
  if (m_dryLength > 0)
    m_dryPosition = int((m_dryPosition + frames) % m_dryLength);
  m_fed += frames;
  if (m_skip <= 0)
    return frames;
  if (m_skip >= frames) {
    m_skip -= frames;
    return 0;
  }
  const int kept = frames - m_skip;
  for (int k = 0; k < m_outputChannels; ++k)
    std::memmove(channels[k], channels[k] + m_skip, sizeof(float) * size_t(kept));
  m_skip = 0;
  return kept;
}

int QBXWrapper::Process(TAudioBlockBuffer& block, int flags)
{
  const int frames = block.frames;
  if (frames <= 0)
    return 0;
  if (m_scratchIn.empty()) { // never started: nothing to compensate
    m_channels = std::max({m_inputChannels, m_outputChannels, 2});
    EnsureBuffers();
  }
  const int needed = std::max(m_inputChannels, m_outputChannels);
  // The block is the queue's own, used again for every block after this
  // one: it may only grow. Shrunk to a short last block it would hold no
  // more than that block in the next playback, which would end at once.
  const int room = frames + (m_compensating ? m_blockSize : 0);
  const int wanted = std::max(needed, m_channels);
  if (!(flags & kNoResize) && (block.capacity < room || block.channels < wanted))
    block.Resize(std::max(room, block.capacity), wanted);
  float** b = block.Work();
  // A mono input on a two-channel block runs as two equal channels.
  int inputs = m_inputChannels;
  if (inputs == 1 && block.channels >= 2 && m_outputChannels >= 2) {
    std::copy(b[0], b[0] + frames, b[1]);
    inputs = 2;
  }
  if (!m_compensating) {
    for (int offset = 0; offset < frames; offset += m_blockSize) {
      float* pointers[kMaxChannels];
      for (int k = 0; k < needed; ++k)
        pointers[k] = b[k] + offset;
      Core(pointers, inputs, std::min(m_blockSize, frames - offset));
    }
    return frames;
  }
  // Whole blocks for the plug-in: the input waits in the pending buffers,
  // and what comes out goes to the front of the block, which holds it (it
  // never exceeds the waiting frames plus this block's).
  for (auto& channel : m_pending)
    if (int(channel.size()) < m_pendingFrames + frames)
      channel.resize(size_t(m_pendingFrames + frames));
  for (int k = 0; k < m_channels; ++k)
    std::copy(b[k], b[k] + frames, m_pending[size_t(k)].data() + m_pendingFrames);
  m_pendingFrames += frames;
  int produced = 0, offset = 0;
  while (m_pendingFrames - offset >= m_blockSize) {
    float* pointers[kMaxChannels];
    for (int k = 0; k < m_channels; ++k)
      pointers[k] = m_pending[size_t(k)].data() + offset;
    const int made = Core(pointers, inputs, m_blockSize);
    for (int k = 0; k < m_channels; ++k)
      std::copy(pointers[k], pointers[k] + made, b[k] + produced);
    produced += made;
    offset += m_blockSize;
  }
  for (int k = 0; k < m_channels; ++k)
    std::copy(m_pending[size_t(k)].data() + offset, m_pending[size_t(k)].data() + m_pendingFrames,
              m_pending[size_t(k)].data());
  m_pendingFrames -= offset;
  block.SetLength(produced);
  return produced;
}

void QBXWrapper::Emit(FnCollectFlushedSamples collect, void* data, float** samples, int frames, bool tail)
{
  if (frames <= 0)
    return;
  if (collect)
    collect(data, samples, frames, m_outputChannels);
  else
    // The host's answer to the samples carries nothing this flush needs.
    (void)InjectSamples(samples, frames, m_outputChannels, tail);
}

void QBXWrapper::FlushTail(FnCollectFlushedSamples collect, void* data)
{
  const int tail = m_failed ? 0 : m_instance->TailSamples();
  if (tail <= 1)
    return;
  TAudioQueueContext* context = nullptr;
  if (CallHost(kHostGetContext, &context) && context && context->byte2)
    return;
  TAudioBlockBuffer block(m_sampleRate, 2 * m_blockSize, m_channels, TAudioBlockBuffer::kInPlace);
  for (int fed = 0; fed < tail;) {
    const int n = std::min(m_blockSize, tail - fed);
    block.SetLength(n);
    block.frames = n;
    for (int k = 0; k < m_channels; ++k)
      std::fill(block.Work()[k], block.Work()[k] + n, 0.0f);
    Emit(collect, data, block.Work(), Process(block, kNoResize), true);
    fed += n;
  }
}

void QBXWrapper::FlushLatency(FnCollectFlushedSamples collect, void* data)
{
  // The frames still inside, pushed out with silence: what waits for a
  // whole block and the latency.
  const qint64 pending = m_compensating ? m_pendingFrames : 0;
  const qint64 latency = m_latency;
  const qint64 e = m_blockSize;
  const qint64 total = pending + latency + e - 1 - ((m_fed + pending + latency + e - 1) % e);
  qint64 wanted = pending + std::min<qint64>(m_fed, latency);
  TAudioBlockBuffer block(m_sampleRate, 2 * m_blockSize, m_channels, TAudioBlockBuffer::kInPlace);
  for (qint64 fed = 0; fed < total && wanted > 0; fed += e) {
    const int n = int(std::min<qint64>(e, total - fed));
    block.SetLength(n);
    block.frames = n;
    for (int k = 0; k < m_channels; ++k)
      std::fill(block.Work()[k], block.Work()[k] + n, 0.0f);
    const int made = Process(block, kNoResize);
    const int keep = int(std::min<qint64>(made, wanted));
    Emit(collect, data, block.Work(), keep, false);
    wanted -= keep;
  }
}

int QBXWrapper::OnStopProcessing(FnCollectFlushedSamples collect, void* data)
{
  if (IsOfflineQueue()) {
    // A tail that fails marks the plug-in failed; the latency is still flushed.
    (void)CallPlugin("QBXWrapper::OnStopProcessing (tail)", [&] { FlushTail(collect, data); });
    // What the flush could not deliver is lost; the pass still ends.
    (void)GuardedCall("QBXWrapper::OnStopProcessing (latency)", [&] { FlushLatency(collect, data); });
  }
  if (!m_failed && !CallPlugin("QBXWrapper::OnStopProcessing", [&] { m_instance->Stop(); }))
    return -1;
  return 0;
}

void QBXWrapper::ReadState(TQbxOpcodes& target)
{
  if (m_instance->UsesChunks()) {
    int bank = 0;
    const QByteArray chunk = m_instance->GetChunk(bank);
    if (!chunk.isEmpty()) {
      target.SetChunk(chunk, bank);
      if (m_instance->IsVersion3())
        target.SetControllerState(m_instance->GetControllerState());
    }
  } else {
    target.SetParameterValues(m_instance->GetParameterValues());
  }
  target.SetProgramName(m_instance->IsVersion3() ? QString() : m_instance->ProgramName());
}

void QBXWrapper::SetParameters(TRefOpcodes& parameters)
{
  auto* set = dynamic_cast<TQbxOpcodes*>(TOpcodes::From(&parameters));
  if (!set || m_failed)
    return;
  Lock();
  // A state the plug-in throws at marks it failed; the caller has nothing to undo.
  (void)CallPlugin("QBXWrapper::SetParameters", [&] {
    if (set->IsChunk()) {
      m_instance->SetChunk(set->Chunk(), set->BankCode());
      if (m_instance->IsVersion3())
        m_instance->SetControllerState(set->ControllerState());
    } else {
      m_instance->SetParameterValues(set->ParameterValues());
    }
  });
  Unlock();
}

void QBXWrapper::GetParameters(TRefOpcodes& parameters)
{
  auto* set = dynamic_cast<TQbxOpcodes*>(TOpcodes::From(&parameters));
  if (!set || m_failed)
    return;
  Lock();
  // A state that does not read marks the plug-in failed and leaves `set` as it was read so far.
  (void)CallPlugin("QBXWrapper::GetParameters", [&] {
    ReadState(*set);
    if (set != m_own.get())
      m_own->CopyFrom(set->GetRef());
  });
  Unlock();
}

int QBXWrapper::DispatchOther(int opcode, void* data, int, void*)
{
  if (opcode != kOpcodeShell || !data)
    return 0;
  *static_cast<TQbxShell**>(data) = &m_shell;
  return 1;
}
