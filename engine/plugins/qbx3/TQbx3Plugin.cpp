/*
 * Drives one plug-in instance from creation through processing to release. The constructor finds
 * the class in the factory and creates the component; SetupBusArrangements picks the channels that
 * SetupProcessing sizes its buffers by, and Process accepts blocks only after that.
 * EnsureController adds the controller, its handler and the parameter traffic. Edits go through
 * OnPerformEdit into the input ring, from which ProcessRecordCall fills the block's change list;
 * changes the processor reports return through the output ring to DeliverOutputParameterChanges.
 * State transfer and process calls exclude each other by m_instanceMutex, while the rings'
 * contents are guarded by m_parameterMutex.
 */
#include "engine/plugins/qbx3/TQbx3Plugin.h"

#include "engine/plugins/organize/AudioChainErrors.h"
#include "engine/plugins/qbx3/PresetFile.h"
#include "engine/plugins/qbx3/QbxRemoteControlHooks.h"
#include "engine/plugins/qbx3/TBinaryStream.h"
#include "engine/plugins/qbx3/TComponentHandler.h"
#include "engine/plugins/qbx3/TParamChangeRing.h"
#include "engine/plugins/qbx3/TParameterChanges.h"
#include "engine/plugins/qbx3/TQbxHostApplication.h"
#include "engine/plugins/scan/ListedQbx3Plugins.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/TPluginUi.h"
#include "foundation/core/Identifiers.h"
#include "framework/shell/AppLogging.h"

#include <QMutexLocker>

#include <algorithm>
#include <bit>
#include <cstring>
#include <tuple>

namespace {

// The arguments are evaluated only when the qbx switch is on, so a trace may compute a checksum or
// build a string at no cost otherwise, and must not contain a call the program depends on.
#define QBX_TRACE(...)                                                                                       \
  do {                                                                                                       \
    if (DiagnosticsSwitches().qbx)                                                                           \
      Trace(kTraceInfo, __VA_ARGS__);                                                                        \
  } while (0)

template <class I> I* QueryAs(FUnknown* object, const FUID& iid)
{
  if (!object)
    return nullptr;
  void* answer = nullptr;
  if (object->queryInterface(iid, &answer) != resultOk)
    return nullptr;
  return static_cast<I*>(answer);
}

// Takes the pointer by reference so that the caller's own variable becomes null and a second call
// does nothing.
template <class I> void ReleaseAndClear(I*& object)
{
  if (object)
    object->release();
  object = nullptr;
}

QString ArrangementName(SpeakerArrangement arrangement)
{
  if (arrangement == QbxArrangement::kStereo)
    return QStringLiteral("Stereo");
  if (arrangement == QbxArrangement::kMono)
    return QStringLiteral("Mono");
  return QString::number(arrangement);
}

// An empty range counts as blank, and so does negative zero, which compares equal to 0.0f.
bool IsBlank(const float* samples, int count)
{
  for (int i = 0; i < count; ++i) {
    if (samples[i] != 0.0f)
      return false;
  }
  return true;
}

// An arrangement is a bit mask with one bit per channel: 0x33 has four bits set and so means four
// channels.
std::int32_t Channels(SpeakerArrangement arrangement)
{
  return static_cast<std::int32_t>(std::popcount(arrangement));
}

// The three plug-ins whose component state the effect element sets again
// from its parameter set at insertion.
const FUID kParameterStatePlugins[] = {FUID(0x56A7C0E1, 0x50535431, 0x9A3B0001, 0x50524F43),
                                       FUID(0x56A7C0E1, 0x50535432, 0x9A3B0001, 0x50524F43),
                                       FUID(0x56A7C0E1, 0x50535433, 0x9A3B0001, 0x50524F43)};

QByteArray RegistryText(const TUID id)
{
  char text[40] = {};
  FUID(id).toRegistryString(text);
  return QByteArray(text);
}

// The input arrangements a strategy offers (list), built from the
// candidates with the main and aux buses changed; false when the strategy
// does not apply to the request.
bool StrategyInputs(int strategy, SpeakerArrangement input, const SpeakerArrangement* candidate, int mainAt,
                    int auxAt, SpeakerArrangement* list)
{
  // Strategy 0 offers this copy unchanged: the requested arrangement on the main bus and mono on
  // the aux bus.
  list[0] = candidate[0];
  list[1] = candidate[1];
  auto setMain = [&](SpeakerArrangement a) {
    if (mainAt >= 0)
      list[mainAt] = a;
  };
  auto setAux = [&](SpeakerArrangement a) {
    if (auxAt >= 0)
      list[auxAt] = a;
  };
  const bool monoRequest = input == QbxArrangement::kMono;
  const bool stereoRequest = input == QbxArrangement::kStereo;
  bool applies = true;
  // The setters fill the list even when the strategy does not apply, so it has a meaning only if
  // true is returned. For a mono request on a main and an aux bus, strategy 2 offers stereo/mono
  // and strategy 3 stereo/stereo.
  switch (strategy) {
  case 0:
    break;
  case 1:
    applies = stereoRequest && auxAt >= 0;
    setMain(QbxArrangement::kStereo);
    setAux(QbxArrangement::kStereo);
    break;
  case 2:
    applies = monoRequest;
    setMain(QbxArrangement::kStereo);
    setAux(QbxArrangement::kMono);
    break;
  case 3:
    applies = monoRequest && auxAt >= 0;
    setMain(QbxArrangement::kStereo);
    setAux(QbxArrangement::kStereo);
    break;
  case 4:
    applies = auxAt >= 0;
    setMain(input);
    setAux(QbxArrangement::kMono);
    break;
  case 5:
    applies = auxAt >= 0;
    setMain(input);
    setAux(QbxArrangement::kStereo);
    break;
  }
  return applies;
}

// The output arrangements to try on a main output bus, in order.
std::vector<SpeakerArrangement> OutputTries(int strategy, bool monoRequest, int mainAt,
                                            SpeakerArrangement mainInput, const Qbx::BusInfo& bus)
{
  // The same arrangement can appear twice: a mono request under strategy 0 adds mono here and
  // again as the main input. SetupBusArrangements skips the repetition.
  std::vector<SpeakerArrangement> tries;
  if (strategy == 0 && monoRequest)
    tries.push_back(QbxArrangement::kMono);
  if (mainAt >= 0 && mainInput != QbxArrangement::kStereo)
    tries.push_back(mainInput);
  // Each mask has as many set bits as the bus has channels, 0x737 for instance eight. Other
  // counts, such as 7, add nothing and leave stereo as the last try.
  switch (bus.channelCount) {
  case 3:
    tries.push_back(0x7);
    break;
  case 4:
    tries.push_back(0x33);
    break;
  case 5:
    tries.push_back(0x37);
    break;
  case 6:
    tries.push_back(0x3F);
    break;
  case 8:
    tries.push_back(0x737);
    break;
  default:
    break;
  }
  tries.push_back(QbxArrangement::kStereo);
  return tries;
}

} // namespace

