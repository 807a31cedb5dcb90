#pragma once

// Undoable changes of several clips at once: the gains the meta-normalizer
// computed, the CD-Text of the album and its clips, and the clips' mutes.
// Each swaps the recorded values with the clips' for undo and redo.

#include "foundation/core/TSwapOperation.h"
#include "model/montage/TCdTrackInfo.h"
#include "model/montage/TClipList.h"
#include "model/montage/TMontageMarkerSequence.h"

#include <QList>
#include <QPair>

#include <map>

class TClip;
class TMontage;

class TOp_AdjustMultiGain : public TSwapOperation
{
public:
  // The gains are the new ones; afterwards the operation holds the old.
  static TSubmitResult Submit(TMontage& montage, const QList<QPair<TClip*, float>>& gains);
  bool Execute(int notify) override;
  void Swap(int notify) override;

private:
  TOp_AdjustMultiGain(TMontage& montage, const QList<QPair<TClip*, float>>& gains);

  TMontage& m_montage;
  // By clip id, not pointer: a clip deleted outside the history meanwhile is
  // skipped instead of written through a stale pointer.
  QList<QPair<int, float>> m_gains;
};

class TOp_ChangeCdText : public TSwapOperation
{
public:
  // Records of clip id 0 are the album's.
  static TSubmitResult Submit(TMontage& montage, const QList<TCdTextInfo>& texts, bool cdTextEnabled);
  bool Execute(int notify) override;
  void Swap(int notify) override;
  bool MergeWithPreviousOperation(TOperation* previous) override;

private:
  TOp_ChangeCdText(TMontage& montage, const QList<TCdTextInfo>& texts, bool cdTextEnabled);

  TMontage& m_montage;
  QList<TCdTextInfo> m_texts;
  bool m_enabled;
};

class TOp_MuteClips : public TSwapOperation
{
public:
  static TSubmitResult Submit(TMontage& montage, const std::map<int, bool>& before);
  bool Execute(int notify) override;
  void Swap(int notify) override;

private:
  TOp_MuteClips(TMontage& montage, const std::map<int, bool>& before);

  TMontage& m_montage;
  std::map<int, bool> m_muted; // by clip id
};

// Deleting clips: the unlocked ones of the list leave the montage and wait
// in the operation until it is undone (or forgotten, which deletes them).
// With full clip attachment their bound markers go and come back with them;
// otherwise the markers stay, unbound, until their clip returns.
class TOp_DeleteClips : public TOperation
{
public:
  static TSubmitResult Submit(TMontage& montage, const QList<TClip*>& clips);
  QString GetDetailedDescription() const override;
  TStatus CheckAllowed() const override;
  bool Execute(int notify) override;
  void Redo(int notify) override { Execute(notify); }
  void Undo(int notify) override;
  bool MergeWithPreviousOperation(TOperation* previous) override;

private:
  TOp_DeleteClips(TMontage& montage, const QList<TClip*>& clips);

  TMontage& m_montage;
  QList<TClip*> m_deleting;
  TClipList m_held;
  TMontageMarkerSequence m_markers; // taken with the clips
  bool m_fullClipAttachment;
  int m_count = 0; // the clips deleted: the locked ones stay and are not counted
  int m_lockedCount = 0;
};

// Mutes the clip and the selected clips, or unmutes them when all are muted.
TSubmitResult ToggleMuteClips(TMontage& montage, TClip* clip);
