/*
 * Holds the audio connection settings and moves them between memory and a tagged stream. The
 * constructor fills in defaults, ReadFields lays stored values over whatever the object currently
 * holds and forces the list sizes, and WriteFields puts the same tags back. The public WriteState
 * and RestoreState wrap these two with the base preset data, either at the stream's current level
 * or inside a named section. Compare rests on IsDifferent, which adds three fields to
 * IsSameStreamingSetup. EnsureKnownDevices works on the ids afterwards, once a device list is at
 * hand.
 */
#include "engine/devices/TAudioStreamingConfig.h"

#include "engine/devices/HiddenKeys.h"
#include "engine/devices/TaggedLists.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "framework/shell/AppLogging.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

const char kKind[] = "AudioStreaming";
const char kFolder[] = "Presets/QBX Audio Connections";

// Numbered from 1, so the untranslated names are "Channel #1" and "Channel #2". The translation is
// made at the call; the result is plain text that is then stored and compared like any name a user
// typed.
QStringList DefaultChannelNames()
{
  QStringList names;
  for (int i = 1; i <= TAudioStreamingConfig::kChannels; ++i)
    names << QCoreApplication::translate("TAudioStreamingConfig", "Channel #%1").arg(i);
  return names;
}

// Channel i on port i. The number of entries has to agree with kChannels, as the constructor uses
// the list without resizing it.
TPortList DefaultChannelPorts()
{
  return {0, 1};
}

// Pads with empty texts or drops from the end, so the names that stay keep their index: for size
// 2, {a} becomes {a, ""} and {a, b, c} becomes {a, b}.
void ResizeTexts(QStringList& list, int size)
{
  while (list.size() < size)
    list << QString();
  while (list.size() > size)
    list.removeLast();
}

// The port-list rule: a missing or empty stored list keeps the current one;
// then exactly two entries, and a port named twice keeps only its first channel.
void ReadPorts(const TTaggedInputStream& stream, const char* tag, int index, TPortList& ports)
{
  const std::optional<TPortList> stored = ReadIntList(stream, tag, index);
  if (stored && !stored->empty())
    ports = *stored;
  // Runs for the kept list too, so the size holds whatever was stored: {3} becomes {3, -1} and {4,
  // 5, 6} becomes {4, 5}.
  ports.resize(TAudioStreamingConfig::kChannels, -1);
  // Going up from the front is what lets the first channel win. With {5, 5}, i = 0 sets the second
  // entry to -1, and at i = 1 that entry is skipped as no port.
  for (size_t i = 0; i < ports.size(); ++i)
    for (size_t j = 0; j < ports.size(); ++j)
      if (j != i && ports[i] != -1 && ports[j] == ports[i])
        ports[j] = -1;
}

// The position k is also the index the list is stored under. A list added by the resize starts
// empty, so if nothing is stored for it, ReadPorts leaves it as {-1, -1}. Stored lists with an
// index of kSpeakerConfigs or more are not read.
void ReadPortsPerSpeakerConfig(const TTaggedInputStream& stream, const char* tag,
                               std::vector<TPortList>& lists)
{
  lists.resize(TAudioStreamingConfig::kSpeakerConfigs);
  for (size_t k = 0; k < lists.size(); ++k)
    ReadPorts(stream, tag, int(k), lists[k]);
}

// Exact comparison without tolerance. The sizes are tested first because std::equal with three
// iterators reads as many elements from b as a has.
bool SameGains(const std::vector<float>& a, const std::vector<float>& b)
{
  // A gain that is not a number equals nothing.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

} // namespace

bool TSpeakerConfig::HasMonitorOutputConflict() const
{
  // The value -1 is left out because two channels without a port do not collide: outputs {-1, 0}
  // with monitors {-1, 2} give false, while outputs {0, 1} with monitors {1, 2} give true through
  // port 1.
  for (int output : outputPorts)
    if (output != -1 && std::find(monitorPorts.begin(), monitorPorts.end(), output) != monitorPorts.end())
      return true;
  return false;
}

TAudioStreamingConfig::TAudioStreamingConfig()
    : TAbstractPreset(QString::fromLatin1(kKind), QString::fromLatin1(kFolder))
{
  m_outputChannelNames = DefaultChannelNames();
  m_inputChannelNames = DefaultChannelNames();
  // One entry each for name, gain, output ports and monitor ports, the same sizes ReadFields
  // forces, so a default object and a restored one have lists of equal length and can be compared.
  m_speakerConfigNames = QStringList{QString()};
  m_speakerGains = {1.0f};
  m_outputPorts = {DefaultChannelPorts()};
  m_inputPorts = DefaultChannelPorts();
  m_monitorPorts = {DefaultChannelPorts()};
  m_externalOutputPorts = {-1, -1};
  m_externalInputPorts = {-1, -1};
  // Only a starting value: a stored "Rdp" read later replaces it.
  if (NoExchangeSetting())
    m_releaseMode = 0;
}

