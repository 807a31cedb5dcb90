/*
 * Copies a clip's envelope, fades and cue point when built, lets a mouse edit change the clip
 * live, and ends the edit in one undo step. PrepareMultiClip comes first when other clips are to
 * follow; whether it filled the list of clips decides which kind of step Submit records.
 * ApplyFadeMulti and ScaleAll work on that list, so they belong between the two.
 */
#include "gui/montage/TClipEnvelopeAssistant.h"

#include "framework/appkit/TMessageBox.h"
#include "model/audio/TEnvelopeSet.h"
#include "model/montage/ClipFades.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QMutexLocker>

// Envelope() reads m_clip and m_row here, which are declared, and so initialised, before m_before.
TClipEnvelopeAssistant::TClipEnvelopeAssistant(TMontage& montage, TClip& clip, int row, int point,
                                               bool onPoint)
    : m_clip(clip), m_row(row), m_point(point), m_onPoint(onPoint), m_montage(montage), m_before(Envelope()),
      m_fadesBefore(TClipFadeData::Of(clip)), m_cueBefore(clip.GetCuePoint())
{
}

TEnvelope& TClipEnvelopeAssistant::Envelope() const
{
  return m_clip.Envelopes()[size_t(m_row)];
}

void TClipEnvelopeAssistant::PrepareMultiClip(const TEnvelope& pressed)
{
  const bool pan = pressed.GetFunction() == kEnvelopePan;
  if (!pan && !IsVolumeFunction(pressed.GetFunction()))
    return;
  // One selected clip alone makes a multi-clip edit of its volume only.
  QList<TClip*> clips{&m_clip};
  for (TClip* clip : m_montage.Clips())
    if (clip != &m_clip && clip->IsSelected() && clip->GetClipType() == 0 &&
        (pan || FindVolumeEnvelope(clip->Envelopes(), true)))
      clips.append(clip);
  if (clips.size() < 2)
    return;
  m_multiFunction = pan ? qint32(kEnvelopePan) : qint32(kEnvelopeVolumeBoth);
  // Missing pan envelopes are made before Collect runs below, so they are part of the state at the
  // press.
  if (pan)
    for (TClip* clip : clips.mid(1))
      // A clip that has its pan envelope keeps it.
      (void)m_montage.LiveEdits().AddEnvelope(*clip, kEnvelopePan);
  m_multiClips = clips;
  for (const TEnvelope* envelope :
       TOp_ModifyMultiLevels::Collect(m_montage, m_multiFunction, TOp_ModifyMultiLevels::IdsOf(m_multiClips)))
    m_multiBefore.push_back(*envelope);
}

void TClipEnvelopeAssistant::ApplyFadeMulti(const TEnvelope& pressed)
{
  const bool fadeIn = m_point == pressed.GetFadePointIndex(0);
  const auto& points = pressed.Points();
  // A fade-out counts back from the last frame: in a clip of 1000 frames a junction at 899 gives
  // 1000 - 1 - 899 = 100.
  const frame_t length = fadeIn ? frame_t(points[size_t(m_point)].position)
                                : m_clip.GetLength() - 1 - frame_t(points[size_t(m_point)].position);
  m_montage.LiveEdits().SetFadeLength(m_multiClips.mid(1), fadeIn, length);
}

// The change is the total since the press, not the step since the last call, because the levels
// start from m_multiBefore again.
void TClipEnvelopeAssistant::ScaleAll(bool multiplicative, double change)
{
  m_montage.LiveEdits().ChangeLevels(
      m_multiClips,
      TOp_ModifyMultiLevels::Collect(m_montage, m_multiFunction, TOp_ModifyMultiLevels::IdsOf(m_multiClips)),
      m_multiBefore, multiplicative, change);
}

bool TClipEnvelopeAssistant::Submit()
{
  if (IsMultiClip())
    return DoneElseShown(
        TOp_ModifyMultiLevels::Submit(1, m_montage, m_multiFunction, m_multiBefore, m_multiClips, false));
  // The fades and the cue point as they were at the press: undo puts them
  // back with the envelope.
  return DoneElseShown(TOp_ModifyEnvelope::Submit(1, m_montage, m_clip, m_row, m_before, m_fadesBefore,
                                                  m_cueBefore, 0, false));
}
