/*
 * Wraps each track edit in an operation that a static Submit creates and hands to the montage.
 * Insert, delete and move keep what their Undo needs to reverse them. The value, mode and mute
 * operations hold one state and exchange it with the montage's, so the same Swap serves both
 * directions. When such operations merge, the newer one takes over the state of the previous one.
 * Tracks are found by index at each run, so an operation expects the track order it was made for.
 */
#include "model/montage/TrackOperations.h"

#include "model/montage/TMontage.h"

#include <QCoreApplication>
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

QString Tr(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

// Ownership passes to the montage. The callers use new because the constructors are private, which
// std::make_unique cannot reach.
TSubmitResult SubmitTo(TMontage& montage, std::unique_ptr<TOperation> operation)
{
  return montage.SubmitOperation(std::move(operation));
}

} // namespace

// --- inserting, deleting, moving ---------------------------------------------------

TOp_InsertNewTrack::TOp_InsertNewTrack(TMontage& montage, int position, int channels, EMediaType type,
                                       const TAudioTrack::TDispatch& dispatch)
    : TOperation(kInsertNewTrack, &montage), m_montage(montage), m_position(position), m_channels(channels),
      m_type(type), m_dispatch(dispatch)
{
}

TSubmitResult TOp_InsertNewTrack::Submit(TMontage& montage, int position, int channels, EMediaType type,
                                         const TAudioTrack::TDispatch& dispatch)
{
  return SubmitTo(montage, std::unique_ptr<TOp_InsertNewTrack>(
                               new TOp_InsertNewTrack(montage, position, channels, type, dispatch)));
}

QString TOp_InsertNewTrack::GetDetailedDescription() const
{
  // Positions count from 0 but are shown from 1, so position 0 reads "#1".
  const int number = m_position + 1;
  switch (m_type) {
  case EMediaType::kPicture:
    return Tr("Insert picture track at position #%1").arg(number);
  case EMediaType::kVideo:
  case EMediaType::kText:
    return QString();
  default:
    // QString::arg replaces the lowest-numbered marker present, so "%2" in the mono text receives
    // the number as well.
    return m_channels == 2 ? Tr("Insert stereo track at position #%1").arg(number)
                           : Tr("Insert mono track at position #%2").arg(number);
  }
}

bool TOp_InsertNewTrack::Execute(int notify)
{
  // A track that cannot be created fails the operation before the saved chain is touched.
  if (!m_montage.CreateTrack(m_position, m_channels, m_type, m_dispatch, notify != 0))
    return false;
  // On the first run the saved chain is empty and the new track ends up without slots. On redo it
  // brings back the effects that Undo saved, with their serials unchanged.
  if (TAudioTrack* track = m_montage.GetTrack(m_position))
    track->Slots().Assign(m_savedChain);
  return true;
}

void TOp_InsertNewTrack::Undo(int notify)
{
  // The chain has to be saved before the track is removed; effects added since the insertion would
  // otherwise be lost to a redo.
  if (TAudioTrack* track = m_montage.GetTrack(m_position))
    m_savedChain.Assign(track->Slots());
  m_montage.RemoveTrack(m_position, nullptr, notify != 0, nullptr);
}

TOp_DeleteTrack::TOp_DeleteTrack(TMontage& montage, int index)
    : TOperation(kDeleteTrack, &montage), m_montage(montage), m_index(index),
      m_fullClipAttachment(montage.GetOptions().fullClipAttachment)
{
}

TSubmitResult TOp_DeleteTrack::Submit(TMontage& montage, int index)
{
  return SubmitTo(montage, std::unique_ptr<TOp_DeleteTrack>(new TOp_DeleteTrack(montage, index)));
}

QString TOp_DeleteTrack::GetDetailedDescription() const
{
  return Tr("Remove track #%1").arg(m_index + 1);
}

// Only the first run checks the index; Redo relies on the track being there again after Undo.
bool TOp_DeleteTrack::Execute(int notify)
{
  if (!m_montage.GetTrack(m_index))
    return false;
  Redo(notify);
  return true;
}

void TOp_DeleteTrack::Redo(int notify)
{
  QMutexLocker lock(m_montage.GetMutex());
  // A new record is needed for each run, because Undo discards the old one. RemoveTrack receives
  // it together with the clip list, and Undo passes both back to InsertTrack.
  m_record = std::make_unique<TAudioTrack>(&m_montage, TDspUnit::kTrackChain);
  m_montage.RemoveTrack(m_index, &m_clips, notify != 0, m_record.get());
}

