/*
 * Holds a track's state and carries it to and from the tagged stream, for ordinary tracks and for
 * the montage output alike. Setters change a value and then post the change to the montage, if the
 * track has one; solo is handed to the montage's routing, as it affects the other tracks too.
 * Gain, pan and pan mode are atomics and are changed by exchange, while the mute flag is set under
 * the montage lock. Restoring keeps the present value for many missing tags, so what the track
 * held before can matter.
 */
#include "model/montage/TAudioTrack.h"

#include "foundation/core/TTaggedSectionScope.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageReadingContext.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <algorithm>

// The base gets two channels; the members not named here keep the defaults from the class.
TAudioTrack::TAudioTrack(TMontage* montage, EKind kind)
    : TDspUnit(kind), TChannelSet(2, 0), m_montage(montage)
{
  if (kind == kOutputChain)
    m_name = QCoreApplication::translate("Montage", "Montage Output");
}

TAudioTrack::TAudioTrack(TMontage* montage, int index, int channels, EMediaType type,
                         const TDispatch& dispatch)
    : TDspUnit(kTrackChain), TChannelSet(channels, 0), m_montage(montage), m_mediaType(type),
      m_hre(type == EMediaType::kAudio || type == EMediaType::kVideo ? 1 : 2), m_dispatch(dispatch),
      m_index(index)
{
}

// Editors are closed only for a track that belongs to a montage; one whose montage was set to null
// skips this.
TAudioTrack::~TAudioTrack()
{
  if (m_montage)
    CloseEditors();
}

// The output returns its name untrimmed, even when empty. Another track without a name is numbered
// from 1: index 2 gives "#3", or "Track #3" with kNameWithWord.
QString TAudioTrack::GetDisplayName(int flags) const
{
  const QString name = m_name.trimmed();
  if (!name.isEmpty() || IsOutput())
    return IsOutput() ? m_name : name;
  const QString number = QStringLiteral("#%1").arg(m_index + 1);
  return flags & kNameWithWord ? QCoreApplication::translate("Montage", "Track") + QLatin1Char(' ') + number
                               : number;
}

// The atomic members cannot be copy-constructed, so they start at their defaults and the
// assignment carries the values over.
TAudioTrack::TAudioTrack(const TAudioTrack& other)
    : TDspUnit(other), TChannelSet(other), m_montage(other.m_montage)
{
  *this = other;
}

TAudioTrack& TAudioTrack::operator=(const TAudioTrack& other)
{
  if (&other == this)
    return *this;
  TChannelSet::operator=(other);
  TDspUnit::operator=(other);
  // Atomics have no copy assignment, so each value is loaded and exchanged by itself. A reader
  // mixing meanwhile may see the new gain with the old pan.
  ExchangeGain(other.GetGain());
  ExchangePan(other.GetPan());
  ExchangePanMode(other.GetPanMode());
  m_dispatch = other.m_dispatch;
  m_routingMode = other.m_routingMode;
  m_pairLink = other.m_pairLink;
  m_routingLink = other.m_routingLink;
  m_routedInCount = other.m_routedInCount;
  m_name = other.m_name;
  m_hre = other.m_hre;
  m_folded = other.m_folded;
  m_locked = other.m_locked;
  m_mute = other.m_mute;
  m_muteBeforeSolo = other.m_muteBeforeSolo;
  m_solo = other.m_solo;
  m_index = other.m_index;
  m_timeSelection = other.m_timeSelection;
  m_montage = other.m_montage;
  m_color = other.m_color;
  m_mediaType = other.m_mediaType;
  return *this;
}

void TAudioTrack::ReloadEffects(bool instantiate)
{
  if (m_montage)
    TDspUnit::ReloadEffects(instantiate);
}

// True only when the flag changed, whether or not a change was posted; a track that is not audio
// refuses.
bool TAudioTrack::SetMute(bool mute, bool notify)
{
  if (!IsAudio() || mute == m_mute)
    return false;
  if (m_montage) {
    QMutexLocker lock(m_montage->GetMutex());
    m_mute = mute;
  } else {
    m_mute = mute;
  }
  // Posted after the lock is released, so listeners don't run while the montage is held.
  if (notify && m_montage)
    m_montage->Changes().PostTrack(EMontageChange::kTrackMute, m_index);
  return true;
}

void TAudioTrack::SetLocked(bool locked)
{
  if (locked == m_locked)
    return;
  m_locked = locked;
  if (m_montage)
    m_montage->Changes().PostTrack(EMontageChange::kTrackLocked, m_index);
}

void TAudioTrack::SetFolded(bool folded)
{
  if (folded == m_folded)
    return;
  m_folded = folded;
  if (m_montage)
    m_montage->Changes().PostTrack(EMontageChange::kTrackFolded, m_index);
}

// Switching solo off passes null, which ends the solo of the montage as a whole, not just this
// track's.
void TAudioTrack::SetSolo(bool solo)
{
  if (IsAudio() && m_montage)
    SetSoloTrack(*m_montage, solo ? this : nullptr);
}