TQbx3Plugin::TQbx3Plugin(Qbx::IPluginFactory* factory, const TPluginRef& plugin,
                         QRecursiveMutex* instanceMutex)
    : m_instanceMutex(instanceMutex), m_factory(factory), m_plugin(plugin)
{
  // A caller that shares no mutex gets one made for this instance alone, so the methods below can
  // lock m_instanceMutex without testing it.
  if (!m_instanceMutex) {
    m_ownInstanceMutex = std::make_unique<QRecursiveMutex>();
    m_instanceMutex = m_ownInstanceMutex.get();
  }
  QBX_TRACE("TQbx3Plugin ctor 0");
  if (!m_factory)
    return;
  m_factory2 = QueryAs<Qbx::IPluginFactory2>(m_factory, Qbx::IPluginFactory2::iid);
  m_factory3 = QueryAs<Qbx::IPluginFactory3>(m_factory, Qbx::IPluginFactory3::iid);
  Qbx::FactoryInfo factoryInfo{};
  if (m_factory->getFactoryInfo(&factoryInfo) == resultOk)
    m_vendor = QString::fromUtf8(factoryInfo.vendor, static_cast<int>(strnlen(factoryInfo.vendor, 64)));
  const std::int32_t classes = m_factory->countClasses();
  bool found = false;
  // The scan ends at the first audio module class whose id text equals the one in m_plugin.
  // Without a match no component is created.
  for (std::int32_t i = 0; i < classes && !found; ++i) {
    Qbx::ClassInfo info{};
    if (m_factory->getClassInfo(i, &info) != resultOk)
      continue;
    if (strncmp(info.category, "Audio Module Class", sizeof info.category) != 0 ||
        RegistryText(info.classId) != m_plugin.GetUniqueId())
      continue;
    found = true;
    m_classInfo = info;
    // The text fields are fixed arrays that may be filled to the last character, so strnlen bounds
    // the length instead of relying on a terminating zero.
    m_className = QString::fromUtf8(info.name, static_cast<int>(strnlen(info.name, sizeof info.name)));
    m_category =
        QString::fromUtf8(info.category, static_cast<int>(strnlen(info.category, sizeof info.category)));
    if (m_factory2 && m_factory2->getClassInfo2(i, &m_classInfo2) == resultOk)
      m_subCategories = QString::fromUtf8(m_classInfo2.subCategories,
                                          static_cast<int>(strnlen(m_classInfo2.subCategories, 128)));
  }
  if (!found)
    return;
  void* made = nullptr;
  if (m_factory->createInstance(m_classInfo.classId, Qbx::IComponent::iid, &made) == resultOk && made) {
    m_component = static_cast<Qbx::IComponent*>(made);
    // initialize runs plug-in code and therefore takes the instance mutex. A component that
    // refuses is dropped at once and the processor is not queried, so the methods that test these
    // pointers do nothing afterwards.
    QMutexLocker lock(m_instanceMutex);
    if (m_component->initialize(&TQbxHostApplication::Instance()) != resultOk)
      ReleaseAndClear(m_component);
    else
      m_processor = QueryAs<Qbx::IAudioProcessor>(m_component, Qbx::IAudioProcessor::iid);
  }
  // Selects how Process reports silent input: 2 flags the channels together or not at all, 1 sets
  // no flag, 0 flags each blank channel by itself. A listed plug-in gets 2 even if it is a
  // parameter state plug-in as well.
  m_silenceMode = IsListedQbx3Plugin(m_plugin) ? 2 : IsParameterStatePlugin() ? 1 : 0;
}

TQbx3Plugin::~TQbx3Plugin()
{
  // The plug-in's objects go before the interfaces of the factory that made them. m_factory itself
  // is not released, because the constructor took no reference on it.
  ReleasePluginObjects();
  ReleaseAndClear(m_programLists);
  ReleaseAndClear(m_factory2);
  ReleaseAndClear(m_factory3);
}

bool TQbx3Plugin::IsParameterStatePlugin() const
{
  for (const FUID& id : kParameterStatePlugins) {
    if (id == m_classInfo.classId)
      return true;
  }
  return false;
}

// Only offers the arrangement and traces the answer; recording what was accepted is left to
// SetupBusArrangements.
bool TQbx3Plugin::SetBusArrangements(SpeakerArrangement* inputs, std::int32_t inputCount,
                                     SpeakerArrangement* outputs, std::int32_t outputCount)
{
  if (!m_processor)
    return false;
  const bool accepted = m_processor->setBusArrangements(inputs, inputCount, outputs, outputCount) == resultOk;
  if (DiagnosticsSwitches().qbx) {
    QString in = inputCount > 0 ? ArrangementName(inputs[0]) : QString();
    if (inputCount > 1)
      in += QLatin1Char('/') + ArrangementName(inputs[1]);
    const QString line =
        QStringLiteral("setBusArrangements for \"%1\": %2 in-bus (%3),  %4 out-bus (%5) -> result == %6")
            .arg(m_className)
            .arg(inputCount)
            .arg(in)
            .arg(outputCount)
            .arg(outputCount > 0 ? ArrangementName(outputs[0]) : QString())
            .arg(accepted ? QStringLiteral("OK") : QStringLiteral("FALSE"));
    Trace(kTraceInfo, "%s", qPrintable(line));
  }
  return accepted;
}

