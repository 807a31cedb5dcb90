#pragma once

// The undoable changes of a clip's envelopes: one envelope edited by a
// mouse action or a nudge, the envelopes of one function on several clips,
// the whole envelope set with its fades, and the automatic-fade switches.
// The envelope is changed live by its caller; the operation holds the state
// from before and exchanges it with the clip's on undo and redo. Clips are
// found again by id, so a step whose clip has gone does nothing.

#include "foundation/core/TOperation.h"
#include "model/audio/TEnvelopeSet.h"

#include <QList>
#include <QString>

class TClip;
class TMontage;

// The fade lengths and the range they were measured in: what an envelope
// change can move along with the volume envelope.
struct TClipFadeData
{
  frame_t fadeIn = 0;
  frame_t fadeOut = 0;
  TFrameRange reference{0, -1};

  static TClipFadeData Of(const TClip& clip);
  void SwapWith(TClip& clip);
};

class TOp_ModifyEnvelope : public TOperation
{
public:
  // before is the envelope at the index as it was; extraChange a kind of change (EMontageChange)
  // the caller wants posted with the clip's envelope change (0 for none).
  static TSubmitResult Submit(int notify, TMontage& montage, TClip& clip, int index, const TEnvelope& before,
                              const TClipFadeData& fades, frame_t cuePoint, int extraChange, bool merge,
                              const QString* context = nullptr);
  QString GetDetailedDescription() const override;
  bool Execute(int notify) override;
  void Redo(int notify) override { Undo(notify); }
  void Undo(int notify) override;
  bool MergeWithPreviousOperation(TOperation* previous) override;

private:
  TOp_ModifyEnvelope(TMontage& montage, TClip& clip, int index, const TEnvelope& before,
                     const TClipFadeData& fades, frame_t cuePoint, int extraChange);
  void PostChanges(TClip& clip, int notify) const;

  TMontage& m_montage;
  int m_clip;
  int m_index;
  TEnvelope m_envelope;
  TClipFadeData m_fades;
  frame_t m_cuePoint;
  int m_extraChange;
};

// A level change of the same function on several clips (the selection's
// volume nudged at once). The before-state holds, for each clip once, the
// envelopes the function finds: one, or one per channel.
class TOp_ModifyMultiLevels : public TOperation
{
public:
  static TSubmitResult Submit(int notify, TMontage& montage, qint32 function,
                              const std::vector<TEnvelope>& before, const QList<TClip*>& clips, bool merge);
  // The envelopes of the function on the clips, in the order the operation
  // records them (what a caller copies before changing them).
  static std::vector<TEnvelope*> Collect(TMontage& montage, qint32 function, const QList<int>& clips);
  static QList<int> IdsOf(const QList<TClip*>& clips);
  bool Execute(int notify) override;
  void Redo(int notify) override { Undo(notify); }
  void Undo(int notify) override;
  bool MergeWithPreviousOperation(TOperation* previous) override;

private:
  TOp_ModifyMultiLevels(TMontage& montage, qint32 function, const std::vector<TEnvelope>& before,
                        const QList<TClip*>& clips);
  void PostChanges(int notify) const;

  TMontage& m_montage;
  qint32 m_function;
  std::vector<TEnvelope> m_envelopes;
  QList<int> m_clips; // may name a clip more than once
};

// Any change of the envelope set as a whole (an envelope added, removed or
// reset, a preset applied), with the fades and the cue point it moves.
class TOp_ChangeClipEnvelopeSet : public TOperation
{
public:
  static TSubmitResult Submit(int notify, TMontage& montage, TClip& clip, const TEnvelopeSet& before,
                              const TClipFadeData& fades, const QString& shortText, bool merge);
  QString GetShortDescription() const override { return m_shortText; }
  QString GetDetailedDescription() const override;
  bool Execute(int notify) override;
  void Redo(int notify) override { Undo(notify); }
  void Undo(int notify) override;
  bool MergeWithPreviousOperation(TOperation* previous) override;

private:
  TOp_ChangeClipEnvelopeSet(TMontage& montage, TClip& clip, const TEnvelopeSet& before,
                            const TClipFadeData& fades, const QString& shortText);

  TMontage& m_montage;
  int m_clip;
  TEnvelopeSet m_envelopes;
  TClipFadeData m_fades;
  frame_t m_cuePoint;
  QString m_shortText;
};

// Switches the automatic fade-in or fade-out of a clip (whether crossfades
// set that fade) and takes its length anew from the volume envelope.
class TOp_AutoFadeToggle : public TOperation
{
public:
  static TSubmitResult Submit(TMontage& montage, TClip& clip, bool fadeIn);
  QString GetDetailedDescription() const override;
  bool Execute(int notify) override;
  void Redo(int notify) override { Undo(notify); }
  void Undo(int notify) override;

private:
  TOp_AutoFadeToggle(TMontage& montage, TClip& clip, bool fadeIn);

  TMontage& m_montage;
  int m_clip;
  bool m_fadeIn;
  TClipFadeData m_fades;
};
