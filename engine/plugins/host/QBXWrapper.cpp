#include "engine/plugins/host/QBXWrapper.h"

#include "engine/plugins/host/TQbx2HostedInstance.h"
#include "engine/plugins/qbx2/TQbxInstance.h"
#include "engine/processing/AudioEngineHooks.h"
#include "engine/processing/AudioQueueReports.h"
#include "engine/processing/ElementCodes.h"
#include "engine/processing/TAudioBlockBuffer.h"
#include "engine/processing/TPluginUi.h"
#include "foundation/core/Logging.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kMaxChannels = 8;
constexpr int kLayoutUnknown = 16;
constexpr int kErrorPluginFailed = 1017;
constexpr int kOpcodeShell = 256;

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
  try {
    ReadState(*m_own);
    if (request.initial) {
      m_own->CopyFrom(*request.initial);
      m_own->SetSelection(TOpcodes::kSelectAll);
      SetParameters(m_own->GetRef());
    }
  } catch (...) {
    Fail("QBXWrapper::QBXWrapper");
  }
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

int QBXWrapper::OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32&)
{
  const int n = std::clamp(int(channels), 1, kMaxChannels);
  reserved = 0;
  m_sampleRate = m_inputRate = sampleRate;
  int outputs = n;
  bool refused = false;
  try {
    if (!m_failed) {
      if (!m_instance->NegotiateChannels(n, kLayoutUnknown, outputs, refused))
        return 1006;
      m_instance->SetupProcessing(sampleRate, m_blockSize, IsOfflineQueue());
    }
  } catch (...) {
    Fail("QBXWrapper::OnInsertElement");
    outputs = n;
  }
  m_pluginInputs = n;
  m_pluginOutputs = std::clamp(outputs, 1, kMaxChannels);
  m_inputChannels = n;
  m_outputChannels = m_pluginOutputs;
  if (!m_failed && !refused && n == 1 && m_instance->CanMono())
    m_outputChannels = 1;
  channels = m_outputChannels;
  return 0;
}

int QBXWrapper::OnFormatChange(int inputChannels, qint32& outputChannels, qint32&, qint32&, qint32&)
{
  outputChannels = m_outputChannels;
  return inputChannels == m_inputChannels ? 0 : 1006;
}

void QBXWrapper::EnsureBuffers()
{
  auto grow = [](std::vector<std::vector<float>>& buffers, int channels, int frames) {
    buffers.resize(size_t(std::max(int(buffers.size()), channels)));
    for (auto& channel : buffers)
      if (int(channel.size()) < frames)
        channel.resize(size_t(frames), 0.0f);
  };
  grow(m_scratchIn, kMaxChannels, m_blockSize);
  grow(m_scratchOut, kMaxChannels, m_blockSize);
  grow(m_pending, kMaxChannels, 2 * m_blockSize);
  grow(m_work, kMaxChannels, std::max(m_latency, 1));
  for (auto& channel : m_work)
    std::fill(channel.begin(), channel.end(), 0.0f);
}

int QBXWrapper::OnStartProcessing(const TAudioQueueContext*, int)
{
  m_latency = 0;
  try {
    if (!m_failed) {
      m_instance->Start(m_sampleRate, !IsOfflineQueue());
      m_latency = std::max(m_instance->Latency(), 0);
    }
  } catch (...) {
    Fail("QBXWrapper::OnStartProcessing");
  }
  m_skip = m_latency;
  m_fed = 0;
  m_compensating = m_latency > 0;
  m_pendingFrames = 0;
  m_channels = std::max({m_inputChannels, m_outputChannels, 2});
  EnsureBuffers();
  return 0;
}