// Negotiates by trial: the input list of each strategy is offered with the output arrangements for
// each main output bus until the processor accepts a combination. That one is stored for
// SetupProcessing. If all are refused, the stored arrangement and the caller's output stay as they
// were.
bool TQbx3Plugin::SetupBusArrangements(SpeakerArrangement input, SpeakerArrangement& output,
                                       bool& needsTempStereo)
{
  needsTempStereo = false;
  if (!m_component || !m_processor)
    return false;
  const bool wasProcessing = m_processing;
  const bool wasActive = m_active;
  // Processing stops before the component is deactivated, and both are given back in reverse order
  // at the end. resultNotImplemented counts as a successful switch, as it does in SetProcessing.
  if (m_processing) {
    const ResultCode answer = m_processor->setProcessing(false);
    if (answer == resultOk || answer == resultNotImplemented)
      m_processing = false;
  }
  if (m_active)
    // The arrangement is offered all the same; a processor that stays active refuses it itself.
    (void)SetActive(false);
  QBX_TRACE("Candidate input: %s", qPrintable(ArrangementName(input)));
  const std::int32_t inBuses = m_component->getBusCount(Qbx::kAudio, Qbx::kInput);
  const std::int32_t outBuses = m_component->getBusCount(Qbx::kAudio, Qbx::kOutput);
  QBX_TRACE("getBusCount(kAudio, kInput): %d", inBuses);
  QBX_TRACE("getBusCount(kAudio, kOutput): %d", outBuses);

  SpeakerArrangement candidate[2] = {0, 0};
  int taken = 0;
  int mainAt = -1;
  int auxAt = -1;
  // At most two input buses are described, and a bus whose info cannot be read is skipped without
  // taking a place. With a main bus followed by an aux bus, a stereo request gives the candidate
  // stereo/mono, mainAt 0 and auxAt 1.
  for (std::int32_t i = 0; i < inBuses && taken < 2; ++i) {
    Qbx::BusInfo info{};
    if (m_component->getBusInfo(Qbx::kAudio, Qbx::kInput, i, info) != resultOk)
      continue;
    QBX_TRACE("getBusInfo(kAudio, kInput): index: %d type: %s flags: %d", i,
              info.busType == Qbx::kAux ? "kAux" : "kMain", info.flags);
    if (info.busType == Qbx::kAux) {
      candidate[taken] = QbxArrangement::kMono;
      auxAt = taken;
    } else {
      candidate[taken] = input;
      mainAt = taken;
    }
    ++taken;
  }
  std::vector<Qbx::BusInfo> outputs;
  for (std::int32_t i = 0; i < outBuses; ++i) {
    Qbx::BusInfo info{};
    if (m_component->getBusInfo(Qbx::kAudio, Qbx::kOutput, i, info) == resultOk && info.busType == Qbx::kMain)
      outputs.push_back(info);
  }

  using TTried = std::tuple<int, SpeakerArrangement, SpeakerArrangement, SpeakerArrangement>;
  // Remembers what was refused, because the strategies overlap: for a stereo request on a main and
  // an aux bus, strategy 4 repeats the stereo/mono of strategy 0 and strategy 5 the stereo/stereo
  // of strategy 1, so neither is offered again.
  std::vector<TTried> tried;
  bool accepted = false;
  const bool monoRequest = input == QbxArrangement::kMono;
  for (int strategy = 0; strategy <= 5 && !accepted; ++strategy) {
    SpeakerArrangement list[2] = {0, 0};
    const bool applies = StrategyInputs(strategy, input, candidate, mainAt, auxAt, list);
    if (!applies)
      continue;
    const SpeakerArrangement mainInput = mainAt >= 0 ? list[mainAt] : 0;
    for (const Qbx::BusInfo& bus : outputs) {
      const std::vector<SpeakerArrangement> tries =
          OutputTries(strategy, monoRequest, mainAt, mainInput, bus);
      for (SpeakerArrangement out : tries) {
        const TTried combination{taken, list[0], list[1], out};
        if (std::find(tried.begin(), tried.end(), combination) != tried.end())
          continue;
        tried.push_back(combination);
        // The processor is handed a pointer to this copy, so the value stored on success is the
        // one that was offered, whatever the call writes there.
        SpeakerArrangement outArrangement = out;
        if (!SetBusArrangements(list, taken, &outArrangement, 1))
          continue;
        accepted = true;
        m_inputBusCount = taken;
        m_inputArrangements[0] = list[0];
        m_inputArrangements[1] = list[1];
        m_outputBusCount = 1;
        m_outputArrangement = out;
        output = out;
        // The request was mono but the first bus was accepted as stereo, so the caller has to
        // spread its one channel over two before calling Process.
        if (monoRequest && list[0] == QbxArrangement::kStereo) {
          needsTempStereo = true;
          QBX_TRACE("Need Temp Stereo for Mono input");
        }
        break;
      }
      if (accepted)
        break;
    }
  }
  // Giving back the earlier state is best effort: the arrangement is chosen already.
  (void)SetActive(wasActive);
  if (m_processing != wasProcessing) {
    const ResultCode answer = m_processor->setProcessing(wasProcessing);
    if (answer == resultOk || answer == resultNotImplemented)
      m_processing = wasProcessing;
  }
  return accepted;
}

