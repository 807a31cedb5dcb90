#pragma once

// Which clips of a montage are selected: the changes of the user's clicks
// (exclusive, add, extend) and of the selection commands, each reported as
// kClipSelectedState for every clip whose state changed and then
// kClipSelection once, and the counts of selected clips, cached until the
// clip list changes.

#include "model/audio/AudioTypes.h"

#include <QList>

class TClip;
class TMontage;

class TMontageSelection
{
public:
  explicit TMontageSelection(TMontage& montage) : m_montage(montage) {}

  // The clip list changed: the counts are counted again when asked.
  void MarkDirty() { m_countsDirty = m_orderDirty = true; }

  // With a clip: a selected clip clicked without modifier changes nothing;
  // add toggles it, extend selects the run of clips on its track from the
  // first selected one to it; without a clip every clip is deselected. ids
  // receives the selected clips' ids, the clip's first.
  void SelectClip(TClip* clip, bool exclusive, bool add, bool extend, QList<int>* ids = nullptr);
  void DeselectAllClips() { SelectClip(nullptr, false, false, false); }

  // type -1 every type, 0 audio, others counted without the cache.
  int GetSelectionCount(int type);
  bool HasSelectedClips(bool audibleOnly);
  void GetSelectedClips(QList<TClip*>& clips, int type) const;
  bool GetSelectedClipsRange(TFrameRange& range, bool audibleOnly) const;
  QList<int> GetSelectedClipIds(const TClip* first) const;
  QList<TClip*> GetSelectedClipList(TClip* first) const;

  void SaveSelectionState(bool deselect);
  // Whether a clip other than except changed since the last save; with
  // notify, kClipSelectedState for each and kClipSelection once (data is
  // not told).
  bool ReportSelectionChanges(bool notify, long data, const TClip* except);

  void SelectGroupedClips();
  void SelectClipsFrom(frame_t position, int track);
  void SelectClipsBefore(frame_t position, int track);
  void SelectClipsById(const QList<int>& ids);
  // mode 2 starts from the selection the move or area code saved, 1 from
  // none, others from the current one.
  void SelectClipsInArea(int firstTrack, int lastTrack, const TFrameRange& time, int mode);

private:
  void Recount();
  static bool IsAudible(const TMontage& montage, const TClip& clip);

  TMontage& m_montage;
  bool m_countsDirty = true;
  bool m_orderDirty = true;
  int m_selectedAudioClips = 0;
  int m_selectedClips = 0;
};