void TOp_DeleteTrack::Undo(int notify)
{
  // Without a record nothing has been removed, so there is nothing to put back.
  if (!m_record)
    return;
  QMutexLocker lock(m_montage.GetMutex());
  // The pair link is set explicitly after the insertion, so that the track ends with the recorded
  // link whatever InsertTrack gave it.
  const int pairLink = m_record->GetPairLink();
  m_montage.InsertTrack(m_index, *m_record, &m_clips, false, notify != 0);
  if (TAudioTrack* track = m_montage.GetTrack(m_index))
    track->SetPairLink(pairLink);
  m_record.reset();
}

TOp_MoveTrack::TOp_MoveTrack(TMontage& montage, int from, int to)
    : TOperation(kMoveTrack, &montage), m_montage(montage), m_from(from), m_to(to)
{
}

TSubmitResult TOp_MoveTrack::Submit(TMontage& montage, int from, int to)
{
  return SubmitTo(montage, std::unique_ptr<TOp_MoveTrack>(new TOp_MoveTrack(montage, from, to)));
}

QString TOp_MoveTrack::GetDetailedDescription() const
{
  return Tr("Move track #%1 to position #%2").arg(m_from + 1).arg(m_to + 1);
}

bool TOp_MoveTrack::Execute(int notify)
{
  return m_montage.MoveTrack(m_from, m_to, notify != 0);
}

void TOp_MoveTrack::Undo(int notify)
{
  // The same move with its ends exchanged, which relies on m_to being the track's index after the
  // move: 0 to 2 is undone by 2 to 0.
  m_montage.MoveTrack(m_to, m_from, notify != 0);
}

// --- values of a track -----------------------------------------------------------------

TOp_ChangeTrackValue::TOp_ChangeTrackValue(TMontage& montage, EValue which, int track, bool appliedByCaller,
                                           double value)
    : TSwapOperation(which == EValue::kGain  ? kChangeTrackGain
                     : which == EValue::kPan ? kChangeTrackPan
                                             : kChangeTrackPanMode,
                     &montage, track),
      m_montage(montage), m_which(which), m_track(track), m_appliedByCaller(appliedByCaller), m_value(value)
{
}

TSubmitResult TOp_ChangeTrackValue::Submit(TMontage& montage, EValue which, int track, bool appliedByCaller,
                                           double value)
{
  // Refused here, so that no operation is submitted for a track that does not exist.
  if (!montage.GetTrack(track))
    return ESubmitted::kNothingToChange;
  return SubmitTo(montage, std::unique_ptr<TOp_ChangeTrackValue>(
                               new TOp_ChangeTrackValue(montage, which, track, appliedByCaller, value)));
}

QString TOp_ChangeTrackValue::GetDetailedDescription() const
{
  return Tr("Track %1").arg(m_track);
}

// When the caller has already changed the track, the value passed in must be the old one: this run
// leaves it alone, and the next Swap, the undo, puts it into the track.
bool TOp_ChangeTrackValue::Execute(int notify)
{
  if (!m_appliedByCaller)
    Swap(notify);
  return true;
}

// The track takes m_value and m_value takes what the track had. With a gain of 1.0 and m_value
// 0.5, the first call leaves 0.5 in the track and 1.0 here, and the next call reverses that. A
// track that is gone is skipped without a notification.
void TOp_ChangeTrackValue::Swap(int notify)
{
  TAudioTrack* track = m_montage.GetTrack(m_track);
  if (!track)
    return;
  EMontageChange code = EMontageChange::kTrackGain;
  switch (m_which) {
  case EValue::kGain:
    m_value = track->ExchangeGain(float(m_value));
    break;
  case EValue::kPan:
    m_value = track->ExchangePan(float(m_value));
    code = EMontageChange::kTrackPan;
    break;
  case EValue::kPanMode:
    m_value = track->ExchangePanMode(int(m_value));
    code = EMontageChange::kTrackPanMode;
    break;
  }
  // Posted after the exchange, so a receiver finds the new value in the track.
  if (notify)
    m_montage.Changes().PostTrack(code, m_track);
}

bool TOp_ChangeTrackValue::MergeWithPreviousOperation(TOperation* previous)
{
  // Keeps the oldest value, so one undo covers both steps: for gains going from 1.0 to 0.8 to 0.5,
  // the previous operation holds 1.0 and this one 0.8, and after merging this one holds 1.0. The
  // cast is unchecked; previous must be of the same class.
  m_value = static_cast<TOp_ChangeTrackValue*>(previous)->m_value;
  return true;
}

TOp_ChangeTrackMode::TOp_ChangeTrackMode(TMontage& montage, int track, int routingMode)
    : TSwapOperation(kChangeTrackMode, &montage, track), m_montage(montage), m_track(track),
      m_mode(routingMode)
{
}