bool TQbx3Plugin::SetupProcessing(int sampleRate, int maxBlockSize, int processingMode)
{
  if (!m_processor || maxBlockSize < 0)
    return false;
  const Qbx::ProcessSetup wanted{processingMode, Qbx::kSample32, maxBlockSize,
                                 static_cast<double>(sampleRate)};
  // An unchanged set-up is not sent to the processor again, but the bus descriptions and buffers
  // below are rebuilt on every call, since the arrangement may have changed in between.
  const bool same = m_setupValid && wanted.processMode == m_setup.processMode &&
                    wanted.maxSamplesPerBlock == m_setup.maxSamplesPerBlock &&
                    wanted.sampleRate == m_setup.sampleRate;
  if (!same) {
    // The processor works on a copy, so that wanted still holds the requested values when it is
    // stored and compared with the next request.
    Qbx::ProcessSetup setup = wanted;
    // Kept only once accepted, so that a refused set-up is asked again.
    m_setupValid = false;
    if (m_processor->setupProcessing(setup) != resultOk)
      return false;
    m_setup = wanted;
    m_setupValid = true;
  }
  // This also clears processContext, so SetPlaying has to be called after this method for the
  // processor to receive m_context.
  std::memset(&m_data, 0, sizeof m_data);
  m_data.processMode = m_setup.processMode;
  m_data.symbolicSampleSize = Qbx::kSample32;
  m_data.inputCount = m_inputBusCount;
  m_data.outputCount = m_outputBusCount;
  m_inputBuses[0] = Qbx::AudioBusBuffers{Channels(m_inputArrangements[0]), 0, nullptr};
  m_inputBuses[1] =
      Qbx::AudioBusBuffers{m_inputBusCount > 1 ? Channels(m_inputArrangements[1]) : 0, 0, nullptr};
  m_outputBus = Qbx::AudioBusBuffers{Channels(m_outputArrangement), 0, nullptr};
  m_data.inputs = m_inputBuses;
  m_data.outputs = &m_outputBus;

  const auto block = static_cast<std::size_t>(m_setup.maxSamplesPerBlock);
  const auto mainChannels = static_cast<std::size_t>(m_inputBuses[0].channelCount);
  // One allocation holds the channels back to back: with two channels and blocks of 512, the
  // second one starts at sample 512. The pointers are taken after assign, which may move the
  // storage.
  m_padded.assign(mainChannels * block, 0.0f);
  m_paddedPointers.resize(mainChannels);
  for (std::size_t c = 0; c < mainChannels; ++c)
    m_paddedPointers[c] = m_padded.data() + c * block;
  const auto auxChannels = static_cast<std::size_t>(m_inputBuses[1].channelCount);
  m_silence.assign(auxChannels * block, 0.0f);
  m_silencePointers.resize(auxChannels);
  for (std::size_t c = 0; c < auxChannels; ++c)
    m_silencePointers[c] = m_silence.data() + c * block;
  // Process exchanges the buffers of the first input bus only, so a second bus keeps pointing at
  // m_silence from block to block.
  m_inputBuses[1].channelBuffers = auxChannels ? reinterpret_cast<void**>(m_silencePointers.data()) : nullptr;
  // Two words per output channel, for the one before and the one after its samples, which
  // ProcessRecordCall compares around the process call.
  m_guardBefore.assign(static_cast<std::size_t>(m_outputBus.channelCount) * 2, 0);
  m_guardAfter.assign(static_cast<std::size_t>(m_outputBus.channelCount) * 2, 0);
  return true;
}

// Switches only the first main audio bus of each direction; the break leaves further main buses,
// and aux buses are passed over. m_component must not be null, which SetActive checks before
// calling.
void TQbx3Plugin::BusStep(bool state)
{
  for (Qbx::BusDirection direction : {Qbx::kInput, Qbx::kOutput}) {
    const std::int32_t count = m_component->getBusCount(Qbx::kAudio, direction);
    for (std::int32_t i = 0; i < count; ++i) {
      Qbx::BusInfo info{};
      if (m_component->getBusInfo(Qbx::kAudio, direction, i, info) == resultOk &&
          info.busType == Qbx::kMain) {
        m_component->activateBus(Qbx::kAudio, direction, i, state);
        break;
      }
    }
  }
}

bool TQbx3Plugin::SetActive(bool state)
{
  if (state == m_active)
    return true;
  if (!m_component)
    return false;
  // The order mirrors switching on: the component is switched off before its buses, whereas the
  // buses come first when it is switched on. m_active changes only on resultOk, so after a refusal
  // it still says true.
  if (!state) {
    const ResultCode answer = m_component->setActive(false);
    if (answer == resultOk)
      m_active = false;
    BusStep(false);
    return answer == resultOk;
  }
  BusStep(true);
  if (m_component->setActive(true) != resultOk)
    return false;
  m_active = true;
  return true;
}

bool TQbx3Plugin::SetProcessing(bool state)
{
  if (state == m_processing)
    return true;
  if (!m_processor)
    return false;
  // A processor that does not implement the call is taken as switched; otherwise m_processing
  // could not follow the request and callers would see a failure.
  const ResultCode answer = m_processor->setProcessing(state);
  if (answer != resultOk && answer != resultNotImplemented)
    return false;
  m_processing = state;
  return true;
}

void TQbx3Plugin::SetPlaying(bool playing)
{
  // Besides attaching the context, this changes the play state only; the sample position stays
  // where Process has counted it to.
  m_data.processContext = &m_context;
  m_context.state = playing ? Qbx::kPlaying : 0;
}

bool TQbx3Plugin::ProcessRecordCall(Qbx::ProcessData& data)
{
  // The change lists belong to the processing side; only the rings are
  // shared with the editor's thread, and they are locked only when there is
  // something to move, which most blocks do not have.
  if (m_outputChanges)
    m_outputChanges->Clear();
  data.outputParameterChanges = m_outputChanges;
  data.inputParameterChanges = m_inputChanges;
  // The flag is raised under m_parameterMutex after a push, so a block that finds it clear can
  // skip the lock. An edit arriving just after this test stays in the ring for the next block.
  if (m_inputPending.load(std::memory_order_acquire)) {
    QMutexLocker lock(&m_parameterMutex);
    if (m_inputRing && m_inputChanges) {
      // Entries come oldest first, and addPoint replaces the value at an offset it already holds,
      // so the newest edit wins: 0.2 and then 0.6 at offset 0 reach the processor as a single
      // point of 0.6.
      m_inputRing->ForEach([this](const TParamChangeRing::TEntry& entry) {
        std::int32_t index = 0;
        if (Qbx::IParamValueQueue* queue = m_inputChanges->addParameterData(entry.id, index))
          queue->addPoint(entry.sampleOffset, entry.value, index);
      });
      m_inputRing->Clear();
      m_inputPending.store(false, std::memory_order_relaxed);
    }
  }
  ResultCode answer = resultFalse;
  {
    // Held for the whole call, so that GetState and SetStateData on another thread wait until the
    // processor is done.
    QMutexLocker lock(m_instanceMutex);
    // With guard words on, each output buffer must have one readable word before its first sample
    // and one after its last. They are compared as integers, so any changed bit counts.
    const bool guard =
        m_outputGuardWords && data.outputCount > 0 && data.outputs && data.outputs[0].channelBuffers;
    const auto channels = guard ? static_cast<std::size_t>(data.outputs[0].channelCount) : 0;
    auto keep = [&](std::vector<std::uint32_t>& words) {
      // Channel c uses the words 2c and 2c + 1, so channel 1 has 2 and 3. A channel without a
      // buffer is noted as zero both times and so shows no difference.
      for (std::size_t c = 0; c < channels && 2 * c + 1 < words.size(); ++c) {
        auto* samples = static_cast<const std::uint32_t*>(data.outputs[0].channelBuffers[c]);
        words[2 * c] = samples ? samples[-1] : 0;
        words[2 * c + 1] = samples ? samples[data.sampleCount] : 0;
      }
    };
    keep(m_guardBefore);
    answer = m_processor->process(data);
    keep(m_guardAfter);
    // A changed word is taken as a write outside the buffer. It is reported once per instance,
    // however many blocks are affected.
    if (guard && m_guardBefore != m_guardAfter && !m_overrunReported) {
      m_overrunReported = true;
      ReportPluginMemoryOverrun(m_plugin);
    }
  }
  // The reported changes are copied to the ring because the list itself is emptied at the start of
  // the next call.
  if (m_outputChanges && m_outputChanges->getParameterCount() > 0) {
    QMutexLocker lock(&m_parameterMutex);
    if (m_outputRing)
      m_outputRing->PushAll(*m_outputChanges);
  }
  // Emptied after the call so that the next block does not repeat the same edits.
  if (m_inputChanges)
    m_inputChanges->Clear();
  return answer == resultOk;
}