TAudioStreamingConfig::TAudioStreamingConfig(const TAudioStreamingConfig& other) = default;

TAudioStreamingConfig& TAudioStreamingConfig::operator=(const TAudioStreamingConfig& other) = default;

TAudioStreamingConfig::~TAudioStreamingConfig() = default;

void TAudioStreamingConfig::CopyFrom(const TAudioStreamingConfig& other)
{
  // The member-wise assignment covers every field, stored or not, and a
  // field added later without further code.
  *this = other;
}

// Answers only 0 for equal and 1 for different, so it gives no order to sort by. A preset of
// another type fails the cast and counts as different.
int TAudioStreamingConfig::Compare(const TAbstractPreset& other) const
{
  const auto* config = dynamic_cast<const TAudioStreamingConfig*>(&other);
  return !config || IsDifferent(*config) ? 1 : 0;
}

// A full copy, including the fields that are not stored.
std::unique_ptr<TAbstractPreset> TAudioStreamingConfig::Clone() const
{
  return std::make_unique<TAudioStreamingConfig>(*this);
}

std::unique_ptr<TAbstractPreset> TAudioStreamingConfig::CreateDefault() const
{
  return std::make_unique<TAudioStreamingConfig>();
}

bool TAudioStreamingConfig::ResetToDefaults()
{
  // The temporary runs the constructor, which asks for the hidden setting again, so the release
  // mode comes back as 0 or 2 depending on it.
  CopyFrom(TAudioStreamingConfig());
  return true;
}

// Base data first, then the own fields; RestoreState keeps the same order.
void TAudioStreamingConfig::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  WriteFields(stream);
}

void TAudioStreamingConfig::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  ReadFields(stream);
}

void TAudioStreamingConfig::WriteState(TTaggedOutputStream& stream, const char* section, int index) const
{
  // The scope object has to live until the fields are written, as it is what places them inside
  // the section.
  TTaggedSectionScope scope(stream, section, index);
  WriteState(stream);
}

bool TAudioStreamingConfig::RestoreState(TTaggedInputStream& stream, const char* section, int index)
{
  TTaggedSectionScope scope(stream, section, index);
  // Must come before RestoreState. Even with no tag present, ReadFields would set the gains to 1
  // and take the sample-rate action anew, so a missing section would not leave the object
  // unchanged.
  if (!scope.Exists())
    return false;
  RestoreState(stream);
  return true;
}

// Each tag here has its counterpart in ReadFields, and a field added to one needs the same tag and
// type in the other. The sample-rate action is left out because reading takes it from the hidden
// setting.
void TAudioStreamingConfig::WriteFields(TTaggedOutputStream& stream) const
{
  stream.SetValue(m_fade, "fad");
  stream.SetValue(m_releaseMode, "Rdp");
  stream.SetValue(m_outputDeviceId, "oid");
  stream.SetValue(m_outputDeviceName, "odn");
  WriteTextList(stream, "Onm", "onm", m_outputChannelNames);
  WriteTextList(stream, "Scn", "scn", m_speakerConfigNames);
  WriteFloatList(stream, m_speakerGains, "Scg");
  // The lists share one tag and are told apart by their index k, which ReadPortsPerSpeakerConfig
  // uses to find them again.
  for (size_t k = 0; k < m_outputPorts.size(); ++k)
    WriteIntList(stream, m_outputPorts[k], "Aoi", int(k));
  stream.SetValue(m_systemPlaybackPort, "mop");
  stream.SetValue(m_preferredSampleRate, "psr");
  stream.SetValue(m_inputDeviceId, "iid");
  stream.SetValue(m_inputDeviceName, "idn");
  WriteTextList(stream, "Inm", "inm", m_inputChannelNames);
  WriteIntList(stream, m_inputPorts, "iai");
  for (size_t k = 0; k < m_monitorPorts.size(); ++k)
    WriteIntList(stream, m_monitorPorts[k], "Mnc", int(k));
  stream.SetValue(m_systemRecordPort, "mip");
  stream.SetValue(m_externalDeviceId, "eid");
  stream.SetValue(m_externalDeviceName, "edn");
  WriteIntList(stream, m_externalOutputPorts, "aox");
  WriteIntList(stream, m_externalInputPorts, "iax");
  stream.SetValue(m_systemOutputBufferBytes, "sob");
  stream.SetValue(m_systemInputBufferBytes, "sib");
  stream.SetValue(m_playbackBufferCount, "nbb");
  stream.SetValue(m_systemOutputBufferCount, "omb");
  stream.SetValue(m_systemInputBufferCount, "imb");
  stream.SetValue(m_mdo, "mdo");
  stream.SetValue(m_sdo, "sdo");
  stream.SetValue(m_clockAtFirstBuffer, "isp");
  stream.SetValue(m_positionOffsetFrames, "scf");
}