int QBXWrapper::Core(float* const* channels, int frames)
{
  float* inputs[kMaxChannels];
  float* outputs[kMaxChannels];
  for (int k = 0; k < kMaxChannels; ++k) {
    float* source = channels[k < m_inputChannels ? k : k % m_inputChannels];
    std::copy(source, source + frames, m_scratchIn[size_t(k)].data());
    inputs[k] = m_scratchIn[size_t(k)].data();
    outputs[k] = k < m_outputChannels ? channels[k] : m_scratchOut[size_t(k)].data();
  }
  if (!m_failed) {
    try {
      m_instance->Process(inputs, outputs, frames);
      if (m_instance->Latency() != m_latency)
        Fail("QBXWrapper::Process (latency changed while running)");
    } catch (...) {
      Fail("QBXWrapper::Process");
    }
  }
  // The input delayed by the latency stands in for a plug-in that failed,
  // so that the signal keeps its place in time.
  const int ring = int(m_work[0].size());
  const int start = int(m_fed % ring);
  for (int k = 0; k < m_pluginInputs; ++k) {
    float* delayed = m_scratchIn[size_t(k)].data();
    float* line = m_work[size_t(k)].data();
    if (m_latency > 0)
      for (int i = 0, p = start; i < frames; ++i, p = p + 1 == ring ? 0 : p + 1)
        std::swap(delayed[i], line[p]);
  }
  if (m_failed)
    for (int k = 0; k < m_outputChannels; ++k)
      std::copy(m_scratchIn[size_t(k % m_pluginInputs)].data(),
                m_scratchIn[size_t(k % m_pluginInputs)].data() + frames, channels[k]);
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

int QBXWrapper::Process(TAudioBlockBuffer& block, int)
{
  const int frames = block.frames;
  if (frames <= 0)
    return 0;
  if (!m_compensating) {
    // A mono input may come out on more channels: the block grows to hold them.
    const int needed = std::max(m_inputChannels, m_outputChannels);
    if (block.channels < needed)
      block.Resize(frames, needed);
    float** b = block.Work();
    for (int offset = 0; offset < frames; offset += m_blockSize) {
      float* pointers[kMaxChannels];
      for (int k = 0; k < needed; ++k)
        pointers[k] = b[k] + offset;
      Core(pointers, std::min(m_blockSize, frames - offset));
    }
    return frames;
  }
  // Whole blocks for the plug-in: the input waits in the pending buffers,
  // and what comes out goes to the front of the block, which grows to hold
  // it (it never exceeds the waiting frames plus this block's).
  block.Resize(frames + m_blockSize, m_channels);
  float** b = block.Work();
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
    const int made = Core(pointers, m_blockSize);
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

int QBXWrapper::OnStopProcessing(FnCollectFlushedSamples collect, void* data)
{
  if (IsOfflineQueue() && m_compensating) {
    // The frames still inside: what waits for a whole block and the
    // latency, pushed out with silence.
    const int pending = m_pendingFrames;
    const qint64 e = m_blockSize;
    const qint64 total = pending + m_latency + e - 1 - ((m_fed + pending + m_latency + e - 1) % e);
    qint64 wanted = pending + std::min<qint64>(m_fed, m_latency);
    TAudioBlockBuffer block(m_sampleRate, 2 * m_blockSize, m_channels, TAudioBlockBuffer::kInPlace);
    for (qint64 fed = 0; fed < total && wanted > 0; fed += e) {
      const int n = int(std::min<qint64>(e, total - fed));
      block.SetLength(n);
      block.frames = n;
      for (int k = 0; k < m_channels; ++k)
        std::fill(block.Work()[k], block.Work()[k] + n, 0.0f);
      const int made = Process(block, 0);
      const int keep = int(std::min<qint64>(made, wanted));
      if (keep > 0) {
        if (collect)
          collect(data, block.Work(), keep, m_outputChannels);
        else
          (void)InjectSamples(block.Work(), keep, m_outputChannels, false);
      }
      wanted -= keep;
    }
  }
  try {
    if (!m_failed)
      m_instance->Stop();
  } catch (...) {
    Fail("QBXWrapper::OnStopProcessing");
  }
  return 0;
}

void QBXWrapper::ReadState(TQbxOpcodes& target)
{
  if (m_instance->UsesChunks()) {
    int bank = 0;
    const QByteArray chunk = m_instance->GetChunk(bank);
    if (!chunk.isEmpty())
      target.SetChunk(chunk, bank);
    target.SetControllerState(m_instance->GetControllerState());
  } else {
    target.SetParameterValues(m_instance->GetParameterValues());
  }
  target.SetProgramName(m_instance->ProgramName());
}

void QBXWrapper::SetParameters(TRefOpcodes& parameters)
{
  auto* set = dynamic_cast<TQbxOpcodes*>(TOpcodes::From(&parameters));
  if (!set || m_failed)
    return;
  Lock();
  try {
    if (set->IsChunk()) {
      m_instance->SetChunk(set->Chunk(), set->BankCode());
      m_instance->SetControllerState(set->ControllerState());
    } else
      m_instance->SetParameterValues(set->ParameterValues());
  } catch (...) {
    Fail("QBXWrapper::SetParameters");
  }
  Unlock();
}

void QBXWrapper::GetParameters(TRefOpcodes& parameters)
{
  auto* set = dynamic_cast<TQbxOpcodes*>(TOpcodes::From(&parameters));
  if (!set || m_failed)
    return;
  Lock();
  try {
    ReadState(*set);
    if (set != m_own.get())
      m_own->CopyFrom(set->GetRef());
  } catch (...) {
    Fail("QBXWrapper::GetParameters");
  }
  Unlock();
}

int QBXWrapper::DispatchOther(int opcode, void* data, int, void*)
{
  if (opcode != kOpcodeShell || !data)
    return 0;
  *static_cast<TQbxShell**>(data) = &m_shell;
  return 1;
}