bool TQbx3Plugin::Process(float** in, float** out, int count)
{
  // m_data.inputs is set by SetupProcessing, so blocks are refused before it has run. Blocks
  // longer than agreed are refused as well, since the padding buffers hold only maxSamplesPerBlock
  // samples per channel.
  if (!m_processor || !m_data.inputs || count < 0 || count > m_setup.maxSamplesPerBlock)
    return false;
  m_data.sampleCount = count;
  if (m_data.processContext)
    m_data.processContext->sampleRate = m_setup.sampleRate;
  m_inputBuses[0].channelBuffers = reinterpret_cast<void**>(in);
  m_inputBuses[0].silenceFlags = 0;
  const int channels = m_inputBuses[0].channelCount;
  if (in) {
    // Each channel has its own flag bit: if only the second of two channels is blank, the flags
    // are 2. The mask has 64 bits, so further channels are not examined.
    if (m_silenceMode == 0) {
      for (int c = 0; c < channels && c < 64; ++c) {
        if (IsBlank(in[c], count))
          m_inputBuses[0].silenceFlags |= std::uint64_t(1) << c;
      }
    } else if (m_silenceMode == 2) {
      // Starts with all channels flagged, which for two channels is 4 - 1 = 3, and takes
      // everything back at the first one that is not blank. From 64 channels on the mask is
      // written directly, because shifting a 64-bit value by 64 is undefined.
      m_inputBuses[0].silenceFlags = channels >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << channels) - 1;
      for (int c = 0; c < channels; ++c) {
        if (!IsBlank(in[c], count)) {
          m_inputBuses[0].silenceFlags = 0;
          break;
        }
      }
    }
    if (count < m_setup.maxSamplesPerBlock) {
      // Padded in our own buffers: the caller's hold only count samples.
      for (int c = 0; c < channels; ++c) {
        float* padded = m_paddedPointers[static_cast<std::size_t>(c)];
        std::copy_n(in[c], count, padded);
        // With a maximum of 512 and a count of 200, 312 zeros follow the samples, while
        // sampleCount still says 200.
        std::fill(padded + count, padded + m_setup.maxSamplesPerBlock, 0.0f);
      }
      m_inputBuses[0].channelBuffers = reinterpret_cast<void**>(m_paddedPointers.data());
    }
  }
  m_outputBus.channelBuffers = reinterpret_cast<void**>(out);
  m_outputBus.silenceFlags = 0;
  const bool ok = ProcessRecordCall(m_data);
  if (m_data.processContext) {
    // The position advances whether or not the processor accepted the block, so it follows the
    // blocks requested and not the ones that succeeded.
    m_data.processContext->projectTimeSamples += count;
    m_data.processContext->continuousTimeSamples += count;
  }
  return ok;
}

int TQbx3Plugin::GetLatency() const
{
  return m_processor ? static_cast<int>(m_processor->getLatencySamples()) : 0;
}

int TQbx3Plugin::GetTailSamples() const
{
  return m_processor ? static_cast<int>(m_processor->getTailSamples()) : 0;
}

// The entry is pushed and the flag raised under one lock, so a block that sees the flag finds the
// entry too. An edit has no position in time and goes to offset 0, the start of the block. Without
// a ring it is dropped, and the answer is still resultOk.
std::int32_t TQbx3Plugin::OnPerformEdit(Qbx::ParamID id, Qbx::ParamValue normalized)
{
  QMutexLocker lock(&m_parameterMutex);
  if (m_inputRing) {
    m_inputRing->Push(id, 0, normalized);
    m_inputPending.store(true, std::memory_order_release);
  }
  return resultOk;
}

// Acts only on plug-ins the hook recognises, and needs the parameter's title, so an id the
// controller does not know is passed over.
void TQbx3Plugin::OnEndEdit(Qbx::ParamID id)
{
  const QByteArray uniqueId = m_plugin.GetUniqueId();
  if (!g_qbxRemoteControlHook->IsStudioEqPlugin(uniqueId))
    return;
  Qbx::ParameterInfo info{};
  if (FindParameterInfo(id, info))
    g_qbxRemoteControlHook->OnStudioEqParameterEdited(uniqueId, id, QString::fromUtf16(info.title));
}