// The current value is passed as the fallback nearly everywhere, so a missing tag keeps what the
// object held. Reading into a used object therefore merges; start from a default object to get
// defaults for missing tags. The gains and the sample-rate action do not follow this rule.
void TAudioStreamingConfig::ReadFields(TTaggedInputStream& stream)
{
  m_fade = stream.GetValue(m_fade, "fad");
  m_releaseMode = stream.GetValue(m_releaseMode, "Rdp");
  // Not from the stream. The constructor leaves this at 0, so a fresh object and one that was read
  // can differ by this field alone when the setting is not 0.
  m_sampleRateAction = SampleRateActionSetting();
  m_outputDeviceId = stream.GetValue(m_outputDeviceId, "oid");
  m_outputDeviceName = stream.GetValue(m_outputDeviceName, "odn");
  m_outputChannelNames = ReadTextList(stream, "Onm", "onm").value_or(m_outputChannelNames);
  // Needed even when the tag is missing, because the list kept is a public member and may have any
  // length.
  ResizeTexts(m_outputChannelNames, kChannels);
  m_speakerConfigNames = ReadTextList(stream, "Scn", "scn").value_or(m_speakerConfigNames);
  ResizeTexts(m_speakerConfigNames, kSpeakerConfigs);
  // The gains read always replace the current ones; a missing list gives gain 1.
  m_speakerGains = ReadFloatList(stream, "Scg").value_or(std::vector<float>());
  // Without a stored list the result is {1.0}; a stored {0.5, 0.8} is cut to {0.5}.
  m_speakerGains.resize(kSpeakerConfigs, 1.0f);
  ReadPortsPerSpeakerConfig(stream, "Aoi", m_outputPorts);
  m_systemPlaybackPort = stream.GetValue(m_systemPlaybackPort, "mop");
  m_preferredSampleRate = stream.GetValue(m_preferredSampleRate, "psr");
  m_inputDeviceId = stream.GetValue(m_inputDeviceId, "iid");
  m_inputDeviceName = stream.GetValue(m_inputDeviceName, "idn");
  m_inputChannelNames = ReadTextList(stream, "Inm", "inm").value_or(m_inputChannelNames);
  ResizeTexts(m_inputChannelNames, kChannels);
  ReadPorts(stream, "iai", 0, m_inputPorts);
  ReadPortsPerSpeakerConfig(stream, "Mnc", m_monitorPorts);
  m_systemRecordPort = stream.GetValue(m_systemRecordPort, "mip");
  m_externalDeviceId = stream.GetValue(m_externalDeviceId, "eid");
  m_externalDeviceName = stream.GetValue(m_externalDeviceName, "edn");
  ReadPorts(stream, "aox", 0, m_externalOutputPorts);
  ReadPorts(stream, "iax", 0, m_externalInputPorts);
  m_systemOutputBufferBytes = stream.GetValue(m_systemOutputBufferBytes, "sob");
  m_systemInputBufferBytes = stream.GetValue(m_systemInputBufferBytes, "sib");
  m_playbackBufferCount = stream.GetValue(m_playbackBufferCount, "nbb");
  m_systemOutputBufferCount = stream.GetValue(m_systemOutputBufferCount, "omb");
  m_systemInputBufferCount = stream.GetValue(m_systemInputBufferCount, "imb");
  m_mdo = stream.GetValue(m_mdo, "mdo");
  m_sdo = stream.GetValue(m_sdo, "sdo");
  m_clockAtFirstBuffer = stream.GetValue(m_clockAtFirstBuffer, "isp");
  m_positionOffsetFrames = stream.GetValue(m_positionOffsetFrames, "scf");
}

