/*
 * Places a clip that covers a whole recorded document on an audio track, then records an undo step
 * for the placement already made. The clip pointer stays the same through undo and redo; only its
 * owner changes, between the montage's clip list and the step's own list. Changes to the clip
 * lists are made under the montage lock, and listeners are told after it is released.
 */
#include "model/montage/RecordedClip.h"

#include "foundation/core/TOperation.h"
#include "model/document/TWave.h"
#include "model/montage/EMontageChange.h"
#include "model/montage/TClip.h"
#include "model/montage/TMediaReference.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QMutexLocker>

namespace {

const TOperation::TTemplate kInsertRecordedClip("TOp_InsertRecordedClip", 8,
                                                QT_TRANSLATE_NOOP("TOperation", "Insert clip"));

// The clip is placed before the step is recorded; undo takes it out and
// keeps it, redo puts it back.
class TOp_InsertRecordedClip : public TOperation
{
public:
  TOp_InsertRecordedClip(TMontage& montage, TClip& clip)
      : TOperation(kInsertRecordedClip, &montage), m_montage(montage), m_clip(&clip)
  {
  }
  bool Execute(int) override { return true; }
  void Undo(int notify) override
  {
    {
      QMutexLocker lock(m_montage.GetMutex());
      m_montage.DetachClip(m_clip, false, false);
      // From here the step owns the detached clip, so a step dropped while undone takes the clip
      // with it.
      m_held.Append(m_clip);
      m_montage.UpdateRangeFromClips();
    }
    if (notify)
      m_montage.Changes().Post(EMontageChange::kClipsRemoved);
  }
  void Redo(int notify) override
  {
    {
      QMutexLocker lock(m_montage.GetMutex());
      // Taken out of the holding list before the montage gets it, so that two lists never own the
      // clip at once.
      m_held.Remove(m_clip);
      m_montage.Clips().Append(m_clip);
      m_clip->SetAttached(true);
      m_montage.InvalidateSelection();
      m_montage.UpdateRangeFromClips();
    }
    if (notify)
      m_montage.Changes().PostClipPlaced(*m_clip, false);
  }

private:
  TMontage& m_montage;
  TClip* m_clip;
  TClipList m_held; // owns the clip while it is undone
};

} // namespace

TClip* AddRecordedClip(TMontage& montage, TWave& document, frame_t position, int track)
{
  const TAudioTrack* onto = montage.GetTrack(track);
  if (document.GetSampleRate() != montage.GetSampleRate() || !onto || !onto->IsAudio())
    return nullptr;
  TClip* clip = nullptr;
  {
    // The lock ends with this block, before the step is recorded. Only the creation of the clip
    // needs it.
    QMutexLocker lock(montage.GetMutex());
    // A position before 0 is moved to 0. The source range includes its last frame: a document of
    // 48000 frames gives 0 to 47999.
    clip = montage.CreateClip(std::max<frame_t>(0, position), TMediaReference(&document.Media(), nullptr),
                              document.GetTitle(), document.GetSamplePattern().ChannelSet(),
                              TFrameRange(0, document.GetLength() - 1), track, true, true);
  }
  if (!clip)
    return nullptr;
  // The clip is placed already: the step only records that for undo.
  montage.RecordOperation(std::make_unique<TOp_InsertRecordedClip>(montage, *clip));
  return clip;
}
