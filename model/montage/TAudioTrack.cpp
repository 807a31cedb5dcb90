#include "model/montage/TAudioTrack.h"

#include "model/montage/TMontage.h"

#include <QCoreApplication>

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

TAudioTrack::~TAudioTrack() = default;

QString TAudioTrack::GetDisplayName(int flags) const
{
  const QString name = m_name.trimmed();
  if (!name.isEmpty() || IsOutput())
    return IsOutput() ? m_name : name;
  const QString number = QStringLiteral("#%1").arg(m_index + 1);
  return flags & kNameWithWord ? QCoreApplication::translate("Montage", "Track") + QLatin1Char(' ') + number
                               : number;
}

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

bool TAudioTrack::SetMute(bool mute, bool notify)
{
  if (!IsAudio() || mute == m_mute)
    return false;
  m_mute = mute;
  if (notify && m_montage)
    m_montage->Notify(EMontageChange::kTrackMute, m_index);
  return true;
}
