#include "model/montage/TrackOperations.h"

#include "model/montage/TMontage.h"

#include <QMutexLocker>

namespace {

// The templates of the track operations, in the montage's order; some are
// only registered (nothing creates them) so that stored histories name them.
const TOperation::TTemplate kInsertNewTrack("TOp_InsertNewTrack", 24,
                                            QT_TRANSLATE_NOOP("TOperation", "Insert Track"));
const TOperation::TTemplate kDeleteTrack("TOp_DeleteTrack", 8,
                                         QT_TRANSLATE_NOOP("TOperation", "Delete Track"));
const TOperation::TTemplate kMoveTrack("TOp_MoveTrack", 8, QT_TRANSLATE_NOOP("TOperation", "Move Track"));
const TOperation::TTemplate kSplitStereoTrack("TOp_SplitStereoTrack", 8,
                                              QT_TRANSLATE_NOOP("TOperation", "Split Stereo Track"));
const TOperation::TTemplate kChangeTrackSurroundPan("TOp_ChangeTrackSurroundPan", 10,
                                                    QT_TRANSLATE_NOOP("TOperation",
                                                                      "Change track surround pan"));
const TOperation::TTemplate kChangeTrackGain("TOp_ChangeTrackGain", 265,
                                             QT_TRANSLATE_NOOP("TOperation", "Change track gain"));
const TOperation::TTemplate kChangeTrackPan("TOp_ChangeTrackPan", 9,
                                            QT_TRANSLATE_NOOP("TOperation", "Change track pan"));
const TOperation::TTemplate kChangeTrackPanMode("TOp_ChangeTrackPanMode", 9,
                                                QT_TRANSLATE_NOOP("TOperation", "Change track pan"));
const TOperation::TTemplate kChangeTrackChannels("TOp_ChangeTrackChannels", 10,
                                                 QT_TRANSLATE_NOOP("TOperation", "Change audio dispatching"));
const TOperation::TTemplate kChangeTrackMode("TOp_ChangeTrackMode", 10,
                                             QT_TRANSLATE_NOOP("TOperation", "Change track mode"));
const TOperation::TTemplate kCloneTrack("TOp_CloneTrack", 8,
                                        QT_TRANSLATE_NOOP("TOperation", "Duplicate Track"));
const TOperation::TTemplate kRenameTrack("TOp_RenameTrack", 10,
                                         QT_TRANSLATE_NOOP("TOperation", "Rename track"));
const TOperation::TTemplate kMuteTracks("TOp_MuteTracks", 10, QT_TRANSLATE_NOOP("TOperation", "Mute track"));

} // namespace

TOp_MuteTracks::TOp_MuteTracks(TMontage& montage, const QList<bool>& before)
    : TSwapOperation(kMuteTracks, &montage), m_montage(montage), m_muted(before)
{
}

bool TOp_MuteTracks::Submit(TMontage& montage, const QList<bool>& before)
{
  return montage.SubmitOperation(new TOp_MuteTracks(montage, before), 0, 1, true, nullptr);
}

bool TOp_MuteTracks::Execute(int)
{
  QMutexLocker lock(m_montage.GetMutex());
  m_montage.UpdateSoloFlags();
  return true;
}

void TOp_MuteTracks::Swap(int notify)
{
  const QList<bool> current = m_montage.MutedTracks();
  {
    QMutexLocker lock(m_montage.GetMutex());
    for (int i = 0; i < m_muted.size() && i < m_montage.GetTrackCount(); ++i)
      m_montage.GetTrack(i)->SetMute(m_muted[i], notify != 0);
  }
  m_muted = current;
  Execute(notify);
}

bool TOp_MuteTracks::MergeWithPreviousOperation(TOperation* previous)
{
  m_muted = static_cast<TOp_MuteTracks*>(previous)->m_muted;
  return true;
}