// Fields are listed by hand, so a new stored field must be added here or Compare will miss its
// changes. Names count as well: renaming a channel is enough to make the setup different. The base
// preset data is not looked at.
bool TAudioStreamingConfig::IsSameStreamingSetup(const TAudioStreamingConfig& o) const
{
  return m_outputDeviceId == o.m_outputDeviceId && m_outputDeviceName == o.m_outputDeviceName &&
         m_outputChannelNames == o.m_outputChannelNames && m_outputPorts == o.m_outputPorts &&
         m_systemPlaybackPort == o.m_systemPlaybackPort && m_preferredSampleRate == o.m_preferredSampleRate &&
         m_speakerConfigNames == o.m_speakerConfigNames && SameGains(m_speakerGains, o.m_speakerGains) &&
         m_inputDeviceId == o.m_inputDeviceId && m_inputDeviceName == o.m_inputDeviceName &&
         m_inputChannelNames == o.m_inputChannelNames && m_inputPorts == o.m_inputPorts &&
         m_monitorPorts == o.m_monitorPorts && m_systemRecordPort == o.m_systemRecordPort &&
         m_externalDeviceId == o.m_externalDeviceId && m_externalDeviceName == o.m_externalDeviceName &&
         m_externalOutputPorts == o.m_externalOutputPorts && m_externalInputPorts == o.m_externalInputPorts &&
         m_systemOutputBufferBytes == o.m_systemOutputBufferBytes &&
         m_systemInputBufferBytes == o.m_systemInputBufferBytes &&
         m_playbackBufferCount == o.m_playbackBufferCount &&
         m_systemOutputBufferCount == o.m_systemOutputBufferCount &&
         m_systemInputBufferCount == o.m_systemInputBufferCount && m_mdo == o.m_mdo && m_sdo == o.m_sdo &&
         m_clockAtFirstBuffer == o.m_clockAtFirstBuffer && m_positionOffsetFrames == o.m_positionOffsetFrames;
}

// The other unstored fields, such as m_playbackSampleBits and m_changedOutsideDialog, have no
// influence on the answer.
bool TAudioStreamingConfig::IsDifferent(const TAudioStreamingConfig& other) const
{
  return !IsSameStreamingSetup(other) || m_fade != other.m_fade || m_releaseMode != other.m_releaseMode ||
         m_sampleRateAction != other.m_sampleRateAction;
}

// Returns a copy, so changing it does not touch the settings. Each list is checked against its own
// length, and a part that is missing keeps its default: with one configuration, index 1 gives gain
// 1.0 and two empty port lists.
TSpeakerConfig TAudioStreamingConfig::GetSpeakerConfig(int index) const
{
  TSpeakerConfig config;
  if (index < 0)
    return config;
  const size_t at = size_t(index);
  if (at < m_speakerGains.size())
    config.gain = m_speakerGains[at];
  if (at < m_monitorPorts.size())
    config.monitorPorts = m_monitorPorts[at];
  if (at < m_outputPorts.size())
    config.outputPorts = m_outputPorts[at];
  return config;
}

// The gain is stored as given, with no limits applied. The comparison is exact, so the smallest
// difference reports a change.
int TAudioStreamingConfig::SetSpeakerGain(int index, float gain)
{
  if (index < 0 || size_t(index) >= m_speakerGains.size() || m_speakerGains[size_t(index)] == gain)
    return 0;
  m_speakerGains[size_t(index)] = gain;
  return kSpeakerGainChanged;
}

void TAudioStreamingConfig::EnsureKnownDevices(const TQuiloDeviceList& devices,
                                               const QByteArray& defaultDeviceId)
{
  const auto listed = [&devices](const QByteArray& id) {
    return std::find_if(devices.begin(), devices.end(), [&id](const TQuiloDevice& d) { return d.id == id; });
  };
  // Pointers to the members, so that the assignment at the loop's end changes this object and not
  // a copy. The name is only used for the log.
  for (auto [id, name] :
       {std::pair{&m_outputDeviceId, &m_outputDeviceName}, std::pair{&m_inputDeviceId, &m_inputDeviceName},
        std::pair{&m_externalDeviceId, &m_externalDeviceName}}) {
    if (listed(*id) != devices.end())
      continue;
    if (DiagnosticsSwitches().audioStreaming && LogAudioStreaming().isInfoEnabled()) {
      const auto replacement = listed(defaultDeviceId);
      const QString replacementName =
          replacement != devices.end() ? replacement->name : QStringLiteral("???");
      qCInfo(LogAudioStreaming, "!!! Device %s (not found) was replaced with %s",
             name->toLocal8Bit().constData(), replacementName.toLocal8Bit().constData());
    }
    *id = defaultDeviceId;
  }
}
