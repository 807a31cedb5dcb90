#pragma once

#include "model/audio/TEnvelope.h"
#include "model/montage/ClipEnvelopeOperations.h"

#include <QList>

#include <vector>

class TClip;
class TMontage;

// The document side of editing one envelope of a clip with the mouse: what
// the clip was at the press, the other selected clips that follow an Alt
// edit with their envelopes at the press, and the undo step the edit ends
// in.
class TClipEnvelopeAssistant
{
public:
  TClipEnvelopeAssistant(TMontage& montage, TClip& clip, int row, int point, bool onPoint);

  // Alt on a fade junction or a volume or pan line: the same envelope of
  // every selected clip follows (made where a clip has none).
  void PrepareMultiClip(const TEnvelope& pressed);
  bool IsMultiClip() const { return !m_multiClips.isEmpty(); }
  // The pressed junction's fade, as the pressed envelope has it now, on
  // every other clip of the edit.
  void ApplyFadeMulti(const TEnvelope& pressed);
  // Every clip of the edit's envelope from its state at the press, raised
  // or lowered by the change (a ratio when multiplicative).
  void ScaleAll(bool multiplicative, double change);
  // The undo step of the edit: true when one was recorded; a refusal is
  // shown here.
  bool Submit();

protected:
  TEnvelope& Envelope() const;

  TClip& m_clip;
  int m_row;   // the envelope's index in the clip
  int m_point; // the pressed point, or the left point of the pressed line
  bool m_onPoint;

private:
  TMontage& m_montage;
  // The clip at the press, which undo brings back.
  TEnvelope m_before;
  TClipFadeData m_fadesBefore;
  frame_t m_cueBefore = 0;
  QList<TClip*> m_multiClips; // with the pressed clip first; empty: one clip
  std::vector<TEnvelope> m_multiBefore;
  qint32 m_multiFunction = kEnvelopeVolumeBoth;
};