// Brings waiting edits to the processor without any audio, by a process call with no buses and no
// samples. It also answers true when nothing is waiting or when processor, controller or change
// list is absent.
bool TQbx3Plugin::FlushInputParameterChanges()
{
  if (!m_processor || !m_controller || !m_inputChanges)
    return true;
  {
    // This lock ends with its block, before the process call, because ProcessRecordCall takes the
    // same mutex itself.
    QMutexLocker lock(&m_parameterMutex);
    if (!m_inputRing || m_inputRing->Count() == 0)
      return true;
  }
  const bool wasActive = m_active;
  const bool wasProcessing = m_processing;
  if (!m_active)
    // A processor that cannot be switched on refuses the call below, which answers for it.
    (void)SetActive(true);
  if (!m_processing)
    (void)SetProcessing(true);
  bool result = true;
  // Until SetupProcessing has filled m_data there is nothing to call with; the edits then stay in
  // the ring for a later flush or block.
  if (m_data.inputs) {
    // The counts are zeroed in a copy, so that m_data keeps the bus counts the next audio block
    // needs.
    Qbx::ProcessData copy = m_data;
    copy.inputCount = 0;
    copy.outputCount = 0;
    copy.sampleCount = 0;
    result = ProcessRecordCall(copy);
  }
  if (!wasProcessing && m_processing)
    // Giving back the earlier state is best effort: the call has been answered already.
    (void)SetProcessing(false);
  if (!wasActive)
    (void)SetActive(false);
  return result;
}

void TQbx3Plugin::DeliverOutputParameterChanges(TPluginUi* ui)
{
  if (!m_controller || !m_outputRing)
    return;
  QMutexLocker lock(&m_parameterMutex);
  // Oldest first, so the controller and the window end on the last value the processor reported.
  // The sample offsets no longer matter here and are ignored.
  m_outputRing->ForEach([this, ui](const TParamChangeRing::TEntry& entry) {
    m_controller->setParameterNormalized(entry.id, entry.value);
    if (ui)
      ui->OnUpdatedParameter(static_cast<int>(entry.id), entry.value);
  });
  m_outputRing->Clear();
}

bool TQbx3Plugin::OnIdle(TPluginUi* ui)
{
  DeliverOutputParameterChanges(ui);
  // During playback the blocks take the edits from the input ring themselves, so a separate flush
  // is needed only while playback stands still.
  if (IsPlaybackRunning())
    return true;
  return FlushInputParameterChanges();
}

// The order matters: processing and activity stop first, then the view goes, the two halves are
// disconnected and the handler is detached, and only then are controller, processor and component
// released. Released pointers are cleared, which the null checks in the other methods rely on.
void TQbx3Plugin::ReleasePluginObjects()
{
  QBX_TRACE("Starting to release plugin objects (%s)", qPrintable(m_className));
  if (m_processing && m_processor) {
    const ResultCode answer = m_processor->setProcessing(false);
    if (answer == resultOk || answer == resultNotImplemented)
      m_processing = false;
  }
  // Releasing goes on whatever the processor answers.
  (void)SetActive(false);
  ReleaseView();
  DisconnectComponents();
  // The controller is told to drop the handler before our own reference goes, so that it is not
  // left with a pointer to a released object.
  if (m_controller && m_handler)
    m_controller->setComponentHandler(nullptr);
  if (m_handler) {
    m_handler->release();
    m_handler = nullptr;
  }
  {
    // OnPerformEdit tests the input ring under the same mutex, so it finds either a complete ring
    // or none.
    QMutexLocker lock(&m_parameterMutex);
    ReleaseAndClear(m_inputChanges);
    ReleaseAndClear(m_outputChanges);
    m_inputRing.reset();
    m_outputRing.reset();
  }
  if (m_controller) {
    // If controller and component are one object, terminate is left to the component's turn below;
    // calling it here as well would end the same object twice.
    if (!m_controllerIsComponent)
      m_controller->terminate();
    QBX_TRACE("Will call: Qbx::IEditController::release()");
    ReleaseAndClear(m_controller);
  }
  if (m_processor) {
    QBX_TRACE("Will call: Qbx::IAudioProcessor::release()");
    ReleaseAndClear(m_processor);
  }
  if (m_component) {
    QBX_TRACE("Will call: Qbx::IComponent::terminate()");
    m_component->terminate();
    QBX_TRACE("Will call: Qbx::IComponent::release()");
    ReleaseAndClear(m_component);
  }
  QBX_TRACE("Plugin objects released.");
}

bool TQbx3Plugin::CreateController()
{
  if (!m_component)
    return false;
  // A component that answers for IEditController is its own controller and was initialized by the
  // constructor, so nothing more is to be done. The reference taken here is the one
  // ReleasePluginObjects gives back.
  if (auto* single = QueryAs<Qbx::IEditController>(m_component, Qbx::IEditController::iid)) {
    m_controller = single;
    m_controllerIsComponent = true;
    return true;
  }
  TUID id{};
  if (m_component->getControllerClassId(id) != resultOk || !FUID(id).isValid())
    return false;
  void* made = nullptr;
  if (m_factory->createInstance(id, Qbx::IEditController::iid, &made) != resultOk || !made)
    return false;
  m_controller = static_cast<Qbx::IEditController*>(made);
  // A separately created controller needs an initialize of its own, and is dropped if it refuses.
  // The queried base interface is only borrowed for that call.
  if (auto* base = QueryAs<Qbx::IPluginBase>(m_controller, Qbx::IPluginBase::iid)) {
    const ResultCode answer = base->initialize(&TQbxHostApplication::Instance());
    base->release();
    if (answer != resultOk) {
      ReleaseAndClear(m_controller);
      return false;
    }
  }
  return true;
}

// Builds the controller side once; later calls return at the first test. Handler and rings exist
// before the controller is given its state, so an edit it performs in response is queued and not
// dropped.
bool TQbx3Plugin::EnsureController()
{
  if (m_controller)
    return true;
  if (!CreateController())
    return false;
  m_handler = new Vantorell::TComponentHandler2(this, m_plugin);
  m_controller->setComponentHandler(m_handler);
  Qbx::IProgramLists* lists = QueryAs<Qbx::IProgramLists>(m_controller, Qbx::IProgramLists::iid);
  ReleaseAndClear(m_programLists);
  m_programLists = lists;
  ConnectComponents();
  // A negative count is treated as none. The pools receive one queue per parameter in advance, to
  // spare the blocks from allocating, and each ring has room for 20 entries per parameter: 50
  // parameters give 1000. With no parameters the rings drop whatever is pushed.
  const std::int32_t count = std::max(m_controller->getParameterCount(), 0);
  {
    QMutexLocker lock(&m_parameterMutex);
    m_inputChanges = new TParameterChanges;
    m_outputChanges = new TParameterChanges;
    m_inputChanges->SetMaxParameters(count);
    m_outputChanges->SetMaxParameters(count);
    m_inputRing = std::make_unique<TParamChangeRing>(20 * count);
    m_outputRing = std::make_unique<TParamChangeRing>(20 * count);
  }
  SyncComponentStateToController();
  return true;
}

