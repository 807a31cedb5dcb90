#include "model/montage/TClip.h"

#include "model/montage/MontageIds.h"
#include "model/montage/TMontage.h"

TClip::TClip(TMontage* montage)
    : TDspUnit(kClipChain), m_id(NextMontageId(EMontageCounter::kClip)), m_channels(1, 0), m_montage(montage)
{
  m_cdTrackInfo.ownerId = m_id;
}

TClip::~TClip() = default;

IMontage* TClip::GetOwningMontage() const
{
  return m_montage;
}

QString TClip::GetDisplayName(int) const
{
  return m_name;
}

TFrameRange TClip::GetFadeInRange() const
{
  if (GetClipType() != int(EMediaType::kAudio) || m_fadeIn <= 0)
    return TFrameRange();
  return TFrameRange(m_position.first, m_position.first + m_fadeIn - 1);
}

TFrameRange TClip::GetFadeOutRange() const
{
  if (GetClipType() != int(EMediaType::kAudio) || m_fadeOut <= 0)
    return TFrameRange();
  return TFrameRange(m_position.last - m_fadeOut + 1, m_position.last);
}

frame_t TClip::FindNextSelectedEnvelopePoint(frame_t) const
{
  return -1;
}

frame_t TClip::FindPreviousSelectedEnvelopePoint(frame_t) const
{
  return -1;
}

TObject* TClip::Clone() const
{
  return nullptr;
}

void TClip::DeleteSelf()
{
  delete this;
}

void TClip::WriteState(TTaggedOutputStream&, void*, const char*, int) const {}

bool TClip::RestoreState(TTaggedInputStream&, void*, const char*, int)
{
  return false;
}

void TClip::NotifyChange(EMontageChange code, long value)
{
  TDspUnit::NotifyChange(code, value);
}

void TClip::SetSelected(bool selected)
{
  m_otherFlags = selected ? m_otherFlags | kSelectedBit : m_otherFlags & ~kSelectedBit;
  if (m_montage)
    m_montage->Selection().MarkDirty();
}

void TClip::SetAttached(bool attached)
{
  m_attached = attached;
}

bool TClip::UpdateFocusedEnvelope()
{
  return false;
}

void TClip::ResetVolumeEnvelope(bool, bool) {}

TClip* TClip::CopyForMontage(TMontage* target, bool keepGroup, const QHash<QString, QString>*) const
{
  Q_UNUSED(target);
  Q_UNUSED(keepGroup);
  return nullptr;
}