TSubmitResult TOp_ChangeTrackMode::Submit(TMontage& montage, int track, int routingMode)
{
  if (!montage.GetTrack(track))
    return ESubmitted::kNothingToChange;
  return SubmitTo(montage,
                  std::unique_ptr<TOp_ChangeTrackMode>(new TOp_ChangeTrackMode(montage, track, routingMode)));
}

QString TOp_ChangeTrackMode::GetDetailedDescription() const
{
  return Tr("Track %1").arg(m_track);
}

bool TOp_ChangeTrackMode::Execute(int notify)
{
  const TAudioTrack* track = m_montage.GetTrack(m_track);
  // Choosing the mode already set fails the operation, as there would be nothing to undo.
  if (!track || track->GetRoutingMode() == m_mode)
    return false;
  Swap(notify);
  return true;
}

void TOp_ChangeTrackMode::Swap(int notify)
{
  {
    // The mode and the routing derived from it change under one lock, so other holders of the
    // mutex never see one without the other. The block ends before the notification, which is
    // posted with this lock released.
    QMutexLocker lock(m_montage.GetMutex());
    TAudioTrack* track = m_montage.GetTrack(m_track);
    if (!track)
      return;
    const int current = track->GetRoutingMode();
    track->SetRoutingMode(m_mode);
    m_mode = current;
    UpdateTrackRouting(m_montage);
  }
  if (notify)
    m_montage.Changes().PostTrack(EMontageChange::kTrackPanOrRouting, m_track);
}

bool TOp_ChangeTrackMode::MergeWithPreviousOperation(TOperation* previous)
{
  // As with the track values, the mode from before the previous change is kept, and an undo goes
  // back past both.
  m_mode = static_cast<TOp_ChangeTrackMode*>(previous)->m_mode;
  return true;
}

// The new name goes to the base class; this class adds only the reading, writing and notifying for
// its track.
TOp_RenameTrack::TOp_RenameTrack(TMontage& montage, int track, const QString& name)
    : TStringOperation(kRenameTrack, &montage, name, track), m_montage(montage), m_track(track)
{
}

TSubmitResult TOp_RenameTrack::Submit(TMontage& montage, int track, const QString& name)
{
  if (!montage.GetTrack(track))
    return ESubmitted::kNothingToChange;
  return SubmitTo(montage, std::unique_ptr<TOp_RenameTrack>(new TOp_RenameTrack(montage, track, name)));
}

QString TOp_RenameTrack::GetString() const
{
  const TAudioTrack* track = m_montage.GetTrack(m_track);
  // A missing track reads as an empty name, and SetString ignores it likewise.
  return track ? track->GetName() : QString();
}

void TOp_RenameTrack::SetString(const QString& text)
{
  if (TAudioTrack* track = m_montage.GetTrack(m_track))
    track->SetName(text);
}

void TOp_RenameTrack::NotifyChanged(int notify)
{
  if (notify)
    m_montage.Changes().PostTrack(EMontageChange::kTrackRenamed, m_track);
}

// --- mutes ------------------------------------------------------------------------------

TOp_MuteTracks::TOp_MuteTracks(TMontage& montage, const QList<bool>& before)
    : TSwapOperation(kMuteTracks, &montage), m_montage(montage), m_muted(before)
{
}

TSubmitResult TOp_MuteTracks::Submit(TMontage& montage, const QList<bool>& before)
{
  return SubmitTo(montage, std::unique_ptr<TOp_MuteTracks>(new TOp_MuteTracks(montage, before)));
}

// The mute flags are already changed when the operation is submitted, so the first run only brings
// the solo flags into line with them.
bool TOp_MuteTracks::Execute(int)
{
  QMutexLocker lock(m_montage.GetMutex());
  UpdateSoloFlags(m_montage);
  return true;
}

void TOp_MuteTracks::Swap(int notify)
{
  // The present flags must be read before the loop overwrites them, since they become the state
  // for the opposite direction. If track 1 of two was just muted, m_muted is false, false; undo
  // applies that and keeps true, false for redo.
  const QList<bool> current = MutedTracks(m_montage);
  {
    QMutexLocker lock(m_montage.GetMutex());
    // Bounded by both counts, as the number of tracks may differ from the number of recorded
    // flags; tracks beyond the list keep their state.
    for (int i = 0; i < m_muted.size() && i < m_montage.GetTrackCount(); ++i)
      m_montage.GetTrack(i)->SetMute(m_muted[i], notify != 0);
  }
  m_muted = current;
  // Called after the locked block, because Execute takes the same mutex itself; it updates the
  // solo flags for the restored mutes.
  Execute(notify);
}

bool TOp_MuteTracks::MergeWithPreviousOperation(TOperation* previous)
{
  // The flags from before the earlier operation replace these, so a single undo reverts the whole
  // run of mute changes.
  m_muted = static_cast<TOp_MuteTracks*>(previous)->m_muted;
  return true;
}