void TQbx3Plugin::SyncComponentStateToController()
{
  QMutexLocker lock(m_instanceMutex);
  auto* stream = new TBinaryStream;
  if (m_component->getState(stream) == resultOk) {
    // Cleared before the controller is called, so that a change it reports while taking over the
    // state still shows as dirty.
    m_handler->ClearDirty();
    // Writing the state has left the stream at its end, and the controller reads from the current
    // position.
    stream->seek(0, IBStream::kSeekSet, nullptr);
    m_controller->setComponentState(stream);
  }
  stream->release();
}

// Links the halves in both directions, but only if both offer a connection point and they are two
// objects. In that case the references from QueryAs are kept in members until
// DisconnectComponents; otherwise they are given back at once.
void TQbx3Plugin::ConnectComponents()
{
  auto* componentPoint = QueryAs<Qbx::IConnectionPoint>(m_component, Qbx::IConnectionPoint::iid);
  auto* controllerPoint = QueryAs<Qbx::IConnectionPoint>(m_controller, Qbx::IConnectionPoint::iid);
  if (componentPoint && controllerPoint && !m_controllerIsComponent) {
    componentPoint->connect(controllerPoint);
    controllerPoint->connect(componentPoint);
    // The very points connected are the ones disconnected later.
    m_componentPoint = componentPoint;
    m_controllerPoint = controllerPoint;
    m_connected = true;
    return;
  }
  ReleaseAndClear(componentPoint);
  ReleaseAndClear(controllerPoint);
}

void TQbx3Plugin::DisconnectComponents()
{
  if (!m_connected)
    return;
  m_componentPoint->disconnect(m_controllerPoint);
  m_controllerPoint->disconnect(m_componentPoint);
  ReleaseAndClear(m_componentPoint);
  ReleaseAndClear(m_controllerPoint);
  m_connected = false;
}

Qbx::IComponentHandler* TQbx3Plugin::GetComponentHandler() const
{
  return m_handler;
}

void TQbx3Plugin::SetKnobMode(int mode)
{
  // QueryAs answers null for a missing controller as well as for one without IEditController2, and
  // in both cases the mode is silently ignored.
  if (auto* second = QueryAs<Qbx::IEditController2>(m_controller, Qbx::IEditController2::iid)) {
    second->setKnobMode(mode);
    second->release();
  }
}

int TQbx3Plugin::GetParameterCount() const
{
  return m_controller ? m_controller->getParameterCount() : 0;
}

// The index counts all of the controller's parameters, hidden ones included, so it is not a
// position among the visible ones. A hidden parameter still has its info filled in; only the
// result tells it apart.
bool TQbx3Plugin::GetVisibleParameterInfo(int index, Qbx::ParameterInfo& info) const
{
  constexpr std::int32_t kHidden = Qbx::kIsReadOnly | Qbx::kIsProgramChange | Qbx::kIsBypass;
  return m_controller && m_controller->getParameterInfo(index, info) == resultOk &&
         (info.flags & kHidden) == 0;
}

int TQbx3Plugin::CountVisibleParameters() const
{
  int visible = 0;
  Qbx::ParameterInfo info{};
  for (int i = 0; i < GetParameterCount(); ++i)
    visible += GetVisibleParameterInfo(i, info) ? 1 : 0;
  return visible;
}

bool TQbx3Plugin::FindParameterInfo(Qbx::ParamID id, Qbx::ParameterInfo& info)
{
  if (!m_controller)
    return false;
  // The first lookup with a controller builds the map, which spares later ones a walk through all
  // parameters. It stores positions only; the info itself is read anew each time, so a changed
  // title or default is seen.
  if (!m_indexByIdBuilt) {
    m_indexByIdBuilt = true;
    for (int i = 0; i < m_controller->getParameterCount(); ++i) {
      Qbx::ParameterInfo read{};
      if (m_controller->getParameterInfo(i, read) == resultOk)
        m_indexById.insert(read.id, i);
    }
  }
  const auto found = m_indexById.constFind(id);
  return found != m_indexById.constEnd() && m_controller->getParameterInfo(*found, info) == resultOk;
}

QByteArray TQbx3Plugin::FindParameterIdByTitle(const QString& title)
{
  // Built only once a controller exists: a lookup before that must not
  // leave the map empty for the instance's life.
  if (!m_idByTitleBuilt && m_controller) {
    m_idByTitleBuilt = true;
    Qbx::ParameterInfo info{};
    for (int i = 0; i < m_controller->getParameterCount(); ++i) {
      if (GetVisibleParameterInfo(i, info))
        m_idByTitle.insert(QString::fromUtf16(info.title), info.id);
    }
  }
  // The id is returned as decimal text, the form that the value methods below turn back with
  // toUInt. An empty array means that no visible parameter has this title.
  const auto found = m_idByTitle.constFind(title);
  return found == m_idByTitle.constEnd() ? QByteArray() : QByteArray::number(*found);
}

double TQbx3Plugin::GetParameterValue(const QByteArray& id) const
{
  if (!m_handler || !m_controller)
    return 0.0;
  return m_controller->getParameterNormalized(id.toUInt());
}

void TQbx3Plugin::SetParameterValue(const QByteArray& id, double value)
{
  if (!m_handler || !m_controller)
    return;
  const Qbx::ParamID parameter = id.toUInt();
  // The value -1 asks for the parameter's default and has to be caught before the clamp, which
  // would turn it into 0.
  if (value == -1.0) {
    Qbx::ParameterInfo info{};
    if (!FindParameterInfo(parameter, info))
      return;
    value = info.defaultNormalizedValue;
  }
  value = std::clamp(value, 0.0, 1.0);
  // The controller is set first, so that it shows the value; the handler then gets begin, perform
  // and end as if the plug-in's editor had made the edit, and performEdit queues the value for the
  // processor.
  m_controller->setParameterNormalized(parameter, value);
  m_handler->beginEdit(parameter);
  m_handler->performEdit(parameter, value);
  m_handler->endEdit(parameter);
}

