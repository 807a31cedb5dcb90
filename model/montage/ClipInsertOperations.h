#pragma once

// The undo steps that bring clips into a montage from outside its clip
// list: one new clip made from a range of a medium (TOp_InsertNewClip), and
// copies of a whole clip list (TOp_CopyClips; TOp_InsertFiles when the clips
// were made from audio files). Either may push the clips that start at or
// after the insertion point out of the way, on the tracks it fills or on all
// tracks; each remembers the pushed clips' other starts, so that undo and
// redo exchange the same records.

#include "foundation/core/TOperation.h"
#include "model/audio/ERippleMode.h"
#include "model/audio/TChannelSet.h"
#include "model/montage/TClipEditState.h"
#include "model/montage/TClipList.h"
#include "model/montage/TMontageMarkerSequence.h"

#include <QList>
#include <QString>

#include <memory>

class TAbstractMedia;
class TClip;
class TMarkerSequence;
class TMontage;

// The pushed clips of a step, exchanged with the clips on undo and redo.
class TRippledPositions
{
public:
  // Records every clip at or after the position on the tracks (all of them
  // with ERippleMode::kAllTracks) and moves it by the distance.
  void Push(TMontage& montage, frame_t position, const QList<int>& tracks, ERippleMode rippleMode,
            frame_t distance);
  void Swap(TMontage& montage);
  bool IsEmpty() const { return m_positions.empty(); }

private:
  TClipPositionList m_positions;
};

class TOp_InsertNewClip : public TOperation
{
public:
  // An empty name takes the medium's.
  TOp_InsertNewClip(TMontage& montage, TAbstractMedia& media, const TChannelSet& channels,
                    const TFrameRange& source, frame_t position, int track, ERippleMode rippleMode,
                    const QString& name, bool addAppendGap);
  ~TOp_InsertNewClip() override;
  QString GetDetailedDescription() const override;
  bool Execute(int notify) override;
  void Redo(int notify) override;
  void Undo(int notify) override;

  TClip* GetClip() const { return m_clip; }

private:
  TMontage& m_montage;
  TAbstractMedia& m_media;
  TChannelSet m_channels;
  TFrameRange m_source;
  frame_t m_position;
  TClip* m_clip = nullptr;
  int m_track;
  TRippledPositions m_rippled;
  ERippleMode m_rippleMode;
  QString m_name;
  bool m_ownsClip = false;
  bool m_addAppendGap;
};

class TOp_CopyClips : public TOperation
{
public:
  // The list is copied here, and so are the source markers when given: the
  // copies of the markers bound to the clips are bound to the clips' copies
  // and come and go with them. A negative reference track is the lowest
  // track of the clips; the copies go where the reference track lands on
  // the target track, the earliest at the position.
  TOp_CopyClips(TMontage& montage, const TClipList& clips, bool registerMedia, frame_t position,
                int referenceTrack, int targetTrack, ERippleMode rippleMode, bool addAppendGap,
                const TMarkerSequence* sourceMarkers = nullptr);
  ~TOp_CopyClips() override;
  bool Execute(int notify) override;
  void Redo(int notify) override;
  void Undo(int notify) override;

  // The copies while they are in the montage, in insertion order.
  const QList<TClip*>& InsertedClips() const { return m_inserted; }

protected:
  TOp_CopyClips(const TTemplate& operationTemplate, TMontage& montage, const TClipList& clips,
                bool registerMedia, frame_t position, int referenceTrack, int targetTrack,
                ERippleMode rippleMode, bool addAppendGap, const TMarkerSequence* sourceMarkers);

private:
  void SelectInserted(int notify);

  TMontage& m_montage;
  int m_referenceTrack;
  int m_targetTrack;
  frame_t m_position;
  int m_trackOffset = 0;
  ERippleMode m_rippleMode;
  TClipList m_clips; // the copies while they are out of the montage
  // The markers that come with the copies, bound to them; none when the
  // clips came without markers.
  std::unique_ptr<TMontageMarkerSequence> m_markers;
  TRippledPositions m_rippled;
  QList<TClip*> m_inserted;
  QList<int> m_selectedBefore; // given back by undo
  bool m_registerMedia;
  bool m_addAppendGap;
};

class TOp_InsertFiles : public TOp_CopyClips
{
public:
  // Asks first when the clips play at another rate than the montage's
  // (cancel: nothing is built). Answers whether the step was recorded.
  static TSubmitResult Submit(TMontage& montage, const TClipList& clips, bool registerMedia, frame_t position,
                              int track, ERippleMode rippleMode, bool addAppendGap);

private:
  TOp_InsertFiles(TMontage& montage, const TClipList& clips, bool registerMedia, frame_t position, int track,
                  ERippleMode rippleMode, bool addAppendGap);
};

// The track offset at which the clips fit (a negative reference track is
// the lowest of the clips): the target track first, then the
// tracks from 0; a fitting candidate that puts a clip on the target track
// wins, else the last candidate tried when it fits. On failure the text for
// the user tells how many clips on how many tracks did not fit.
bool FindCopyTrackOffset(const TMontage& montage, const TClipList& clips, int referenceTrack, int targetTrack,
                         int& offset, QString* failure = nullptr);
// Tracks from 0 and starts from 0: the lowest track and the earliest start
// are taken off every clip.
void NormalizeClipPositions(TClipList& clips);
// The first rate among the media of the clips that differs from the
// montage's (the first clip's when it is the only one); 0 when none is known.
qint32 ClipListSampleRate(const TMontage& montage, const TClipList& clips);
// The question when pasted material plays at another rate; true to go on.
bool ConfirmSampleRateMismatchPaste(const TMontage& montage, qint32 rate);