// The solo flag, the index, the routing link and the routed-in count are not stored. A tag added
// here needs its counterpart in RestoreState, with a fallback for files that lack it.
void TAudioTrack::WriteState(TTaggedOutputStream& stream, const char* tag, int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  TChannelSet::Write(stream, "ch");
  stream.SetValue(m_name, "na8");
  // Each channel has its own tag, and its two slots are entries 0 and 1 under it.
  for (int channel = 0; channel < 2; ++channel) {
    const char* dispatchTag = channel == 0 ? "o0" : "o1";
    stream.SetValue(m_dispatch[size_t(channel)][0], dispatchTag, 0);
    stream.SetValue(m_dispatch[size_t(channel)][1], dispatchTag, 1);
  }
  stream.SetValue(m_routingMode, "mod");
  stream.SetValue(GetGain(), "Gai");
  stream.SetValue(GetPan(), "pan");
  stream.SetValue(GetPanMode(), "pam");
  stream.SetValue(m_pairLink, "mst");
  stream.SetValue(int(m_timeSelection), "sch");
  stream.SetValue(m_hre, "hre");
  stream.SetValue(m_folded, "fol");
  stream.SetValue(m_locked, "lok");
  stream.SetValue(m_mute, "mut");
  stream.SetValue(m_muteBeforeSolo, "mbs");
  stream.SetValue(m_color, "col");
  stream.SetValue(int(m_mediaType), "trt");
  Slots().WriteState(stream, nullptr, "laq", 0);
  stream.SetValue(GetBypassAll(), "bpa");
  // The track's envelopes are the user's work too: kept with the track
  // (only when there are any, so other tracks are stored as before).
  if (!m_envelopes.empty())
    WriteEnvelopeSet(m_envelopes, stream, "env");
}

// False, with the track unchanged, when the section is missing. The context may be null; the track
// then keeps its montage.
bool TAudioTrack::RestoreState(TTaggedInputStream& stream, void* context, const char* tag, int index)
{
  TTaggedSectionScope section(stream, tag, index);
  if (!section.Exists())
    return false;
  auto* reading = static_cast<TMontageReadingContext*>(context);
  if (reading) {
    m_montage = reading->montage;
    reading->chainKind = kTrackChain; // the output's slots are read as a track's
  }
  (void)TChannelSet::Read(stream, "ch"); // a missing layout stays as it is
  // "na8" wins over "nam", which is read only as its fallback. The output's name is set anew in
  // the current language whatever was stored, and a nameless track is numbered from the index
  // passed in, not from m_index.
  m_name = stream.GetValue(stream.GetValue(QString(), "nam"), "na8");
  if (IsOutput())
    m_name = QCoreApplication::translate("Montage", "Montage Output");
  else if (m_name.isEmpty())
    m_name = QCoreApplication::translate("Montage", "Track %1").arg(index + 1);
  // Set before the effect slots are restored, since they get the same context.
  if (reading)
    reading->ownerName = m_name;

  for (int channel = 0; channel < 2; ++channel) {
    const char* dispatchTag = channel == 0 ? "o0" : "o1";
    for (int slot = 0; slot < 2; ++slot)
      m_dispatch[size_t(channel)][size_t(slot)] =
          stream.GetValue(m_dispatch[size_t(channel)][size_t(slot)], dispatchTag, slot);
  }
  m_routingMode = stream.GetValue(m_routingMode, "mod");

  // Older files kept one gain for each channel: the louder becomes the
  // gain and the balance between them the pan.
  const float left = stream.GetValue(-1.0f, "gai", 0);
  // -1 marks a missing value, as a stored gain is not negative. Both channels must be there for
  // the older form to be used.
  const float right = stream.GetValue(-1.0f, "gai", 1);
  if (left >= 0 && right >= 0) {
    const float gain = std::max(left, right);
    ExchangeGain(gain);
    if (left == right) {
      ExchangePan(1.0f);
    } else if (gain != 0) {
      ExchangePanMode(0);
      // The pan runs from 0 to 2 with 1 in the middle. Left 0.5 and right 1.0 give gain 1.0 and
      // pan 0.5; left 1.0 and right 0.5 give the same gain and pan 1.5.
      const float ratio = std::min(left, right) / gain;
      ExchangePan(right < left ? 2.0f - ratio : ratio);
    }
  } else {
    // The newer form: a missing value leaves the present one.
    ExchangeGain(stream.GetValue(GetGain(), "Gai"));
    ExchangePan(stream.GetValue(GetPan(), "pan"));
    ExchangePanMode(stream.GetValue(GetPanMode(), "pam"));
  }

  m_pairLink = stream.GetValue(m_pairLink, "mst");
  m_timeSelection = quint8(stream.GetValue(0, "sch"));
  m_hre = stream.GetValue(m_hre, "hre");
  m_folded = stream.GetValue(m_folded, "fol");
  m_locked = stream.GetValue(m_locked, "lok");
  m_mute = stream.GetValue(m_mute, "mut");
  // Unlike the values around it, this flag goes back to false when missing, and the colour and the
  // time selection go back to 0.
  m_muteBeforeSolo = stream.GetValue(false, "mbs");
  m_color = stream.GetValue(0, "col");
  m_mediaType = EMediaType(stream.GetValue(int(m_mediaType), "trt"));

  (void)Slots().RestoreState(stream, context, "laq", 0); // a missing chain leaves it empty
  SetBypassAll(stream.GetValue(GetBypassAll(), "bpa"));
  // Envelopes are written only when there are some, so those held before the restore must go first
  // or they could outlive a stream without any.
  m_envelopes.clear();
  (void)ReadEnvelopeSet(m_envelopes, stream, "env"); // most tracks have none
  return true;
}