void TQbx3Plugin::StepParameter(const QByteArray& id, double delta)
{
  Qbx::ParameterInfo info{};
  if (!m_handler || !m_controller || !FindParameterInfo(id.toUInt(), info))
    return;
  const double kStepsPerRange = g_qbxRemoteControlHook->StepsPerQbxParameterRange();
  const double current = m_controller->getParameterNormalized(info.id);
  // For a stepped parameter the delta is scaled to its steps: if the hook answered 100, a delta of
  // 0.01 with a stepCount of 4 would move the value by 100 * 0.01 / 4 = 0.25. A continuous
  // parameter takes the delta as it is.
  double next = info.stepCount > 0 ? kStepsPerRange * delta / info.stepCount + current : delta + current;
  next = std::clamp(next, 0.0, 1.0);
  // At an end of the range the clamp can leave the value where it was, and then no edit is sent.
  if (next != current)
    SetParameterValue(id, next);
}

QString TQbx3Plugin::GetParameterValueString(const QByteArray& id, const QString& fallback,
                                             double normalized) const
{
  if (!m_controller)
    return fallback;
  Qbx::String128 text{};
  // A refusal and an empty text are treated alike: the caller's fallback is returned.
  if (m_controller->parameterValueToText(id.toUInt(), normalized, text) != resultOk || text[0] == 0)
    return fallback;
  // fromUtf16 reads up to a zero, so one is forced into the last element in case the text fills
  // the array.
  text[127] = 0;
  return QString::fromUtf16(text);
}

// Searches the hidden parameters too, unlike FindParameterIdByTitle, and the first match decides.
// False also stands for an unknown title or a missing controller.
bool TQbx3Plugin::IsParameterAtMost(const QString& title, double threshold) const
{
  if (!m_controller)
    return false;
  Qbx::ParameterInfo info{};
  for (int i = 0; i < m_controller->getParameterCount(); ++i) {
    if (m_controller->getParameterInfo(i, info) == resultOk && QString::fromUtf16(info.title) == title)
      return m_controller->getParameterNormalized(info.id) <= threshold;
  }
  return false;
}

// Names come from the controller's first program list only.
QString TQbx3Plugin::GetProgramName(int index) const
{
  if (!m_programLists)
    return {};
  Qbx::ProgramListInfo list{};
  Qbx::String128 name{};
  if (m_programLists->getProgramListInfo(0, list) != resultOk ||
      m_programLists->getProgramName(list.id, index, name) != resultOk)
    return {};
  name[127] = 0;
  return QString::fromUtf16(name);
}

// An empty result can mean a missing object, a refused call or a state of no bytes, and the caller
// cannot tell these apart.
QByteArray TQbx3Plugin::GetState(bool controller)
{
  QMutexLocker lock(m_instanceMutex);
  if (controller && !m_controller)
    return {};
  if (!controller && !m_component)
    return {};
  QBX_TRACE(controller ? "will call m_controller->getState" : "will call m_component->getState");
  auto* stream = new TBinaryStream;
  const ResultCode answer = controller ? m_controller->getState(stream) : m_component->getState(stream);
  QByteArray bytes;
  if (answer == resultOk) {
    bytes = stream->Bytes();
    QBX_TRACE(controller ? "plugin controller getState -> %d bytes received (checksum: %08X)"
                         : "plugin processor getState -> %d bytes received (checksum: %08X)",
              static_cast<int>(bytes.size()), ComputeCrc32(bytes));
  } else {
    QBX_TRACE("-> FAIL with return code %d", answer);
  }
  stream->release();
  return bytes;
}

bool TQbx3Plugin::SetState(const QByteArray& bytes, bool controller)
{
  return SetStateData(bytes.constData(), static_cast<int>(bytes.size()), controller);
}

bool TQbx3Plugin::SetStateData(const char* data, int size, bool controller)
{
  QMutexLocker lock(m_instanceMutex);
  const QByteArray bytes = data && size > 0 ? QByteArray(data, size) : QByteArray();
  if (controller) {
    if (!m_controller)
      return false;
    // An empty controller state counts as a success and is announced to the hook without calling
    // the controller. An empty component state, in contrast, is still passed to the component
    // below.
    if (bytes.isEmpty()) {
      QBX_TRACE("No data to set the controller state");
      g_qbxRemoteControlHook->OnPluginStateChanged(m_plugin);
      return true;
    }
    QBX_TRACE("will call m_controller->setState with size %d", size);
    auto* stream = new TBinaryStream(bytes);
    const ResultCode answer = m_controller->setState(stream);
    stream->release();
    QBX_TRACE("Returns: %d", answer);
    const bool accepted = answer == resultOk || answer == resultNotImplemented;
    if (accepted)
      g_qbxRemoteControlHook->OnPluginStateChanged(m_plugin);
    return accepted;
  }
  if (!m_component)
    return false;
  QBX_TRACE("will call plugin processor setState with size %d (checksum: %08X)", size, ComputeCrc32(bytes));
  auto* stream = new TBinaryStream(bytes);
  ResultCode answer = m_component->setState(stream);
  QBX_TRACE("Returns: %d", answer);
  bool ok = answer == resultOk;
  // The controller has to reflect the component, so it is given the same bytes, read again from
  // the start. If it refuses them the result is false, although the component has already taken
  // the new state.
  if (ok && m_controller) {
    stream->seek(0, IBStream::kSeekSet, nullptr);
    QBX_TRACE("will call m_controller->setComponentState with size %d", size);
    if (m_handler)
      m_handler->ClearDirty();
    answer = m_controller->setComponentState(stream);
    QBX_TRACE("Returns: %d", answer);
    ok = answer == resultOk || answer == resultNotImplemented;
  }
  stream->release();
  if (ok)
    g_qbxRemoteControlHook->OnPluginStateChanged(m_plugin);
  return ok;
}

// Both preset methods pass this plug-in's ClassId(), so that writing and parsing work with the
// same id.
QByteArray TQbx3Plugin::MakeQbx3Preset(const QByteArray& componentState,
                                       const QByteArray& controllerState) const
{
  return Vantorell::Qbx::PresetFile::Make(ClassId(), componentState, controllerState);
}

bool TQbx3Plugin::ParseQbx3Preset(const QByteArray& bytes, QByteArray& componentState,
                                  QByteArray& controllerState) const
{
  return Vantorell::Qbx::PresetFile::Parse(bytes, ClassId(), componentState, controllerState);
}
